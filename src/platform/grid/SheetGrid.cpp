/*
 * Runs a grid widget with several sheets: it keeps one model per sheet, shows one of them, and
 * turns mouse, keyboard and editor input into changes and signals. Two sheet numbers, both counted
 * from 1, steer it: m_sheet picks the model most program calls work on, m_activeSheet the one
 * shown, searched and edited by the user, and they may differ. A user's move can be refused by a
 * leavingCell handler before anything changes. An edit goes from startEdit to commitEdit, or is
 * dropped by cancelEdit before the sheet, its size or the mode changes.
 */
#include "platform/grid/SheetGrid.h"

#include "platform/grid/CellText.h"
#include "platform/text/WholeCharacters.h"
#include "platform/grid/GridDelegate.h"
#include "platform/grid/GridExport.h"
#include "platform/grid/SheetGridView.h"
#include "platform/Twips.h"
#include "platform/grid/VbFormat.h"
#include "platform/grid/VbKeys.h"
#include "platform/text/CodePage.h"

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSaveFile>
#include <QTabBar>
#include <QVBoxLayout>

#include <array>
#include <cmath>

namespace platform {

namespace {

// A sheet's rows from `firstRow` on, as the export writers read it.
class SheetExportTable final : public GridExportTable
{
public:
    SheetExportTable(const SheetGridModel &model, int firstRow, const QString &name)
        : m_model(model), m_firstRow(firstRow), m_name(name)
    {
    }
    QString name() const override { return m_name; }
    // With 10 rows in the model, a first row of 1 gives 10 rows, and a first row of 0 gives 11
    // because the heading row is counted too.
    int rowCount() const override { return m_model.maxRows() - m_firstRow + 1; }
    int columnCount() const override { return m_model.maxCols(); }
    // Writers count from 0 and ask row first, while the model counts its cells from 1 and takes
    // the column first. With a first row of 1, text(0, 2) reads column 1, row 3.
    QString text(int row, int col) const override { return m_model.text(col + 1, row + m_firstRow); }
    bool rowHidden(int row) const override { return m_model.rowHidden(row + m_firstRow); }
    bool columnHidden(int col) const override { return m_model.colHidden(col + 1); }
    QString columnHeading(int col) const override { return m_model.text(col + 1, 0); }
    bool numeric(int row, int col) const override
    {
        return m_model.cellType(col + 1, row + m_firstRow) == SheetCellType::Number;
    }
    // Row 0 is a heading only when it is among the exported rows; otherwise its texts are reached
    // through columnHeading alone.
    int headingRows() const override { return m_firstRow == 0 ? 1 : 0; }

private:
    // Held by reference, so the model must outlive the table.
    const SheetGridModel &m_model;
    int m_firstRow;
    QString m_name;
};

// The modes in which a click selects whole rows. Cells can't be edited in them, as canEdit asks
// for Normal.
bool isRowMode(SheetOperationMode mode)
{
    return mode == SheetOperationMode::SingleSelect || mode == SheetOperationMode::MultiSelect
        || mode == SheetOperationMode::ExtendedSelect;
}

// Row numbers in ascending order, so two results can be compared directly to see whether a
// selection changed.
std::vector<int> selectedRows(const SheetGridModel &model)
{
    std::vector<int> rows;
    for (int r = 1; r <= model.maxRows(); ++r)
        if (model.isRowSelected(r))
            rows.push_back(r);
    return rows;
}

// The widths of cell texts in one font, for fitting a column to a million cells: a text of
// plain characters is as wide as the sum of its characters' advances, each measured once;
// texts with characters that combine or change direction are shaped whole.
class TextWidths final
{
public:
    TextWidths(const QFont &font, QPaintDevice *device)
        : m_metrics(font, device)
        , m_shaping(font, device)
    {
        // -1 marks a character that has not been measured yet.
        m_ascii.fill(-1);
    }

    int width(QStringView text)
    {
        if (!text.contains(u'\n'))
            return lineWidth(text);
        int widest = 0;
        for (QStringView line : text.split(u'\n')) {
            // Splitting at the line feed leaves the carriage return of a CR LF pair behind. As a
            // control character it would send the whole line down the slower shaping path.
            if (line.endsWith(u'\r'))
                line.chop(1);
            widest = std::max(widest, lineWidth(line));
        }
        return widest;
    }

private:
    // Control characters, surrogate halves, marks and right-to-left characters have no width of
    // their own that could simply be added up.
    static bool needsShaping(QChar ch)
    {
        if (ch.unicode() < 0x20 || ch.isSurrogate() || ch.isMark())
            return true;
        switch (ch.direction()) {
        case QChar::DirR:
        case QChar::DirAL:
        case QChar::DirRLE:
        case QChar::DirRLO:
        case QChar::DirRLI:
            return true;
        default:
            return false;
        }
    }

    qreal advance(QChar ch)
    {
        // Characters below 128 are looked up by index in the array, the others in the hash.
        // Surrogate halves don't get here, because restWidth tests for shaping first.
        if (ch.unicode() < m_ascii.size()) {
            qreal &known = m_ascii[ch.unicode()];
            if (known < 0)
                known = m_metrics.horizontalAdvance(ch);
            return known;
        }
        auto it = m_other.constFind(ch.unicode());
        if (it == m_other.constEnd())
            it = m_other.insert(ch.unicode(), m_metrics.horizontalAdvance(text::drawnText(QString(ch))));
        return it.value();
    }

    int lineWidth(QStringView line)
    {
        // Printable ASCII already measured, which most cells are, adds up without a call.
        qreal sum = 0;
        qsizetype i = 0;
        for (; i < line.size(); ++i) {
            const char16_t u = line[i].unicode();
            // Stops at the first character that is not printable ASCII or has no known width.
            // restWidth goes on from there with the sum so far, and measures missing characters on
            // the way, so later lines get further in this loop.
            if (u < 0x20 || u >= 0x80 || m_ascii[u] < 0)
                break;
            sum += m_ascii[u];
        }
        return i == line.size() ? qRound(sum) : restWidth(line, i, sum);
    }

    Q_NEVER_INLINE int restWidth(QStringView line, qsizetype from, qreal sum)
    {
        for (QChar ch : line.sliced(from)) {
            // One such character makes the sum useless, so the line is measured again as a whole,
            // including the part before `from`.
            if (needsShaping(ch))
                return m_shaping.horizontalAdvance(text::drawnText(line.toString()));
            sum += advance(ch);
        }
        // Rounded once at the end so that errors don't add up: three advances of 6.4 give 19,
        // where rounding each one first would give 18.
        return qRound(sum);
    }

    QFontMetricsF m_metrics;
    QFontMetrics m_shaping;
    std::array<qreal, 128> m_ascii;
    QHash<char16_t, qreal> m_other;
};

} // namespace

SheetGrid::SheetGrid(QWidget *parent)
    : GridWidget(parent)
    , m_tabs(new QTabBar(this))
    , m_selectionColor(127, 159, 255)
{
    setView(new SheetGridView(this));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_view, 1);
    layout->addWidget(m_tabs);
    m_tabs->setShape(QTabBar::RoundedSouth);
    m_tabs->setExpanding(false);
    m_tabs->hide();

    // addressed() and displayed() index m_sheets without a check, so there must be a sheet from
    // here on.
    m_sheets.push_back(newSheet(1));
    updateTabs();

    // Reacts to the user's choice of a tab. Changes made by updateTabs are skipped through
    // m_updatingTabs, so setActiveSheet does not emit displayedSheetChanged. The edit is dropped
    // while m_activeSheet still names the sheet it belongs to. Tab indexes start at 0 and sheet
    // numbers at 1.
    connect(m_tabs, &QTabBar::currentChanged, this, [this](int index) {
        if (m_updatingTabs || index < 0)
            return;
        cancelEdit();
        const int old = m_activeSheet;
        m_activeSheet = index + 1;
        m_view->invalidateGeometry();
        emit displayedSheetChanged(old, m_activeSheet);
    });
}

SheetGrid::~SheetGrid() = default;

// A new sheet takes over the widget's current font and redraw state, so one added while redrawing
// is off is suspended like the others.
std::unique_ptr<SheetGridModel> SheetGrid::newSheet(int number)
{
    auto model = std::make_unique<SheetGridModel>();
    model->setName(QStringLiteral("Sheet") + QString::number(number));
    model->setBaseFont(font());
    model->setSuspended(!m_redraw);
    watchModel(model.get());
    return model;
}

// Relies on m_sheet lying between 1 and sheetCount(), which setSheet and setSheetCount keep true.
SheetGridModel &SheetGrid::addressed() const
{
    return *m_sheets[std::size_t(m_sheet - 1)];
}

// The same rule holds for m_activeSheet, kept by setActiveSheet, setSheetCount and the tab
// handler.
SheetGridModel &SheetGrid::displayed() const
{
    return *m_sheets[std::size_t(m_activeSheet - 1)];
}

// Gives null for a number outside the sheets, so callers with an unchecked number must test the
// result.
SheetGridModel *SheetGrid::sheetModel(int sheet) const
{
    return sheet >= 1 && sheet <= sheetCount() ? m_sheets[std::size_t(sheet - 1)].get() : nullptr;
}

QRect SheetGrid::cellRect(int col, int row) const
{
    // This class takes the column first, the view the row first.
    return m_view->cellRect(row, col);
}

int SheetGrid::maxRows() const { return addressed().maxRows(); }
int SheetGrid::maxCols() const { return addressed().maxCols(); }

void SheetGrid::setMaxRows(int rows)
{
    // The edited cell might not exist after the change, so the edit is dropped beforehand. The
    // inserting and deleting methods below do the same because cells move.
    cancelEdit();
    addressed().setMaxRows(rows);
}

void SheetGrid::setMaxCols(int cols)
{
    cancelEdit();
    addressed().setMaxCols(cols);
}

void SheetGrid::insertRows(int row, int count)
{
    cancelEdit();
    addressed().insertRows(row, count);
}

void SheetGrid::deleteRows(int row, int count)
{
    cancelEdit();
    addressed().deleteRows(row, count);
}

void SheetGrid::deleteCols(int col, int count)
{
    cancelEdit();
    addressed().deleteCols(col, count);
}

void SheetGrid::clearText(const SheetRange &range) { addressed().clearText(range); }
void SheetGrid::spanCells(int col, int row, int numCols, int numRows) { addressed().spanCells(col, row, numCols, numRows); }

// The calls without coordinates work on the cell m_col, m_row of the addressed sheet, not on the
// active cell of the displayed one.
QString SheetGrid::text() const { return addressed().text(m_col, m_row); }
void SheetGrid::setText(const QString &text) { addressed().setText(m_col, m_row, text); }
double SheetGrid::value() const { return addressed().value(m_col, m_row); }
void SheetGrid::setValue(double value) { addressed().setValue(m_col, m_row, value); }
QString SheetGrid::getText(int col, int row) const { return addressed().text(col, row); }
QString SheetGrid::getTextHead(int col, int row, qsizetype most) const { return addressed().textHead(col, row, most); }
void SheetGrid::setText(int col, int row, const QString &text) { addressed().setText(col, row, text); }
double SheetGrid::value(int col, int row) const { return addressed().value(col, row); }
void SheetGrid::setValue(int col, int row, double value) { addressed().setValue(col, row, value); }

void SheetGrid::setColumnSource(int col, std::shared_ptr<const SheetColumnSource> source)
{
    addressed().setColumnSource(col, std::move(source));
}

void SheetGrid::setCellType(const SheetRange &range, SheetCellType type) { addressed().setCellType(range, type); }
SheetCellType SheetGrid::cellType(int col, int row) const { return addressed().cellType(col, row); }
void SheetGrid::setNumberFormat(const SheetRange &range, int decimals, double minimum, double maximum)
{
    addressed().setNumberFormat(range, decimals, minimum, maximum);
}
void SheetGrid::setPercentFormat(const SheetRange &range, int decimals) { addressed().setPercentFormat(range, decimals); }
void SheetGrid::setTextType(const SheetRange &range, bool multiLine) { addressed().setTextType(range, multiLine); }
void SheetGrid::setCheckBoxType(const SheetRange &range) { addressed().setCheckBoxType(range); }
void SheetGrid::setComboBoxType(const SheetRange &range, const QString &tabSeparatedItems, bool editable)
{
    addressed().setComboBoxType(range, tabSeparatedItems, editable);
}
int SheetGrid::comboIndex(int col, int row) const { return addressed().comboIndex(col, row); }
void SheetGrid::setComboIndex(int col, int row, int index) { addressed().setComboIndex(col, row, index); }
int SheetGrid::comboCount(int col, int row) const { return addressed().comboCount(col, row); }

void SheetGrid::setHAlign(const SheetRange &range, HAlign align) { addressed().setHAlign(range, align); }
void SheetGrid::setForeColor(const SheetRange &range, const QColor &color) { addressed().setForeColor(range, color); }
void SheetGrid::setBackColor(const SheetRange &range, const QColor &color) { addressed().setBackColor(range, color); }
void SheetGrid::setFontBold(const SheetRange &range, bool bold) { addressed().setFontBold(range, bold); }
void SheetGrid::setLocked(const SheetRange &range, bool locked) { addressed().setLocked(range, locked); }
bool SheetGrid::locked(int col, int row) const { return addressed().locked(col, row); }

QColor SheetGrid::foreColor(int col, int row) const
{
    // A colour set on the cell wins. Without one the palette decides, with the button colours for
    // row 0 and column 0, which are the headings.
    const QColor own = addressed().foreColor(col, row);
    const bool header = col == 0 || row == 0;
    return own.isValid() ? own : palette().color(header ? QPalette::ButtonText : QPalette::Text);
}

QColor SheetGrid::backColor(int col, int row) const
{
    const QColor own = addressed().backColor(col, row);
    const bool header = col == 0 || row == 0;
    return own.isValid() ? own : palette().color(header ? QPalette::Button : QPalette::Base);
}

void SheetGrid::setSelectionColor(const QColor &color)
{
    m_selectionColor = color;
    m_view->viewport()->update();
}

bool SheetGrid::colHidden(int col) const { return addressed().colHidden(col); }
void SheetGrid::setColHidden(int col, bool hidden) { addressed().setColHidden(col, hidden); }
bool SheetGrid::rowHidden(int row) const { return addressed().rowHidden(row); }
void SheetGrid::setRowHidden(int row, bool hidden) { addressed().setRowHidden(row, hidden); }
double SheetGrid::colWidth(int col) const { return addressed().colWidth(col); }
void SheetGrid::setColWidth(int col, double units) { addressed().setColWidth(col, units); }
double SheetGrid::rowHeight(int row) const { return addressed().rowHeight(row); }
void SheetGrid::setRowHeight(int row, double units) { addressed().setRowHeight(row, units); }

void SheetGrid::setRowHeadersVisible(bool visible)
{
    m_rowHeadersVisible = visible;
    // Column 0 holds the row headings and the others follow it, so the geometry is dropped from
    // there on.
    m_view->invalidateColsFrom(0);
}

void SheetGrid::setColHeadersVisible(bool visible)
{
    m_colHeadersVisible = visible;
    m_view->invalidateRowsFrom(0);
}

// Finds the width a column of the addressed sheet needs for its widest text, in column units. Bold
// and plain texts are measured with separate caches since their advances differ. An unknown column
// or one without text gives 0.
double SheetGrid::widestTextWidth(int col) const
{
    const SheetGridModel &m = addressed();
    if (col < 0 || col > m.maxCols())
        return 0;
    QFont bold = font();
    bold.setBold(true);
    // TextWidths takes a non-const device, but uses it only to build font metrics.
    auto *device = const_cast<SheetGrid *>(this);
    TextWidths plainWidths(font(), device);
    TextWidths boldWidths(bold, device);
    int widest = 0;
    const auto measure = [&](QStringView t, bool isBold) {
        if (!t.isEmpty())
            widest = std::max(widest, (isBold ? boldWidths : plainWidths).width(t));
    };
    if (col == 0) {
        // Kept outside the loop so that one string is reused for all row numbers.
        QString number;
        for (int r = 1; r <= m.maxRows(); ++r) {
            const QString t = m.text(0, r);
            // A row heading without a text of its own counts as its row number, so column 0
            // becomes wide enough for the numbers.
            if (t.isEmpty())
                setDecimal(number, r);
            measure(t.isEmpty() ? number : t, false);
        }
    } else {
        m.visitColumnTexts(col, [&](int, QStringView t, bool isBold) { measure(t, isBold); });
    }
    if (widest == 0)
        return 0;
    const double units = pixelsToTwips(widest, this) / TwipsPerColumnUnit;
    // Rounded up to hundredths, so the column never ends up narrower than the text: 8.123 becomes
    // 8.13. The small subtraction keeps an exact 8.12 from rising to 8.13 when the product comes
    // out a hair above 812.
    return std::ceil(units * 100.0 - 1e-9) / 100.0;
}

double SheetGrid::twipsToColWidth(int twips) const
{
    return twips / TwipsPerColumnUnit;
}

int SheetGrid::colWidthToTwips(double units) const
{
    // Rounded to the nearest twip, since a plain cast would cut the fraction off and lose a twip
    // when a width is converted back.
    return int(std::lround(units * TwipsPerColumnUnit));
}

void SheetGrid::setOperationMode(SheetOperationMode mode)
{
    cancelEdit();
    m_mode = mode;
    m_view->viewport()->update();
}

bool SheetGrid::isRowSelected(int row) const { return addressed().isRowSelected(row); }
void SheetGrid::setRowSelected(int row, bool selected) { addressed().setRowSelected(row, selected); }
int SheetGrid::selectedRowCount() const { return addressed().selectedRowCount(); }
void SheetGrid::clearSelection() { addressed().clearSelection(); }

// Works on the displayed sheet, whichever sheet is addressed.
void SheetGrid::setSelection(int col, int row, int col2, int row2)
{
    displayed().setSelectionBlock(col, row, col2, row2);
}

int SheetGrid::activeRow() const { return displayed().activeRow(); }
int SheetGrid::activeCol() const { return displayed().activeCol(); }

// Moves the active cell on behalf of the program: the position is forced into the sheet and
// leavingCell is not emitted, unlike in moveActiveByUser.
void SheetGrid::setActiveCell(int col, int row)
{
    SheetGridModel &m = displayed();
    // The upper bound is kept at 1 or more because std::clamp needs a range that isn't reversed.
    // In an empty sheet the active cell is therefore still column 1, row 1.
    col = std::clamp(col, 1, std::max(1, m.maxCols()));
    row = std::clamp(row, 1, std::max(1, m.maxRows()));
    // An edit in another cell is written back before the move; one in the target cell itself stays
    // open.
    if (m_editor && (col != m_editCol || row != m_editRow))
        commitEdit();
    m.setActiveCell(col, row);
    // In an empty sheet row is 1 while maxRows() is 0, so there is no row to select.
    if (m_mode == SheetOperationMode::SingleSelect && row <= m.maxRows()) {
        m.clearSelection();
        m.setRowSelected(row, true);
    }
    m_view->scrollToCell(row, col);
}

void SheetGrid::sortRows(const SheetRange &block, int keyCol, SortOrder order)
{
    cancelEdit();
    addressed().sortRows(block, keyCol, order);
    m_lastSortOrder = order;
}

void SheetGrid::setSheetCount(int count)
{
    // The count never falls below 1, which addressed() and displayed() depend on.
    count = std::max(1, count);
    if (count == sheetCount())
        return;
    cancelEdit();
    while (sheetCount() < count) {
        auto model = newSheet(sheetCount() + 1);
        // Added sheets start with the design of the first sheet.
        model->copyDesign(*m_sheets[0]);
        m_sheets.push_back(std::move(model));
    }
    // Sheets are cut from the end, and their models are destroyed with them.
    if (sheetCount() > count)
        m_sheets.resize(std::size_t(count));
    // Both numbers must be valid again before updateTabs and the view use them. Going from 5
    // sheets to 3 with sheet 4 shown brings sheet 1 to the front; the addressed sheet is judged
    // separately.
    if (m_activeSheet > count)
        m_activeSheet = 1;
    if (m_sheet > count)
        m_sheet = 1;
    updateTabs();
    m_view->invalidateGeometry();
}

void SheetGrid::setSheet(int sheet)
{
    // An unknown number is ignored and the previous sheet stays addressed.
    if (sheet >= 1 && sheet <= sheetCount())
        m_sheet = sheet;
}

QString SheetGrid::sheetName(int sheet) const
{
    const SheetGridModel *m = sheetModel(sheet);
    return m ? m->name() : QString();
}

void SheetGrid::setSheetName(int sheet, const QString &name)
{
    if (SheetGridModel *m = sheetModel(sheet)) {
        m->setName(name);
        updateTabs();
    }
}

void SheetGrid::setActiveSheet(int sheet)
{
    if (sheet < 1 || sheet > sheetCount() || sheet == m_activeSheet)
        return;
    // The edit belongs to the sheet still shown, so it is dropped before the number changes.
    cancelEdit();
    m_activeSheet = sheet;
    updateTabs();
    m_view->invalidateGeometry();
}

void SheetGrid::updateTabs()
{
    // Adding, removing or selecting tabs can make the tab bar emit currentChanged. The flag keeps
    // the handler from taking that for a user's choice.
    m_updatingTabs = true;
    while (m_tabs->count() > sheetCount())
        m_tabs->removeTab(m_tabs->count() - 1);
    while (m_tabs->count() < sheetCount())
        m_tabs->addTab(QString());
    // Tabs are added and removed only at the end, so all names are written again to match the
    // sheets.
    for (int i = 0; i < sheetCount(); ++i)
        m_tabs->setTabText(i, m_sheets[std::size_t(i)]->name());
    m_tabs->setCurrentIndex(m_activeSheet - 1);
    // A single sheet needs no tabs.
    m_tabs->setVisible(sheetCount() > 1);
    m_updatingTabs = false;
}

void SheetGrid::setRedraw(bool redraw)
{
    // Calls don't nest: after two calls with false, one call with true turns redrawing on again.
    if (redraw == m_redraw)
        return;
    m_redraw = redraw;
    // All sheets are suspended, not just the displayed one, since the program may be filling
    // another.
    for (const auto &sheet : m_sheets)
        sheet->setSuspended(!redraw);
    m_view->setUpdatesEnabled(redraw);
    // Changes made in the meantime are picked up here in one go.
    if (redraw)
        m_view->invalidateGeometry();
}

bool SheetGrid::exportToTextFile(const QString &file, const QString &cellDelimiter, const QString &colDelimiter,
                                 const QString &rowDelimiter, int, const QString &)
{
    // QSaveFile replaces the target only in commit(), so each early return below leaves an
    // existing file as it was.
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    const SheetGridModel &m = addressed();
    const QString lineEnd = rowDelimiter.isEmpty() ? QStringLiteral("\r\n") : rowDelimiter;
    QString line;
    QByteArray buffer;
    // Starts at row 0, so the column headings become the first line.
    for (int r = 0; r <= m.maxRows(); ++r) {
        line.clear();
        bool first = true;
        for (int c = 1; c <= m.maxCols(); ++c) {
            if (m.colHidden(c))
                continue;
            if (!first)
                line += colDelimiter;
            first = false;
            // The cell delimiter goes on both sides of each text: with a quote and a comma as
            // delimiters, the cells a and b give "a","b".
            line += cellDelimiter + m.text(c, r) + cellDelimiter;
        }
        line += lineEnd;
        buffer += text::toGbk(line);
        // Written out in pieces of about 1 MiB, so a large sheet is not held in memory as a whole.
        if (buffer.size() >= (1 << 20)) {
            if (out.write(buffer) != buffer.size())
                return false;
            buffer.clear();
        }
    }
    // Writes what is left since the last piece. With an empty buffer both sides are 0 and the test
    // passes.
    if (out.write(buffer) != buffer.size())
        return false;
    return out.commit();
}

bool SheetGrid::exportToExcel(const QString &file, const QString &sheetName, const QString &)
{
    const auto &writer = gridFileWriters().workbook;
    // The writers are looked up at run time, and without one the export reports failure and
    // touches no file.
    if (!writer)
        return false;
    // From row 1 on, so the headings are not among the rows and the writer can get them only
    // through columnHeading.
    const SheetExportTable table(addressed(), 1, sheetName);
    return writer(file, {&table});
}

bool SheetGrid::exportExcelBook(const QString &file, const QString &)
{
    const auto &writer = gridFileWriters().workbook;
    if (!writer)
        return false;
    // Owns the tables while `sheets` holds bare pointers to them. Each table is allocated on its
    // own, so the pointers stay valid as the vector grows, and all live until the writer returns.
    std::vector<std::unique_ptr<SheetExportTable>> tables;
    QList<const GridExportTable *> sheets;
    for (const auto &sheet : m_sheets) {
        // From row 0 on, so each sheet of the book carries its heading row.
        tables.push_back(std::make_unique<SheetExportTable>(*sheet, 0, sheet->name()));
        sheets.append(tables.back().get());
    }
    return writer(file, sheets);
}

bool SheetGrid::exportToXml(const QString &file, const QString &rootElement, const QString &rowElement, int options,
                            const QString &)
{
    const auto &writer = gridFileWriters().xml;
    if (!writer)
        return false;
    const SheetExportTable table(addressed(), 1, addressed().name());
    return writer(file, table, rootElement, rowElement, options);
}

// Searching looks at the sheet the user sees, not at the addressed one. The search calls take the
// row first and the model the column first.
int SheetGrid::searchLastRow() const { return displayed().maxRows(); }
int SheetGrid::searchLastCol() const { return displayed().maxCols(); }
bool SheetGrid::searchRowHidden(int row) const { return displayed().rowHidden(row); }
bool SheetGrid::searchColHidden(int col) const { return displayed().colHidden(col); }
QString SheetGrid::searchText(int row, int col) const { return displayed().text(col, row); }

void SheetGrid::showSearchHit(int row, int col)
{
    // This also scrolls to the hit and writes back an edit open in another cell.
    setActiveCell(col, row);
    setSelection(col, row, col, row);
}

void SheetGrid::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        // Hidden sheets get the font too, so they fit it when they are shown later.
        for (const auto &sheet : m_sheets)
            sheet->setBaseFont(font());
        m_view->invalidateGeometry();
    } else if (event->type() == QEvent::PaletteChange || event->type() == QEvent::EnabledChange) {
        // Disabling the widget drops an open edit rather than writing it back.
        if (!isEnabled())
            cancelEdit();
        m_view->viewport()->update();
    }
}

// --- the user's actions ---------------------------------------------------------------------

bool SheetGrid::moveActiveByUser(int col, int row)
{
    SheetGridModel &m = displayed();
    // Staying in place counts as success and emits nothing, so a click on the active cell can
    // still toggle or open it.
    if (col == m.activeCol() && row == m.activeRow())
        return true;
    bool cancel = false;
    // A handler refuses the move by setting cancel. Nothing has been changed at this point, so
    // there is nothing to undo.
    emit leavingCell(m.activeCol(), m.activeRow(), col, row, &cancel);
    if (cancel)
        return false;
    m.setActiveCell(col, row);
    m_view->scrollToCell(row, col);
    return true;
}

void SheetGrid::selectRowsByUser(int row, Qt::KeyboardModifiers modifiers)
{
    SheetGridModel &m = displayed();
    // Remembered so that selectionChanged is emitted only for a real change. Clicking the one
    // selected row in SingleSelect clears and selects it again, yet the lists are equal.
    const std::vector<int> before = selectedRows(m);
    switch (m_mode) {
    case SheetOperationMode::SingleSelect:
        m.clearSelection();
        m.setRowSelected(row, true);
        break;
    case SheetOperationMode::MultiSelect:
        m.setRowSelected(row, !m.isRowSelected(row));
        break;
    case SheetOperationMode::ExtendedSelect:
        // Shift selects from the anchor to the row and leaves the anchor alone: with the anchor at
        // 3, row 7 gives 3 to 7, and row 5 after that gives 3 to 5. The other two branches move
        // the anchor.
        if (modifiers.testFlag(Qt::ShiftModifier)) {
            m.clearSelection();
            for (int r = std::min(m_anchorRow, row); r <= std::max(m_anchorRow, row); ++r)
                m.setRowSelected(r, true);
        } else if (modifiers.testFlag(Qt::ControlModifier)) {
            m.setRowSelected(row, !m.isRowSelected(row));
            m_anchorRow = row;
        } else {
            m.clearSelection();
            m.setRowSelected(row, true);
            m_anchorRow = row;
        }
        break;
    default:
        return;
    }
    if (selectedRows(m) != before)
        emit selectionChanged();
}

void SheetGrid::toggleCheckByUser(int col, int row)
{
    SheetGridModel &m = displayed();
    // Any value other than 0 counts as checked and becomes 0. Callers test canEdit first, as this
    // method doesn't.
    m.setValue(col, row, m.value(col, row) != 0 ? 0.0 : 1.0);
    emit cellChanged(col, row);
}

// The one gate for changes by the user. Headings, locked cells and percent cells are ruled out, as
// is every operation mode but Normal.
bool SheetGrid::canEdit(int col, int row) const
{
    const SheetGridModel &m = displayed();
    return m_mode == SheetOperationMode::Normal && isEnabled() && col >= 1 && row >= 1 && col <= m.maxCols()
        && row <= m.maxRows() && !m.locked(col, row) && m.cellType(col, row) != SheetCellType::Percent;
}

void SheetGrid::userPress(QMouseEvent *event, int row, int col)
{
    if (event->button() != Qt::LeftButton)
        return;
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    // Written back before the active cell moves, as the press ends the edit.
    commitEdit();
    // Noted before the move is tried, so the click is still reported on release when a handler
    // refuses the move.
    m_pressCol = col;
    m_pressRow = row;
    if (col < 1 || row < 1)
        return; // outside the cells, or a heading: only the click is reported
    if (!moveActiveByUser(col, row))
        return;
    SheetGridModel &m = displayed();
    if (isRowMode(m_mode)) {
        selectRowsByUser(row, modifiers);
        return;
    }
    m.clearSelectionBlock();
    if (!canEdit(col, row))
        return;
    // Check boxes and combo boxes react to a single click; other cells wait for a double click or
    // a key.
    if (m.cellType(col, row) == SheetCellType::CheckBox)
        toggleCheckByUser(col, row);
    else if (m.cellType(col, row) == SheetCellType::ComboBox)
        startEdit(nullptr);
}

void SheetGrid::userRelease(QMouseEvent *event, int row, int col)
{
    if (event->button() != Qt::LeftButton)
        return;
    // A click counts only when the button is released over the cell where it was pressed; negative
    // positions lie outside the cells.
    const bool same = col == m_pressCol && row == m_pressRow && col >= 0 && row >= 0;
    // Forgotten before the signal, so another release without a press reports nothing.
    m_pressCol = m_pressRow = -1;
    if (same)
        emit clicked(col, row);
}

void SheetGrid::userDoubleClick(QMouseEvent *event, int row, int col)
{
    if (event->button() != Qt::LeftButton || col < 0 || row < 0)
        return;
    // Qt sends the double click in place of the second press, and the first release has cleared
    // the position. Without this the second release would not be reported as a click.
    m_pressCol = col;
    m_pressRow = row;
    emit doubleClicked(col, row);
    const SheetCellType type = displayed().cellType(col, row);
    // startEdit opens the active cell, which may differ from the one clicked if the move was
    // refused or a handler moved on.
    if (canEdit(col, row) && type != SheetCellType::CheckBox && type != SheetCellType::ComboBox
        && col == activeCol() && row == activeRow())
        startEdit(nullptr);
}

void SheetGrid::userKeyPress(QKeyEvent *event)
{
    int code = vbKeyCode(event->key(), event->modifiers());
    if (code != 0) {
        // The handler can set the code to 0 to swallow the key. Any other change to it has no
        // effect, since handleKey reads the event itself. Keys without a code skip the signal.
        emit keyDown(&code, event->modifiers());
        if (code == 0)
            return; // swallowed by the handler
    }
    handleKey(event);
}

void SheetGrid::userInputMethod(QInputMethodEvent *event)
{
    const SheetGridModel &m = displayed();
    const SheetCellType type = m.cellType(m.activeCol(), m.activeRow());
    if (m_editor || !canEdit(m.activeCol(), m.activeRow()) || type == SheetCellType::CheckBox
        || type == SheetCellType::ComboBox)
        return;
    const QString none;
    // A pointer to an empty text, not null, makes the editor start empty instead of with the
    // cell's text.
    startEdit(&none);
    // The event that opened the editor is passed on to it, so the start of the composed input
    // isn't lost.
    if (QLineEdit *line = GridDelegate::editorLine(m_editor))
        QApplication::sendEvent(line, event);
}

void SheetGrid::handleKey(QKeyEvent *event)
{
    SheetGridModel &m = displayed();
    const int col = m.activeCol();
    const int row = m.activeRow();
    // Finds the next visible row or column in one direction: from row 4 with 5 and 6 hidden, Down
    // leads to 7. If there is none it returns the start, so the active cell stays.
    const auto step = [](int from, int delta, int last, auto hidden) {
        int to = from;
        for (int i = from + delta; i >= 1 && i <= last; i += delta) {
            if (!hidden(i)) {
                to = i;
                break;
            }
        }
        return to;
    };
    const auto rowHiddenAt = [&m](int r) { return m.rowHidden(r); };
    const auto colHiddenAt = [&m](int c) { return m.colHidden(c); };
    int newCol = col;
    int newRow = row;
    // One row less than fits, so a row stays in sight as a guide: 400 pixels with rows of 20 give
    // 19. The inner bound prevents a division by 0 when the active cell has no height, and the
    // outer one makes each page move at least one row.
    const int page = std::max(1, m_view->viewport()->height() / std::max(1, m_view->cellRect(row, col).height()) - 1);
    switch (event->key()) {
    case Qt::Key_Up: newRow = step(row, -1, m.maxRows(), rowHiddenAt); break;
    case Qt::Key_Down: newRow = step(row, 1, m.maxRows(), rowHiddenAt); break;
    case Qt::Key_Left: newCol = step(col, -1, m.maxCols(), colHiddenAt); break;
    case Qt::Key_Right: newCol = step(col, 1, m.maxCols(), colHiddenAt); break;
    case Qt::Key_PageUp: newRow = std::max(1, row - page); break;
    case Qt::Key_PageDown: newRow = std::min(std::max(1, m.maxRows()), row + page); break;
    // Home and End start just outside the columns, so that the first and the last column are
    // themselves tested for being hidden.
    case Qt::Key_Home: newCol = step(0, 1, m.maxCols(), colHiddenAt); break;
    case Qt::Key_End: newCol = step(m.maxCols() + 1, -1, m.maxCols(), colHiddenAt); break;
    case Qt::Key_Space:
        // In MultiSelect the arrows only move, and Space toggles the active row.
        if (m_mode == SheetOperationMode::MultiSelect)
            selectRowsByUser(row, {});
        else if (canEdit(col, row) && m.cellType(col, row) == SheetCellType::CheckBox)
            toggleCheckByUser(col, row);
        return;
    case Qt::Key_F2:
        startEdit(nullptr);
        return;
    default: {
        const QString typed = event->text();
        const SheetCellType type = m.cellType(col, row);
        // A printable character opens the editor with that character in place of the old text.
        if (!typed.isEmpty() && typed[0].isPrint() && canEdit(col, row) && type != SheetCellType::CheckBox
            && type != SheetCellType::ComboBox)
            startEdit(&typed);
        return;
    }
    }
    // The range test matters for an empty sheet, where PageDown gives row 1. Rows are selected
    // only once the move was accepted and the row changed. Just Shift is passed on, so Ctrl with
    // an arrow selects the new row plainly instead of toggling it.
    if ((newCol != col || newRow != row) && newRow <= m.maxRows() && newCol <= m.maxCols() && moveActiveByUser(newCol, newRow)
        && (m_mode == SheetOperationMode::SingleSelect || m_mode == SheetOperationMode::ExtendedSelect) && newRow != row)
        selectRowsByUser(newRow, event->modifiers() & Qt::ShiftModifier);
}

// Opens an editor on the active cell of the displayed sheet. A null `typed` starts from the cell's
// text, anything else replaces it. Nothing happens while an editor is open or when the cell can't
// be edited.
void SheetGrid::startEdit(const QString *typed)
{
    SheetGridModel &m = displayed();
    const int col = m.activeCol();
    const int row = m.activeRow();
    if (m_editor || !canEdit(col, row) || m.cellType(col, row) == SheetCellType::CheckBox)
        return;
    const SheetFormat f = m.effectiveFormat(col, row);
    GridEditorSpec spec;
    spec.font = font();
    spec.font.setBold(f.bold);
    spec.alignment = (m.alignment(col, row) & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter;
    spec.text = typed ? *typed : m.text(col, row);
    if (f.type == SheetCellType::ComboBox) {
        spec.kind = GridEditorSpec::Kind::List;
        spec.items = f.comboItems;
        spec.listEditable = f.comboEditable;
    } else if (f.type == SheetCellType::Number) {
        spec.numeric = true;
        spec.minimum = f.minimum;
        spec.maximum = f.maximum;
        spec.decimals = f.decimals;
    }

    // Starts as the single cell and is widened by spanAt when the cell is part of a span. The
    // editor covers the whole span, but the edit is still stored for the active cell.
    int c1 = col, r1 = row, c2 = col, r2 = row;
    m.spanAt(col, row, &c1, &r1, &c2, &r2);
    openEditor(spec, m_view->blockRect({r1, c1, r2, c2}), row, col);
    showEditor(!typed);
}

void SheetGrid::commitEdit()
{
    if (!m_editor)
        return;
    // Everything needed from the editor and its position is copied before closeEditor.
    const bool acceptable = GridDelegate::editorAcceptable(m_editor);
    const QString text = GridDelegate::editorText(m_editor);
    const int col = m_editCol;
    const int row = m_editRow;
    closeEditor();
    // Input the editor finds unacceptable is dropped, and the cell keeps its old text.
    if (!acceptable)
        return;
    SheetGridModel &m = displayed();
    const QString before = m.text(col, row);
    if (text == before)
        return;
    m.setText(col, row, text);
    // Read back from the model, because what it stores decides: if the text is the same as before,
    // no change is reported.
    if (m.text(col, row) != before)
        emit cellChanged(col, row);
}

void SheetGrid::editorKeyCode(int *keyCode, Qt::KeyboardModifiers modifiers)
{
    // Keys pressed in the editor reach the same signal as those in the grid, and the pointer lets
    // a handler change the code for the caller.
    emit keyDown(keyCode, modifiers);
}

void SheetGrid::editorLeavingKey(QKeyEvent *event)
{
    // Goes straight to handleKey, past userKeyPress, so keyDown is not emitted here.
    handleKey(event);
}

} // namespace platform
