/*
 * Holds the contents of a grid with fixed header rows and columns and serves them to Qt views
 * through data(). Rows store cells sparsely, and a cell refers to its formatting by index into the
 * shared m_styles table, so formatting setters copy a style, change the copy and intern it.
 * Captions, formatted numbers and check marks are worked out from the stored text when a view
 * asks. subtotal() adds marked rows whose groups outline() and toggleGroup() fold through
 * updateOutline(), and mergeBlocks() finds equal neighbouring texts to draw as one. toJson() and
 * fromJson() save and restore the grid, checking sizes before cells are allocated.
 */
#include "platform/grid/OutlineGridModel.h"

#include "platform/grid/GridError.h"
#include "platform/grid/GridView.h"
#include "platform/grid/VbFormat.h"
#include "platform/PictureReader.h"
#include "platform/text/WholeCharacters.h"

#include <QBrush>
#include <QBuffer>
#include <QJsonArray>

#include <algorithm>
#include <climits>
#include <numeric>

namespace platform {

// One distinct combination of cell formatting. A field counts only while its bit is set in mask;
// otherwise the reader falls back to a column, grid or built-in default. The defaulted comparison
// covers the fields outside the mask too, which is why intern resets those before it searches.
struct OutlineGridModel::Style
{
    enum Field : quint8 { FieldAlign = 1, FieldBack = 2, FieldFore = 4, FieldFont = 8, FieldBold = 16, FieldTextStyle = 32, FieldPicture = 64 };
    quint8 mask = 0;
    GridAlignment align = GridAlignment::General;
    QRgb back = 0;
    QRgb fore = 0;
    QFont font;
    // Bold has its own bit beside the font, so a cell can be bold in the grid's base font without
    // pinning a whole font.
    bool bold = false;
    TextStyle textStyle = TextStyle::Flat;
    GridAlignment pictureAlign = GridAlignment::LeftCenter;
    bool operator==(const Style &) const = default;
};

namespace {
struct CellExtra
{
    QVariant data;
    QPixmap picture;
};
} // namespace

// The unique_ptr makes a cell movable but not copyable, and so the row that holds it: code that
// reorders or inserts rows has to move them. The style value is an index into m_styles, where 0 is
// the style without formatting.
struct OutlineGridModel::Cell
{
    QString text;
    quint32 style = 0;
    std::unique_ptr<CellExtra> extra; // cell data and pictures are rare
    // Creates the extra part on first use, so call it only to write. Readers test the pointer
    // instead and leave plain cells small.
    CellExtra &extras()
    {
        if (!extra)
            extra = std::make_unique<CellExtra>();
        return *extra;
    }
};

// A grid row with its cells and outline marks. The defaults describe a plain row, and toJson
// leaves out a row's entry when nothing in it differs from them.
struct OutlineGridModel::Row
{
    std::vector<Cell> cells; // may be shorter than the grid is wide: the rest are empty
    // -1 means no height was set for this row.
    int height = -1;
    // Kept apart from outlineHidden, so that expanding a group does not reveal a row that was
    // hidden on its own.
    bool userHidden = false;
    bool outlineHidden = false; // hidden by a collapsed group
    bool merge = false;
    QVariant data;
    int level = -1; // subtotal rows: 0 grand total, 1 group
    // The column the subtotal was grouped on, -1 for a grand total. A later subtotal() call with
    // the same column finds the row by it and fills it again instead of adding another.
    int groupOn = -1;
    // Tells on which side of this row its group lies: true means the group follows below it, false
    // that it comes before. updateOutline takes its walking direction from this.
    bool above = true;
    bool collapsed = false;
    bool isSubtotal() const { return level >= 0; }
};

struct OutlineGridModel::Column
{
    // -1 stands for DefaultColWidth, which colWidth() puts in its place.
    int width = -1;
    bool hidden = false;
    QVariant data;
    GridAlignment align = GridAlignment::General;
    QString format;
    ColDataType type = ColDataType::String;
    QString comboList;
    SortSetting sort = SortSetting::None;
    bool merge = false;
};

namespace {

struct ComboItem
{
    QString code;
    QString caption;
};

// "#0;不排序|#1;升序" stores the code and shows the caption; a plain item is both.
std::vector<ComboItem> parseComboList(const QString &list)
{
    std::vector<ComboItem> items;
    if (list.isEmpty())
        return items;
    for (const QString &piece : list.split(u'|')) {
        // The code lies between the # and the first semicolon: in "#10;x" the semicolon is at 3,
        // so mid(1, 2) gives "10" and mid(4) gives "x". An item such as "#5" without a semicolon
        // is plain, and its # stays part of both code and caption.
        const qsizetype semicolon = piece.indexOf(u';');
        if (piece.startsWith(u'#') && semicolon > 0)
            items.push_back({piece.mid(1, semicolon - 1), piece.mid(semicolon + 1)});
        else
            items.push_back({piece, piece});
    }
    return items;
}

[[noreturn]] void badContent()
{
    throw GridError(GridError::InvalidFileFormat, QStringLiteral("Invalid file format"));
}

// Row, column and cell data in a grid file: a plain JSON value (bool, number or text); any
// other value is stored as its text.
QJsonValue encodeValue(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return value.toDouble();
    default:
        return value.toString();
    }
}

// The value of encodeValue; a whole number that fits reads back as an int. Nothing but a
// plain value is accepted, so that no file can make the grid build a structure.
QVariant decodeValue(const QJsonValue &json)
{
    switch (json.type()) {
    case QJsonValue::Bool:
        return json.toBool();
    case QJsonValue::Double: {
        const double d = json.toDouble();
        // The range test has to come first, since converting a double outside the range of int is
        // undefined. So 3.0 reads back as the int 3, while 2.5 and 2147483648 stay doubles.
        if (d >= double(INT_MIN) && d <= double(INT_MAX) && d == double(int(d)))
            return int(d);
        return d;
    }
    case QJsonValue::String:
        return json.toString();
    default:
        badContent();
    }
}

// A picture in a grid file: PNG, in Base64.
QJsonValue encodePicture(const QPixmap &picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return QString::fromLatin1(bytes.toBase64());
}

// A cell's picture in a grid file: a PNG within the bounds of pictures from outside, and all the
// pictures of one file within bytesLeft once decoded.
QPixmap decodePicture(const QJsonValue &json, qint64 &bytesLeft)
{
    if (!json.isString())
        badContent();
    const QByteArray bytes = QByteArray::fromBase64(json.toString().toLatin1());
    QString refusal;
    // The eight signature bytes are tested before any decoding, so data in another image format is
    // refused even if Qt could read it. Text that is not valid Base64 ends up here as well, as
    // bytes that do not match.
    const std::optional<QImage> image = bytes.startsWith("\x89PNG\r\n\x1a\n")
        ? decodeOutsidePicture(bytes, PictureRule(), bytesLeft, refusal)
        : std::nullopt;
    if (!image)
        badContent();
    // as a pixmap it takes four bytes a pixel, whatever the file's depth
    bytesLeft -= 4 * qint64(image->width()) * image->height();
    return QPixmap::fromImage(*image);
}

// Reads a whole number between low and high, both included. Only an absent key gives the fallback,
// which is not checked against the range, so callers pass -1 to recognise a missing value; a wrong
// type, a fraction or a number out of range throws.
int jsonInt(const QJsonObject &o, const char *key, int low, int high, int fallback)
{
    const QJsonValue v = o.value(QLatin1StringView(key));
    if (v.isUndefined())
        return fallback;
    if (!v.isDouble())
        badContent();
    const double d = v.toDouble();
    // The bounds are compared before the cast because int(d) is defined only for values that fit
    // an int.
    if (d < low || d > high || d != double(int(d)))
        badContent();
    return int(d);
}

// A cell's text prepared once for comparing. The rank decides first, and number or text is looked
// at only between keys of equal rank.
struct SortKey
{
    int rank = 0; // empty, number, text
    double number = 0;
    QString text;
};

// With generic set, numeric text becomes a number, so "9" sorts before "10"; without it both stay
// text and "10" comes first. Empty text keeps rank 0 in both cases.
SortKey makeKey(const QString &text, bool generic)
{
    SortKey k;
    if (text.isEmpty())
        return k;
    double v = 0;
    if (generic && isNumericText(text, &v)) {
        k.rank = 1;
        k.number = v;
    } else {
        k.rank = 2;
        k.text = text;
    }
    return k;
}

// Comparing ranks before values keeps the order consistent when a column mixes numbers and text,
// which std::stable_sort relies on: "" comes before 9, then 10, then "a".
int compareKeys(const SortKey &a, const SortKey &b)
{
    if (a.rank != b.rank)
        return a.rank < b.rank ? -1 : 1;
    if (a.rank == 1)
        return a.number < b.number ? -1 : (b.number < a.number ? 1 : 0);
    return QStringView(a.text).compare(QStringView(b.text), Qt::CaseSensitive);
}

} // namespace

// The values 0 to 8 run down the vertical positions within each horizontal one. For 5, 5 / 3 = 1
// gives centred and 5 % 3 = 2 gives bottom. A value outside that range gets left and vertically
// centred.
Qt::Alignment toQtAlignment(GridAlignment alignment)
{
    static constexpr Qt::Alignment horizontal[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    static constexpr Qt::Alignment vertical[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    const int n = int(alignment);
    if (n < 0 || n > 8)
        return Qt::AlignLeft | Qt::AlignVCenter;
    return horizontal[n / 3] | vertical[n % 3];
}

// Starts as a grid of two rows and two columns. m_styles must begin with one default entry,
// because index 0 is what unformatted and unstored cells refer to. m_columns and m_cols have to
// agree from here on.
OutlineGridModel::OutlineGridModel(QObject *parent)
    : GridModelBase(parent)
    , m_rows(2)
    , m_columns(2)
    , m_styles(1)
    , m_cols(2)
{
}

OutlineGridModel::~OutlineGridModel() = default;

int OutlineGridModel::rows() const
{
    return int(m_rows.size());
}

int OutlineGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : rows();
}

int OutlineGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_cols;
}

// A full reset makes attached views drop their indexes and read the model anew. Callers do this
// last, when m_rows, m_columns, m_cols and the fixed counts agree again, since views may read as
// soon as the reset ends.
void OutlineGridModel::structureChanged()
{
    if (live()) {
        beginResetModel();
        endResetModel();
    }
}

void OutlineGridModel::checkRow(int row) const
{
    if (row < 0 || row >= rows())
        GridError::raiseSubscript();
}

void OutlineGridModel::checkCol(int col) const
{
    if (col < 0 || col >= m_cols)
        GridError::raiseSubscript();
}

void OutlineGridModel::checkRange(const GridRange &range) const
{
    checkRow(range.row1);
    checkRow(range.row2);
    checkCol(range.col1);
    checkCol(range.col2);
}

// Returns null for a cell beyond the stored part of its row, which readers treat as empty and
// unformatted. The position is not checked here, so callers must have validated it. The pointer is
// good only until the row's cells are resized.
const OutlineGridModel::Cell *OutlineGridModel::cellAt(int row, int col) const
{
    const Row &r = m_rows[std::size_t(row)];
    return std::size_t(col) < r.cells.size() ? &r.cells[std::size_t(col)] : nullptr;
}

// The writing counterpart of cellAt: it lengthens the row up to col when needed, so use it only
// where something is to be stored. Growing a row may move its cells, which invalidates references
// taken earlier.
OutlineGridModel::Cell &OutlineGridModel::cellRef(int row, int col)
{
    Row &r = m_rows[std::size_t(row)];
    if (r.cells.size() <= std::size_t(col)) {
        if (r.cells.capacity() == 0)
            r.cells.reserve(std::size_t(m_cols)); // a row is filled across, once
        r.cells.resize(std::size_t(col) + 1);
    }
    return r.cells[std::size_t(col)];
}

const OutlineGridModel::Style &OutlineGridModel::styleOf(int row, int col) const
{
    const Cell *cell = cellAt(row, col);
    return m_styles[cell ? cell->style : 0];
}

// Returns the index of an equal style, or appends the style. Entries are not removed or changed
// here, so indexes held by cells stay valid, but the push_back may move the table: do not keep a
// reference into m_styles across this call.
quint32 OutlineGridModel::intern(const Style &style)
{
    Style s = style;
    // Fields outside the mask go back to their defaults, so leftovers do not make two equal
    // looking styles differ. A style whose last bit was cleared therefore matches entry 0 again.
    const Style none;
    if (!(s.mask & Style::FieldAlign))
        s.align = none.align;
    if (!(s.mask & Style::FieldBack))
        s.back = none.back;
    if (!(s.mask & Style::FieldFore))
        s.fore = none.fore;
    if (!(s.mask & Style::FieldFont))
        s.font = none.font;
    if (!(s.mask & Style::FieldBold))
        s.bold = none.bold;
    if (!(s.mask & Style::FieldTextStyle))
        s.textStyle = none.textStyle;
    if (!(s.mask & Style::FieldPicture))
        s.pictureAlign = none.pictureAlign;
    const auto it = std::find(m_styles.begin(), m_styles.end(), s);
    if (it != m_styles.end())
        return quint32(it - m_styles.begin());
    m_styles.push_back(s);
    return quint32(m_styles.size() - 1);
}

// Runs change on the style of each cell in the range, whose corners may come in any order. The
// formatting setters go through here, so their lambdas only have to set a field and its mask bit.
template<typename Change>
void OutlineGridModel::applyStyle(const GridRange &range, Change change)
{
    checkRange(range);
    const int r1 = std::min(range.row1, range.row2);
    const int r2 = std::max(range.row1, range.row2);
    const int c1 = std::min(range.col1, range.col2);
    const int c2 = std::max(range.col1, range.col2);
    // Maps an old style index to the changed one. A thousand cells sharing one style cost one
    // change and one search of m_styles instead of a thousand.
    QHash<quint32, quint32> cache;
    for (int r = r1; r <= r2; ++r) {
        for (int c = c1; c <= c2; ++c) {
            Cell &cell = cellRef(r, c);
            auto it = cache.constFind(cell.style);
            if (it == cache.constEnd()) {
                // This has to be a copy: the entry may be shared by cells outside the range, and
                // intern may move the table.
                Style s = m_styles[cell.style];
                change(s);
                it = cache.insert(cell.style, intern(s));
            }
            cell.style = it.value();
        }
    }
    notifyCells(r1, c1, r2, c2);
}

void OutlineGridModel::setBaseFont(const QFont &font)
{
    m_baseFont = font;
}

void OutlineGridModel::setWordWrap(bool wrap)
{
    m_wordWrap = wrap;
    notifyCells(0, 0, rows() - 1, m_cols - 1);
}

void OutlineGridModel::setTextStyle(TextStyle style)
{
    m_textStyle = style;
    notifyCells(0, 0, rows() - 1, m_cols - 1);
}

void OutlineGridModel::setTextStyleFixed(TextStyle style)
{
    m_textStyleFixed = style;
    notifyCells(0, 0, rows() - 1, m_cols - 1);
}

void OutlineGridModel::setMergeCells(MergeMode mode)
{
    m_mergeMode = mode;
    notifyCells(0, 0, rows() - 1, m_cols - 1);
}

// Answers views by role. Editing gets the stored text while display gets the caption or formatted
// number, so what is edited is not the formatted form. A role without a value returns an empty
// variant, which leaves the choice to the view.
QVariant OutlineGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const int row = index.row();
    const int col = index.column();
    const bool fixed = row < m_fixedRows || col < m_fixedCols;
    const bool boolean = !fixed && m_columns[std::size_t(col)].type == ColDataType::Boolean;
    const Style &s = styleOf(row, col);
    switch (role) {
    case Qt::DisplayRole:
        return displayText(row, col);
    case Qt::EditRole:
        return textMatrix(row, col);
    case Qt::TextAlignmentRole: {
        // An explicit alignment of the cell or its column wins. Under General a fixed cell is
        // centred, and another cell goes right if its stored text is numeric and left if not; the
        // stored text decides, so a caption or format has no influence.
        const GridAlignment a = cellAlignment(row, col);
        if (a != GridAlignment::General)
            return int(toQtAlignment(a));
        if (fixed)
            return int(Qt::AlignCenter);
        return int((isNumericText(textMatrix(row, col)) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    }
    case Qt::BackgroundRole:
        return (s.mask & Style::FieldBack) ? QVariant(QBrush(QColor::fromRgb(s.back))) : QVariant();
    case Qt::ForegroundRole:
        return (s.mask & Style::FieldFore) ? QVariant(QColor::fromRgb(s.fore)) : QVariant();
    case Qt::FontRole:
        return hasCellFont(row, col) ? QVariant(cellFont(row, col)) : QVariant();
    case Qt::CheckStateRole:
        return boolean ? QVariant(int(isChecked(row, col) ? Qt::Checked : Qt::Unchecked)) : QVariant();
    case Qt::DecorationRole: {
        const Cell *cell = cellAt(row, col);
        return cell && cell->extra && !cell->extra->picture.isNull() ? QVariant(cell->extra->picture) : QVariant();
    }
    case CellKindRole:
        return int(boolean ? GridCellKind::CheckBox : GridCellKind::Text);
    case TextStyleRole:
        return int(cellTextStyle(row, col));
    case PictureAlignmentRole:
        return int(toQtAlignment(s.pictureAlign));
    case WordWrapRole:
        return m_wordWrap;
    case FixedCellRole:
        return fixed;
    default:
        return {};
    }
}

// A negative count is taken as 0. New rows are plain and are appended at the end; shrinking drops
// the last rows with everything in them.
void OutlineGridModel::setRows(int count)
{
    count = std::max(0, count);
    if (count == rows())
        return;
    m_rows.resize(std::size_t(count));
    // The fixed count must not exceed the row count, and updateOutline starts from it, so it is
    // clamped first.
    m_fixedRows = std::min(m_fixedRows, count);
    // The rows cut off may include a collapsed subtotal row that stood below its group; rebuilding
    // the flags shows that group's remaining rows again.
    updateOutline();
    structureChanged();
}

// Widening only adds column records, since a short row already reads as empty there. Narrowing
// cuts the stored cells too; otherwise their old text would return when the grid is widened again.
void OutlineGridModel::setCols(int count)
{
    count = std::max(0, count);
    if (count == m_cols)
        return;
    m_columns.resize(std::size_t(count));
    if (count < m_cols)
        for (Row &r : m_rows)
            if (r.cells.size() > std::size_t(count))
                r.cells.resize(std::size_t(count));
    m_cols = count;
    m_fixedCols = std::min(m_fixedCols, count);
    structureChanged();
}

void OutlineGridModel::setFixedRows(int count)
{
    if (count < 0 || count > rows())
        GridError::raiseSubscript();
    m_fixedRows = count;
    structureChanged();
}

void OutlineGridModel::setFixedCols(int count)
{
    if (count < 0 || count > m_cols)
        GridError::raiseSubscript();
    m_fixedCols = count;
    structureChanged();
}

// Inserts one row before index, with -1 meaning at the end. Texts beyond the last column are
// dropped. The row is stored only up to its last text that is not empty: "a", an empty piece and
// "b" make three cells, while trailing tabs make none.
void OutlineGridModel::addItem(const QString &tabSeparatedCells, int index)
{
    if (index == -1)
        index = rows();
    if (index < 0 || index > rows())
        GridError::raiseSubscript();
    Row row;
    const QStringList pieces = tabSeparatedCells.split(u'\t');
    for (qsizetype c = 0; c < pieces.size() && c < m_cols; ++c)
        if (!pieces[c].isEmpty()) {
            if (row.cells.size() <= std::size_t(c))
                row.cells.resize(std::size_t(c) + 1);
            row.cells[std::size_t(c)].text = pieces[c];
        }
    // The row is built beforehand, so only the insertion itself stands between the begin and end
    // calls that Qt requires around it.
    if (live())
        beginInsertRows({}, index, index);
    m_rows.insert(m_rows.begin() + index, std::move(row));
    if (live())
        endInsertRows();
}

// Removing a fixed row at the point where the whole grid was fixed lowers m_fixedRows with it, so
// the count stays within the rows that are left.
void OutlineGridModel::removeItem(int index)
{
    checkRow(index);
    if (live())
        beginRemoveRows({}, index, index);
    m_rows.erase(m_rows.begin() + index);
    m_fixedRows = std::min(m_fixedRows, rows());
    if (live())
        endRemoveRows();
}

// Empties cells but keeps the rows, columns and fixed counts. Text goes unless only formatting is
// asked for, and formatting goes unless only text is. Cell data and pictures go only with
// Everything.
void OutlineGridModel::clear(ClearWhere where, ClearWhat what)
{
    const int firstRow = where == ClearWhere::Scrollable ? m_fixedRows : 0;
    const int firstCol = where == ClearWhere::Scrollable ? m_fixedCols : 0;
    for (int r = firstRow; r < rows(); ++r) {
        Row &row = m_rows[std::size_t(r)];
        // Only stored cells are visited; the part of a row beyond them is empty already.
        for (std::size_t c = std::size_t(firstCol); c < row.cells.size(); ++c) {
            Cell &cell = row.cells[c];
            if (what != ClearWhat::Formatting)
                cell.text.clear();
            if (what != ClearWhat::Text)
                cell.style = 0;
            if (what == ClearWhat::Everything)
                cell.extra.reset();
        }
    }
    notifyCells(firstRow, firstCol, rows() - 1, m_cols - 1);
}

QString OutlineGridModel::textMatrix(int row, int col) const
{
    checkRow(row);
    checkCol(col);
    const Cell *cell = cellAt(row, col);
    return cell ? cell->text : QString();
}

void OutlineGridModel::setTextMatrix(int row, int col, const QString &text)
{
    checkRow(row);
    checkCol(col);
    // An empty text for a cell that is not stored changes nothing, so the row is not lengthened
    // for it.
    if (text.isEmpty() && !cellAt(row, col))
        return;
    cellRef(row, col).text = text;
    notifyCells(row, col, row, col);
}

// The text as painted. Fixed cells show their stored text untouched, so a header is not taken for
// a code or a number of its column. Below them, the Boolean type comes before the combo list, and
// the combo list before the number format.
QString OutlineGridModel::displayText(int row, int col) const
{
    const QString text = textMatrix(row, col);
    if (row < m_fixedRows || col < m_fixedCols)
        return text;
    const Column &column = m_columns[std::size_t(col)];
    // Boolean cells are drawn as check boxes from the check state role, so they have no text to
    // show.
    if (column.type == ColDataType::Boolean)
        return {};
    // A stored value that matches no code is shown as it is, and the column's number format is not
    // applied to it. With the list "#0;No|#1;Yes" the text "1" shows "Yes" and "2" shows "2".
    if (!column.comboList.isEmpty()) {
        for (const ComboItem &item : parseComboList(column.comboList))
            if (item.code == text)
                return item.caption;
        return text;
    }
    double value = 0;
    if (!column.format.isEmpty() && isNumericText(text, &value))
        return vbFormatNumber(value, column.format);
    return text;
}

QVariant OutlineGridModel::rowData(int row) const
{
    checkRow(row);
    return m_rows[std::size_t(row)].data;
}

void OutlineGridModel::setRowData(int row, const QVariant &value)
{
    checkRow(row);
    m_rows[std::size_t(row)].data = value;
}

QVariant OutlineGridModel::colData(int col) const
{
    checkCol(col);
    return m_columns[std::size_t(col)].data;
}

void OutlineGridModel::setColData(int col, const QVariant &value)
{
    checkCol(col);
    m_columns[std::size_t(col)].data = value;
}

QVariant OutlineGridModel::cellData(int row, int col) const
{
    checkRow(row);
    checkCol(col);
    const Cell *cell = cellAt(row, col);
    return cell && cell->extra ? cell->extra->data : QVariant();
}

// Cells in the range are stored and given an extra part even when value is invalid, so a large
// range costs memory. data() returns this value for none of its roles, so no view has to be told.
void OutlineGridModel::setCellData(const GridRange &range, const QVariant &value)
{
    checkRange(range);
    for (int r = std::min(range.row1, range.row2); r <= std::max(range.row1, range.row2); ++r)
        for (int c = std::min(range.col1, range.col2); c <= std::max(range.col1, range.col2); ++c)
            cellRef(r, c).extras().data = value;
}

void OutlineGridModel::setCellAlignment(const GridRange &range, GridAlignment alignment)
{
    applyStyle(range, [=](Style &s) {
        s.align = alignment;
        s.mask |= Style::FieldAlign;
    });
}

// The cell's own alignment comes first, then the column's, but the latter only outside the fixed
// rows and columns. A fixed cell without its own reports General, which data() turns into centred.
GridAlignment OutlineGridModel::cellAlignment(int row, int col) const
{
    checkRow(row);
    checkCol(col);
    const Style &s = styleOf(row, col);
    if (s.mask & Style::FieldAlign)
        return s.align;
    if (row >= m_fixedRows && col >= m_fixedCols)
        return m_columns[std::size_t(col)].align;
    return GridAlignment::General;
}

// An invalid color takes the background away again by clearing its bit. The value rgb() leaves in
// the field does not matter then, because intern resets fields without a bit.
void OutlineGridModel::setCellBackColor(const GridRange &range, const QColor &color)
{
    applyStyle(range, [&](Style &s) {
        s.back = color.rgb();
        s.mask = quint8(color.isValid() ? s.mask | Style::FieldBack : s.mask & ~Style::FieldBack);
    });
}

QColor OutlineGridModel::cellBackColor(int row, int col) const
{
    checkRow(row);
    checkCol(col);
    const Style &s = styleOf(row, col);
    return (s.mask & Style::FieldBack) ? QColor::fromRgb(s.back) : QColor();
}

void OutlineGridModel::setCellForeColor(const GridRange &range, const QColor &color)
{
    applyStyle(range, [&](Style &s) {
        s.fore = color.rgb();
        s.mask = quint8(color.isValid() ? s.mask | Style::FieldFore : s.mask & ~Style::FieldFore);
    });
}

QColor OutlineGridModel::cellForeColor(int row, int col) const
{
    checkRow(row);
    checkCol(col);
    const Style &s = styleOf(row, col);
    return (s.mask & Style::FieldFore) ? QColor::fromRgb(s.fore) : QColor();
}

// Sets the bold field along with the font. Otherwise a bold setting from an earlier
// setCellFontBold would override the new font's weight in cellFont.
void OutlineGridModel::setCellFont(const GridRange &range, const QFont &font)
{
    applyStyle(range, [&](Style &s) {
        s.font = font;
        s.bold = font.bold();
        s.mask |= Style::FieldFont | Style::FieldBold;
    });
}

// Touches only the bold field, so the cell keeps its own font, or goes on following the base font
// if it has none.
void OutlineGridModel::setCellFontBold(const GridRange &range, bool bold)
{
    applyStyle(range, [=](Style &s) {
        s.bold = bold;
        s.mask |= Style::FieldBold;
    });
}

bool OutlineGridModel::hasCellFont(int row, int col) const
{
    checkRow(row);
    checkCol(col);
    return styleOf(row, col).mask & (Style::FieldFont | Style::FieldBold);
}

// Starts from the cell's font or the base font and applies the bold field last, so that it wins
// over either. With neither bit set the result is the base font, which is why data() asks
// hasCellFont first.
QFont OutlineGridModel::cellFont(int row, int col) const
{
    checkRow(row);
    checkCol(col);
    const Style &s = styleOf(row, col);
    QFont font = (s.mask & Style::FieldFont) ? s.font : m_baseFont;
    if (s.mask & Style::FieldBold)
        font.setBold(s.bold);
    return font;
}

void OutlineGridModel::setCellTextStyle(const GridRange &range, TextStyle style)
{
    applyStyle(range, [=](Style &s) {
        s.textStyle = style;
        s.mask |= Style::FieldTextStyle;
    });
}

// Cells without their own text style follow the grid-wide one, and fixed cells have a separate
// setting for that.
TextStyle OutlineGridModel::cellTextStyle(int row, int col) const
{
    const Style &s = styleOf(row, col);
    if (s.mask & Style::FieldTextStyle)
        return s.textStyle;
    return row < m_fixedRows || col < m_fixedCols ? m_textStyleFixed : m_textStyle;
}

void OutlineGridModel::setCellPicture(int row, int col, const QPixmap &picture)
{
    checkRow(row);
    checkCol(col);
    cellRef(row, col).extras().picture = picture;
    notifyCells(row, col, row, col);
}

QPixmap OutlineGridModel::cellPicture(int row, int col) const
{
    checkRow(row);
    checkCol(col);
    const Cell *cell = cellAt(row, col);
    return cell && cell->extra ? cell->extra->picture : QPixmap();
}

void OutlineGridModel::setCellPictureAlignment(const GridRange &range, GridAlignment alignment)
{
    applyStyle(range, [=](Style &s) {
        s.pictureAlign = alignment;
        s.mask |= Style::FieldPicture;
    });
}

// A numeric text other than zero counts as checked, so "-1" and "1" both do. Empty text and words
// are unchecked.
bool OutlineGridModel::isChecked(int row, int col) const
{
    double value = 0;
    return isNumericText(textMatrix(row, col), &value) && value != 0;
}

// The state is kept as the cell's text, in the -1 and 0 of Visual Basic's True and False, and
// passes through setTextMatrix so the change is checked and announced there.
void OutlineGridModel::setChecked(int row, int col, bool checked)
{
    setTextMatrix(row, col, checked ? QStringLiteral("-1") : QStringLiteral("0"));
}

int OutlineGridModel::colWidth(int col) const
{
    checkCol(col);
    const int w = m_columns[std::size_t(col)].width;
    return w < 0 ? DefaultColWidth : w;
}

void OutlineGridModel::setColWidth(int col, int twips)
{
    checkCol(col);
    m_columns[std::size_t(col)].width = twips < 0 ? -1 : twips; // -1: the default width again
    notifyGeometry(-1, col);
}

GridAlignment OutlineGridModel::colAlignment(int col) const
{
    checkCol(col);
    return m_columns[std::size_t(col)].align;
}

void OutlineGridModel::setColAlignment(int col, GridAlignment alignment)
{
    checkCol(col);
    m_columns[std::size_t(col)].align = alignment;
    notifyCells(0, col, rows() - 1, col);
}

QString OutlineGridModel::colFormat(int col) const
{
    checkCol(col);
    return m_columns[std::size_t(col)].format;
}

void OutlineGridModel::setColFormat(int col, const QString &pattern)
{
    checkCol(col);
    m_columns[std::size_t(col)].format = pattern;
    notifyCells(0, col, rows() - 1, col);
}

ColDataType OutlineGridModel::colDataType(int col) const
{
    checkCol(col);
    return m_columns[std::size_t(col)].type;
}

void OutlineGridModel::setColDataType(int col, ColDataType type)
{
    checkCol(col);
    m_columns[std::size_t(col)].type = type;
    notifyCells(0, col, rows() - 1, col);
}

QString OutlineGridModel::colComboList(int col) const
{
    checkCol(col);
    return m_columns[std::size_t(col)].comboList;
}

void OutlineGridModel::setColComboList(int col, const QString &list)
{
    checkCol(col);
    m_columns[std::size_t(col)].comboList = list;
    notifyCells(0, col, rows() - 1, col);
}

bool OutlineGridModel::colHidden(int col) const
{
    checkCol(col);
    return m_columns[std::size_t(col)].hidden;
}

void OutlineGridModel::setColHidden(int col, bool hidden)
{
    checkCol(col);
    m_columns[std::size_t(col)].hidden = hidden;
    notifyGeometry(-1, col);
}

SortSetting OutlineGridModel::colSort(int col) const
{
    checkCol(col);
    return m_columns[std::size_t(col)].sort;
}

void OutlineGridModel::setColSort(int col, SortSetting setting)
{
    checkCol(col);
    m_columns[std::size_t(col)].sort = setting;
}

// Moves a column and shifts those between by one place: moving 1 to 3 in A B C D E gives A C D B
// E. The column records and the cells of the rows must be turned alike, or texts would end up
// under another column's settings.
void OutlineGridModel::moveCol(int col, int newPosition)
{
    checkCol(col);
    checkCol(newPosition);
    if (col == newPosition)
        return;
    const auto rotate = [&](auto &items, std::size_t size) {
        // A row may be stored shorter than the grid, and rotating needs both positions to exist.
        // m_columns is full length, so this lengthens only rows.
        if (size <= std::size_t(std::max(col, newPosition)))
            items.resize(std::size_t(std::max(col, newPosition)) + 1);
        // Moving right, the item at col is taken to the end of the stretch; moving left, the item
        // at the end is taken to its front. Items outside the stretch between the two positions
        // stay put.
        if (col < newPosition)
            std::rotate(items.begin() + col, items.begin() + col + 1, items.begin() + newPosition + 1);
        else
            std::rotate(items.begin() + newPosition, items.begin() + col, items.begin() + col + 1);
    };
    rotate(m_columns, m_columns.size());
    // A row whose stored cells end before the lower position has only empty cells in the stretch,
    // so it is left as it is.
    for (Row &r : m_rows)
        if (r.cells.size() > std::size_t(std::min(col, newPosition)))
            rotate(r.cells, r.cells.size());
    structureChanged();
}

bool OutlineGridModel::mergeCol(int col) const
{
    checkCol(col);
    return m_columns[std::size_t(col)].merge;
}

void OutlineGridModel::setMergeCol(int col, bool merge)
{
    checkCol(col);
    m_columns[std::size_t(col)].merge = merge;
    notifyCells(0, col, rows() - 1, col);
}

// Unlike colWidth, this returns -1 as it stands when no height was set, and the caller has to
// supply the default.
int OutlineGridModel::rowHeight(int row) const
{
    checkRow(row);
    return m_rows[std::size_t(row)].height;
}

void OutlineGridModel::setRowHeight(int row, int twips)
{
    checkRow(row);
    m_rows[std::size_t(row)].height = std::max(-1, twips);
    notifyGeometry(row, -1);
}

bool OutlineGridModel::rowHidden(int row) const
{
    checkRow(row);
    const Row &r = m_rows[std::size_t(row)];
    return r.userHidden || r.outlineHidden;
}

// Showing a row lifts the outline's hiding too, so the row really appears even inside a collapsed
// group. That lasts until updateOutline next rebuilds the flags from the collapsed marks.
void OutlineGridModel::setRowHidden(int row, bool hidden)
{
    checkRow(row);
    Row &r = m_rows[std::size_t(row)];
    r.userHidden = hidden;
    if (!hidden)
        r.outlineHidden = false;
    notifyGeometry(row, -1);
}

// Rotates the rows between the two positions by one, as moveCol does with columns. Height, data
// and outline marks travel with the row, while the number of fixed rows stays.
void OutlineGridModel::moveRow(int row, int newPosition)
{
    checkRow(row);
    checkRow(newPosition);
    if (row == newPosition)
        return;
    if (row < newPosition)
        std::rotate(m_rows.begin() + row, m_rows.begin() + row + 1, m_rows.begin() + newPosition + 1);
    else
        std::rotate(m_rows.begin() + newPosition, m_rows.begin() + row, m_rows.begin() + row + 1);
    structureChanged();
}

bool OutlineGridModel::mergeRow(int row) const
{
    checkRow(row);
    return m_rows[std::size_t(row)].merge;
}

void OutlineGridModel::setMergeRow(int row, bool merge)
{
    checkRow(row);
    m_rows[std::size_t(row)].merge = merge;
    notifyCells(row, 0, row, m_cols - 1);
}

bool OutlineGridModel::isSubtotal(int row) const
{
    checkRow(row);
    return m_rows[std::size_t(row)].isSubtotal();
}

bool OutlineGridModel::isCollapsed(int row) const
{
    checkRow(row);
    const Row &r = m_rows[std::size_t(row)];
    return r.isSubtotal() && r.collapsed;
}

// A plain row reports 0 just like a grand total; isSubtotal() tells them apart.
int OutlineGridModel::rowOutlineLevel(int row) const
{
    checkRow(row);
    return std::max(0, m_rows[std::size_t(row)].level);
}

// Sorts the rows below the fixed ones by the columns from the lower to the higher of col1 and
// col2, the leftmost counting first whichever way round they are given. With UseColSort each
// column brings its own setting.
void OutlineGridModel::sort(SortSetting setting, int col1, int col2)
{
    checkCol(col1);
    checkCol(col2);
    struct KeyCol
    {
        int col;
        bool generic;
        bool descending;
    };
    std::vector<KeyCol> keyCols;
    for (int c = std::min(col1, col2); c <= std::max(col1, col2); ++c) {
        SortSetting s = setting == SortSetting::UseColSort ? m_columns[std::size_t(c)].sort : setting;
        // A column without a usable setting takes no part. If none is left, the function returns
        // before touching the rows, so their subtotal marks stay too.
        if (s == SortSetting::None || s == SortSetting::UseColSort)
            continue;
        // StringAscending alone compares numbers as text, and GenericDescending alone reverses the
        // result. Reversing covers the ranks as well, so empty cells come last in a descending
        // sort.
        keyCols.push_back({c, s != SortSetting::StringAscending, s == SortSetting::GenericDescending});
    }
    const int first = m_fixedRows;
    const int count = rows() - first;
    if (keyCols.empty() || count < 1)
        return;

    // Keys are made once per row, because comparing parsed texts anew in the sort would repeat the
    // number parsing many times for the same cell.
    std::vector<std::vector<SortKey>> keys(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        for (const KeyCol &k : keyCols) {
            const Cell *cell = cellAt(first + i, k.col);
            keys[std::size_t(i)].push_back(makeKey(cell ? cell->text : QString(), k.generic));
        }
    // The sort works on row numbers counted from the first unfixed row, so the rows themselves
    // move only once. Being stable, it keeps rows with equal keys in their former order, and an
    // earlier sort by another column shows through.
    std::vector<int> order(static_cast<std::size_t>(count));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        for (std::size_t k = 0; k < keyCols.size(); ++k) {
            int c = compareKeys(keys[std::size_t(a)][k], keys[std::size_t(b)][k]);
            if (keyCols[k].descending)
                c = -c;
            if (c != 0)
                return c < 0;
        }
        return false;
    });

    if (live())
        emit layoutAboutToBeChanged();
    // Rows are moved out in the new order and then back into place. Until the second move is done
    // the rows in m_rows are moved-from and must not be read.
    std::vector<Row> sorted;
    sorted.reserve(std::size_t(count));
    for (int i : order) {
        Row &r = m_rows[std::size_t(first + i)];
        // sorted rows are plain rows: their subtotal marks go
        r.level = -1;
        r.collapsed = false;
        r.outlineHidden = false;
        sorted.push_back(std::move(r));
    }
    std::move(sorted.begin(), sorted.end(), m_rows.begin() + first);
    if (live())
        emit layoutChanged();
}

// Groups neighbouring plain rows with equal text in groupOn, or takes them all as one group when
// it is -1, and writes a total per group into a subtotal row. For a header and rows A 2, A 3, B 5
// the groups are rows 1 to 2 with total 5 and row 3 with total 5; Above then puts new rows before
// 1 and 3, Below before 3 and 4. Equal keys that are not adjacent make separate groups, so the
// rows are normally sorted first.
void OutlineGridModel::subtotal(SubtotalFunction function, int groupOn, int totalOn, const QString &format,
                                const QColor &back, const QColor &fore, bool bold, const QString &caption,
                                SubtotalPosition position)
{
    if (function == SubtotalFunction::Clear) {
        std::erase_if(m_rows, [](const Row &r) { return r.isSubtotal(); });
        // With the subtotal rows gone nothing could expand their groups any more, so the rows they
        // had hidden are shown.
        for (Row &r : m_rows)
            r.outlineHidden = false;
        m_fixedRows = std::min(m_fixedRows, rows());
        structureChanged();
        return;
    }
    // -1 alone asks for a grand total; another negative column raises the subscript error.
    if (groupOn != -1)
        checkCol(groupOn);
    checkCol(totalOn);

    // A run of rows to total. first, last and existing are row numbers from before the insertion,
    // so they must be used up before m_rows is rebuilt.
    struct Group
    {
        int first, last;
        QString key;
        int existing = -1;
        double total = 0;
        int count = 0;
    };
    std::vector<Group> groups;
    bool open = false;
    for (int r = m_fixedRows; r < rows(); ++r) {
        const Row &row = m_rows[std::size_t(r)];
        if (row.isSubtotal()) {
            // A grand total passes over subtotal rows without ending its run, so earlier totals
            // are neither added in nor split it.
            if (groupOn >= 0)
                open = false; // a subtotal row ends a run
            continue;
        }
        // A cell that is not stored gives an empty key, the same as one with empty text, so both
        // fall into one group.
        const Cell *keyCell = groupOn >= 0 ? cellAt(r, groupOn) : nullptr;
        const QString key = keyCell ? keyCell->text : QString();
        // open is set only after a group was pushed, so groups.back() is not reached while the
        // list is empty.
        if (!open || key != groups.back().key) {
            groups.push_back({r, r, key});
            open = true;
        }
        Group &g = groups.back();
        g.last = r;
        // Counts the row whatever its value column holds, so Count includes rows with empty or
        // non-numeric cells, while the total skips them.
        ++g.count;
        double v = 0;
        const Cell *valueCell = cellAt(r, totalOn);
        if (valueCell && isNumericText(valueCell->text, &v))
            g.total += v;
    }

    const bool above = position == SubtotalPosition::Above;
    // Searches the subtotal rows directly next to the group, on the requested side, for one made
    // on the same column. A call for column 2 followed by one for column 3 thus fills two cells of
    // one row.
    for (Group &g : groups) {
        if (above) {
            for (int r = g.first - 1; r >= m_fixedRows && m_rows[std::size_t(r)].isSubtotal(); --r)
                if (m_rows[std::size_t(r)].groupOn == groupOn) {
                    g.existing = r;
                    break;
                }
        } else {
            for (int r = g.last + 1; r < rows() && m_rows[std::size_t(r)].isSubtotal(); ++r)
                if (m_rows[std::size_t(r)].groupOn == groupOn) {
                    g.existing = r;
                    break;
                }
        }
    }

    // A grand total has no group column, so its caption goes into the first column.
    const int captionCol = groupOn >= 0 ? groupOn : 0;
    const auto fill = [&](Row &row, const Group &g) {
        row.level = groupOn >= 0 ? 1 : 0;
        row.groupOn = groupOn;
        row.above = above;
        // The row is stored at full width so that its colors and bold reach the last column,
        // including cells without text.
        if (row.cells.size() < std::size_t(m_cols))
            row.cells.resize(std::size_t(m_cols));
        // An empty caption shows the group's text itself; otherwise each %s in it stands for that
        // text, which is empty for a grand total.
        QString text = caption.isEmpty() ? g.key : QString(caption).replace(QStringLiteral("%s"), g.key);
        row.cells[std::size_t(captionCol)].text = text;
        const double value = function == SubtotalFunction::Count ? double(g.count) : g.total;
        // Written after the caption, so the value wins when both fall into the same column, as in
        // a grand total over column 0.
        row.cells[std::size_t(totalOn)].text = format.isEmpty() ? vbStr(value) : vbFormatNumber(value, format);
        QHash<quint32, quint32> cache;
        for (Cell &cell : row.cells) {
            auto it = cache.constFind(cell.style);
            if (it == cache.constEnd()) {
                Style s = m_styles[cell.style];
                // The bold bit is set even when bold is false, so refilling a row can make it
                // plain again. Colors are changed only when valid, so a refill without them keeps
                // the earlier ones.
                s.bold = bold;
                s.mask |= Style::FieldBold;
                if (back.isValid()) {
                    s.back = back.rgb();
                    s.mask |= Style::FieldBack;
                }
                if (fore.isValid()) {
                    s.fore = fore.rgb();
                    s.mask |= Style::FieldFore;
                }
                it = cache.insert(cell.style, intern(s));
            }
            cell.style = it.value();
        }
    };

    // Fill the rows earlier calls made, then insert the new ones in one pass. A new row goes
    // outside the subtotal rows of inner groups next to its group (a grand total above the
    // first group's subtotal row).
    const int level = groupOn >= 0 ? 1 : 0;
    const auto inner = [&](int r) { return m_rows[std::size_t(r)].isSubtotal() && m_rows[std::size_t(r)].level > level; };
    std::vector<std::pair<int, Row>> inserts; // (insert before this old index, row)
    // Existing rows are filled in place first, while their numbers still hold. New ones are only
    // collected, in ascending order of position because the groups were found from top to bottom.
    for (const Group &g : groups) {
        if (g.existing >= 0) {
            fill(m_rows[std::size_t(g.existing)], g);
            continue;
        }
        Row row;
        fill(row, g);
        int at = above ? g.first : g.last + 1;
        // With a header in row 0 and a group's subtotal in row 1, the first plain row is 2; a new
        // grand total moves up from 2 to 1 and so lands above that subtotal. The fixed rows are
        // the limit.
        if (above)
            while (at - 1 >= m_fixedRows && inner(at - 1))
                --at;
        else
            while (at < rows() && inner(at))
                ++at;
        inserts.emplace_back(at, std::move(row));
    }
    if (!inserts.empty()) {
        std::vector<Row> merged;
        merged.reserve(m_rows.size() + inserts.size());
        std::size_t next = 0;
        // Runs one past the last row so that a row to insert at the very end is reached too.
        // Building a new vector moves each row once, where separate insertions would shift the
        // tail again for each group.
        for (int r = 0; r <= rows(); ++r) {
            while (next < inserts.size() && inserts[next].first == r)
                merged.push_back(std::move(inserts[next++].second));
            if (r < rows())
                merged.push_back(std::move(m_rows[std::size_t(r)]));
        }
        m_rows = std::move(merged);
    }
    updateOutline();
    structureChanged();
}

// Collapses the subtotal rows of the given level and deeper: 1 folds the groups and leaves their
// subtotals in view, 0 folds the grand total as well. A level outside 0 and 1 expands everything.
void OutlineGridModel::outline(int level)
{
    for (Row &r : m_rows)
        if (r.isSubtotal())
            r.collapsed = level >= 0 && level <= 1 && r.level >= level;
    updateOutline();
    notifyGeometry(0, -1);
}

void OutlineGridModel::toggleGroup(int row)
{
    checkRow(row);
    Row &r = m_rows[std::size_t(row)];
    if (!r.isSubtotal())
        return;
    r.collapsed = !r.collapsed;
    updateOutline();
    notifyGeometry(0, -1);
}

// Rebuilds the outlineHidden flags from the collapsed marks. They are cleared first and then only
// set, so a row inside two collapsed groups stays hidden until both are open. userHidden is left
// alone.
void OutlineGridModel::updateOutline()
{
    for (Row &r : m_rows)
        r.outlineHidden = false;
    const int n = rows();
    for (int i = m_fixedRows; i < n; ++i) {
        const Row &node = m_rows[std::size_t(i)];
        if (!node.isSubtotal() || !node.collapsed)
            continue;
        // the node's group: the rows up to the next node of the same or an outer level
        const int step = node.above ? 1 : -1;
        for (int j = i + step; j >= m_fixedRows && j < n; j += step) {
            Row &child = m_rows[std::size_t(j)];
            // A group ends at a subtotal row of its own or an outer level, so a collapsed group of
            // level 1 stops at the next group, while a grand total of level 0 hides the group
            // subtotals along with their rows.
            if (child.isSubtotal() && child.level <= node.level)
                break;
            child.outlineHidden = true;
        }
    }
}

// Returns the next visible row in the direction of step, or -1 at the edge of the grid, a value
// mergesVertically accepts and answers with false.
int OutlineGridModel::visibleNeighbour(int row, int step) const
{
    for (int r = row + step; r >= 0 && r < rows(); r += step)
        if (!rowHidden(r))
            return r;
    return -1;
}

// Two cells of a column merge when they hold the same text that is not empty. Fixed rows do not
// merge with scrolling ones, nor subtotal rows with plain ones. Whether the column merges at all
// is for the caller to test.
bool OutlineGridModel::mergesVertically(int rowA, int rowB, int col) const
{
    if (rowA < 0 || rowB < 0 || (rowA < m_fixedRows) != (rowB < m_fixedRows))
        return false;
    const Row &a = m_rows[std::size_t(rowA)];
    const Row &b = m_rows[std::size_t(rowB)];
    // A cell already drawn joined sideways is left out, or it would belong to two overlapping
    // blocks.
    if (a.isSubtotal() != b.isSubtotal() || inRowMerge(rowA, col) || inRowMerge(rowB, col))
        return false;
    const Cell *ca = cellAt(rowA, col);
    const Cell *cb = cellAt(rowB, col);
    return ca && cb && !ca->text.isEmpty() && ca->text == cb->text;
}

// True when the cell is drawn merged with a neighbour of its row.
bool OutlineGridModel::inRowMerge(int row, int col) const
{
    // Must agree with the sideways pass of mergeBlocks: the row has to merge, empty texts do not
    // count, and the fixed columns form a stretch of their own.
    if (!m_rows[std::size_t(row)].merge)
        return false;
    const Cell *cell = cellAt(row, col);
    if (!cell || cell->text.isEmpty())
        return false;
    for (int step : {-1, 1}) {
        int c = col + step;
        // Hidden columns are stepped over, so the cells compared are those that stand side by side
        // on screen.
        while (c >= 0 && c < m_cols && m_columns[std::size_t(c)].hidden)
            c += step;
        if (c < 0 || c >= m_cols || (c < m_fixedCols) != (col < m_fixedCols))
            continue;
        const Cell *next = cellAt(row, c);
        if (next && next->text == cell->text)
            return true;
    }
    return false;
}

// Appends to out the blocks to draw as one cell, first those across rows, then those down columns.
// The rows and columns passed in are taken in order, and only runs of at least two cells give a
// block. Nothing is appended unless the merge mode is Free.
void OutlineGridModel::mergeBlocks(const std::vector<int> &rows, const std::vector<int> &cols,
                                   std::vector<GridBlock> &out) const
{
    if (m_mergeMode != MergeMode::Free || rows.empty() || cols.empty())
        return;
    // across the columns of rows that merge
    for (int r : rows) {
        if (!m_rows[std::size_t(r)].merge)
            continue;
        // Extends a run while the text stays the same, then goes on after its end. Texts x, x, y
        // in columns 0 to 2 give one block from 0 to 1; y is then looked at alone and gives none.
        for (std::size_t i = 0; i < cols.size();) {
            const Cell *start = cellAt(r, cols[i]);
            std::size_t j = i;
            while (start && !start->text.isEmpty() && j + 1 < cols.size()
                   && (cols[j + 1] < m_fixedCols) == (cols[i] < m_fixedCols)) {
                const Cell *next = cellAt(r, cols[j + 1]);
                if (!next || next->text != start->text)
                    break;
                ++j;
            }
            if (j > i)
                out.push_back({r, cols[i], r, cols[j]});
            i = j + 1;
        }
    }
    // down the rows of columns that merge, over hidden rows, beyond the painted ones too
    for (int c : cols) {
        if (!m_columns[std::size_t(c)].merge)
            continue;
        for (std::size_t i = 0; i < rows.size();) {
            std::size_t j = i;
            while (j + 1 < rows.size() && mergesVertically(rows[j], rows[j + 1], c))
                ++j;
            int top = rows[i];
            int bottom = rows[j];
            // Only a run touching the first or last listed row can go on outside the list, so only
            // there is it followed over further visible rows. The block then keeps its full extent
            // while part of it is scrolled out of view.
            if (i == 0)
                for (int p = visibleNeighbour(top, -1); mergesVertically(p, top, c); p = visibleNeighbour(p, -1))
                    top = p;
            if (j + 1 == rows.size())
                for (int p = visibleNeighbour(bottom, 1); mergesVertically(bottom, p, c); p = visibleNeighbour(p, 1))
                    bottom = p;
            if (bottom > top)
                out.push_back({top, c, bottom, c});
            i = j + 1;
        }
    }
}

// Writes the layout and formatting, and with complete also the contents: texts, data, pictures,
// column types and outline marks. Without complete the result suits a grid that gets its contents
// elsewhere.
QJsonObject OutlineGridModel::toJson(bool complete) const
{
    QJsonObject json;
    json[u"rows"_qs] = rows();
    json[u"cols"_qs] = m_cols;
    json[u"fixedRows"_qs] = m_fixedRows;
    json[u"fixedCols"_qs] = m_fixedCols;
    json[u"wordWrap"_qs] = m_wordWrap;
    json[u"textStyle"_qs] = int(m_textStyle);
    json[u"textStyleFixed"_qs] = int(m_textStyleFixed);

    QJsonArray columns;
    for (const Column &c : m_columns) {
        QJsonObject o{{u"width"_qs, c.width}, {u"hidden"_qs, c.hidden}, {u"align"_qs, int(c.align)}, {u"format"_qs, c.format}};
        if (complete) {
            o[u"type"_qs] = int(c.type);
            o[u"comboList"_qs] = c.comboList;
            o[u"sort"_qs] = int(c.sort);
            o[u"merge"_qs] = c.merge;
            if (c.data.isValid())
                o[u"data"_qs] = encodeValue(c.data);
        }
        columns.append(o);
    }
    json[u"columns"_qs] = columns;

    // Like the cells, only the rows that are not plain, each with its number: a grid of a
    // million plain rows makes a small file.
    QJsonArray rowList;
    QJsonArray cells;
    for (int r = 0; r < rows(); ++r) {
        const Row &row = m_rows[std::size_t(r)];
        QJsonObject o;
        if (row.height != -1)
            o[u"height"_qs] = row.height;
        if (complete) {
            if (row.userHidden)
                o[u"hidden"_qs] = true;
            if (row.outlineHidden)
                o[u"outlineHidden"_qs] = true;
            if (row.merge)
                o[u"merge"_qs] = true;
            if (row.data.isValid())
                o[u"data"_qs] = encodeValue(row.data);
            if (row.isSubtotal())
                o[u"subtotal"_qs] = QJsonObject{{u"level"_qs, row.level}, {u"groupOn"_qs, row.groupOn},
                                                {u"above"_qs, row.above}, {u"collapsed"_qs, row.collapsed}};
        } else if (row.userHidden || row.outlineHidden) {
            // The outline marks are not written in this form, so a row folded away by a group is
            // saved as simply hidden.
            o[u"hidden"_qs] = true;
        }
        if (!o.isEmpty()) {
            o[u"r"_qs] = r;
            rowList.append(o);
        }

        for (std::size_t c = 0; c < row.cells.size(); ++c) {
            const Cell &cell = row.cells[c];
            QJsonObject co;
            // The style is written out field by field because its index means something only
            // within this model's m_styles. Only fields with their mask bit appear, so defaults
            // stay defaults after reading.
            if (cell.style != 0) {
                const Style &s = m_styles[cell.style];
                QJsonObject so;
                if (s.mask & Style::FieldAlign)
                    so[u"align"_qs] = int(s.align);
                if (s.mask & Style::FieldBack)
                    so[u"back"_qs] = QColor::fromRgb(s.back).name();
                if (s.mask & Style::FieldFore)
                    so[u"fore"_qs] = QColor::fromRgb(s.fore).name();
                if (s.mask & Style::FieldFont)
                    so[u"font"_qs] = s.font.toString();
                if (s.mask & Style::FieldBold)
                    so[u"bold"_qs] = s.bold;
                if (s.mask & Style::FieldTextStyle)
                    so[u"textStyle"_qs] = int(s.textStyle);
                if (s.mask & Style::FieldPicture)
                    so[u"pictureAlign"_qs] = int(s.pictureAlign);
                co[u"style"_qs] = so;
            }
            if (complete) {
                if (!cell.text.isEmpty())
                    co[u"text"_qs] = cell.text;
                if (cell.extra && cell.extra->data.isValid())
                    co[u"data"_qs] = encodeValue(cell.extra->data);
                if (cell.extra && !cell.extra->picture.isNull())
                    co[u"picture"_qs] = encodePicture(cell.extra->picture);
            }
            // A stored cell with nothing to save is left out, and the position is added last so
            // that it does not make such a cell look used.
            if (!co.isEmpty()) {
                co[u"r"_qs] = r;
                co[u"c"_qs] = int(c);
                cells.append(co);
            }
        }
    }
    json[u"rowList"_qs] = rowList;
    json[u"cells"_qs] = cells;
    return json;
}

// Reads what toJson wrote and throws a GridError on content it does not accept. With complete the
// grid is replaced; without it the texts, data and subtotal marks of the rows that remain are kept
// and only layout and formatting change. Sizes and positions are checked before the first member
// is touched.
void OutlineGridModel::fromJson(const QJsonObject &json, bool complete)
{
    constexpr int kMaxCols = 100'000;
    const int newRows = jsonInt(json, "rows", 0, kMaxFileRows, -1);
    const int newCols = jsonInt(json, "cols", 0, kMaxCols, -1);
    const QJsonArray columns = json.value(u"columns"_qs).toArray();
    const QJsonArray rowList = json.value(u"rowList"_qs).toArray();
    // A missing rows or cols arrives as the fallback -1 and is refused here. Each column must have
    // its record, because the loop further down reads columns by number.
    if (newRows < 0 || newCols < 0 || columns.size() != newCols || rowList.size() > newRows)
        badContent();
    // The rows the file lists, by number; an earlier file lists every row, without numbers.
    std::vector<int> listed(std::size_t(rowList.size()));
    for (qsizetype i = 0; i < rowList.size(); ++i) {
        const int r = jsonInt(rowList[i].toObject(), "r", 0, newRows - 1, int(i));
        // Numbers must rise strictly, which also rules out a row listed twice.
        if (i > 0 && r <= listed[std::size_t(i) - 1])
            badContent();
        listed[std::size_t(i)] = r;
    }
    // A row holds its cells up to its last one that is used: before anything is allocated,
    // the cells of the file must fit in what a grid can hold, and beyond a small grid's worth
    // the file must hold a good share of them (one cell at the end of each of a hundred rows
    // 100,000 columns wide would make ten million).
    constexpr qint64 kMaxCellSlots = 10'000'000;
    constexpr qint64 kFreeCellSlots = 1'000'000;
    constexpr qint64 kSlotsPerFileCell = 16;
    const QJsonArray cellList = json.value(u"cells"_qs).toArray();
    std::vector<int> widths(std::size_t(newRows), 0);
    for (const QJsonValue &v : cellList) {
        const QJsonObject o = v.toObject();
        const int r = jsonInt(o, "r", 0, newRows - 1, -1);
        const int c = jsonInt(o, "c", 0, newCols - 1, -1);
        if (r < 0 || c < 0)
            badContent();
        // A cell in column c needs c + 1 stored cells in its row.
        widths[std::size_t(r)] = std::max(widths[std::size_t(r)], c + 1);
    }
    const qint64 cellSlots = std::accumulate(widths.begin(), widths.end(), qint64(0));
    // In the example of a hundred cells in column 99,999, the total of 10,000,000 passes the first
    // test, but the second allows the larger of 1,000,000 and 16 * 100, so the file is refused.
    if (cellSlots > kMaxCellSlots || cellSlots > std::max(kFreeCellSlots, kSlotsPerFileCell * cellList.size()))
        badContent();
    const int fixedR = jsonInt(json, "fixedRows", 0, newRows, 0);
    const int fixedC = jsonInt(json, "fixedCols", 0, newCols, 0);

    // Clearing first makes the following resize build rows and columns from their defaults, so
    // nothing of the old contents or marks is carried over.
    if (complete) {
        m_rows.clear();
        m_columns.clear();
    }
    m_rows.resize(std::size_t(newRows));
    m_columns.resize(std::size_t(newCols));
    for (Row &r : m_rows) {
        if (r.cells.size() > std::size_t(newCols))
            r.cells.resize(std::size_t(newCols));
        for (Cell &cell : r.cells)
            cell.style = 0; // the file's formatting replaces the grid's
    }
    m_cols = newCols;
    m_fixedRows = fixedR;
    m_fixedCols = fixedC;
    m_wordWrap = json.value(u"wordWrap"_qs).toBool();
    m_textStyle = TextStyle(jsonInt(json, "textStyle", 0, 2, 0));
    m_textStyleFixed = TextStyle(jsonInt(json, "textStyleFixed", 0, 2, 0));

    for (int c = 0; c < newCols; ++c) {
        const QJsonObject o = columns[c].toObject();
        Column &col = m_columns[std::size_t(c)];
        col.width = jsonInt(o, "width", -1, INT_MAX, -1);
        col.hidden = o.value(u"hidden"_qs).toBool();
        col.align = GridAlignment(jsonInt(o, "align", 0, 9, 9));
        col.format = o.value(u"format"_qs).toString();
        if (complete) {
            const int type = jsonInt(o, "type", 0, 100, int(ColDataType::String));
            // Type numbers other than Boolean's are read as String.
            col.type = type == int(ColDataType::Boolean) ? ColDataType::Boolean : ColDataType::String;
            col.comboList = o.value(u"comboList"_qs).toString();
            col.sort = SortSetting(jsonInt(o, "sort", 0, 10, 0));
            col.merge = o.value(u"merge"_qs).toBool();
            col.data = o.contains(u"data"_qs) ? decodeValue(o.value(u"data"_qs)) : QVariant();
        }
    }
    // The file lists only rows that are not plain, so the others must be put back to the default
    // height and shown here, or a formatting load would leave the old settings on them.
    for (Row &row : m_rows) {
        row.height = -1;
        row.userHidden = false;
        row.outlineHidden = false;
    }
    for (qsizetype i = 0; i < rowList.size(); ++i) {
        const QJsonObject o = rowList[i].toObject();
        Row &row = m_rows[std::size_t(listed[std::size_t(i)])];
        row.height = jsonInt(o, "height", -1, INT_MAX, -1);
        row.userHidden = o.value(u"hidden"_qs).toBool();
        row.outlineHidden = false;
        if (complete) {
            row.outlineHidden = o.value(u"outlineHidden"_qs).toBool();
            row.merge = o.value(u"merge"_qs).toBool();
            row.data = o.contains(u"data"_qs) ? decodeValue(o.value(u"data"_qs)) : QVariant();
            const QJsonObject st = o.value(u"subtotal"_qs).toObject();
            if (!st.isEmpty()) {
                row.level = jsonInt(st, "level", 0, 1, 1);
                row.groupOn = jsonInt(st, "groupOn", -1, newCols - 1, -1);
                row.above = st.value(u"above"_qs).toBool(true);
                row.collapsed = st.value(u"collapsed"_qs).toBool();
            }
        }
    }
    for (int r = 0; r < newRows; ++r) {
        std::vector<Cell> &cells = m_rows[std::size_t(r)].cells;
        // Sizing the rows here also keeps cellRef below from reserving m_cols cells for each row
        // it meets, which would go past the total checked above. Rows that are wider already keep
        // their cells.
        if (cells.size() < std::size_t(widths[std::size_t(r)]))
            cells.resize(std::size_t(widths[std::size_t(r)])); // as wide as the file uses, no wider
    }
    // One allowance shared by the file's pictures: decodePicture lowers it each time, so many
    // small pictures are limited like one large one.
    qint64 pictureBytesLeft = kMaxFilePictureBytes;
    for (const QJsonValue &v : cellList) {
        const QJsonObject o = v.toObject();
        const int r = jsonInt(o, "r", 0, newRows - 1, -1);
        const int c = jsonInt(o, "c", 0, newCols - 1, -1);
        Cell &cell = cellRef(r, c);
        if (o.contains(u"style"_qs)) {
            const QJsonObject so = o.value(u"style"_qs).toObject();
            // Starts without any bits and sets one for each key present, the reverse of toJson.
            // Passing it through intern lets cells with equal formatting share one entry again.
            Style s;
            if (so.contains(u"align"_qs)) {
                s.align = GridAlignment(jsonInt(so, "align", 0, 9, 9));
                s.mask |= Style::FieldAlign;
            }
            if (so.contains(u"back"_qs)) {
                s.back = QColor::fromString(so.value(u"back"_qs).toString()).rgb();
                s.mask |= Style::FieldBack;
            }
            if (so.contains(u"fore"_qs)) {
                s.fore = QColor::fromString(so.value(u"fore"_qs).toString()).rgb();
                s.mask |= Style::FieldFore;
            }
            if (so.contains(u"font"_qs)) {
                s.font.fromString(so.value(u"font"_qs).toString());
                s.mask |= Style::FieldFont;
            }
            if (so.contains(u"bold"_qs)) {
                s.bold = so.value(u"bold"_qs).toBool();
                s.mask |= Style::FieldBold;
            }
            if (so.contains(u"textStyle"_qs)) {
                s.textStyle = TextStyle(jsonInt(so, "textStyle", 0, 2, 0));
                s.mask |= Style::FieldTextStyle;
            }
            if (so.contains(u"pictureAlign"_qs)) {
                s.pictureAlign = GridAlignment(jsonInt(so, "pictureAlign", 0, 9, 1));
                s.mask |= Style::FieldPicture;
            }
            cell.style = intern(s);
        }
        if (complete) {
            cell.text = text::leftWhole(o.value(u"text"_qs).toString(), kMaxFileCellText);
            if (o.contains(u"data"_qs))
                cell.extras().data = decodeValue(o.value(u"data"_qs));
            if (o.contains(u"picture"_qs))
                cell.extras().picture = decodePicture(o.value(u"picture"_qs), pictureBytesLeft);
        }
    }
    structureChanged();
}

} // namespace platform
