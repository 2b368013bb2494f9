/*
 * Lets the user choose which columns a print preview outputs, with one setup row per column
 * holding its source, name, output flag, sort and alignment. subReadGrid fills the setup rows from
 * a preview grid and remembers that grid, and OK rebuilds it from the edited rows, while Cancel
 * leaves it as it was. subDrawGrid goes straight from the setup rows to a given grid without
 * waiting for OK. Row commands act on m_iSelRow, which a left click in the fixed column sets. MARC
 * rows added here get their text from a frmFlexPrtNode popup.
 */
#include "print/frmFlexPrtCustom.h"

#include "platform/grid/OutlineGrid.h"
#include "print/MarcColumn.h"
#include "print/PreviewGrid.h"
#include "print/PreviewSetup.h"
#include "print/frmFlexPrtNode.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using platform::GridRange;
using platform::OutlineGrid;

namespace {

// Marks the selected setup row by cell colour, since the grid's own highlight is switched off in
// the constructor.
const QColor kSelectedBlue(0, 0, 255);

} // namespace

frmFlexPrtCustom::frmFlexPrtCustom(qint16 &addOrder, bool simplePrint, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), m_addOrder(addOrder)
{
    setWindowTitle(QStringLiteral("订单输出设置"));
    auto *layout = new QVBoxLayout(this);
    auto *frame = new QGroupBox(QStringLiteral("输出内容"), this);
    auto *frameLayout = new QVBoxLayout(frame);
    m_grdSetup = new OutlineGrid(frame);
    frameLayout->addWidget(m_grdSetup);
    layout->addWidget(frame);

    OutlineGrid &grid = *m_grdSetup;
    grid.setCols(kSetupColumns);
    // Only the heading row exists at first, so setup rows start at index 1 and row 0 can stand for
    // "nothing selected".
    grid.setRows(1);
    grid.setFixedRows(1);
    grid.setFixedCols(1);
    grid.setColDataType(kSetupOutput, platform::ColDataType::Boolean);
    grid.setColComboList(kSetupSort, kSortList);
    grid.setColComboList(kSetupAlign, kAlignList);
    // Entries match the setup columns by position, and the loop below indexes them up to
    // kSetupColumns, so the array and that constant must change together.
    const std::pair<QString, int> headings[] = {{QString(), 225},
                                                {QStringLiteral("列内容"), 1560},
                                                {QStringLiteral("列名"), 1545},
                                                {QStringLiteral("是否输出"), 825},
                                                {QStringLiteral("是否排序"), 900},
                                                {QStringLiteral("对齐方式"), 900}};
    for (int c = 0; c < kSetupColumns; ++c) {
        grid.setTextMatrix(0, c, headings[c].first);
        grid.setColWidth(c, headings[c].second);
    }
    grid.setEditable(platform::Editable::KeyboardMouse);
    grid.setHighlight(platform::HighlightMode::Never);
    grid.setMinimumSize(360, 240);
    connect(&grid, &OutlineGrid::mouseDown, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers, double, double) { setupMouseDown(button); });
    // The source column can't be typed into; its text changes through the popup, which the double
    // click below opens only for rows tagged kNewField.
    connect(&grid, &OutlineGrid::beforeEdit, this, [this](int, int col, bool *cancel) {
        if (col == kSetupSource)
            *cancel = true;
    });
    connect(&grid, &OutlineGrid::doubleClicked, this, [this] {
        const OutlineGrid &setup = *m_grdSetup;
        const int row = setup.mouseRow();
        if (row >= setup.fixedRows() && setup.mouseCol() == kSetupSource
            && setup.cellData(row, kSetupSource).toString() == kNewField)
            editMarcSpec(row);
    });

    auto *rowButtons = new QHBoxLayout;
    m_cmdNewMarc = new QPushButton(QStringLiteral("自定义Marc子字段"), this);
    m_cmdDel = new QPushButton(QStringLiteral("×"), this);
    m_cmdUp = new QPushButton(QStringLiteral("↑"), this);
    m_cmdDown = new QPushButton(QStringLiteral("↓"), this);
    rowButtons->addWidget(m_cmdNewMarc);
    rowButtons->addStretch();
    for (QPushButton *button : {m_cmdDel, m_cmdUp, m_cmdDown}) {
        button->setFixedWidth(32);
        button->setEnabled(false);
        rowButtons->addWidget(button);
    }
    layout->addLayout(rowButtons);
    m_cmdNewMarc->setVisible(!simplePrint);

    auto *bottom = new QHBoxLayout;
    m_chkOrder = new QCheckBox(QStringLiteral("是否打印行序号"), this);
    m_chkOrder->setChecked(true);
    m_cmdOK = new QPushButton(QStringLiteral("确定(&O)"), this);
    auto *cmdCancel = new QPushButton(QStringLiteral("取消(&C)"), this);
    bottom->addWidget(m_chkOrder);
    bottom->addStretch();
    bottom->addWidget(m_cmdOK);
    bottom->addWidget(cmdCancel);
    layout->addLayout(bottom);

    connect(m_cmdNewMarc, &QPushButton::clicked, this, &frmFlexPrtCustom::newMarcRow);
    connect(m_cmdDel, &QPushButton::clicked, this, &frmFlexPrtCustom::deleteSelectedRow);
    connect(m_cmdUp, &QPushButton::clicked, this, [this] { moveSelectedRow(-1); });
    connect(m_cmdDown, &QPushButton::clicked, this, [this] { moveSelectedRow(1); });
    connect(m_cmdOK, &QPushButton::clicked, this, [this] {
        // Without an earlier subReadGrid there is no grid to rebuild, and OK just closes the
        // dialog. The pointer is kept, not owned, so the grid must still exist when OK is pressed.
        if (m_preview)
            subApplyGrid(*m_preview);
        accept();
    });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(560, 420);
}

void frmFlexPrtCustom::subReadGrid(OutlineGrid &grid)
{
    m_preview = &grid;
    // Must run before m_iSelRow is reset, because it uses the old index to find the row whose
    // colour it removes.
    clearSelection();
    m_iSelRow = 0;
    readPreviewIntoSetup(grid, *m_grdSetup);
}

void frmFlexPrtCustom::subApplyGrid(OutlineGrid &grid)
{
    // Qt stacks override cursors, so an early return added before the restore would leave the wait
    // cursor showing.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool rowNumbers = m_chkOrder->isChecked();
    m_addOrder = rowNumbers ? 1 : 0;
    rebuildForOk(*m_grdSetup, grid, rowNumbers);
    QApplication::restoreOverrideCursor();
}

void frmFlexPrtCustom::subDrawGrid(OutlineGrid &grid)
{
    // The reverse of subApplyGrid: here the layout decides about row numbers, and the check box
    // and m_addOrder follow the result.
    const bool rowNumbers = rebuildFromLayout(*m_grdSetup, grid);
    m_chkOrder->setChecked(rowNumbers);
    m_addOrder = rowNumbers ? 1 : 0;
}

void frmFlexPrtCustom::clearSelection()
{
    OutlineGrid &grid = *m_grdSetup;
    // Column 0 is left out, as the selection never colours it. m_iSelRow itself is not reset here;
    // the disabled buttons keep a leftover index from being used.
    if (m_iSelRow >= 1 && m_iSelRow < grid.rows())
        grid.setCellBackColor(GridRange(m_iSelRow, 1, m_iSelRow, grid.cols() - 1), QColor());
    for (QPushButton *button : {m_cmdDel, m_cmdUp, m_cmdDown})
        button->setEnabled(false);
}

void frmFlexPrtCustom::setupMouseDown(Qt::MouseButton button)
{
    clearSelection();
    OutlineGrid &grid = *m_grdSetup;
    const int row = grid.mouseRow();
    // A right click, or a click outside column 0 or the setup rows, therefore only drops the
    // current selection.
    if (button != Qt::LeftButton || grid.mouseCol() != 0 || row < grid.fixedRows() || row >= grid.rows())
        return;
    grid.setCellBackColor(GridRange(row, 1, row, grid.cols() - 1), kSelectedBlue);
    m_iSelRow = row;
    m_cmdUp->setEnabled(true);
    m_cmdDown->setEnabled(true);
    // Row data 0 marks a row that may be deleted, as newMarcRow sets it; other rows can be moved
    // but not removed.
    m_cmdDel->setEnabled(grid.rowData(row).toInt() == 0);
}

void frmFlexPrtCustom::moveSelectedRow(int step)
{
    OutlineGrid &grid = *m_grdSetup;
    const int target = m_iSelRow + step;
    // Keeps the row below the heading and inside the grid. With 4 rows, row 1 moved by -1 gives
    // target 0 and row 3 moved by 1 gives target 4, and both are refused.
    if (m_iSelRow < 1 || m_iSelRow >= grid.rows() || target < 1 || target >= grid.rows())
        return;
    grid.moveRow(m_iSelRow, target);
    // The selection follows the moved row, so repeated presses carry the same row further.
    m_iSelRow = target;
    grid.showCell(target, 1);
}

void frmFlexPrtCustom::deleteSelectedRow()
{
    OutlineGrid &grid = *m_grdSetup;
    if (m_iSelRow >= 1 && m_iSelRow < grid.rows() && grid.rowData(m_iSelRow).toInt() == 0)
        grid.removeItem(m_iSelRow);
    // Reset first, so that clearSelection only disables the buttons and doesn't touch the row that
    // has slid into the deleted index.
    m_iSelRow = 0;
    clearSelection();
}

void frmFlexPrtCustom::newMarcRow()
{
    OutlineGrid &grid = *m_grdSetup;
    // The old row count is the index of the appended row: with the heading and 3 setup rows,
    // rows() is 4 and the new row is 4.
    const int row = grid.rows();
    grid.setRows(row + 1);
    grid.setChecked(row, kSetupOutput, true);
    grid.setTextMatrix(row, kSetupSort, QStringLiteral("0"));
    grid.setRowData(row, 0);
    // This tag is what the double-click handler checks before it reopens the popup for the row.
    grid.setCellData(GridRange(row, kSetupSource), kNewField);
    grid.setCellData(GridRange(row, kSetupWidth), 900);
    grid.showCell(row, kSetupSource);
    frmFlexPrtNode popup(this);
    popup.ShowNote(grid, row, kSetupSource);
    // A source still empty after the popup means no spec was entered, so the row added above is
    // taken out again.
    if (grid.textMatrix(row, kSetupSource).isEmpty())
        grid.removeItem(row);
}

void frmFlexPrtCustom::editMarcSpec(int row)
{
    OutlineGrid &grid = *m_grdSetup;
    // Splits the stored source text back into its CN and US parts, so the popup opens with the
    // present specs instead of blank boxes.
    const MarcSpecs specs = marcSpecsOfSetup(grid.textMatrix(row, kSetupSource));
    frmFlexPrtNode popup(this);
    popup.txtCN()->setText(specs.cn);
    popup.txtUS()->setText(specs.us);
    popup.ShowNote(grid, row, kSetupSource);
}
