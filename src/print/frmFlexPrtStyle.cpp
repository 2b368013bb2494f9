/*
 * Edits the colours and grid lines of a preview table through a small two-column grid, with labels
 * in column 0 and values in column 1. Each showing copies the preview's current settings into that
 * grid; the edits and the colour chooser change only the small grid, and OK writes all of it back
 * in apply(). The value cells are thus the only state between opening and OK, apart from the
 * remembered border colour, and Cancel simply drops them.
 */
#include "print/frmFlexPrtStyle.h"

#include "platform/Twips.h"
#include "platform/grid/OutlineGrid.h"
#include "print/PreviewGrid.h"

#include <QColorDialog>
#include <QLabel>
#include <QPushButton>

using platform::GridRange;
using platform::OutlineGrid;
using platform::twipsToPixels;

namespace {

// Shared by all dialogs of this type; while it is empty, chooseColor() opens the real colour
// dialog.
frmFlexPrtStyle::ColorChooser s_colorChooser;

// These values are the row numbers of the setup grid. The order matters: the rows up to kBorder
// are the colour rows, and activate() and the edit handler test for them by that bound.
enum StyleRow { kBack = 0, kFore = 1, kGridColor = 2, kBorder = 3, kLineStyle = 4, kLineWidth = 5 };

// The four styles by the grid's line values.
struct LineStyle
{
    const char16_t *text;
    int value;
};
constexpr LineStyle kLineStyles[] = {{u"正常显示", 1}, {u"不显示", 0}, {u"只显示水平线", 4}, {u"只显示垂直线", 8}};

// Gives nullopt for a text outside the table, including an empty cell, so that the caller can
// leave the preview's line style alone.
std::optional<int> lineValue(const QString &text)
{
    for (const LineStyle &style : kLineStyles)
        if (text == QStringView(style.text))
            return style.value;
    return std::nullopt;
}

QString lineText(int value)
{
    for (const LineStyle &style : kLineStyles)
        if (style.value == value)
            return QString::fromUtf16(style.text);
    return {};
}

// The chosen colour of a row is held as the background of its value cell, not as text.
QColor cellColor(const OutlineGrid &grid, int row)
{
    return grid.cellBackColor(row, 1);
}

} // namespace

void frmFlexPrtStyle::setColorChooser(ColorChooser chooser)
{
    s_colorChooser = std::move(chooser);
}

frmFlexPrtStyle::frmFlexPrtStyle(OutlineGrid &preview, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_preview(preview)
{
    m_lblHelp = new QLabel(this);
    QFont help(QStringLiteral("楷体_GB2312"));
    help.setPointSize(9);
    m_lblHelp->setFont(help);
    m_grdColor = new OutlineGrid(this);
    OutlineGrid &grid = *m_grdColor;
    grid.setFixedRows(0);
    grid.setFixedCols(0);
    grid.setCols(2);
    grid.setRows(6);
    grid.setColWidth(0, 1200);
    grid.setColWidth(1, 1500);
    const QString labels[] = {QStringLiteral("背景颜色"),   QStringLiteral("前景颜色"),
                              QStringLiteral("网格线颜色"), QStringLiteral("外边框颜色"),
                              QStringLiteral("网格线样式"), QStringLiteral("网格线宽度")};
    for (int r = 0; r < 6; ++r)
        grid.setTextMatrix(r, 0, labels[r]);
    grid.setEditable(platform::Editable::KeyboardMouse);
    grid.setHighlight(platform::HighlightMode::Never);
    // The combo list and edit mask are set on the grid as a whole, so they are chosen anew before
    // each edit. The line style row clears the mask and the width row clears the list, otherwise
    // the editor of the row edited before would carry over.
    connect(&grid, &OutlineGrid::beforeEdit, this, [this](int row, int col, bool *cancel) {
        if (col == 0) {
            *cancel = true;
        } else if (row <= kBorder) {
            m_grdColor->setComboList(QStringLiteral("..."));
        } else if (row == kLineStyle) {
            QStringList texts;
            for (const LineStyle &style : kLineStyles)
                texts.append(QString::fromUtf16(style.text));
            m_grdColor->setComboList(texts.join(u'|'));
            m_grdColor->setEditMask(QString());
        } else {
            m_grdColor->setComboList(QString());
            m_grdColor->setEditMask(QStringLiteral("0"));
        }
    });
    connect(&grid, &OutlineGrid::cellButtonClicked, this, [this](int row, int) { chooseColor(row); });

    m_cmdOK = new QPushButton(QStringLiteral("确定"), this);
    m_cmdCancel = new QPushButton(QStringLiteral("取消"), this);
    connect(m_cmdOK, &QPushButton::clicked, this, [this] {
        apply();
        accept();
    });
    connect(m_cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmFlexPrtStyle::showEvent(QShowEvent *event)
{
    activate();
    QDialog::showEvent(event);
}

void frmFlexPrtStyle::activate()
{
    OutlineGrid &grid = *m_grdColor;
    const bool colours = iMode == 0;
    m_lblHelp->setText(colours ? QStringLiteral("点击颜色方块重新设定：") : QStringLiteral("设定网格线风格："));
    for (int r = kBack; r <= kBorder; ++r)
        grid.setRowHidden(r, !colours);
    const auto x = [this](double twips) { return twipsToPixels(twips, this); };
    const auto y = [this](double twips) { return twipsToPixels(twips, this, Qt::Vertical); };
    // Heights are in twips until y() converts them. With a row height of 300 and the colour rows
    // shown, the grid gets (300 + 80) * 4 = 1520, and the buttons start at 480 + 1520 + 160 =
    // 2160.
    const int gridHeight = (grid.rowHeight(0) + 80) * (colours ? 4 : 2);
    m_lblHelp->setGeometry(x(120), y(120), x(2900), y(300));
    grid.setGeometry(x(120), y(480), x(2900), y(gridHeight));
    const int okTop = 480 + gridHeight + 160;
    m_cmdOK->setGeometry(x(600), y(okTop), x(1000), y(360));
    m_cmdCancel->setGeometry(x(1800), y(okTop), x(1000), y(360));
    setFixedSize(x(3140), y(okTop + 360 + 200));

    // Drops the list that the last edit of an earlier showing may have left on the grid.
    grid.setComboList(QString());
    grid.setCellBackColor(GridRange(kBack, 1), m_preview.backColor());
    grid.setCellBackColor(GridRange(kFore, 1), m_preview.foreColor());
    grid.setCellBackColor(GridRange(kGridColor, 1), m_preview.gridColor());
    grid.setCellBackColor(GridRange(kBorder, 1), m_preview.outerBorderColor());
    // Read back from the cell rather than from the preview, so that apply() compares two colours
    // that both went through the cell. The preview's own colour may be invalid, and the comparison
    // must still tell whether the user picked one.
    m_shownBorder = cellColor(grid, kBorder);
    const QString style = lineText(m_preview.gridLines());
    // A line value outside the table leaves the cell as it was.
    if (!style.isEmpty())
        grid.setTextMatrix(kLineStyle, 1, style);
    grid.setTextMatrix(kLineWidth, 1, QString::number(m_preview.gridLineWidth()));
}

// Only paints the cell; the preview changes on OK. A cancelled chooser gives no colour and the
// cell keeps the one it had.
void frmFlexPrtStyle::chooseColor(int row)
{
    std::optional<QColor> chosen;
    if (s_colorChooser) {
        chosen = s_colorChooser();
    } else {
        const QColor color = QColorDialog::getColor(Qt::white, this);
        if (color.isValid())
            chosen = color;
    }
    if (chosen)
        m_grdColor->setCellBackColor(GridRange(row, 1), *chosen);
}

void frmFlexPrtStyle::apply()
{
    const OutlineGrid &grid = *m_grdColor;
    OutlineGrid &preview = m_preview;
    const QColor back = cellColor(grid, kBack);
    const QColor fore = cellColor(grid, kFore);
    // A negative index means there is no complete selection, and then no range may be built from
    // it.
    const bool validSelection = preview.row() >= 0 && preview.col() >= 0 && preview.rowSel() >= 0 && preview.colSel() >= 0;
    // With a permanent highlight the table-wide colours stay untouched and only the selected range
    // below is coloured. In the other modes the whole table is coloured first and the selection is
    // then coloured as well, so cells with colours of their own follow too.
    if (preview.highlight() != platform::HighlightMode::Always) {
        preview.setBackColor(back);
        preview.setBackColorFixed(back);
        preview.setForeColor(fore);
        preview.setForeColorFixed(fore);
    }
    if (validSelection) {
        preview.setCellBackColor(selectedRange(preview), back);
        preview.setCellForeColor(selectedRange(preview), fore);
    }
    preview.setGridColor(cellColor(grid, kGridColor));
    preview.setGridColorFixed(cellColor(grid, kGridColor));
    // a table without a border colour of its own keeps none unless one is chosen
    if (preview.outerBorderColor().isValid() || cellColor(grid, kBorder) != m_shownBorder)
        preview.setOuterBorderColor(cellColor(grid, kBorder));
    if (const auto style = lineValue(grid.textMatrix(kLineStyle, 1)))
        preview.setGridLines(*style);
    // Read from the preview after the step above, so the fixed cells match the rest even when the
    // style text was not recognised and the old value stayed.
    preview.setGridLinesFixed(preview.gridLines());
    // toInt gives 0 for an empty cell, so clearing the width sets it to 0.
    preview.setGridLineWidth(grid.textMatrix(kLineWidth, 1).toInt());
}
