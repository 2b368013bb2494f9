/*
 * Lets the user type one class: a name and a grid of scheme and class-number rows. The constructor
 * builds the window and, for an edit, fills it from g_arrEditClsComp. OK checks the name and then
 * the rows, and closes the dialog only when both pass. Nothing is stored here: the caller reads
 * className() and rows() afterwards, and g_bDialogOK tells how the dialog ended.
 */
#include "templates/frmNewClsComp.h"

#include "core/LibDialog.h"
#include "platform/WindowTwips.h"
#include "platform/grid/SheetGrid.h"
#include "templates/RangeText.h"
#include "templates/TemplateDialogs.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;
using platform::SheetGrid;
using platform::SheetRange;
using platform::ui::MessageIcon;
using platform::twipsRect;

namespace {

enum Column { ColScheme = 1, ColRanges = 2 };

} // namespace

frmNewClsComp::frmNewClsComp(int operMode, const QString &editedName, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , txtName(new QLineEdit(u"新建类型"_s, this))
    , spdTmpSetTemplate(new SheetGrid(this))
    , cmdAdd(new QPushButton(u"新增(&A)"_s, this))
    , cmdDel(new QPushButton(u"删除(&D)"_s, this))
    , cmdOK(new QPushButton(u"确定"_s, this))
    , cmdCancel(new QPushButton(u"取消"_s, this))
    , lblName(new QLabel(u"类型名称(&N):"_s, this))
{
    setObjectName(u"frmNewClsComp"_s);
    setWindowTitle(u"新建分类明细"_s);
    setFixedSize(platform::twipsSize(this, 6000, 4200));

    lblName->setGeometry(twipsRect(this, 180, 255, 1155, 255));
    // The "&N" in the label works as a shortcut only through the buddy, which receives the focus.
    lblName->setBuddy(txtName);
    txtName->setObjectName(u"txtName"_s);
    txtName->setGeometry(twipsRect(this, 1380, 195, 3015, 330));
    txtName->setMaxLength(30);

    SheetGrid &grid = *spdTmpSetTemplate;
    grid.setObjectName(u"spdTmpSetTemplate"_s);
    grid.setGeometry(twipsRect(this, 180, 690, 4215, 3285));
    grid.setMaxCols(2);
    grid.setMaxRows(1);
    grid.setText(ColScheme, 0, u"分类法"_s);
    grid.setText(ColRanges, 0, u"分类号"_s);
    grid.setColWidth(ColScheme, 10);
    grid.setColWidth(ColRanges, 18);
    grid.setTextType(SheetRange::column(ColRanges));
    grid.setComboBoxType(SheetRange::column(ColScheme), SchemeItems(), false);

    const QList<std::pair<QPushButton *, const char16_t *>> buttons = {
        {cmdAdd, u"cmdAdd"}, {cmdDel, u"cmdDel"}, {cmdOK, u"cmdOK"}, {cmdCancel, u"cmdCancel"}};
    int top = 690;
    for (const auto &[button, name] : buttons) {
        button->setObjectName(QString::fromUtf16(name));
        button->setGeometry(twipsRect(this, 4620, top, 1095, 375));
        // An auto-default button takes over Enter when it has the focus; switched off, Enter stays
        // with the OK button.
        button->setAutoDefault(false);
        // The larger step after cmdDel sets the two pairs apart: the tops are 690, 1185, 2685 and
        // 3180 twips.
        top += button == cmdDel ? 1500 : 495;
    }
    cmdOK->setDefault(true);

    connect(cmdAdd, &QPushButton::clicked, this, &frmNewClsComp::cmdAdd_Click);
    connect(cmdDel, &QPushButton::clicked, this, &frmNewClsComp::cmdDel_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmNewClsComp::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmNewClsComp::reject);
    connect(&grid, &SheetGrid::clicked, this, [this](int col, int row) {
        // Only a click on a row's header cell chooses the row to delete; a click inside the grid
        // leaves the earlier choice standing.
        if (col == 0 && row > 0)
            m_nSelRow = row;
    });
    connect(&grid, &SheetGrid::leavingCell, this,
            [this](int col, int row, int newCol, int newRow, bool *) { leavingCell(col, row, newCol, newRow); });

    // A class without range entries has no entry to take its name from, so the name passed by the
    // caller is shown above one blank row.
    if (operMode == 1 && g_arrEditClsComp.isEmpty()) {
        txtName->setText(editedName);
    } else if (operMode == 1) {
        // The name comes from the first entry even if that entry has blank ranges and is left out
        // of the grid below.
        txtName->setText(g_arrEditClsComp.first().className);
        QList<EditClsCompEntry> filled;
        for (const EditClsCompEntry &entry : std::as_const(g_arrEditClsComp)) {
            if (!entry.ranges.trimmed().isEmpty())
                filled.append(entry);
        }
        // At least one row is kept so that there is somewhere to type when every entry was blank.
        grid.setMaxRows(qMax(1, int(filled.size())));
        for (int r = 0; r < filled.size(); ++r) {
            grid.setText(ColScheme, r + 1, filled.at(r).schemeName);
            grid.setText(ColRanges, r + 1, filled.at(r).ranges);
        }
    } else {
        grid.setComboIndex(ColScheme, 1, 0);
    }
    // Taken after all the branches above, so that it holds the name really shown; cmdOK_Click puts
    // it back when the name has been blanked.
    m_strOpeningName = txtName->text();
}

QString frmNewClsComp::className() const
{
    return txtName->text();
}

// After OK the ranges are trimmed, because checkRows writes them back, but they are still in the
// case in which they were typed.
QList<ClassRangeRow> frmNewClsComp::rows() const
{
    QList<ClassRangeRow> list;
    for (int r = 1; r <= spdTmpSetTemplate->maxRows(); ++r)
        list.append({spdTmpSetTemplate->getText(ColScheme, r), spdTmpSetTemplate->getText(ColRanges, r)});
    return list;
}

void frmNewClsComp::cmdAdd_Click()
{
    spdTmpSetTemplate->setRedraw(false);
    spdTmpSetTemplate->setMaxRows(spdTmpSetTemplate->maxRows() + 1);
    spdTmpSetTemplate->setRedraw(true);
}

void frmNewClsComp::cmdDel_Click()
{
    DeleteSelectedRow(*spdTmpSetTemplate, m_nSelRow);
}

void frmNewClsComp::leavingCell(int, int row, int, int newRow)
{
    // Moving between the two cells of a row gives no message, so the scheme can be chosen before
    // the ranges are typed. This only warns; checkRows is what refuses a blank row.
    if (row > 0 && newRow != row && spdTmpSetTemplate->getText(ColRanges, row).trimmed().isEmpty())
        ShowTemplateBox(u"分类代码不能为空!"_s, MessageIcon::Stop);
}

// Stops at the first bad row with one message; rows before it keep their trimmed text. A grid
// without rows passes, so a class can be accepted with no ranges at all.
bool frmNewClsComp::checkRows()
{
    SheetGrid &grid = *spdTmpSetTemplate;
    for (int r = 1; r <= grid.maxRows(); ++r) {
        const QString text = grid.getText(ColRanges, r).trimmed();
        // Tested apart from the form, because IsValidRangeText lets an empty text pass.
        if (text.isEmpty()) {
            ShowTemplateBox(u"分类号不能为空!"_s, MessageIcon::Information);
            return false;
        }
        grid.setText(ColRanges, r, text);
        if (!IsValidRangeText(text)) {
            ShowTemplateBox(u"分类号设定不正确!"_s, MessageIcon::Information);
            return false;
        }
    }
    return true;
}

void frmNewClsComp::cmdOK_Click()
{
    if (txtName->text().trimmed().isEmpty()) {
        ShowTemplateBox(u"分类名称不能为空!"_s, MessageIcon::Information);
        txtName->setText(m_strOpeningName);
        txtName->selectAll();
        txtName->setFocus();
        return;
    }
    if (!checkRows())
        return;
    // Set before accept() closes the dialog, so the flag is right by the time the caller goes on.
    g_bDialogOK = true;
    accept();
}

// Qt also routes Esc and the window's close button here, so each way of cancelling clears the
// flag; otherwise it could keep the true of an earlier dialog.
void frmNewClsComp::reject()
{
    g_bDialogOK = false;
    QDialog::reject();
}
