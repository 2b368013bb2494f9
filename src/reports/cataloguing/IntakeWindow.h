#pragma once

// "文献资源入藏明细": the copies taken in within a period, one row per copy or per title
// group, under the document type, location, worker, classes, hand-over batches and way of
// cataloguing, grouped with subtotal rows by date, location or worker, printed through the
// preview or, when long, exported to an Access file.

#include "core/QueryResult.h"
#include "reports/cataloguing/IntakeCounting.h"

#include <QWidget>

#include <array>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace platform {
class OutlineGrid;
}

class frmMarcInDate final : public QWidget
{
    Q_OBJECT

public:
    explicit frmMarcInDate(QWidget *parent = nullptr);

    QComboBox *cboType = nullptr;
    QComboBox *cboDocType = nullptr;
    std::array<QDateEdit *, 2> DTPicker1{};
    QComboBox *cboLocation = nullptr;
    QComboBox *cboWorker = nullptr;
    QLineEdit *txtCallNo = nullptr;
    QCheckBox *chkBatch = nullptr;
    std::array<QRadioButton *, 3> optBmMode{};
    std::array<QRadioButton *, 4> optTotal{};
    QWidget *picBatch = nullptr;
    QListWidget *lstBatch = nullptr;
    QPushButton *cmdAll = nullptr;
    QPushButton *cmdNone = nullptr;
    QPushButton *cmdOk = nullptr;
    QPushButton *cmdCancel = nullptr;
    platform::OutlineGrid *vsfDetail = nullptr;
    QLabel *lblSum = nullptr;
    QPushButton *cmdStat = nullptr;
    QPushButton *cmdPrint = nullptr;
    QPushButton *cmdReturn = nullptr;

    // The locations picked through "多选馆藏地" (quoted codes joined by ",") and their names;
    // they outlive the window, so that the next opening shows them ticked.
    QString pickedLocationCodes() const;
    QString pickedLocationNames() const;
    bool batchListLoaded() const { return m_batchesLoaded; }

    // The grouping of the grid by the chosen option.
    void applyGrouping();

private:
    void loadWorkers();
    void layOutGrid();
    void cancelBatchChoice();
    void cboWorker_Click();
    void cboLocation_Click();
    void chkBatch_Click();
    void cmdAll_Click();
    void cmdOk_Click();
    void cmdStat_Click();
    void cmdPrint_Click();
    void subStatByCopy(const QString &from, const QString &to);
    void subStatByTitle(const QString &from, const QString &to);

    reports::cataloguing::IntakeConditions conditions(const QString &from, const QString &to);
    // The grid emptied to its heading row and then given the rows of the layout.
    void fillGrid(reports::cataloguing::IntakeLayout layout, const QList<QStringList> &rows, int rowCount);
    void finishRun(const reports::cataloguing::IntakeTotals &totals);
    int headingColumn(const QString &heading) const;
    void sortOn(int col);

    QButtonGroup *m_totalGroup = nullptr;
    QueryResult m_batchList;
    bool m_batchesLoaded = false;
    // The heading lines of the last run's conditions.
    QStringList m_printLines;
};
