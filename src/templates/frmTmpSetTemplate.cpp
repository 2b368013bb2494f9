/*
 * Lets the user type a temporary classification into a grid and hands it to the statistics through
 * shared tables instead of storing it. ShowTmpSetTemplate runs the one shared form, which survives
 * an OK with its rows and is unloaded after a cancel. LoadTmpTemplate later turns the rows of that
 * form into g_arrSubStatTbl and g_arrTplClsComp, so it has to run before the form is unloaded if
 * the typed rows are to count. The result of the last dialog stays in g_bTmpTemplateOK.
 */
#include "templates/frmTmpSetTemplate.h"

#include "codes/basStat.h"
#include "core/LibMessage.h"
#include "core/LibText.h"
#include "platform/WindowTwips.h"
#include "platform/grid/SheetGrid.h"
#include "templates/RangeText.h"
#include "templates/TemplateDialogs.h"

#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

using namespace Qt::StringLiterals;
using platform::SheetGrid;
using platform::SheetRange;
using platform::twipsRect;

namespace {

enum Column { ColName = 1, ColScheme = 2, ColRanges = 3 };

const QString TotalRowName = u"分类合计"_s;

// The one shared form. A QPointer turns null by itself when the window is destroyed, so it can be
// tested at any time.
QPointer<frmTmpSetTemplate> s_form;

} // namespace

frmTmpSetTemplate::frmTmpSetTemplate(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , spdTmpSetTemplate(new SheetGrid(this))
    , cmdAdd(new QPushButton(u"增加行"_s, this))
    , cmdDel(new QPushButton(u"删除行"_s, this))
    , cmdOk(new QPushButton(u"确定(&O)"_s, this))
    , cmdCancel(new QPushButton(u"取消(&C)"_s, this))
    , fraNote(new QGroupBox(u"说明"_s, this))
    , lblNote(new QLabel(fraNote))
{
    setObjectName(u"frmTmpSetTemplate"_s);
    setWindowTitle(u"临时自定义分类模板"_s);
    setFixedSize(platform::twipsSize(this, 7740, 4785));

    fraNote->setObjectName(u"fraNote"_s);
    fraNote->setGeometry(twipsRect(this, 45, 0, 7650, 960));
    lblNote->setObjectName(u"lblNote"_s);
    lblNote->setGeometry(twipsRect(this, 120, 240, 7410, 690));
    lblNote->setWordWrap(true);
    lblNote->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblNote->setText(u"分类号范围设定方法：以中图法为例，比如在一行统计分类号从A1到A9的数据，可以写成 A1~A9；"
                     "又比如在一行统计A，C，D三个大类，可以写成A,C~D。\n"
                     "如此类推，添加分类合计就是将列表中的各子类在一行中归并。  "_s);

    spdTmpSetTemplate->setObjectName(u"spdTmpSetTemplate"_s);
    spdTmpSetTemplate->setGeometry(twipsRect(this, 45, 1020, 7650, 3240));
    spdTmpSetTemplate->setMaxCols(3);
    spdTmpSetTemplate->setMaxRows(0);
    spdTmpSetTemplate->setText(ColName, 0, u"分类名称"_s);
    spdTmpSetTemplate->setText(ColScheme, 0, u"分类法"_s);
    spdTmpSetTemplate->setText(ColRanges, 0, u"分类号"_s);
    spdTmpSetTemplate->setColWidth(ColName, 15);
    spdTmpSetTemplate->setColWidth(ColScheme, 11);
    spdTmpSetTemplate->setColWidth(ColRanges, 28);
    spdTmpSetTemplate->setTextType(SheetRange::column(ColName));
    spdTmpSetTemplate->setTextType(SheetRange::column(ColRanges));

    const QList<std::pair<QPushButton *, const char16_t *>> buttons = {
        {cmdAdd, u"cmdAdd"}, {cmdDel, u"cmdDel"}, {cmdOk, u"cmdOk"}, {cmdCancel, u"cmdCancel"}};
    // The buttons start at 3150, 4305, 5460 and 6615 twips. The last one ends at 7710, just inside
    // the window's width of 7740.
    int left = 3150;
    for (const auto &[button, name] : buttons) {
        button->setObjectName(QString::fromUtf16(name));
        button->setGeometry(twipsRect(this, left, 4365, 1095, 330));
        button->setAutoDefault(false);
        left += 1155;
    }
    cmdOk->setDefault(true);

    connect(cmdAdd, &QPushButton::clicked, this, &frmTmpSetTemplate::cmdAdd_Click);
    connect(cmdDel, &QPushButton::clicked, this, &frmTmpSetTemplate::cmdDel_Click);
    connect(cmdOk, &QPushButton::clicked, this, &frmTmpSetTemplate::cmdOk_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmTmpSetTemplate::cmdCancel_Click);
    connect(spdTmpSetTemplate, &SheetGrid::clicked, this, [this](int, int row) {
        // Remembers the row clicked last for adding and deleting. Clicks on the heading row are
        // ignored.
        if (row > 0)
            m_nCurRow = row;
    });
    connect(spdTmpSetTemplate, &SheetGrid::focusLost, this, &frmTmpSetTemplate::upperCaseRanges);

    // load: an empty first row with the first scheme, and the total row below it
    spdTmpSetTemplate->setComboBoxType(SheetRange::column(ColScheme), SchemeItems(), false);
    spdTmpSetTemplate->setMaxRows(1);
    spdTmpSetTemplate->setComboIndex(ColScheme, 1, 0);
    addRow(true);
}

QList<TmpTemplateRow> frmTmpSetTemplate::rows() const
{
    QList<TmpTemplateRow> list;
    // The total row is returned like any other row.
    for (int r = 1; r <= spdTmpSetTemplate->maxRows(); ++r) {
        list.append({spdTmpSetTemplate->getText(ColName, r), spdTmpSetTemplate->getText(ColScheme, r),
                     spdTmpSetTemplate->getText(ColRanges, r)});
    }
    return list;
}

void frmTmpSetTemplate::addRow(bool totalRow)
{
    SheetGrid &grid = *spdTmpSetTemplate;
    grid.setRedraw(false);
    // The new row goes below the current one: with 5 rows and current row 2 it becomes row 3, with
    // current row 5 or more row 6, and with no current row it goes first. m_nCurRow is not moved,
    // so a second add at row 2 inserts at 3 again and pushes the first one down.
    int newRow = m_nCurRow + 1;
    if (m_nCurRow <= 0)
        newRow = 1;
    else if (m_nCurRow >= grid.maxRows())
        newRow = grid.maxRows() + 1;
    grid.insertRows(newRow, 1);
    if (totalRow)
        grid.setText(ColName, newRow, TotalRowName);
    grid.setRedraw(true);
}

void frmTmpSetTemplate::cmdAdd_Click()
{
    addRow(false);
}

void frmTmpSetTemplate::cmdDel_Click()
{
    DeleteSelectedRow(*spdTmpSetTemplate, m_nCurRow);
}

void frmTmpSetTemplate::upperCaseRanges()
{
    for (int r = 1; r <= spdTmpSetTemplate->maxRows(); ++r) {
        const QString text = spdTmpSetTemplate->getText(ColRanges, r);
        const QString upper = UpperCaseLatin(text);
        // Only cells whose text differs are written back.
        if (upper != text)
            spdTmpSetTemplate->setText(ColRanges, r, upper);
    }
}

void frmTmpSetTemplate::mousePressEvent(QMouseEvent *event)
{
    // Complements the focusLost connection: a press on the bare dialog area need not take the
    // focus from the grid. Presses that a child control accepts do not arrive here.
    upperCaseRanges();
    QDialog::mousePressEvent(event);
}

bool frmTmpSetTemplate::checkRows()
{
    SheetGrid &grid = *spdTmpSetTemplate;
    // Blank cells are looked for in all rows before any range is parsed, so an empty name in row 3
    // is reported ahead of a malformed range in row 1. The total row needs a range as well.
    for (int r = 1; r <= grid.maxRows(); ++r) {
        if (grid.getText(ColName, r).trimmed().isEmpty()) {
            LIB_MsgBox(u"分类名称不能为空"_s);
            return false;
        }
        if (grid.getText(ColRanges, r).trimmed().isEmpty()) {
            LIB_MsgBox(u"分类号不能为空"_s);
            return false;
        }
    }
    for (int r = 1; r <= grid.maxRows(); ++r) {
        const QString text = grid.getText(ColRanges, r).trimmed();
        // The trimmed text is written back, so rows() later returns it in the form that was
        // tested. Rows before a faulty one stay trimmed even though the check fails.
        grid.setText(ColRanges, r, text);
        if (!IsValidRangeText(text)) {
            ShowTemplateBox(u"分类号设定不正确!"_s, platform::ui::MessageIcon::Information);
            return false;
        }
    }
    return true;
}

void frmTmpSetTemplate::cmdOk_Click()
{
    if (!checkRows())
        return;
    g_bTmpTemplateOK = true;
    // Tells ShowTmpSetTemplate to keep the form, so its rows are there for LoadTmpTemplate and for
    // the next showing.
    m_bCancelled = false;
    accept();
}

void frmTmpSetTemplate::cmdCancel_Click()
{
    g_bTmpTemplateOK = false;
    m_bCancelled = true;
    // The class name is needed here: a plain reject() would call the override below, which calls
    // this method again without end.
    QDialog::reject();
}

void frmTmpSetTemplate::reject()
{
    cmdCancel_Click();
}

frmTmpSetTemplate &TmpSetTemplateForm()
{
    // Created on first use and without a parent, so the form lasts until it is unloaded.
    if (!s_form)
        s_form = new frmTmpSetTemplate;
    return *s_form;
}

bool ShowTmpSetTemplate()
{
    frmTmpSetTemplate &form = TmpSetTemplateForm();
    // A kept form may carry the flag from an earlier run, so it is cleared before exec().
    form.m_bCancelled = false;
    form.exec();
    // The pointer is tested again because the form could have been destroyed while its event loop
    // ran.
    if (s_form && s_form->m_bCancelled)
        UnloadTmpSetTemplate();
    return g_bTmpTemplateOK;
}

void UnloadTmpSetTemplate()
{
    QWidget *form = s_form.data();
    LIB_UnloadForm(form);
    // the window goes at the next turn of the event loop; the next use loads a new one
    s_form = nullptr;
}

void LoadTmpTemplate()
{
    // If no form is loaded, this creates one, and the tables are then built from its opening rows.
    TmpTemplateSets sets = TmpTemplateSetsOf(TmpSetTemplateForm().rows());
    g_arrSubStatTbl = std::move(sets.classes);
    g_arrTplClsComp = std::move(sets.ranges);
}
