/*
 * Joins the cells kept in m_model with the drawing and scrolling of m_view, and adds the current
 * cell, the selection, colours and editing. The current cell changes in setCurrent, which commits
 * an open edit first; moves by mouse or keys pass selectByUser, where a listener can refuse them.
 * Model sizes are twips and view coordinates pixels, converted on the way between them. Files are
 * JSON, checked in full before a load touches the grid. Printing builds its own row and column
 * positions and then uses the view's cell painter.
 */
#include "platform/grid/OutlineGrid.h"

#include "platform/grid/CellText.h"
#include "platform/grid/ColumnFit.h"
#include "platform/grid/GridDelegate.h"
#include "platform/grid/GridError.h"
#include "platform/grid/GridExport.h"
#include "platform/grid/OutlineGridView.h"
#include "platform/OutsideFile.h"
#include "platform/Twips.h"
#include "platform/grid/VbKeys.h"

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QJsonDocument>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QSaveFile>
#include <QVBoxLayout>

#include <optional>

namespace platform {

namespace {

constexpr int kCellPadding = 3; // pixels on each side of a cell's text
// The widest column and the tallest row that automatic sizing makes where the grid sets no
// maximum width: a text longer than that (a field of megabytes) is measured only so far.
constexpr int kLargestAutoSize = 1 << 16;
// saveGrid writes both of these and loadGrid insists on an exact match, so changing either one
// shuts out the files already saved.
constexpr auto kFileTag = "ravstat-grid";
constexpr int kFileVersion = 1;
// What a grid file may take before it is parsed, each object of the document taking some
// hundred bytes there: room for what the program writes (plain rows are not written), and no
// more, so that a file of millions of empty objects is refused before it costs anything.
constexpr qint64 kMaxFileBytes = qint64(64) << 20;
constexpr qsizetype kMaxFileObjects = 1'000'000;

// The objects of a JSON text, those inside strings left out.
qsizetype jsonObjects(QByteArrayView json)
{
    // Counts opening braces without parsing, so it works on malformed text too and needs no memory
    // of its own.
    qsizetype objects = 0;
    bool inString = false;
    for (qsizetype i = 0; i < json.size(); ++i) {
        const char c = json[i];
        if (inString) {
            // Steps over the escaped character. Otherwise the escaped quote in "a\"{" would end
            // the string early and the brace after it would be counted.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{') {
            ++objects;
        }
    }
    return objects;
}

// The non-fixed rows from `first` on and every column, as the Excel writer reads them.
class OutlineExportTable final : public GridExportTable
{
public:
    // Holds a reference only, so the model must outlive the table.
    explicit OutlineExportTable(const OutlineGridModel &model) : m_model(model) {}
    QString name() const override { return QStringLiteral("Sheet1"); }
    int rowCount() const override { return m_model.rows() - m_model.fixedRows(); }
    int columnCount() const override { return m_model.cols(); }
    // Row 0 of the table is the first row below the fixed ones: with two fixed rows it reads model
    // row 2.
    QString text(int row, int col) const override { return m_model.textMatrix(row + m_model.fixedRows(), col); }
    bool rowHidden(int row) const override { return m_model.rowHidden(row + m_model.fixedRows()); }
    bool columnHidden(int col) const override { return m_model.colHidden(col); }
    // Taken from model row 0 whatever the number of fixed rows; with none fixed, that row is also
    // the table's first data row.
    QString columnHeading(int col) const override { return m_model.rows() > 0 ? m_model.textMatrix(0, col) : QString(); }

private:
    const OutlineGridModel &m_model;
};

double toTwipsX(const QWidget *w, double px) { return pixelsToTwips(px, w, Qt::Horizontal); }
double toTwipsY(const QWidget *w, double px) { return pixelsToTwips(px, w, Qt::Vertical); }

} // namespace

OutlineGrid::OutlineGrid(QWidget *parent)
    : GridWidget(parent)
    , m_model(new OutlineGridModel(this))
    , m_backColor(Qt::white)
    , m_foreColor(Qt::black)
    , m_backColorFixed(0xEC, 0xEC, 0xEC)
    , m_foreColorFixed(Qt::black)
    , m_backColorOutside(palette().color(QPalette::Window))
    , m_selectionBack(49, 106, 197)
    , m_selectionFore(Qt::white)
    , m_gridColor(0xC8, 0xC8, 0xC8)
    , m_gridColorFixed(0x90, 0x90, 0x90)
{
    // Comes first, because the layout and watchModel below both use m_view.
    setView(new OutlineGridView(this));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    m_model->setBaseFont(font());
    watchModel(m_model);
}

OutlineGrid::~OutlineGrid() = default;

QRect OutlineGrid::cellRect(int row, int col) const
{
    return m_view->cellRect(row, col);
}

// --- structure ------------------------------------------------------------------------------

void OutlineGrid::clampCursor()
{
    // Cuts at the upper end only, so -1 for no current cell survives. With 3 rows left, a cursor
    // on row 5 goes to row 2; with no rows left it goes to -1. Since setCurrent does the move,
    // cellEntered follows if the cell changed.
    const int lastRow = rows() - 1;
    const int lastCol = cols() - 1;
    const int row = m_row > lastRow ? lastRow : m_row;
    const int col = m_col > lastCol ? lastCol : m_col;
    setCurrent(row, col, std::min(m_rowSel, lastRow), std::min(m_colSel, lastCol));
}

void OutlineGrid::setRows(int count)
{
    // Dropped before the model changes: the editor remembers its cell as plain indexes, which
    // would not follow the change.
    cancelEdit();
    m_model->setRows(count);
    clampCursor();
}

void OutlineGrid::setCols(int count)
{
    cancelEdit();
    m_model->setCols(count);
    clampCursor();
}

void OutlineGrid::setFixedRows(int count)
{
    m_model->setFixedRows(count);
}

void OutlineGrid::setFixedCols(int count)
{
    m_model->setFixedCols(count);
}

void OutlineGrid::addItem(const QString &tabSeparatedCells, int index)
{
    cancelEdit();
    m_model->addItem(tabSeparatedCells, index);
}

void OutlineGrid::removeItem(int index)
{
    cancelEdit();
    m_model->removeItem(index);
    clampCursor();
}

void OutlineGrid::clear(ClearWhere where, ClearWhat what)
{
    cancelEdit();
    m_model->clear(where, what);
}

void OutlineGrid::moveCol(int col, int newPosition)
{
    cancelEdit();
    m_model->moveCol(col, newPosition);
}

// --- the current cell -----------------------------------------------------------------------

void OutlineGrid::setCurrent(int row, int col, int rowSel, int colSel)
{
    // A new current cell commits the edit while m_row and m_col still name the old one, and
    // cellEntered goes out once all four values are set, so that a listener reads the new state.
    // Moving only the selection's end does neither.
    const bool entered = row != m_row || col != m_col;
    if (entered)
        commitEdit();
    m_row = row;
    m_col = col;
    m_rowSel = rowSel;
    m_colSel = colSel;
    m_view->viewport()->update();
    if (entered)
        emit cellEntered();
}

void OutlineGrid::setRow(int row)
{
    // -1 is allowed and stands for no current row. The selection shrinks to the one cell:
    // setRow(4) in column 2 selects just row 4, column 2.
    if (row < -1 || row >= rows())
        GridError::raiseSubscript();
    setCurrent(row, m_col, row, m_col);
}

void OutlineGrid::setCol(int col)
{
    if (col < -1 || col >= cols())
        GridError::raiseSubscript();
    setCurrent(m_row, col, m_row, col);
}

void OutlineGrid::setRowSel(int row)
{
    // Moves the far end alone: with current row 2, setRowSel(5) spans rows 2 to 5, commits no edit
    // and sends no cellEntered.
    if (row < -1 || row >= rows())
        GridError::raiseSubscript();
    m_rowSel = row;
    m_view->viewport()->update();
}

void OutlineGrid::setColSel(int col)
{
    if (col < -1 || col >= cols())
        GridError::raiseSubscript();
    m_colSel = col;
    m_view->viewport()->update();
}

void OutlineGrid::select(int row, int col, int rowSel, int colSel)
{
    // An end of -1 repeats the start, so select(3, 1, -1, -1) selects one cell. Unlike in setRow,
    // a start of -1 is refused. All four indexes are checked before anything changes, so a bad one
    // leaves the selection as it was.
    if (rowSel == -1)
        rowSel = row;
    if (colSel == -1)
        colSel = col;
    for (int r : {row, rowSel})
        if (r < 0 || r >= rows())
            GridError::raiseSubscript();
    for (int c : {col, colSel})
        if (c < 0 || c >= cols())
            GridError::raiseSubscript();
    setCurrent(row, col, rowSel, colSel);
}

QString OutlineGrid::text() const
{
    return m_model->textMatrix(m_row, m_col);
}

void OutlineGrid::setText(const QString &text)
{
    m_model->setTextMatrix(m_row, m_col, text);
}

QColor OutlineGrid::cellBackColor(int row, int col) const
{
    // An invalid colour means that the cell has none of its own. The grid's colour then applies,
    // the fixed one if either the row or the column is fixed.
    const QColor own = m_model->cellBackColor(row, col);
    if (own.isValid())
        return own;
    return row < fixedRows() || col < fixedCols() ? m_backColorFixed : m_backColor;
}

QColor OutlineGrid::cellForeColor(int row, int col) const
{
    const QColor own = m_model->cellForeColor(row, col);
    if (own.isValid())
        return own;
    return row < fixedRows() || col < fixedCols() ? m_foreColorFixed : m_foreColor;
}

// --- geometry -------------------------------------------------------------------------------

int OutlineGrid::defaultRowHeight() const
{
    // A font 13 pixels high gives 13 + 2 * 3 = 19 pixels, which is 285 twips at 96 dpi, unless the
    // minimum height is larger.
    const int pixels = QFontMetrics(font()).height() + 2 * kCellPadding;
    return std::max(m_rowHeightMin, int(std::lround(toTwipsY(this, pixels))));
}

int OutlineGrid::rowHeight(int row) const
{
    const int own = m_model->rowHeight(row);
    // A negative height in the model means that the row has none of its own. The minimum holds in
    // both cases: an own height of 100 with a minimum of 240 gives 240.
    return own < 0 ? defaultRowHeight() : std::max(own, m_rowHeightMin);
}

void OutlineGrid::setRowHeightMin(int twips)
{
    m_rowHeightMin = std::max(0, twips);
    // The minimum enters the height of each row, so the positions are rebuilt from the first one.
    m_view->invalidateRowsFrom(0);
}

int OutlineGrid::colLeft(int col) const
{
    m_model->colWidth(col); // checks the index
    return int(std::lround(toTwipsX(this, m_view->colLeft(col))));
}

int OutlineGrid::rowTop(int row) const
{
    // The result is dropped; the call is there to check the index, as in colLeft.
    m_model->rowHeight(row);
    return int(std::lround(toTwipsY(this, m_view->rowTop(row))));
}

void OutlineGrid::showCell(int row, int col)
{
    m_model->textMatrix(row, col);
    m_view->scrollToCell(row, col);
}

// --- look -----------------------------------------------------------------------------------

#define RAVSTAT_COLOR_SETTER(Name, member)                                                              \
    void OutlineGrid::Name(const QColor &color)                                                         \
    {                                                                                                   \
        member = color;                                                                                 \
        m_view->viewport()->update();                                                                   \
    }
// Each of these lines defines a setter that stores the colour and repaints. Colours don't change
// any position, so the geometry stays valid.
RAVSTAT_COLOR_SETTER(setBackColor, m_backColor)
RAVSTAT_COLOR_SETTER(setForeColor, m_foreColor)
RAVSTAT_COLOR_SETTER(setBackColorFixed, m_backColorFixed)
RAVSTAT_COLOR_SETTER(setForeColorFixed, m_foreColorFixed)
RAVSTAT_COLOR_SETTER(setBackColorOutside, m_backColorOutside)
RAVSTAT_COLOR_SETTER(setSelectionBackColor, m_selectionBack)
RAVSTAT_COLOR_SETTER(setSelectionForeColor, m_selectionFore)
RAVSTAT_COLOR_SETTER(setGridColor, m_gridColor)
RAVSTAT_COLOR_SETTER(setGridColorFixed, m_gridColorFixed)
RAVSTAT_COLOR_SETTER(setOuterBorderColor, m_outerBorderColor)
#undef RAVSTAT_COLOR_SETTER

void OutlineGrid::setGridLines(int style)
{
    m_gridLines = style;
    m_view->viewport()->update();
}

void OutlineGrid::setGridLinesFixed(int style)
{
    m_gridLinesFixed = style;
    m_view->viewport()->update();
}

void OutlineGrid::setGridLineWidth(int pixels)
{
    // 0 becomes 1 and 20 becomes 9. loadGrid applies the same limits to a width read from a file.
    m_gridLineWidth = std::clamp(pixels, 1, 9);
    m_view->viewport()->update();
}

void OutlineGrid::setHighlight(HighlightMode mode)
{
    m_highlight = mode;
    m_view->viewport()->update();
}

void OutlineGrid::setFocusRect(bool shown)
{
    m_focusRect = shown;
    m_view->viewport()->update();
}

void OutlineGrid::setScrollBars(ScrollBars bars)
{
    const bool h = bars == ScrollBars::Horizontal || bars == ScrollBars::Both;
    const bool v = bars == ScrollBars::Vertical || bars == ScrollBars::Both;
    // A direction that is allowed a bar still shows it only when its content doesn't fit.
    m_view->setHorizontalScrollBarPolicy(h ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    m_view->setVerticalScrollBarPolicy(v ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

void OutlineGrid::setExtendLastCol(bool extend)
{
    m_view->setExtendLastCol(extend);
}

void OutlineGrid::setBorderStyle(BorderStyle style)
{
    m_view->setFrameShape(style == BorderStyle::None ? QFrame::NoFrame : QFrame::Box);
}

void OutlineGrid::setOutlineButtons(bool shown)
{
    m_outlineButtons = shown;
    m_view->viewport()->update();
}

void OutlineGrid::setOutlineCol(int col)
{
    m_outlineCol = col;
    m_view->viewport()->update();
}

void OutlineGrid::setRedraw(RedrawMode mode)
{
    // Without this test, setting the same mode again would rebuild the whole geometry for nothing.
    if (mode == m_redraw)
        return;
    m_redraw = mode;
    const bool on = mode != RedrawMode::Off;
    m_model->setSuspended(!on);
    m_view->setUpdatesEnabled(on);
    // The view may not have heard of each change made while redrawing was off, so it measures
    // everything anew, once.
    if (on)
        m_view->invalidateGeometry();
}

void OutlineGrid::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        m_model->setBaseFont(font());
        // Rows without a height of their own take it from the font, so their positions are out of
        // date as well.
        m_view->invalidateGeometry();
    }
}

// --- sorting, subtotals, sizing -------------------------------------------------------------

void OutlineGrid::sort(SortSetting setting)
{
    cancelEdit();
    if (m_col < 0)
        return;
    // Passes the current column and the selection's far column; without a far one, the current
    // column serves as both.
    m_model->sort(setting, m_col, m_colSel < 0 ? m_col : m_colSel);
}

void OutlineGrid::subtotal(SubtotalFunction function, int groupOn, int totalOn, const QString &format,
                           const QColor &back, const QColor &fore, bool bold, const QString &caption, int, bool)
{
    cancelEdit();
    m_model->subtotal(function, groupOn, totalOn, format, back, fore, bold, caption, m_subtotalPosition);
    // The number of rows may differ now, so the cursor is brought back into range.
    clampCursor();
}

void OutlineGrid::outline(int level)
{
    m_model->outline(level);
}

void OutlineGrid::autoSize(int col1, int col2)
{
    if (col2 < 0)
        col2 = col1;
    // Called for their index checks, ahead of the loops, so that a bad column raises before any
    // size has changed.
    m_model->colWidth(col1);
    m_model->colWidth(col2);
    if (col1 > col2)
        std::swap(col1, col2);
    const int pad = 2 * kCellPadding;
    // A line counts as far as the widest column can show it, a text as far as the tallest row;
    // no column gets wider than the cell area can.
    const int area = widestCellArea(*this);
    // The longest line worth measuring, in pixels: the smallest of the fixed bound, the cell area
    // and the maximum column width, the last two less the padding and the 2 pixels added back
    // below. An area of 800 without a maximum gives 800 - 6 - 2 = 792. The outer max keeps at
    // least 1 pixel where the area is tiny.
    const int widestLine = std::max(1, std::min({kLargestAutoSize, area - pad - 2,
                                                 m_colWidthMax > 0 ? twipsToPixels(m_colWidthMax, this) - pad - 2
                                                                   : kLargestAutoSize}));
    QHash<QString, QHash<QString, int>> widths; // per font, per text
    // The cells of a column mostly share one font: its key and metrics are made once per run
    // of cells in the same font.
    QFont lastFont;
    QHash<QString, int> *cache = nullptr;
    std::optional<QFontMetrics> metrics;
    std::optional<QFontMetricsF> roomMetrics;
    const auto measure = [&](const QFont &f, const QString &t) {
        // The pointer is taken afresh whenever the font changes, right after the one lookup that
        // can add to `widths`; a growing QHash moves its values, so a pointer kept from before
        // would dangle.
        if (!cache || f != lastFont) {
            lastFont = f;
            cache = &widths[f.key()];
            metrics.emplace(f, this);
            roomMetrics.emplace(f, this);
        }
        auto it = cache->constFind(t);
        if (it == cache->constEnd()) {
            int w = 0;
            const QString measured = measuredCellText(t, *roomMetrics, QSizeF(widestLine, kLargestAutoSize), false);
            for (QStringView line : QStringView(measured).split(u'\n'))
                w = std::max(w, metrics->horizontalAdvance(line.toString()));
            // Stored as at most one pixel over the limit, so that a text cut short still fills the
            // space: with a limit of 792, a text of 5000 pixels counts as 793, and 793 + 8 is then
            // cut to the area of 800.
            it = cache->insert(t, std::min(w, widestLine + 1));
        }
        return it.value();
    };

    if (m_autoSizeMode == AutoSizeMode::ColWidth) {
        for (int c = col1; c <= col2; ++c) {
            int widest = 0;
            for (int r = 0; r < rows(); ++r) {
                const QString t = m_model->displayText(r, c);
                int w = t.isEmpty() ? 0 : measure(m_model->cellFont(r, c), t);
                const QPixmap picture = m_model->cellPicture(r, c);
                // The picture takes its place beside the text: 40 pixels of text and a picture of
                // 16 need 40 + 16 + 3 = 59.
                if (!picture.isNull())
                    w += picture.width() + kCellPadding;
                widest = std::max(widest, w);
            }
            // A widest content of 59 gives 59 + 6 + 2 = 67 pixels, or 1005 twips at 96 dpi.
            int twips = int(std::lround(toTwipsX(this, std::min(widest + pad + 2, area))));
            if (m_colWidthMin > 0)
                twips = std::max(twips, m_colWidthMin);
            // Applied after the minimum, so the maximum wins if the two conflict. A value of 0 or
            // less sets no limit, here and for the minimum.
            if (m_colWidthMax > 0)
                twips = std::min(twips, m_colWidthMax);
            m_model->setColWidth(c, twips);
        }
        return;
    }
    // The other mode sets the height of each row in the grid, looking only at the columns col1 to
    // col2.
    for (int r = 0; r < rows(); ++r) {
        int tallest = 0;
        for (int c = col1; c <= col2; ++c) {
            const QString t = m_model->displayText(r, c);
            if (t.isEmpty())
                continue;
            const QFont font = m_model->cellFont(r, c);
            const QFontMetrics fm(font, this);
            // The room for text in the column as it is now, at least 1 pixel, so that a column
            // narrower than its padding still gives a width to wrap at.
            const int width = std::max(1, twipsToPixels(m_model->colWidth(c), this) - pad);
            const bool wrap = m_model->wordWrap();
            const QString measured = measuredCellText(t, QFontMetricsF(font, this), QSizeF(width, kLargestAutoSize), wrap);
            // The rectangle is far higher than needed, so the result is the height that the text
            // itself takes. With word wrap it also breaks at the column's width, without it only
            // at its own line breaks.
            const int height = fm.boundingRect(QRect(0, 0, width, 1 << 20), wrap ? int(Qt::TextWordWrap) : 0, measured).height();
            tallest = std::max(tallest, std::min(height, kLargestAutoSize));
        }
        const int twips = int(std::lround(toTwipsY(this, tallest + pad)));
        // A row with text gets its measured height even below the default one, while a row without
        // text falls back to the default. 26 pixels of text give 26 + 6 = 32, or 480 twips at 96
        // dpi, and the minimum holds in both cases.
        m_model->setRowHeight(r, std::max(twips, std::max(m_rowHeightMin, tallest ? 0 : defaultRowHeight())));
    }
}

// --- files ----------------------------------------------------------------------------------

void OutlineGrid::saveGrid(const QString &file, GridFileFormat format, int)
{
    if (format == GridFileFormat::Excel) {
        const auto &writer = gridFileWriters().workbook;
        const OutlineExportTable table(*m_model);
        // The workbook writer is a replaceable function. Where none is set, saving ends in the
        // same file error as a failed write.
        if (!writer || !writer(file, {&table}))
            GridError::raiseFileAccess(file);
        return;
    }
    const bool complete = format == GridFileFormat::Complete;
    QJsonObject json = m_model->toJson(complete);
    json[u"format"_qs] = QLatin1StringView(kFileTag);
    json[u"version"_qs] = kFileVersion;
    // Records how much the file holds: a complete load insists on a complete file, while a load of
    // the format alone takes either kind.
    json[u"content"_qs] = complete ? u"complete"_qs : u"format"_qs;
    // Colours are written as #rrggbb names, without their alpha. An outer border without a colour
    // becomes an empty string, which loadGrid reads back as an invalid colour.
    json[u"look"_qs] = QJsonObject{
        {u"backColor"_qs, m_backColor.name()},
        {u"foreColor"_qs, m_foreColor.name()},
        {u"backColorFixed"_qs, m_backColorFixed.name()},
        {u"foreColorFixed"_qs, m_foreColorFixed.name()},
        {u"backColorOutside"_qs, m_backColorOutside.name()},
        {u"selectionBack"_qs, m_selectionBack.name()},
        {u"selectionFore"_qs, m_selectionFore.name()},
        {u"gridColor"_qs, m_gridColor.name()},
        {u"gridColorFixed"_qs, m_gridColorFixed.name()},
        {u"outerBorderColor"_qs, m_outerBorderColor.isValid() ? m_outerBorderColor.name() : QString()},
        {u"gridLines"_qs, m_gridLines},
        {u"gridLinesFixed"_qs, m_gridLinesFixed},
        {u"gridLineWidth"_qs, m_gridLineWidth},
    };
    // QSaveFile writes beside the target and replaces it only in commit, so a failed save leaves
    // the earlier file as it was.
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        GridError::raiseFileAccess(file);
    const QByteArray bytes = QJsonDocument(json).toJson(QJsonDocument::Compact);
    if (out.write(bytes) != bytes.size() || !out.commit())
        GridError::raiseFileAccess(file);
}

void OutlineGrid::loadGrid(const QString &file, GridFileFormat format, int)
{
    // Excel is a format for saving only.
    if (format == GridFileFormat::Excel)
        GridError::raiseInvalidFormat(file);
    // a file from outside: only a regular one, and no larger than the bound
    QString refusal;
    const std::optional<QByteArray> read = readOutsideFile(file, {kMaxFileBytes, {}}, refusal);
    if (!read) {
        // A refusal with a reason is also reported separately; the caller gets the file error
        // either way.
        if (!refusal.isEmpty())
            reportRefusedFile(file, refusal);
        GridError::raiseFileAccess(file);
    }
    const QByteArray &bytes = *read;
    if (jsonObjects(bytes) > kMaxFileObjects)
        GridError::raiseInvalidFormat(file);
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    // Gives an empty object if parsing failed or the top level is no object, so the fields can be
    // tested in the same condition as the parse error.
    const QJsonObject json = doc.object();
    const bool complete = format == GridFileFormat::Complete;
    if (error.error != QJsonParseError::NoError || !doc.isObject()
        || json.value(u"format"_qs).toString() != QLatin1StringView(kFileTag)
        || json.value(u"version"_qs).toInt() != kFileVersion
        || (complete && json.value(u"content"_qs).toString() != u"complete"_qs))
        GridError::raiseInvalidFormat(file);
    // Reads the same JSON with the same flag as the real load below, so that a GridError comes up
    // here first and reaches the caller as an invalid format.
    try {
        OutlineGridModel trial; // a damaged file leaves the grid as it was
        trial.fromJson(json, complete);
    } catch (const GridError &) {
        GridError::raiseInvalidFormat(file);
    }
    // Only now is the open edit given up; a file refused above leaves even that untouched.
    cancelEdit();
    m_model->fromJson(json, complete);
    const QJsonObject look = json.value(u"look"_qs).toObject();
    const auto color = [&look](const char *key, QColor &target) {
        const QColor c = QColor::fromString(look.value(QLatin1StringView(key)).toString());
        // A missing or unreadable colour keeps the present one. The outer border is the exception,
        // because there an invalid colour is a value of its own, for no colour set.
        if (c.isValid() || QLatin1StringView(key) == QLatin1StringView("outerBorderColor"))
            target = c;
    };
    color("backColor", m_backColor);
    color("foreColor", m_foreColor);
    color("backColorFixed", m_backColorFixed);
    color("foreColorFixed", m_foreColorFixed);
    color("backColorOutside", m_backColorOutside);
    color("selectionBack", m_selectionBack);
    color("selectionFore", m_selectionFore);
    color("gridColor", m_gridColor);
    color("gridColorFixed", m_gridColorFixed);
    color("outerBorderColor", m_outerBorderColor);
    // The present value serves as the default, so a file without these numbers changes nothing.
    m_gridLines = look.value(u"gridLines"_qs).toInt(m_gridLines);
    m_gridLinesFixed = look.value(u"gridLinesFixed"_qs).toInt(m_gridLinesFixed);
    m_gridLineWidth = std::clamp(look.value(u"gridLineWidth"_qs).toInt(m_gridLineWidth), 1, 9);
    // The loaded grid may be smaller than the old one, so the cursor is pulled into range before
    // the view measures again.
    clampCursor();
    m_view->invalidateGeometry();
}

// --- printing -------------------------------------------------------------------------------

GridPrintLayout OutlineGrid::printLayout() const
{
    GridPrintLayout layout;
    std::vector<int> shownRows;
    std::vector<int> shownCols;
    // Measured once: the font's metrics for every row of a long table took longer than the rest.
    const int defaultHeight = defaultRowHeight();
    // Only shown rows are listed, each with its index and height in twips, and the count of fixed
    // rows follows suit: three fixed rows with one hidden count as two.
    for (int r = 0; r < rows(); ++r) {
        if (m_model->rowHidden(r))
            continue;
        layout.rows.push_back({r, m_model->rowHeight(r) < 0 ? defaultHeight : rowHeight(r)});
        shownRows.push_back(r);
        if (r < fixedRows())
            ++layout.fixedRows;
    }
    for (int c = 0; c < cols(); ++c) {
        if (m_model->colHidden(c))
            continue;
        layout.cols.push_back({c, m_model->colWidth(c)});
        shownCols.push_back(c);
    }
    // shownRows is ascending, so a binary search finds the split: with shown rows 0, 2, 3, 5 and
    // two fixed rows, the head is {0} and the body {2, 3, 5}.
    const auto fixedEnd = std::lower_bound(shownRows.begin(), shownRows.end(), fixedRows());
    const std::vector<int> headRows(shownRows.begin(), fixedEnd);
    const std::vector<int> bodyRows(fixedEnd, shownRows.end());
    // Merges are looked up band by band, so that no block joins the head to the body; renderRows
    // paints the two separately.
    for (const std::vector<int> *band : {&headRows, &bodyRows})
        if (!band->empty() && !shownCols.empty())
            m_model->mergeBlocks(*band, shownCols, layout.merged);
    return layout;
}

void OutlineGrid::renderRows(QPainter &painter, const QRectF &target, int firstRow, int lastRow,
                             bool withFixedRows, int firstCol, int lastCol) const
{
    // A negative last column means up to the end.
    if (lastCol < 0)
        lastCol = cols() - 1;
    // Both calls are made for their index checks, before the rows are used to build positions.
    m_model->rowHeight(firstRow);
    m_model->rowHeight(lastRow);
    // Row positions of the fixed rows and of the rows painted only: a page of a long table
    // must not measure every row. Rows between or beyond add nothing, so a merged block
    // reaching past the band is drawn within it.
    const int lo = std::min(firstRow, lastRow);
    const int hi = std::max(firstRow, lastRow);
    std::vector<qint64> rowPos(std::size_t(rows()) + 1, 0);
    std::vector<qint64> colPos(std::size_t(cols()) + 1, 0);
    const int exactTo = withFixedRows ? fixedRows() : 0;
    for (int r = 0; r < rows(); ++r) {
        // With one fixed row and rows 5 to 6 to paint, each 300 twips high, the positions are 0,
        // then 300 for rows 1 to 5, 600 for row 6 and 900 as the end. Rows 1 to 4 thus have no
        // height, and the body's first row starts right where the head ends.
        const bool painted = r < exactTo || (r >= lo && r <= hi);
        rowPos[std::size_t(r) + 1] =
            rowPos[std::size_t(r)] + (painted && !m_model->rowHidden(r) ? qint64(rowHeight(r)) : 0);
    }
    for (int c = 0; c < cols(); ++c)
        colPos[std::size_t(c) + 1] = colPos[std::size_t(c)] + (m_model->colHidden(c) ? 0 : m_model->colWidth(c));

    const QPaintDevice *device = painter.device();
    // Positions stay in twips and the axis scales them: at 600 dpi the factor is 600 / 1440, so a
    // row of 300 twips takes 125 device units.
    const double sx = device->logicalDpiX() / kTwipsPerInch;
    const double sy = device->logicalDpiY() / kTwipsPerInch;
    GridPaintContext context;
    context.printing = true;

    // The first column is also the origin, which puts its left edge on the target's whatever
    // columns lie before it.
    GridAxis columns{&colPos, firstCol, lastCol, firstCol, target.left(), sx};
    double top = target.top();
    if (withFixedRows && fixedRows() > 0) {
        GridAxis head{&rowPos, 0, fixedRows() - 1, 0, top, sy};
        const double height = double(rowPos[std::size_t(fixedRows())]) * sy;
        m_view->paintArea(painter, head, columns, QRectF(target.left(), top, target.width(), height), context);
        // The body starts below the fixed rows and gets only what is left of the target's height.
        top += height;
    }
    GridAxis body{&rowPos, std::min(firstRow, lastRow), std::max(firstRow, lastRow), std::min(firstRow, lastRow), top, sy};
    m_view->paintArea(painter, body, columns, QRectF(target.left(), top, target.width(), target.bottom() - top), context);
}

void OutlineGrid::renderCell(QPainter &painter, const QRectF &target, int row, int col) const
{
    const QPaintDevice *device = painter.device();
    const double sx = device->logicalDpiX() / kTwipsPerInch;
    const double sy = device->logicalDpiY() / kTwipsPerInch;
    // The cell alone has a size, the target's, so that a merged block it lies in is drawn
    // within it.
    std::vector<qint64> rowPos(std::size_t(rows()) + 1, 0);
    std::vector<qint64> colPos(std::size_t(cols()) + 1, 0);
    // Positions up to the cell are 0 and those after it hold the target's size in twips: for row 2
    // of 4 and a height of 480 they are 0, 0, 0, 480, 480. Dividing by the scale here undoes the
    // multiplication in the axis. The row and column must be valid, as they are not checked here.
    std::fill(rowPos.begin() + row + 1, rowPos.end(), qRound64(target.height() / sy));
    std::fill(colPos.begin() + col + 1, colPos.end(), qRound64(target.width() / sx));
    GridPaintContext context;
    context.printing = true;
    const GridAxis rowAxis{&rowPos, row, row, row, target.top(), sy};
    const GridAxis colAxis{&colPos, col, col, col, target.left(), sx};
    m_view->paintArea(painter, rowAxis, colAxis, target, context);
}

// --- searching ------------------------------------------------------------------------------

void OutlineGrid::showSearchHit(int row, int col)
{
    // The order matters: editCell works on the current cell, so the hit has to become that first,
    // which also commits an edit open elsewhere.
    select(row, col);
    showCell(row, col);
    editCell();
}

// --- the user's actions ---------------------------------------------------------------------

int OutlineGrid::firstDataCol() const
{
    // With each column fixed this is the last one, so three fixed columns of three give 2; without
    // columns it is 0.
    return std::min(fixedCols(), std::max(0, cols() - 1));
}

bool OutlineGrid::selectByUser(int row, int col, int rowSel, int colSel)
{
    // Selecting what is already selected counts as allowed and asks no listener. False therefore
    // means a refusal, and userPress starts no drag then.
    if (row == m_row && col == m_col && rowSel == m_rowSel && colSel == m_colSel)
        return true;
    bool cancel = false;
    emit beforeSelectionChange(m_rowSel, m_colSel, rowSel, colSel, &cancel);
    if (cancel)
        return false;
    setCurrent(row, col, rowSel, colSel);
    return true;
}

QRect OutlineGrid::outlineButtonRect(int row) const
{
    // The strip at the left of the outline cell where a press folds or unfolds the group, as high
    // as the row.
    const QRect cell = m_view->cellRect(row, m_outlineCol);
    return QRect(cell.left() + 2, cell.top(), 13, cell.height());
}

void OutlineGrid::headingSort(int col)
{
    // A second click on a column sorted ascending turns it round; any other click sorts ascending.
    SortSetting order = m_sortedCol == col && m_sortedOrder == SortSetting::GenericAscending
        ? SortSetting::GenericDescending
        : SortSetting::GenericAscending;
    bool cancel = false;
    // The listener may also change the order. The changed one is used and remembered, so the next
    // click starts from it.
    emit beforeSort(col, &order, &cancel);
    if (cancel)
        return;
    // The rows of the cursor and the selection stay, while both columns go to the sorted one; a
    // change of column commits an open edit before the rows are reordered.
    setCurrent(m_row, col, m_rowSel, col);
    m_model->sort(order, col, col);
    m_sortedCol = col;
    m_sortedOrder = order;
    m_view->viewport()->update();
    emit afterSort(col, order);
}

void OutlineGrid::toggleCheckByUser(int row, int col)
{
    bool cancel = false;
    // A check box sends the same pair of signals as a text edit, though no editor opens.
    emit beforeEdit(row, col, &cancel);
    if (cancel)
        return;
    m_model->setChecked(row, col, !m_model->isChecked(row, col));
    emit afterEdit(row, col);
}

void OutlineGrid::userPress(QMouseEvent *event, int r, int c)
{
    const QPoint p = event->position().toPoint();
    m_mouseRow = r;
    m_mouseCol = c;
    // The typed text goes into its cell before the press can move the cursor, fold a group or
    // start a drag.
    commitEdit();
    m_drag = Drag::None;

    if (event->button() == Qt::LeftButton) {
        const int borderCol = m_view->colBorderAt(p.x());
        const int borderRow = m_view->rowBorderAt(p.y());
        // The borders are tested before the headings, so a press close to a border resizes instead
        // of starting a sort or a column move. The index is that of the column whose right border
        // was hit.
        if (m_allowUserResizing && r >= 0 && r < fixedRows() && borderCol >= 0) {
            m_drag = Drag::ResizeCol;
            m_dragIndex = borderCol;
        } else if (m_allowUserResizing && c >= 0 && c < fixedCols() && borderRow >= 0) {
            m_drag = Drag::ResizeRow;
            m_dragIndex = borderRow;
        } else if (r >= 0 && c >= 0) {
            const bool editable = m_editable == Editable::KeyboardMouse;
            if (m_outlineButtons && c == m_outlineCol && m_model->isSubtotal(r) && m_model->rowOutlineLevel(r) > 0
                && outlineButtonRect(r).contains(p)) {
                m_model->toggleGroup(r);
            } else if (r < fixedRows()) {
                m_drag = Drag::Heading;
                m_dragIndex = c;
            } else if (c < fixedCols()) {
                // A press on a fixed column selects the row from its first data column to the
                // last, and dragging extends it by whole rows, unless a listener refused.
                if (selectByUser(r, firstDataCol(), r, cols() - 1))
                    m_drag = Drag::Rows;
            } else {
                // Noted before the cursor moves: a click on the cell that was already current
                // opens the editor, while a column with a list opens it on the first click.
                const bool wasCurrent = r == m_row && c == m_col;
                const bool byRow = m_selectionMode == SelectionMode::ByRow;
                bool moved;
                // Shift keeps the current cell as the anchor and moves only the far end.
                if (event->modifiers().testFlag(Qt::ShiftModifier) && m_row >= 0)
                    moved = selectByUser(m_row, m_col, r, byRow ? cols() - 1 : c);
                else
                    moved = selectByUser(r, c, r, byRow ? cols() - 1 : c);
                if (moved) {
                    m_drag = byRow ? Drag::Rows : Drag::Cells;
                    m_view->scrollToCell(r, c);
                    if (editable && m_model->colDataType(c) == ColDataType::Boolean)
                        toggleCheckByUser(r, c);
                    else if (editable && (wasCurrent || !m_model->colComboList(c).isEmpty()))
                        startEdit(nullptr, true);
                }
            }
        }
    }
    // Sent for each button, after the grid has acted on the press, so a listener finds the new
    // current cell.
    emit mouseDown(event->button(), event->modifiers(), toTwipsX(this, p.x()), toTwipsY(this, p.y()));
}

void OutlineGrid::userMove(QMouseEvent *event, int r, int c)
{
    const QPoint p = event->position().toPoint();
    m_mouseRow = r;
    m_mouseCol = c;
    switch (m_drag) {
    case Drag::ResizeCol: {
        const QRect cell = m_view->cellRect(0, m_dragIndex);
        // Measured from the column's left edge and never below 1 pixel, because a width of 0 would
        // make the column vanish under the mouse.
        const int width = std::max(1, p.x() - cell.left());
        m_model->setColWidth(m_dragIndex, int(std::lround(toTwipsX(this, width))));
        break;
    }
    case Drag::ResizeRow: {
        const QRect cell = m_view->cellRect(m_dragIndex, 0);
        const int height = std::max(1, p.y() - cell.top());
        m_model->setRowHeight(m_dragIndex, int(std::lround(toTwipsY(this, height))));
        break;
    }
    case Drag::Cells:
        // Fixed cells can't become the end of a dragged selection, and the -1 for no cell under
        // the mouse fails the same test.
        if (r >= fixedRows() && c >= fixedCols() && (r != m_rowSel || c != m_colSel))
            selectByUser(m_row, m_col, r, c);
        break;
    case Drag::Rows:
        // Only the row follows the mouse; the far column stays as the press set it.
        if (r >= fixedRows() && r != m_rowSel)
            selectByUser(m_row, m_col, r, m_colSel);
        break;
    default:
        break;
    }
    emit mouseMove(event->buttons(), event->modifiers(), toTwipsX(this, p.x()), toTwipsY(this, p.y()));
}

void OutlineGrid::userRelease(QMouseEvent *event, int, int c)
{
    const QPoint p = event->position().toPoint();
    emit mouseUp(event->button(), event->modifiers(), toTwipsX(this, p.x()), toTwipsY(this, p.y()));
    if (event->button() != Qt::LeftButton)
        return;
    // Reset before the signals below, so that a listener that handles further mouse events finds
    // no drag under way.
    const Drag drag = std::exchange(m_drag, Drag::None);
    if (drag == Drag::ResizeCol)
        emit userResized(-1, m_dragIndex);
    else if (drag == Drag::ResizeRow)
        emit userResized(m_dragIndex, -1);
    else if (drag == Drag::Heading && c >= 0) {
        // Releasing over another heading moves the pressed column there, releasing over the same
        // one sorts by it. A small slip within one heading is still a click.
        if (c != m_dragIndex && m_headingActions.testFlag(HeadingAction::MoveColumns)) {
            int position = c;
            bool cancel = false;
            emit beforeColumnMove(m_dragIndex, &position, &cancel);
            // The listener may have changed the position, so its range is checked again.
            if (!cancel && position >= 0 && position < cols())
                moveCol(m_dragIndex, position);
        } else if (c == m_dragIndex && m_headingActions.testFlag(HeadingAction::Sort) && c >= fixedCols()) {
            headingSort(c);
        }
    }
    emit clicked();
}

void OutlineGrid::userDoubleClick(QMouseEvent *, int row, int col)
{
    m_mouseRow = row;
    m_mouseCol = col;
    emit doubleClicked();
    // Listeners of doubleClicked run first and may open an editor or move the cursor. The grid
    // starts an edit only if none is open and the cell clicked is still the current one.
    if (m_editable == Editable::KeyboardMouse && !m_editor && m_mouseRow == m_row && m_mouseCol == m_col
        && m_row >= fixedRows() && m_col >= fixedCols() && m_model->colDataType(m_col) != ColDataType::Boolean)
        startEdit(nullptr, true);
}

void OutlineGrid::userKeyPress(QKeyEvent *event)
{
    if (m_row < 0 || m_col < 0 || rows() == 0 || cols() == 0)
        return;
    // Finds the next shown row or column in the given direction, or stays where it was: with rows
    // 3 and 4 hidden, Down goes from 2 to 5.
    const auto step = [this](int from, int delta, int first, int last, bool rowsAxis) {
        for (int i = from + delta; i >= first && i <= last; i += delta)
            if (!(rowsAxis ? m_model->rowHidden(i) : m_model->colHidden(i)))
                return i;
        return from;
    };
    const int firstRow = fixedRows();
    const int firstCol = fixedCols();
    const int lastRow = rows() - 1;
    const int lastCol = cols() - 1;
    const bool shift = event->modifiers().testFlag(Qt::ShiftModifier);
    // With Shift the keys move the far end of the selection, otherwise the current cell.
    const int fromRow = shift ? m_rowSel : m_row;
    const int fromCol = shift ? m_colSel : m_col;
    int row = fromRow;
    int col = fromCol;
    // One row less than fit, so that a row of the old page stays in sight: 400 pixels with rows of
    // 20 give 20 - 1 = 19. The inner max avoids dividing by the zero height of a hidden row.
    const int page = std::max(1, m_view->viewport()->height() / std::max(1, m_view->cellRect(m_row, m_col).height()) - 1);
    switch (event->key()) {
    case Qt::Key_Up: row = step(fromRow, -1, firstRow, lastRow, true); break;
    case Qt::Key_Down: row = step(fromRow, 1, firstRow, lastRow, true); break;
    case Qt::Key_Left: col = step(fromCol, -1, firstCol, lastCol, false); break;
    case Qt::Key_Right: col = step(fromCol, 1, firstCol, lastCol, false); break;
    case Qt::Key_PageUp: row = std::max(firstRow, fromRow - page); break;
    case Qt::Key_PageDown: row = std::min(lastRow, fromRow + page); break;
    // Starts one place outside the range, so that the first column itself is tried too; End does
    // the same from the other side.
    case Qt::Key_Home: col = step(firstCol - 1, 1, firstCol, lastCol, false); break;
    case Qt::Key_End: col = step(lastCol + 1, -1, firstCol, lastCol, false); break;
    case Qt::Key_Space:
        if (m_editable == Editable::KeyboardMouse && m_row >= firstRow && m_col >= firstCol
            && m_model->colDataType(m_col) == ColDataType::Boolean)
            toggleCheckByUser(m_row, m_col);
        return;
    case Qt::Key_F2:
        if (m_editable == Editable::KeyboardMouse)
            startEdit(nullptr, false);
        return;
    default: {
        const QString typed = event->text();
        // A printable character opens the editor with that character in place of the cell's text.
        if (m_editable == Editable::KeyboardMouse && !typed.isEmpty() && typed[0].isPrint()
            && m_model->colDataType(m_col) != ColDataType::Boolean)
            startEdit(&typed, false);
        return;
    }
    }
    if (row == fromRow && col == fromCol)
        return;
    // In row selection the column is put back, so Left and Right leave the current cell where it
    // is.
    if (m_selectionMode == SelectionMode::ByRow)
        col = shift ? m_colSel : m_col;
    if (shift)
        selectByUser(m_row, m_col, row, col);
    else
        selectByUser(row, col, row, m_selectionMode == SelectionMode::ByRow ? lastCol : col);
    m_view->scrollToCell(row, col);
}

void OutlineGrid::userKeyRelease(QKeyEvent *event)
{
    // While a key is held, Qt also sends releases marked as repeats; keyUp stands for the real one
    // only, and for none while an editor is open.
    if (m_editor || event->isAutoRepeat())
        return;
    int code = vbKeyCode(event->key(), event->modifiers());
    if (code != 0)
        emit keyUp(&code, event->modifiers());
}

void OutlineGrid::editCell()
{
    startEdit(nullptr, false);
}

void OutlineGrid::startEdit(const QString *typed, bool byClick)
{
    // The m_editable setting is left to the callers: the mouse and key handlers test it, whereas
    // editCell opens the editor regardless of it, on fixed cells too.
    if (m_editor || m_row < 0 || m_col < 0 || m_row >= rows() || m_col >= cols())
        return;
    const int row = m_row;
    const int col = m_col;
    bool cancel = false;
    emit beforeEdit(row, col, &cancel);
    // Read after beforeEdit, so a list set by its listener counts for this edit, and emptied at
    // once, so it serves one edit even if that is cancelled.
    const QString editList = std::exchange(m_comboList, QString());
    // If the listener moved the current cell, the edit asked for no longer has its cell and is
    // dropped.
    if (cancel || m_row != row || m_col != col)
        return;
    const bool fixed = row < fixedRows() || col < fixedCols();
    // Data cells of this type are switched by toggleCheckByUser and take no text editor.
    if (!fixed && m_model->colDataType(col) == ColDataType::Boolean)
        return;

    GridEditorSpec spec;
    spec.text = typed ? *typed : m_model->textMatrix(row, col);
    spec.font = m_model->cellFont(row, col);
    spec.alignment = Qt::Alignment(m_model->data(m_model->index(row, col), Qt::TextAlignmentRole).toInt());
    spec.maxLength = m_editMaxLength;
    spec.oneDigit = m_editMask == u"0"_qs;
    const QString columnList = fixed ? QString() : m_model->colComboList(col);
    // The list given for this one edit goes before the column's own, and "..." asks for a line
    // with a button instead of a list.
    if (editList == u"..."_qs) {
        spec.kind = GridEditorSpec::Kind::ButtonLine;
    } else if (!editList.isEmpty()) {
        spec.kind = GridEditorSpec::Kind::List;
        spec.items = editList.split(u'|');
    } else if (!columnList.isEmpty()) {
        spec.kind = GridEditorSpec::Kind::List;
        for (const QString &piece : columnList.split(u'|')) {
            // A piece such as "#5;Five" shows Five and stands for the code 5; a piece without that
            // form is both the shown text and its code.
            const qsizetype semicolon = piece.indexOf(u';');
            const bool coded = piece.startsWith(u'#') && semicolon > 0;
            spec.items << (coded ? piece.mid(semicolon + 1) : piece);
            spec.codes << (coded ? piece.mid(1, semicolon - 1) : piece);
        }
    }

    // Scrolled first, as the rectangle read on the next line depends on the scroll position.
    m_view->scrollToCell(row, col);
    openEditor(spec, m_view->cellRect(row, col), row, col);
    const auto editTextChangedByUser = [this] {
        if (!m_settingEditText)
            emit editTextChanged();
    };
    if (QLineEdit *line = GridDelegate::editorLine(m_editor))
        connect(line, &QLineEdit::textChanged, this, editTextChangedByUser);
    if (auto *combo = qobject_cast<QComboBox *>(m_editor))
        connect(combo, &QComboBox::currentIndexChanged, this, editTextChangedByUser);
    // The row and column are captured by value, so the signal names the edited cell even if the
    // current one has moved.
    if (auto *buttonEditor = qobject_cast<GridButtonEditor *>(m_editor))
        connect(buttonEditor, &GridButtonEditor::buttonClicked, this, [this, row, col] { emit cellButtonClicked(row, col); });
    showEditor(byClick);
}

QString OutlineGrid::editText() const
{
    return m_editor ? GridDelegate::editorText(m_editor) : QString();
}

void OutlineGrid::setEditText(const QString &text)
{
    if (!m_editor)
        return;
    // The editor's change signals arrive during the call below, and the flag keeps them from being
    // passed on as typing by the user.
    m_settingEditText = true;
    GridDelegate::setEditorText(m_editor, text);
    m_settingEditText = false;
}

int OutlineGrid::editSelStart() const
{
    QLineEdit *line = m_editor ? GridDelegate::editorLine(m_editor) : nullptr;
    if (!line)
        return 0;
    // With a selection the caret may stand at either end of it, so the start is asked for
    // separately.
    return line->hasSelectedText() ? line->selectionStart() : line->cursorPosition();
}

void OutlineGrid::setEditSelStart(int start)
{
    // Moving the caret drops the selection, so the start has to be set before the length.
    if (QLineEdit *line = m_editor ? GridDelegate::editorLine(m_editor) : nullptr)
        line->setCursorPosition(start);
}

int OutlineGrid::editSelLength() const
{
    QLineEdit *line = m_editor ? GridDelegate::editorLine(m_editor) : nullptr;
    return line ? int(line->selectedText().size()) : 0;
}

void OutlineGrid::setEditSelLength(int length)
{
    if (QLineEdit *line = m_editor ? GridDelegate::editorLine(m_editor) : nullptr) {
        // A start of 2 and a length of 3 select the characters 2 to 4. A length of 0 or less
        // clears the selection and leaves the caret at its start.
        const int start = editSelStart();
        if (length <= 0)
            line->setCursorPosition(start);
        else
            line->setSelection(start, length);
    }
}

void OutlineGrid::commitEdit()
{
    if (!m_editor)
        return;
    // Text and cell are copied before closing, which clears m_editor. A nested call, from the
    // focus change or from a listener that moves the cursor, then stops at the test above, so the
    // text is stored once.
    const QString text = GridDelegate::editorText(m_editor);
    const int row = m_editRow;
    const int col = m_editCol;
    closeEditor();
    // The grid may have shrunk since the edit began; the text is then dropped without a signal.
    if (row >= rows() || col >= cols())
        return;
    m_model->setTextMatrix(row, col, text);
    emit afterEdit(row, col);
}

void OutlineGrid::editorKeyCode(int *keyCode, Qt::KeyboardModifiers modifiers)
{
    emit editorKeyDown(m_editRow, m_editCol, keyCode, modifiers);
}

void OutlineGrid::editorLeavingKey(QKeyEvent *event)
{
    // Takes the same path as a key typed in the cell area, so an arrow moves on from the current
    // cell.
    userKeyPress(event);
}

} // namespace platform
