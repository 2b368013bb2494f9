/*
 * Holds one sheet's cells, formats, spans and selection, and serves them to the view as a Qt table
 * model whose row 0 and column 0 are the headings. Formats are kept once each in a table and
 * referred to by id; what a data cell shows is the column's format overlaid with the cell's own. A
 * column may draw its texts from a source, which is read on demand until a write, a type change or
 * a sort of that column, or a row insertion or deletion, copies the texts into ordinary cells.
 * Rows store cells only as far right as was needed, so reads go through cellAt and writes through
 * cellRef. Changes of structure run between Qt's begin and end calls while the model is live, and
 * other changes end in a cell or geometry notification.
 */
#include "platform/grid/SheetGridModel.h"

#include "platform/grid/VbFormat.h"
#include "platform/text/WholeCharacters.h"

#include <QBrush>

#include <algorithm>
#include <numeric>
#include <utility>

namespace platform {

// Makes the whole text and cuts it afterwards, so this version costs as much as text() itself. A
// text that already fits is left as it is.
void SheetColumnSource::textHead(int index, QString &text, qsizetype most) const
{
    this->text(index, text);
    if (text.size() > most)
        text = text::leftWhole(text, most);
}

namespace {

// Tells where a cell's content lives: for these types in value, guarded by hasValue, and for the
// others in text.
bool holdsNumber(SheetCellType type)
{
    return type == SheetCellType::Number || type == SheetCellType::Percent || type == SheetCellType::CheckBox;
}

// Resets each group of fields whose mask bit is not set to its defaults. Without this, two formats
// that differ only in values nobody set would compare unequal and get two ids in the format table.
SheetFormat normalized(SheetFormat f)
{
    const SheetFormat d;
    if (!(f.mask & SheetFormat::FieldType)) {
        f.type = d.type;
        f.decimals = d.decimals;
        f.minimum = d.minimum;
        f.maximum = d.maximum;
        f.multiLine = d.multiLine;
        f.comboEditable = d.comboEditable;
        f.comboItems = d.comboItems;
    }
    if (!(f.mask & SheetFormat::FieldAlign))
        f.align = d.align;
    if (!(f.mask & SheetFormat::FieldFore))
        f.fore = d.fore;
    if (!(f.mask & SheetFormat::FieldBack))
        f.back = d.back;
    if (!(f.mask & SheetFormat::FieldBold))
        f.bold = d.bold;
    if (!(f.mask & SheetFormat::FieldLock))
        f.locked = d.locked;
    return f;
}

// Sort keys: empty texts first, then numbers by value, then texts in code-unit order.
// Ranking numbers before texts keeps the order total where a number meets a text.
struct SortKey
{
    // 0 is an empty text, 1 a number, 2 any other text. The number is compared only when both
    // ranks are 1.
    int rank = 0;
    double number = 0;
    QString text;
};

// Numbers compare by value, so 9 comes before 10, while as texts "10" comes before "9". A strict
// less-than, as the sort requires; equal keys give false both ways.
bool keyLess(const SortKey &a, const SortKey &b)
{
    if (a.rank != b.rank)
        return a.rank < b.rank;
    if (a.rank == 1)
        return a.number < b.number;
    return QStringView(a.text).compare(QStringView(b.text), Qt::CaseSensitive) < 0;
}

} // namespace

// The mask takes part because a value set on purpose differs from one never set: a cell with bold
// set to false overrides a bold column, a cell without the bit does not.
bool SheetFormat::operator==(const SheetFormat &o) const
{
    return mask == o.mask && type == o.type && decimals == o.decimals && minimum == o.minimum
        && maximum == o.maximum && multiLine == o.multiLine && comboEditable == o.comboEditable
        && comboItems == o.comboItems && align == o.align && fore == o.fore && back == o.back
        && bold == o.bold && locked == o.locked;
}

// Covers the same members as operator==. A new member of SheetFormat belongs in both and in
// normalized(); left out of the comparison, intern() would give two different formats the same id.
size_t qHash(const SheetFormat &f, size_t seed)
{
    return qHashMulti(seed, f.mask, int(f.type), f.decimals, f.minimum, f.maximum, f.multiLine,
                      f.comboEditable, f.comboItems, int(f.align), f.fore, f.back, f.bold, f.locked);
}

// A new sheet has just the heading row, the heading column and the default format, which gets id
// 0. That id also stands for cells that are not stored.
SheetGridModel::SheetGridModel(QObject *parent)
    : GridModelBase(parent)
    , m_rows(1)
    , m_columns(1)
    , m_formats(1)
{
    m_columns[0].width = DefaultRowHeaderWidth;
    // Registered in the lookup too, so that a format reduced to defaults finds id 0 again instead
    // of adding a second entry.
    m_formatIds.insert(m_formats[0], 0);
}

// Includes the heading row, so a model row number equals the sheet's row number. A valid parent
// has no children, since this is a table and not a tree.
int SheetGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int SheetGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

// Keeps a ready bold copy for data() to hand out. Cells that are not bold return no font there,
// which leaves the choice to the view.
void SheetGridModel::setBaseFont(const QFont &font)
{
    m_boldFont = font;
    m_boldFont.setBold(true);
}

QVariant SheetGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const int row = index.row();
    const int col = index.column();
    const bool header = row == 0 || col == 0;
    if (role == FixedCellRole)
        return header;
    // Headings are answered before any format is looked up: their text is shown as stored and
    // centred, and other roles get nothing.
    if (header) {
        if (role == Qt::DisplayRole) {
            const Cell *cell = cellAt(col, row);
            // A row heading without a text of its own shows the row number. The corner cell at (0,
            // 0) is excluded and stays empty.
            if ((!cell || cell->text.isEmpty()) && col == 0 && row > 0)
                return QString::number(row);
            return cell ? cell->text : QString();
        }
        if (role == Qt::TextAlignmentRole)
            return int(Qt::AlignCenter);
        return {};
    }

    const Cell *cell = cellAt(col, row);
    const SheetFormat f = effectiveFormat(col, row);
    switch (role) {
    case Qt::DisplayRole:
        // The box itself is drawn from CheckStateRole, so no text may appear beside it. EditRole
        // still gives "1", "0" or an empty text.
        if (f.type == SheetCellType::CheckBox)
            return QString();
        return dataText(col, row, f);
    case Qt::EditRole:
        return text(col, row);
    case Qt::TextAlignmentRole:
        return int(alignment(col, row));
    case Qt::ForegroundRole:
        // An invalid variant means that neither the cell nor its column set a colour, and the view
        // then uses its own.
        return (f.mask & SheetFormat::FieldFore) ? QVariant(QColor::fromRgb(f.fore)) : QVariant();
    case Qt::BackgroundRole:
        return (f.mask & SheetFormat::FieldBack) ? QVariant(QBrush(QColor::fromRgb(f.back))) : QVariant();
    case Qt::FontRole:
        return f.bold ? QVariant(m_boldFont) : QVariant();
    case Qt::CheckStateRole:
        if (f.type != SheetCellType::CheckBox)
            return {};
        // A check box that never got a value reads as unchecked, the same as one holding 0.
        return int(cell && cell->hasValue && cell->value != 0 ? Qt::Checked : Qt::Unchecked);
    case CellKindRole:
        if (f.type == SheetCellType::CheckBox)
            return int(GridCellKind::CheckBox);
        return int(f.type == SheetCellType::ComboBox ? GridCellKind::ComboBox : GridCellKind::Text);
    case WordWrapRole:
        return f.type == SheetCellType::Text && f.multiLine;
    default:
        return {};
    }
}

// Lets a source make just the start of a long text. Check boxes are left to the base class,
// because their display text is empty even where the source has one.
QString SheetGridModel::displayHead(const QModelIndex &index, qsizetype most) const
{
    const int col = index.column();
    const int row = index.row();
    if (index.isValid() && sourceOf(col, row) && effectiveFormat(col, row).type != SheetCellType::CheckBox)
        return textHead(col, row, most);
    return GridModelBase::displayHead(index, most);
}

// Headings can be selected but never edited; data cells are editable unless the cell or its column
// is locked.
Qt::ItemFlags SheetGridModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (isData(index.column(), index.row()) && !locked(index.column(), index.row()))
        result |= Qt::ItemIsEditable;
    return result;
}

// Takes over the column count, widths, hidden flags, column formats and the texts of the heading
// row. Data texts, formats of single cells and row settings are not copied.
void SheetGridModel::copyDesign(const SheetGridModel &from)
{
    setMaxCols(from.maxCols());
    for (int c = 0; c <= from.maxCols(); ++c) {
        const Column &source = from.m_columns[std::size_t(c)];
        Column &target = m_columns[std::size_t(c)];
        target.width = source.width;
        target.hidden = source.hidden;
        // A format id is an index into one model's own table, so the format itself is passed on
        // and gets an id of this model.
        target.format = intern(from.m_formats[source.format]);
        setText(c, 0, from.text(c, 0));
    }
    notifyGeometry(0, 0);
}

// True for headings too; isData() is the stricter test that leaves them out.
bool SheetGridModel::inSheet(int col, int row) const
{
    return col >= 0 && row >= 0 && col <= maxCols() && row <= maxRows();
}

bool SheetGridModel::isData(int col, int row) const
{
    return col >= 1 && row >= 1 && col <= maxCols() && row <= maxRows();
}

// Null means either outside the sheet or never stored, and callers treat the latter as an empty
// cell with format 0. It does not look at column sources, so data readers have to ask sourceOf()
// first.
const SheetGridModel::Cell *SheetGridModel::cellAt(int col, int row) const
{
    if (!inSheet(col, row))
        return nullptr;
    const Row &r = m_rows[std::size_t(row)];
    return std::size_t(col) < r.cells.size() ? &r.cells[std::size_t(col)] : nullptr;
}

// A source covers data rows 1 to sourceRows, and rows below that use stored cells. Without a
// source sourceRows is 0, so no row passes the test.
const SheetColumnSource *SheetGridModel::sourceOf(int col, int row) const
{
    if (col < 1 || col > maxCols() || row < 1)
        return nullptr;
    const Column &column = m_columns[std::size_t(col)];
    return row <= column.sourceRows ? column.source.get() : nullptr;
}

// Copies the texts of the sources in these columns into cells and lets go of the sources. Each
// text passes through storeText, so it is parsed according to the cell's type.
void SheetGridModel::storeSourceTexts(int col1, int col2)
{
    for (int c = std::max(col1, 1); c <= std::min(col2, maxCols()); ++c) {
        Column &column = m_columns[std::size_t(c)];
        if (!column.source)
            continue;
        // The source is taken off the column before the loop. cellRef calls this method whenever
        // sourceOf still finds a source, so leaving it in place would recurse without end. The
        // local pointer keeps the source alive while it is read.
        const std::shared_ptr<const SheetColumnSource> source = std::move(column.source);
        const int rows = std::exchange(column.sourceRows, 0);
        for (int r = 1; r <= rows; ++r) {
            QString text;
            // Sources count their texts from 0, data rows count from 1.
            source->text(r - 1, text);
            storeText(cellRef(c, r), effectiveFormat(c, r), text);
        }
    }
}

// Gives a writable cell, creating it if needed. The caller must have checked that the position is
// in the sheet. The reference points into the row's vector, so a later cellRef to a cell further
// right in the same row can invalidate it.
SheetGridModel::Cell &SheetGridModel::cellRef(int col, int row)
{
    // A source covers one unbroken run of rows, so a single row cannot be taken out of it: the
    // first write to a covered cell stores the whole column.
    if (sourceOf(col, row))
        storeSourceTexts(col, col);
    Row &r = m_rows[std::size_t(row)];
    if (r.cells.size() <= std::size_t(col)) {
        if (r.cells.capacity() == 0)
            r.cells.reserve(m_columns.size()); // a row is filled across, once
        r.cells.resize(std::size_t(col) + 1);
    }
    return r.cells[std::size_t(col)];
}

// Chooses per group of fields: the cell's setting wins, then the column's, then the default. With
// a red Number column of 2 decimals and a cell that only sets bold, the result is Number, 2
// decimals, red and bold.
SheetFormat SheetGridModel::resolve(quint32 columnFormat, quint32 cellFormat) const
{
    const SheetFormat &col = m_formats[columnFormat];
    const SheetFormat &cell = m_formats[cellFormat];
    static const SheetFormat none;
    const auto pick = [&](quint8 field) -> const SheetFormat & {
        return (cell.mask & field) ? cell : (col.mask & field) ? col : none;
    };
    // Copies the complete format of whoever sets the type, so decimals, limits and combo items
    // come from the same place as the type. The other groups are then replaced one by one.
    SheetFormat r = pick(SheetFormat::FieldType);
    r.align = pick(SheetFormat::FieldAlign).align;
    r.fore = pick(SheetFormat::FieldFore).fore;
    r.back = pick(SheetFormat::FieldBack).back;
    r.bold = pick(SheetFormat::FieldBold).bold;
    r.locked = pick(SheetFormat::FieldLock).locked;
    // The joined mask tells callers such as data() and foreColor() whether a setting was made at
    // either level.
    r.mask = quint8(col.mask | cell.mask);
    return r;
}

// Headings and positions outside the sheet get the plain default format, whatever their column
// sets.
SheetFormat SheetGridModel::effectiveFormat(int col, int row) const
{
    if (!isData(col, row))
        return {};
    const Cell *cell = cellAt(col, row);
    return resolve(m_columns[std::size_t(col)].format, cell ? cell->format : 0);
}

// Returns the id of an equal format or appends a new one. Ids already handed out stay valid, but
// the append can move the table, so no reference into m_formats may be held across a call.
quint32 SheetGridModel::intern(const SheetFormat &format)
{
    const SheetFormat f = normalized(format);
    const auto it = m_formatIds.constFind(f);
    if (it != m_formatIds.constEnd())
        return it.value();
    const auto id = quint32(m_formats.size());
    m_formats.push_back(f);
    m_formatIds.insert(f, id);
    return id;
}

// Turns a range into corners within the sheet. What does not fit comes back with the last corner
// before the first, which callers treat as empty. The headers flag matters for the Cell and Block
// kinds; the others always start at row 1 and column 1 or later.
SheetGridModel::Bounds SheetGridModel::bounds(const SheetRange &range, bool headers) const
{
    const int low = headers ? 0 : 1;
    Bounds b{range.col1, range.row1, range.col2, range.row2, false};
    switch (range.kind) {
    case SheetRange::Kind::Cell:
        if (!inSheet(b.col1, b.row1) || (!headers && !isData(b.col1, b.row1)))
            return {1, 1, 0, 0, false};
        return b;
    // Corners may come in any order and are clipped. With 4 columns, a block from column 5 to
    // column 2 becomes 2 to 4.
    case SheetRange::Kind::Block:
        if (b.col1 > b.col2)
            std::swap(b.col1, b.col2);
        if (b.row1 > b.row2)
            std::swap(b.row1, b.row2);
        b.col1 = std::max(b.col1, low);
        b.row1 = std::max(b.row1, low);
        b.col2 = std::min(b.col2, maxCols());
        b.row2 = std::min(b.row2, maxRows());
        return b;
    case SheetRange::Kind::Column:
        if (b.col1 < 1 || b.col1 > maxCols())
            return {1, 1, 0, 0, false};
        // The last field marks a change of the whole column, which applyFormat writes to the
        // column's format instead of to each cell.
        return {b.col1, 1, b.col1, maxRows(), true};
    case SheetRange::Kind::Row:
        if (b.row1 < 1 || b.row1 > maxRows())
            return {1, 1, 0, 0, false};
        return {1, b.row1, maxCols(), b.row1, false};
    case SheetRange::Kind::All:
        return {1, 1, maxCols(), maxRows(), true};
    }
    return {1, 1, 0, 0, false};
}

// Edits a copy of each format concerned with change, marks the given fields as set and interns the
// result. Whole columns get a new column format and their cells lose their own settings of those
// fields; other ranges get cell formats. A type change also converts the stored content.
template<typename Change>
void SheetGridModel::applyFormat(const SheetRange &range, quint8 fields, Change change)
{
    const Bounds b = bounds(range, false);
    const bool typeChange = fields & SheetFormat::FieldType;
    const auto changed = [&](quint32 id) {
        SheetFormat f = m_formats[id];
        change(f);
        f.mask |= fields;
        return intern(f);
    };

    if (b.columnLevel) {
        // Only the columns are tested here: a sheet without data rows still takes the column
        // format, which then applies to rows added later.
        if (b.col1 > b.col2)
            return;
        // convertContent works on stored cells, so texts from a source are stored first, while the
        // old type still applies.
        if (typeChange)
            storeSourceTexts(b.col1, b.col2);
        QHash<quint32, quint32> stripped;
        // A cell's own setting would win over the column's in resolve(), so its bits are removed.
        // When a column turns blue, a cell that was red and bold becomes blue and stays bold.
        // Results are remembered by id, since many cells share few formats.
        const auto strip = [&](quint32 id) {
            if (!(m_formats[id].mask & fields))
                return id;
            auto it = stripped.constFind(id);
            if (it != stripped.constEnd())
                return it.value();
            SheetFormat f = m_formats[id];
            f.mask &= quint8(~fields);
            const quint32 result = intern(f);
            stripped.insert(id, result);
            return result;
        };
        for (int c = b.col1; c <= b.col2; ++c) {
            Column &column = m_columns[std::size_t(c)];
            // Kept because the old content has to be read with the column's former format while
            // column.format moves on to the new one.
            const quint32 oldColumn = column.format;
            const quint32 newColumn = changed(oldColumn);
            for (int r = 1; r <= maxRows(); ++r) {
                Row &row = m_rows[std::size_t(r)];
                // A row that ends before this column has neither a format nor content to change
                // here.
                if (row.cells.size() <= std::size_t(c))
                    continue;
                Cell &cell = row.cells[std::size_t(c)];
                const SheetFormat before = typeChange ? resolve(oldColumn, cell.format) : SheetFormat();
                cell.format = strip(cell.format);
                if (typeChange)
                    convertContent(cell, before, resolve(newColumn, cell.format));
            }
            column.format = newColumn;
        }
        notifyCells(1, b.col1, maxRows(), b.col2);
        return;
    }

    if (b.empty())
        return;
    QHash<quint32, quint32> cache;
    for (int r = b.row1; r <= b.row2; ++r) {
        for (int c = b.col1; c <= b.col2; ++c) {
            // A cell format needs a stored cell, so cellRef creates the missing ones. It also
            // stores a source that covers the cell, even if only a colour changes.
            Cell &cell = cellRef(c, r);
            const quint32 column = m_columns[std::size_t(c)].format;
            const SheetFormat before = typeChange ? resolve(column, cell.format) : SheetFormat();
            // The new id depends only on the old one, so each distinct format in the block is
            // changed and interned once.
            auto it = cache.constFind(cell.format);
            if (it == cache.constEnd())
                it = cache.insert(cell.format, changed(cell.format));
            cell.format = it.value();
            if (typeChange)
                convertContent(cell, before, resolve(column, cell.format));
        }
    }
    notifyCells(b.row1, b.col1, b.row2, b.col2);
}

// Fills a cell from a text according to its type. The old content is cleared first, so a text that
// a Number or Percent cell cannot read leaves it empty. For the same reason the text passed in
// must not be the cell's own text.
void SheetGridModel::storeText(Cell &cell, const SheetFormat &format, const QString &text)
{
    cell.text.clear();
    cell.hasValue = false;
    cell.value = 0;
    double v = 0;
    switch (format.type) {
    case SheetCellType::General:
    case SheetCellType::Text:
    case SheetCellType::ComboBox:
        cell.text = text;
        return;
    case SheetCellType::Number:
        if (isNumericText(text, &v))
            storeValue(cell, format, v);
        return;
    case SheetCellType::Percent: {
        const QStringView t = QStringView(text).trimmed();
        // A percent sign means hundredths: "25%" is stored as 0.25. Without the sign the number is
        // taken as it stands, so "0.25" gives the same value and "25" shows as 2500 percent.
        if (t.endsWith(u'%')) {
            if (isNumericText(t.chopped(1), &v))
                storeValue(cell, format, v / 100.0);
        } else if (isNumericText(t, &v)) {
            storeValue(cell, format, v);
        }
        return;
    }
    case SheetCellType::CheckBox:
        // An empty text leaves the box without a value; any other text gives it one, and a text
        // that is not a number counts as 0.
        if (text.trimmed().isEmpty())
            return;
        storeValue(cell, format, isNumericText(text, &v) ? v : 0.0);
        return;
    }
}

// Text-like types receive the number written out as text, so the content is always in the member
// that the cell's type reads.
void SheetGridModel::storeValue(Cell &cell, const SheetFormat &format, double value)
{
    cell.text.clear();
    if (!holdsNumber(format.type)) {
        cell.hasValue = false;
        cell.value = 0;
        cell.text = vbStr(value);
        return;
    }
    cell.hasValue = true;
    // A check box keeps only 1 or 0, so a stored -1 reads back as 1.
    cell.value = format.type == SheetCellType::CheckBox ? (value != 0 ? 1.0 : 0.0) : value;
}

// A cell without a value shows an empty text and not 0. Percent scales for display only: a stored
// 0.25 is formatted as 25.
QString SheetGridModel::displayText(const Cell &cell, const SheetFormat &format) const
{
    switch (format.type) {
    case SheetCellType::Number:
        return cell.hasValue ? formatFixed(cell.value, format.decimals) : QString();
    case SheetCellType::Percent:
        return cell.hasValue ? formatFixed(cell.value * 100.0, format.decimals) + u'%' : QString();
    case SheetCellType::CheckBox:
        return cell.hasValue ? (cell.value != 0 ? QStringLiteral("1") : QStringLiteral("0")) : QString();
    default:
        return cell.text;
    }
}

// Moves content between the number and text members when the type changes. Between Number and
// Percent the value stays, so 0.5 becomes 50 percent. On the way to text the full stored value is
// written, not the rounded display.
void SheetGridModel::convertContent(Cell &cell, const SheetFormat &from, const SheetFormat &to)
{
    if (from.type == to.type)
        return;
    if (holdsNumber(from.type)) {
        const bool had = cell.hasValue;
        const double v = cell.value;
        // Storing an empty text resets the cell, so one that had no value ends up empty under the
        // new type as well.
        storeText(cell, to, QString());
        if (had)
            storeValue(cell, to, v);
    } else {
        // A copy is needed, because storeText clears cell.text before it reads its argument.
        const QString t = cell.text;
        storeText(cell, to, t);
    }
}

// Changes the number of data rows; m_rows always holds one more, for the heading row.
void SheetGridModel::setMaxRows(int rows)
{
    rows = std::max(0, rows);
    const int old = maxRows();
    if (rows == old)
        return;
    if (rows > old) {
        // Qt wants the begin call before the row count changes and the end call after it. Model
        // rows equal sheet rows, so the first new one is old + 1.
        if (live())
            beginInsertRows({}, old + 1, rows);
        m_rows.resize(std::size_t(rows) + 1);
        if (live())
            endInsertRows();
    } else {
        // A span that reaches into the removed rows is dropped whole, not shortened: one over rows
        // 3 to 6 disappears when the sheet shrinks to 4 rows.
        dropSpans(0, rows + 1, maxCols(), old);
        if (live())
            beginRemoveRows({}, rows + 1, old);
        m_rows.resize(std::size_t(rows) + 1);
        for (Column &column : m_columns) {
            // A shortened source stays shortened. Rows added again later read from cells and start
            // out empty.
            column.sourceRows = std::min(column.sourceRows, rows);
            if (column.sourceRows == 0)
                column.source.reset();
        }
        if (live())
            endRemoveRows();
        // If the last row falls below the block's first one, selectionBlock() reports no block.
        if (m_hasBlock)
            m_block[3] = std::min(m_block[3], rows);
    }
}

void SheetGridModel::setMaxCols(int cols)
{
    cols = std::max(0, cols);
    const int old = maxCols();
    if (cols == old)
        return;
    if (cols > old) {
        if (live())
            beginInsertColumns({}, old + 1, cols);
        m_columns.resize(std::size_t(cols) + 1);
        if (live())
            endInsertColumns();
    } else {
        dropSpans(cols + 1, 0, old, maxRows());
        if (live())
            beginRemoveColumns({}, cols + 1, old);
        m_columns.resize(std::size_t(cols) + 1);
        // Cells beyond the new last column have to go, or their old content would reappear when
        // the sheet is widened again.
        for (Row &row : m_rows)
            if (row.cells.size() > std::size_t(cols) + 1)
                row.cells.resize(std::size_t(cols) + 1);
        if (live())
            endRemoveColumns();
        if (m_hasBlock)
            m_block[2] = std::min(m_block[2], cols);
    }
}

// The position is limited to 1 up to one past the last row, where the rows are appended.
void SheetGridModel::insertRows(int row, int count)
{
    row = std::clamp(row, 1, maxRows() + 1);
    if (count <= 0)
        return;
    // Source texts are tied to row numbers, so they are stored before the rows below move.
    storeSourceTexts(1, maxCols());
    for (Span &s : m_spans) {
        // Spans at or below the new rows move down, and spans around them grow. Two rows inserted
        // at row 3 turn a span over rows 2 to 4 into one over rows 2 to 6.
        if (s.row >= row)
            s.row += count;
        else if (s.row + s.rows > row)
            s.rows += count;
    }
    if (live())
        beginInsertRows({}, row, row + count - 1);
    m_rows.insert(m_rows.begin() + row, std::size_t(count), Row());
    if (live())
        endInsertRows();
}

void SheetGridModel::deleteRows(int row, int count)
{
    if (row < 1 || row > maxRows() || count <= 0)
        return;
    // Limits the count to the rows that exist: 5 rows from row 9 of 10 means 2 rows. The spans and
    // the erase below rely on it.
    count = std::min(count, maxRows() - row + 1);
    storeSourceTexts(1, maxCols());
    // Spans that touch the deleted rows go first, so those left lie wholly above or wholly below,
    // and the latter only have to move up.
    dropSpans(0, row, maxCols(), row + count - 1);
    for (Span &s : m_spans)
        if (s.row > row)
            s.row -= count;
    if (live())
        beginRemoveRows({}, row, row + count - 1);
    m_rows.erase(m_rows.begin() + row, m_rows.begin() + row + count);
    if (live())
        endRemoveRows();
}

// Sources need no storing here, since each belongs to its column entry and moves or goes with it.
void SheetGridModel::deleteCols(int col, int count)
{
    if (col < 1 || col > maxCols() || count <= 0)
        return;
    count = std::min(count, maxCols() - col + 1);
    dropSpans(col, 0, col + count - 1, maxRows());
    for (Span &s : m_spans)
        if (s.col > col)
            s.col -= count;
    if (live())
        beginRemoveColumns({}, col, col + count - 1);
    m_columns.erase(m_columns.begin() + col, m_columns.begin() + col + count);
    for (Row &r : m_rows) {
        if (r.cells.size() <= std::size_t(col))
            continue;
        // A row may end within the deleted columns. With cells stored for columns 0 to 3, deleting
        // columns 3 and 4 erases just one cell, and the limit keeps the erase inside the vector.
        const auto last = std::min(r.cells.size(), std::size_t(col + count));
        r.cells.erase(r.cells.begin() + col, r.cells.begin() + std::ptrdiff_t(last));
    }
    if (live())
        endRemoveColumns();
}

// Headings are cleared only when a Cell or Block range names them; whole rows, columns and sheets
// leave them alone. Formats stay in any case.
void SheetGridModel::clearText(const SheetRange &range)
{
    const Bounds b = bounds(range, range.kind == SheetRange::Kind::Cell || range.kind == SheetRange::Kind::Block);
    if (b.empty())
        return;
    // A source hides the cells beneath it, so clearing those alone would leave its texts showing.
    storeSourceTexts(b.col1, b.col2);
    for (int r = b.row1; r <= b.row2; ++r) {
        Row &row = m_rows[std::size_t(r)];
        for (int c = b.col1; c <= b.col2 && std::size_t(c) < row.cells.size(); ++c) {
            Cell &cell = row.cells[std::size_t(c)];
            cell.text.clear();
            cell.hasValue = false;
            cell.value = 0;
        }
    }
    notifyCells(b.row1, b.col1, b.row2, b.col2);
}

// Removes each span that shares at least one cell with the given rectangle, both corners included.
void SheetGridModel::dropSpans(int col1, int row1, int col2, int row2)
{
    std::erase_if(m_spans, [&](const Span &s) {
        return s.col <= col2 && s.col + s.cols - 1 >= col1 && s.row <= row2 && s.row + s.rows - 1 >= row1;
    });
}

// Clips the span to the sheet and first removes the spans it meets, so spans never overlap. A span
// of one by one cell is not stored, which makes it the way to undo an earlier one.
void SheetGridModel::spanCells(int col, int row, int numCols, int numRows)
{
    if (!isData(col, row) || numCols < 1 || numRows < 1)
        return;
    numCols = std::min(numCols, maxCols() - col + 1);
    numRows = std::min(numRows, maxRows() - row + 1);
    dropSpans(col, row, col + numCols - 1, row + numRows - 1);
    if (numCols > 1 || numRows > 1)
        m_spans.push_back({col, row, numCols, numRows});
    notifyCells(row, col, row + numRows - 1, col + numCols - 1);
}

// Gives the span's corners for a covered cell and the cell itself otherwise. The first match is
// enough, as spans do not overlap. The four pointers must not be null.
void SheetGridModel::spanAt(int col, int row, int *col1, int *row1, int *col2, int *row2) const
{
    for (const Span &s : m_spans) {
        if (col >= s.col && col < s.col + s.cols && row >= s.row && row < s.row + s.rows) {
            *col1 = s.col;
            *row1 = s.row;
            *col2 = s.col + s.cols - 1;
            *row2 = s.row + s.rows - 1;
            return;
        }
    }
    *col1 = *col2 = col;
    *row1 = *row2 = row;
}

// Headings return their stored text, positions outside the sheet an empty one, and data cells the
// text as displayed.
QString SheetGridModel::text(int col, int row) const
{
    if (!isData(col, row)) {
        const Cell *cell = cellAt(col, row);
        return cell ? cell->text : QString();
    }
    return dataText(col, row, effectiveFormat(col, row));
}

// Only a source can save work here; for stored cells the full text is made and then cut.
QString SheetGridModel::textHead(int col, int row, qsizetype most) const
{
    const SheetColumnSource *source = isData(col, row) ? sourceOf(col, row) : nullptr;
    if (!source)
        return text::leftWhole(text(col, row), most);
    QString result;
    source->textHead(row - 1, result, most);
    return result;
}

// Takes the resolved format from the caller, so data() does not work it out twice. Source texts
// are returned as they are, without formatting.
QString SheetGridModel::dataText(int col, int row, const SheetFormat &format) const
{
    QString result;
    if (const SheetColumnSource *source = sourceOf(col, row))
        source->text(row - 1, result);
    else if (const Cell *cell = cellAt(col, row))
        result = displayText(*cell, format);
    return result;
}

// Calls visit for data rows 1 to maxRows in order, with row, text and bold flag, without resolving
// the format anew for every row. The text is a view of a buffer that is reused or discarded, so
// the callback must not keep it.
void SheetGridModel::visitColumnTexts(int col, const std::function<void(int, QStringView, bool)> &visit) const
{
    if (col < 1 || col > maxCols())
        return;
    const Column &column = m_columns[std::size_t(col)];
    if (column.sourceRows > 0) {
        // Rows under a source have no formats of their own: setColumnSource resets those cells,
        // and formatting a single one stores the column first. The column's format therefore holds
        // for all of them.
        const bool bold = resolve(column.format, 0).bold;
        QString text;
        for (int r = 1; r <= column.sourceRows; ++r) {
            column.source->text(r - 1, text);
            visit(r, text, bold);
        }
    }
    QHash<quint32, SheetFormat> resolved;
    for (int r = column.sourceRows + 1; r <= maxRows(); ++r) {
        const Cell *cell = cellAt(col, r);
        const quint32 cellFormat = cell ? cell->format : 0;
        auto it = resolved.constFind(cellFormat);
        if (it == resolved.constEnd())
            it = resolved.insert(cellFormat, resolve(column.format, cellFormat));
        visit(r, cell ? displayText(*cell, it.value()) : QString(), it.value().bold);
    }
}

// Attaches a source to the column's first rows, as many as both the source and the sheet have. A
// null or empty source just ends the use of the previous one, whose texts stay as stored cells.
void SheetGridModel::setColumnSource(int col, std::shared_ptr<const SheetColumnSource> source)
{
    if (col < 1 || col > maxCols())
        return;
    storeSourceTexts(col, col); // rows the new source does not reach keep their texts
    Column &column = m_columns[std::size_t(col)];
    const int rows = source ? std::min(source->size(), maxRows()) : 0;
    for (int r = 1; r <= rows; ++r) {
        Row &row = m_rows[std::size_t(r)];
        // Resets covered cells with their formats, so nothing stale shows through later and the
        // column format alone applies.
        if (row.cells.size() > std::size_t(col))
            row.cells[std::size_t(col)] = Cell();
    }
    column.source = rows > 0 ? std::move(source) : nullptr;
    column.sourceRows = rows;
    // Number, Percent and CheckBox read their content from value, so for such a column the texts
    // are parsed into cells at once.
    if (holdsNumber(m_formats[column.format].type))
        storeSourceTexts(col, col);
    notifyCells(1, col, maxRows(), col);
}

void SheetGridModel::setText(int col, int row, const QString &text)
{
    if (!inSheet(col, row))
        return;
    Cell &cell = cellRef(col, row);
    // Headings have no type, so their text is stored as given; data cells interpret it by type.
    if (isData(col, row))
        storeText(cell, effectiveFormat(col, row), text);
    else
        cell.text = text;
    notifyCells(row, col, row, col);
}

// Number-like cells give the stored value, unaffected by the decimals shown, and 0 when they have
// none. Texts, including those from a source, are read with vbVal.
double SheetGridModel::value(int col, int row) const
{
    if (sourceOf(col, row))
        return vbVal(text(col, row));
    const Cell *cell = cellAt(col, row);
    if (!cell)
        return 0;
    const SheetFormat f = effectiveFormat(col, row);
    if (isData(col, row) && holdsNumber(f.type))
        return cell->hasValue ? cell->value : 0.0;
    return vbVal(cell->text);
}

void SheetGridModel::setValue(int col, int row, double value)
{
    if (!inSheet(col, row))
        return;
    Cell &cell = cellRef(col, row);
    if (isData(col, row))
        storeValue(cell, effectiveFormat(col, row), value);
    else
        cell.text = vbStr(value);
    notifyCells(row, col, row, col);
}

void SheetGridModel::setCellType(const SheetRange &range, SheetCellType type)
{
    applyFormat(range, SheetFormat::FieldType, [type](SheetFormat &f) {
        // Setting the same type again keeps its decimals, limits and items. A format without a
        // type of its own counts as changed even so: in a Percent column of 3 decimals, setting
        // one cell to Percent gives that cell 2 decimals.
        if (f.type != type || !(f.mask & SheetFormat::FieldType)) {
            const SheetFormat d;
            f.decimals = type == SheetCellType::Percent ? 2 : d.decimals;
            f.minimum = d.minimum;
            f.maximum = d.maximum;
            f.multiLine = d.multiLine;
            f.comboItems = d.comboItems;
            f.comboEditable = d.comboEditable;
        }
        f.type = type;
    });
}

SheetCellType SheetGridModel::cellType(int col, int row) const
{
    return effectiveFormat(col, row).type;
}

void SheetGridModel::setNumberFormat(const SheetRange &range, int decimals, double minimum, double maximum)
{
    applyFormat(range, SheetFormat::FieldType, [=](SheetFormat &f) {
        f.type = SheetCellType::Number;
        f.decimals = std::max(0, decimals);
        // The limits may be passed in either order.
        f.minimum = std::min(minimum, maximum);
        f.maximum = std::max(minimum, maximum);
        f.multiLine = false;
        f.comboItems.clear();
        f.comboEditable = false;
    });
}

void SheetGridModel::setPercentFormat(const SheetRange &range, int decimals)
{
    applyFormat(range, SheetFormat::FieldType, [=](SheetFormat &f) {
        f.type = SheetCellType::Percent;
        f.decimals = std::max(0, decimals);
        f.minimum = f.maximum = 0;
        f.multiLine = false;
        f.comboItems.clear();
        f.comboEditable = false;
    });
}

void SheetGridModel::setTextType(const SheetRange &range, bool multiLine)
{
    applyFormat(range, SheetFormat::FieldType, [=](SheetFormat &f) {
        // Replaces the settings that go with the type and carries over the mask, alignment,
        // colours, bold and lock. The values are given by position, so they must follow the order
        // of the members in SheetFormat.
        f = SheetFormat{f.mask, SheetCellType::Text, 0, 0, 0, multiLine, false, {}, f.align, f.fore, f.back, f.bold, f.locked};
    });
}

void SheetGridModel::setCheckBoxType(const SheetRange &range)
{
    setCellType(range, SheetCellType::CheckBox);
}

void SheetGridModel::setComboBoxType(const SheetRange &range, const QString &tabSeparatedItems, bool editable)
{
    // Splitting an empty string gives a list with one empty item, so that case is caught to get a
    // list without items.
    const QStringList items = tabSeparatedItems.isEmpty() ? QStringList() : tabSeparatedItems.split(u'\t');
    applyFormat(range, SheetFormat::FieldType, [&](SheetFormat &f) {
        f = SheetFormat{f.mask, SheetCellType::ComboBox, 0, 0, 0, false, editable, items, f.align, f.fore, f.back, f.bold, f.locked};
    });
}

// -1 stands for a cell of another type and also for a text that is not among the items. Among
// equal items the first one is reported.
int SheetGridModel::comboIndex(int col, int row) const
{
    const SheetFormat f = effectiveFormat(col, row);
    if (f.type != SheetCellType::ComboBox)
        return -1;
    return int(f.comboItems.indexOf(text(col, row)));
}

// An index outside the list, such as -1, clears the cell's text.
void SheetGridModel::setComboIndex(int col, int row, int index)
{
    const SheetFormat f = effectiveFormat(col, row);
    if (f.type != SheetCellType::ComboBox)
        return;
    setText(col, row, index >= 0 && index < f.comboItems.size() ? f.comboItems[index] : QString());
}

int SheetGridModel::comboCount(int col, int row) const
{
    const SheetFormat f = effectiveFormat(col, row);
    return f.type == SheetCellType::ComboBox ? int(f.comboItems.size()) : 0;
}

void SheetGridModel::setHAlign(const SheetRange &range, HAlign align)
{
    applyFormat(range, SheetFormat::FieldAlign, [=](SheetFormat &f) { f.align = align; });
}

Qt::Alignment SheetGridModel::alignment(int col, int row) const
{
    const SheetFormat f = effectiveFormat(col, row);
    // Text over several lines starts at the top of the cell; other content is centred vertically.
    const Qt::Alignment vertical = f.multiLine ? Qt::AlignTop : Qt::AlignVCenter;
    switch (f.align) {
    case HAlign::Left:
        return Qt::AlignLeft | vertical;
    case HAlign::Right:
        return Qt::AlignRight | vertical;
    case HAlign::Center:
        return Qt::AlignHCenter | vertical;
    case HAlign::General:
        break;
    }
    // Reached only with General alignment: check boxes are centred both ways, numbers go right and
    // texts left. An alignment set explicitly wins for check boxes too.
    if (f.type == SheetCellType::CheckBox)
        return Qt::AlignCenter;
    return (holdsNumber(f.type) ? Qt::AlignRight : Qt::AlignLeft) | vertical;
}

// Stored as an opaque RGB value, so a transparent colour loses its alpha.
void SheetGridModel::setForeColor(const SheetRange &range, const QColor &color)
{
    applyFormat(range, SheetFormat::FieldFore, [&](SheetFormat &f) { f.fore = color.rgb(); });
}

void SheetGridModel::setBackColor(const SheetRange &range, const QColor &color)
{
    applyFormat(range, SheetFormat::FieldBack, [&](SheetFormat &f) { f.back = color.rgb(); });
}

// An invalid colour means that neither the cell nor its column set one; the caller then has to
// supply the drawn colour.
QColor SheetGridModel::foreColor(int col, int row) const
{
    const SheetFormat f = effectiveFormat(col, row);
    return (f.mask & SheetFormat::FieldFore) ? QColor::fromRgb(f.fore) : QColor();
}

QColor SheetGridModel::backColor(int col, int row) const
{
    const SheetFormat f = effectiveFormat(col, row);
    return (f.mask & SheetFormat::FieldBack) ? QColor::fromRgb(f.back) : QColor();
}

void SheetGridModel::setFontBold(const SheetRange &range, bool bold)
{
    applyFormat(range, SheetFormat::FieldBold, [=](SheetFormat &f) { f.bold = bold; });
}

bool SheetGridModel::fontBold(int col, int row) const
{
    return effectiveFormat(col, row).bold;
}

void SheetGridModel::setLocked(const SheetRange &range, bool locked)
{
    applyFormat(range, SheetFormat::FieldLock, [=](SheetFormat &f) { f.locked = locked; });
}

bool SheetGridModel::locked(int col, int row) const
{
    return effectiveFormat(col, row).locked;
}

bool SheetGridModel::colHidden(int col) const
{
    return col >= 0 && col <= maxCols() && m_columns[std::size_t(col)].hidden;
}

void SheetGridModel::setColHidden(int col, bool hidden)
{
    // Column 0, the row headings, may be hidden this way, whereas setRowHidden refuses row 0.
    if (col < 0 || col > maxCols() || m_columns[std::size_t(col)].hidden == hidden)
        return;
    m_columns[std::size_t(col)].hidden = hidden;
    // The -1 fills the place of the axis that did not change.
    notifyGeometry(-1, col);
}

bool SheetGridModel::rowHidden(int row) const
{
    return row >= 0 && row <= maxRows() && m_rows[std::size_t(row)].hidden;
}

void SheetGridModel::setRowHidden(int row, bool hidden)
{
    if (row < 1 || row > maxRows() || m_rows[std::size_t(row)].hidden == hidden)
        return;
    m_rows[std::size_t(row)].hidden = hidden;
    notifyGeometry(row, -1);
}

double SheetGridModel::colWidth(int col) const
{
    return col >= 0 && col <= maxCols() ? m_columns[std::size_t(col)].width : 0.0;
}

void SheetGridModel::setColWidth(int col, double units)
{
    if (col < 0 || col > maxCols())
        return;
    m_columns[std::size_t(col)].width = std::max(0.0, units);
    notifyGeometry(-1, col);
}

double SheetGridModel::rowHeight(int row) const
{
    if (row < 0 || row > maxRows())
        return 0;
    const double h = m_rows[std::size_t(row)].height;
    // A negative height marks a row that was never given one. setRowHeight stores nothing below 0,
    // so 0 is a real height and not the default.
    return h < 0 ? DefaultRowHeight : h;
}

void SheetGridModel::setRowHeight(int row, double units)
{
    if (row < 0 || row > maxRows())
        return;
    m_rows[std::size_t(row)].height = std::max(0.0, units);
    notifyGeometry(row, -1);
}

bool SheetGridModel::isRowSelected(int row) const
{
    return row >= 1 && row <= maxRows() && m_rows[std::size_t(row)].selected;
}

void SheetGridModel::setRowSelected(int row, bool selected)
{
    if (row < 1 || row > maxRows() || m_rows[std::size_t(row)].selected == selected)
        return;
    m_rows[std::size_t(row)].selected = selected;
    // Covers the whole row, heading included, as the selection belongs to the row and not to
    // single cells.
    notifyCells(row, 0, row, maxCols());
}

int SheetGridModel::selectedRowCount() const
{
    // Skips the heading row, which always exists, so the start is valid even in a sheet without
    // data rows.
    return int(std::count_if(m_rows.begin() + 1, m_rows.end(), [](const Row &r) { return r.selected; }));
}

// Ends both kinds of selection, the selected rows and the block; clearSelectionBlock leaves the
// rows alone.
void SheetGridModel::clearSelection()
{
    for (Row &r : m_rows)
        r.selected = false;
    m_hasBlock = false;
    notifyCells(1, 0, maxRows(), maxCols());
}

// Returns false without touching the outputs when there is no block or when shrinking the sheet
// left it empty.
bool SheetGridModel::selectionBlock(int *col1, int *row1, int *col2, int *row2) const
{
    if (!m_hasBlock || m_block[0] > m_block[2] || m_block[1] > m_block[3])
        return false;
    *col1 = m_block[0];
    *row1 = m_block[1];
    *col2 = m_block[2];
    *row2 = m_block[3];
    return true;
}

// Takes the corners in any order and limits them to the sheet: with 5 columns, a block over
// columns 8 to 9 becomes column 5 alone. In a sheet without data the first corner stays at 1 and
// the last is 0, which selectionBlock treats as no block.
void SheetGridModel::setSelectionBlock(int col1, int row1, int col2, int row2)
{
    m_block[0] = std::clamp(std::min(col1, col2), 1, std::max(1, maxCols()));
    m_block[1] = std::clamp(std::min(row1, row2), 1, std::max(1, maxRows()));
    m_block[2] = std::min(std::max(col1, col2), maxCols());
    m_block[3] = std::min(std::max(row1, row2), maxRows());
    m_hasBlock = true;
    notifyCells(1, 0, maxRows(), maxCols());
}

void SheetGridModel::clearSelectionBlock()
{
    if (!m_hasBlock)
        return;
    m_hasBlock = false;
    notifyCells(1, 0, maxRows(), maxCols());
}

void SheetGridModel::setActiveCell(int col, int row)
{
    m_activeCol = std::max(1, col);
    m_activeRow = std::max(1, row);
    // Starts at row 0, so the column headings are repainted as well as the cells.
    notifyCells(0, 0, maxRows(), maxCols());
}

// Reorders only the cells of the block's columns, with their formats. Cells in other columns and
// the rows' heights, hidden flags and selection stay where they are. The key column may lie
// outside the block and may be column 0.
void SheetGridModel::sortRows(const SheetRange &range, int keyCol, SortOrder order)
{
    const Bounds b = bounds(range, false);
    if (b.empty() || b.row1 == b.row2 || keyCol < 0 || keyCol > maxCols())
        return;
    // The move below works on stored cells. A key column outside the block can keep its source,
    // since its keys are read through text().
    storeSourceTexts(b.col1, b.col2);

    const int count = b.row2 - b.row1 + 1;
    std::vector<SortKey> keys(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const int r = b.row1 + i;
        SortKey &k = keys[std::size_t(i)];
        const SheetFormat f = effectiveFormat(keyCol, r);
        const Cell *cell = cellAt(keyCol, r);
        // Only Number and Percent cells with a value sort as numbers. Check boxes sort by their
        // "0" or "1", and a number cell without a value counts as empty.
        if ((f.type == SheetCellType::Number || f.type == SheetCellType::Percent) && cell && cell->hasValue) {
            k.rank = 1;
            k.number = cell->value;
        } else {
            k.text = text(keyCol, r);
            k.rank = k.text.isEmpty() ? 0 : 2;
        }
    }
    std::vector<int> perm(static_cast<std::size_t>(count));
    std::iota(perm.begin(), perm.end(), 0);
    // perm[i] becomes the old offset of the row that ends up at i: the keys 3, empty, 10 ascending
    // give 1, 0, 2. Descending swaps the arguments instead of reversing the result, so rows with
    // equal keys keep their order both ways.
    std::stable_sort(perm.begin(), perm.end(), [&](int a, int c) {
        return order == SortOrder::Descending ? keyLess(keys[std::size_t(c)], keys[std::size_t(a)])
                                              : keyLess(keys[std::size_t(a)], keys[std::size_t(c)]);
    });

    if (live())
        emit layoutAboutToBeChanged();
    // The cells are first moved aside in their new order, because writing straight into the rows
    // would overwrite some not yet read.
    std::vector<std::vector<Cell>> moved(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        Row &source = m_rows[std::size_t(b.row1 + perm[std::size_t(i)])];
        std::vector<Cell> &cells = moved[std::size_t(i)];
        // Sized to the full width of the block, so a row that stored fewer cells contributes empty
        // ones, and these replace what the target row held.
        cells.resize(std::size_t(b.col2 - b.col1 + 1));
        for (int c = b.col1; c <= b.col2 && std::size_t(c) < source.cells.size(); ++c)
            cells[std::size_t(c - b.col1)] = std::move(source.cells[std::size_t(c)]);
    }
    for (int i = 0; i < count; ++i) {
        Row &target = m_rows[std::size_t(b.row1 + i)];
        if (target.cells.size() <= std::size_t(b.col2))
            target.cells.resize(std::size_t(b.col2) + 1);
        for (int c = b.col1; c <= b.col2; ++c)
            target.cells[std::size_t(c)] = std::move(moved[std::size_t(i)][std::size_t(c - b.col1)]);
    }
    if (live())
        emit layoutChanged();
}

} // namespace platform
