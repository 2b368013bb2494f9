#pragma once

// The conditions of the new-book allocation windows: the period (year, month or a span of
// accession dates) or, in its place, handover batches of that period picked in a box that floats
// over the result grid, then the document type and the language. Each window has its own panel,
// with its own year position, span and batch list.

#include "core/QueryResult.h"
#include "reports/common/ReportConditions.h"

#include <QWidget>

#include <optional>

class QCheckBox;
class QComboBox;
class QFrame;
class QGridLayout;
class QListWidget;
class QPushButton;

namespace reports {
class PeriodPanel;
}

namespace reports::newbooks {

class NewBookPanel final : public QWidget
{
    Q_OBJECT

public:
    // The batch box floats over `grid`, at its top left.
    NewBookPanel(QWidget *grid, QWidget *parent);

    // Fills the document-type and language lists from the code tables, "[全部]" first.
    void loadCodeLists();

    // The period of a run: nullopt (the run does nothing, silently) for an unconfirmed span, a
    // span that starts after its end, or a year after the workstation's.
    std::optional<Period> IsPeriodValid() const;
    // The batches the box has picked, in list order; empty when the box is not ticked.
    QStringList chosenBatches() const;
    // 2026年, 2026年5月 or 2026-03-01到2026-05-31.
    QString strGetPeriodText() const;
    // The conditions of a run with the period given (document type, language, batches).
    CommonConditions common(const Period &period) const;

    // Reads the handover batches of the period into the box. A failure is reported and leaves
    // the box as it was.
    void LoadBatchList();
    bool batchesLoaded() const { return m_bBatchLoaded; }

    QGridLayout *grid() const { return m_grid; }

    reports::PeriodPanel *period = nullptr;
    QCheckBox *chkBatch = nullptr;
    QComboBox *cboDocType = nullptr;
    QComboBox *cboLanguage = nullptr;
    QFrame *picBatch = nullptr;
    QListWidget *lstBatch = nullptr;
    QPushButton *cmdAll = nullptr;
    QPushButton *cmdNone = nullptr;
    QPushButton *cmdOk = nullptr;
    QPushButton *cmdCancel = nullptr;

signals:
    // The batch box opened (the window's run is off) or closed.
    void pickerShown(bool open);

private:
    void chkBatch_Click();
    void cmdOk_Click();
    // A change of the period: the box unticked and its list stale.
    void periodChanged();

    QGridLayout *m_grid = nullptr;
    QueryResult m_batchRows;
    bool m_bBatchLoaded = false;
};

} // namespace reports::newbooks
