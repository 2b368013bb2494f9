#pragma once

// The title lists behind a row of a location or class statistic: frmNewBookLoca lists the
// titles of one location (or document type) of the opener's run, frmNewBookCls those of one
// class or of the copies without a call number. Both show title, author, publisher, ISBN, the
// merged call numbers, copies and price per title and a summary row, step through the opener's
// rows with the toolbar, and print through the preview or, when very long, save to a file.

#include "platform/ui/SaveFileDialog.h"
#include "reports/holdings/HoldingsDrillDown.h"
#include "reports/newbooks/NewBookCounting.h"

#include <QDialog>

#include <memory>

class QAction;
class QComboBox;
class QLabel;

namespace platform {
class SheetGrid;
}

namespace reports::newbooks {

// Lists of more rows than this are saved to a file, not previewed.
inline constexpr int kPreviewRowLimit = 100000;

class NewBookList final : public QDialog
{
    Q_OBJECT

public:
    enum class Kind { Location, Class };

    NewBookList(Kind kind, const holdings::DrillDownRequest &request, QWidget *parent = nullptr);

    // Builds the list of the entry chosen in the combo box; false when it could not be built
    // (reported; the grid then holds no rows).
    bool subShowList();
    void subPrintList();
    // The toolbar's steps.
    void goHome();
    void goPrev();
    void goNext();
    void goEnd();

    // The 1-based position of the record in the title cache, 0 when it is not there.
    int TJ_GetMarcInfo(const QString &strMarcNo) const { return m_cache->position(strMarcNo); }

    QComboBox *cobLoca = nullptr; // the class list for Kind::Class
    QLabel *lblStatTime = nullptr;
    QLabel *lblDocType = nullptr;
    platform::SheetGrid *spdNewBookLoca = nullptr;
    QAction *printAction = nullptr;
    platform::ui::CommonDialog &dlgSave() { return m_save; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void choose(int index);
    QString entryCondition(const holdings::DrillEntry &entry) const;

    Kind m_kind;
    holdings::DrillDownRequest m_request;
    QString m_docType;
    std::shared_ptr<TitleCache> m_cache = std::make_shared<TitleCache>();
    bool m_cacheRead = false;
    platform::ui::CommonDialog m_save;
};

} // namespace reports::newbooks
