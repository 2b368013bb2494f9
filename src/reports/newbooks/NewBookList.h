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
// The titles a list shows before it reads the rest.
inline constexpr int kFirstTitles = 500;

class NewBookList final : public QDialog
{
    Q_OBJECT

public:
    enum class Kind { Location, Class };

    NewBookList(Kind kind, const holdings::DrillDownRequest &request, QWidget *parent = nullptr);

    // Builds the list of the entry chosen in the combo box; false when it could not be built
    // (reported; the grid then holds no rows). A long list shows its first titles first; the
    // rest follows at once, or, before the window first shows, once it has shown them.
    bool subShowList();
    // Reads the rest of a list that shows its first titles only; false when it could not be
    // read (reported; the grid then holds no rows).
    bool completeList();
    bool isComplete() const { return m_rest.isEmpty(); }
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
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void choose(int index);
    QString entryCondition(const holdings::DrillEntry &entry) const;
    // Shows the lines, with the summary row when the list is whole.
    void showLines(std::shared_ptr<const TitleList> list, std::shared_ptr<const TitleCache> cache, bool whole);
    // A list that could not be read: no rows that would pass for it, print off.
    void showFailure();
    // The shown columns as wide as their texts, and an equal share of the grid's width for
    // those that are narrower; measured anew for the rows shown.
    void measureColumns();
    void fitColumns();

    Kind m_kind;
    holdings::DrillDownRequest m_request;
    QString m_docType;
    std::shared_ptr<const TitleList> m_list = std::make_shared<TitleList>();
    std::shared_ptr<const TitleCache> m_cache = std::make_shared<TitleCache>();
    QString m_rest; // the condition of the list whose first titles only are shown
    QList<double> m_textWidths; // column units, by column from 1, of the list shown
    platform::ui::CommonDialog m_save;
};

} // namespace reports::newbooks
