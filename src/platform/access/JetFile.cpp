/*
 * Builds a whole Jet 4 file in memory from tables of text rows, and reads back just the files it
 * could have written itself. Writing goes from encoded rows to data pages, to each table's run of
 * map, definition and data pages, and at last to the file: header, catalog, user tables, bitmaps.
 * Page numbers are worked out before the final pages are built, so the counting and the building
 * functions must agree. Reading rebuilds the content and writes it again for comparison, so a
 * change to the written bytes also changes which existing files are accepted.
 */
#include "platform/access/JetFile.h"

#include "platform/access/JetLayout.h"

#include <QCoreApplication>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <span>

namespace platform::access {

namespace layout {

// Decides where a value stands: fixed types at a set offset in each row, the others in the
// variable part with an entry in the offset list. The definition, the row writer and readTable()
// all rely on the same split.
bool isFixed(quint8 type)
{
    return type == TypeInt || type == TypeLong || type == TypeDouble || type == TypeDateTime;
}

// Meaningful only for the types that isFixed() names; TypeDouble and TypeDateTime share the
// default of 8 bytes.
int fixedSize(quint8 type)
{
    switch (type) {
    case TypeInt:
        return 2;
    case TypeLong:
        return 4;
    default:
        return 8;
    }
}

// The catalog's columns in their order; fixed ones first in the row, in column order.
const std::vector<Column> &catalogColumns()
{
    // Sizes are in bytes, so a text column takes two per character. Each catalog written repeats
    // these columns, and readJetFile() refuses a catalog with another number of them.
    static const std::vector<Column> columns = {
        {TypeLong, QStringLiteral("Id"), 4},
        {TypeLong, QStringLiteral("ParentId"), 4},
        {TypeText, QStringLiteral("Name"), 2 * JetTextSize},
        {TypeBinary, QStringLiteral("Owner"), 255},
        {TypeDateTime, QStringLiteral("DateCreate"), 8},
        {TypeDateTime, QStringLiteral("DateUpdate"), 8},
        {TypeInt, QStringLiteral("Type"), 2},
        {TypeLong, QStringLiteral("Flags"), 4},
        {TypeMemo, QStringLiteral("Database"), 0},
        {TypeMemo, QStringLiteral("Connect"), 0},
        {TypeText, QStringLiteral("ForeignName"), 2 * JetTextSize},
        {TypeBinary, QStringLiteral("RmtInfoShort"), 255},
        {TypeOle, QStringLiteral("RmtInfoLong"), 0},
        {TypeOle, QStringLiteral("Lv"), 0},
        {TypeOle, QStringLiteral("LvProp"), 0},
        {TypeOle, QStringLiteral("LvModule"), 0},
        {TypeOle, QStringLiteral("LvExtra"), 0},
    };
    return columns;
}

// Positions in catalogColumns(), used to index the cells of a catalog row. The columns left out
// here, such as Owner at 3, stay NULL in the rows written.
enum CatalogColumn { CatId = 0, CatParentId = 1, CatName = 2, CatDateCreate = 4, CatDateUpdate = 5, CatType = 6, CatFlags = 7 };

std::vector<Column> textColumns(const QStringList &fields)
{
    std::vector<Column> columns;
    for (const QString &field : fields)
        columns.push_back({TypeText, field, 2 * JetTextSize});
    return columns;
}


// Overwrites two bytes already there, while append16() and append32() grow the array; the caller
// must keep at + 2 within its size.
void put16(QByteArray &bytes, int at, quint16 value)
{
    qToLittleEndian(value, bytes.data() + at);
}

void put32(QByteArray &bytes, int at, quint32 value)
{
    qToLittleEndian(value, bytes.data() + at);
}

void append16(QByteArray &bytes, quint16 value)
{
    bytes.append(char(value & 0xff)).append(char(value >> 8));
}

void append32(QByteArray &bytes, quint32 value)
{
    append16(bytes, quint16(value & 0xffff));
    append16(bytes, quint16(value >> 16));
}

// Two bytes per UTF-16 unit, low byte first, with no terminator: "AB" gives 41 00 42 00. The
// buffer may start uninitialized because the conversion fills all of it.
QByteArray utf16(const QString &text)
{
    QByteArray bytes(text.size() * 2, Qt::Uninitialized);
    qToLittleEndian<quint16>(text.utf16(), text.size(), bytes.data());
    return bytes;
}

QByteArray number16(qint16 value)
{
    QByteArray bytes;
    append16(bytes, quint16(value));
    return bytes;
}

QByteArray number32(qint32 value)
{
    QByteArray bytes;
    append32(bytes, quint32(value));
    return bytes;
}

QByteArray dateBytes(double date)
{
    QByteArray bytes(8, '\0');
    qToLittleEndian(date, bytes.data());
    return bytes;
}

// The row as the page holds it: column count, fixed columns, variable columns, the end of
// the data, the variable columns' offsets last to first, their count and the null mask.
// fixedBytes(i) is the size of column i when it is fixed and 0 when it is variable;
// valueBytes(i) the size of its value, -1 for NULL; write(i, to) puts the value there.
template <typename FixedBytes, typename ValueBytes, typename Write>
QByteArray layOutRow(int columns, FixedBytes fixedBytes, ValueBytes valueBytes, Write write)
{
    // The first pass only adds up sizes, so that the row is allocated once. For the two text cells
    // "ab" and NULL, fixedTotal is 0, varTotal 4 and varCount 2.
    qsizetype fixedTotal = 0;
    qsizetype varTotal = 0;
    int varCount = 0;
    for (int i = 0; i < columns; ++i) {
        const int fixed = fixedBytes(i);
        fixedTotal += fixed;
        if (fixed == 0) {
            ++varCount;
            varTotal += std::max<qsizetype>(0, valueBytes(i));
        }
    }
    const int maskBytes = (columns + 7) / 8;
    const qsizetype dataEnd = 2 + fixedTotal + varTotal;
    // Zero-filled, so NULL fixed columns and the mask bits of NULL cells need no writing. For "ab"
    // and NULL the size is 6 + 2 + 4 + 2 + 1 = 15 bytes.
    QByteArray row(dataEnd + 2 + 2 * varCount + 2 + maskBytes, '\0');
    char *const bytes = row.data();
    qToLittleEndian(quint16(columns), bytes);
    qsizetype fixedAt = 2;
    qsizetype varAt = 2 + fixedTotal;
    // The offsets stand last to first before their count.
    char *offset = bytes + dataEnd + 2 * varCount;
    char *const mask = bytes + row.size() - maskBytes;
    for (int i = 0; i < columns; ++i) {
        const int fixed = fixedBytes(i);
        const qsizetype size = valueBytes(i);
        // A set bit means that the value is present: an empty text (size 0) gets its bit, NULL
        // (-1) does not.
        if (size >= 0)
            mask[i / 8] = char(quint8(mask[i / 8]) | (1u << (i % 8)));
        if (fixed > 0) {
            if (size >= 0)
                write(i, bytes + fixedAt);
            // A fixed column takes up its place even when NULL, because the definition gives its
            // offset once for all rows.
            fixedAt += fixed;
            continue;
        }
        // NULL and empty columns get an offset too, the same as the column after them. In the
        // example, 2 goes to byte 10 for "ab" and 6 to byte 8 for NULL.
        qToLittleEndian(quint16(varAt), offset);
        offset -= 2;
        if (size > 0) {
            write(i, bytes + varAt);
            varAt += size;
        }
    }
    // Stands just below the last column's offset and so serves as that column's end. In the
    // example, 6 goes to byte 6, the count 2 to byte 12 and the mask 1 to byte 14.
    qToLittleEndian(quint16(dataEnd), bytes + dataEnd);
    qToLittleEndian(quint16(varCount), bytes + dataEnd + 2 + 2 * varCount);
    return row;
}

// Encodes cells that already hold their stored bytes. There must be one cell per column, and a
// fixed value must not be longer than fixedSize() says, since it is copied whole into that place.
QByteArray encodeRow(const std::vector<Column> &columns, const Cells &cells)
{
    return layOutRow(
        int(columns.size()),
        [&](int i) { return isFixed(columns[std::size_t(i)].type) ? fixedSize(columns[std::size_t(i)].type) : 0; },
        [&](int i) { return cells[std::size_t(i)] ? cells[std::size_t(i)]->size() : qsizetype(-1); },
        [&](int i, char *to) {
            const QByteArray &value = *cells[std::size_t(i)];
            std::memcpy(to, value.constData(), std::size_t(value.size()));
        });
}

// The definition from its eighth byte on: counts, the map pointers, the columns, their names,
// the long-value columns' maps.
QByteArray tableDefinition(const std::vector<Column> &columns, quint8 kind, int rowCount, int mapPage, int mapRow,
                           const std::vector<ColumnMaps> &columnMaps)
{
    QByteArray def;
    append32(def, 0); // length, set below
    append32(def, TableTag);
    append32(def, quint32(rowCount));
    append32(def, 0); // next autonumber
    def.append(char(1));
    def.append(QByteArray(15, '\0'));
    def.append(char(kind));
    int varCount = 0;
    for (const Column &column : columns)
        varCount += isFixed(column.type) ? 0 : 1;
    append16(def, quint16(columns.size()));
    append16(def, quint16(varCount));
    append16(def, quint16(columns.size()));
    append32(def, 0); // logical indexes
    append32(def, 0); // index entries
    // A map pointer holds the page in its upper 24 bits and the row in the low 8: page 4, row 0 is
    // 0x400, and the free-pages map in the row after it is 0x401.
    append32(def, (quint32(mapPage) << 8) | quint32(mapRow));     // used pages
    append32(def, (quint32(mapPage) << 8) | quint32(mapRow + 1)); // free pages
    int fixedAt = 0;
    int varIndex = 0;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const Column &column = columns[i];
        const bool fixed = isFixed(column.type);
        def.append(char(column.type));
        append32(def, TableTag);
        append16(def, quint16(i));
        // Variable columns are numbered among themselves, while fixed ones are placed by byte
        // offset. In the catalog Name is variable column 0 and Owner 1, and DateCreate starts at
        // offset 8, after the two 4-byte columns before it.
        append16(def, quint16(fixed ? 0 : varIndex));
        append16(def, quint16(i));
        const bool textual = column.type == TypeText || column.type == TypeMemo;
        append16(def, textual ? GeneralSortOrder : 0);
        append16(def, 0);
        def.append(char(FlagAlways | FlagUpdatable | (fixed ? FlagFixed : 0)));
        def.append(char(0));
        append32(def, 0);
        append16(def, quint16(fixed ? fixedAt : 0));
        append16(def, quint16(fixed ? fixedSize(column.type) : column.size));
        if (fixed)
            fixedAt += fixedSize(column.type);
        else
            ++varIndex;
    }
    // The names follow after all the column entries, in the same order, each with its length in
    // bytes before it; readTable() walks both lists with one running position.
    for (const Column &column : columns) {
        const QByteArray name = utf16(column.name);
        append16(def, quint16(name.size()));
        def += name;
    }
    for (const ColumnMaps &maps : columnMaps) {
        append16(def, quint16(maps.column));
        append32(def, (quint32(maps.mapPage) << 8) | quint32(maps.mapRow));
        append32(def, (quint32(maps.mapPage) << 8) | quint32(maps.mapRow + 1));
    }
    append16(def, 0xffff); // the end of the column maps
    // Filled in last, when the size is known; it also counts the header that definitionPages()
    // leaves before the first piece.
    put32(def, 0, quint32(def.size() + TableDefHeader));
    return def;
}

// Byte 0 stays 0 for the inline kind, bytes 1 to 4 hold the first page, and bit i stands for page
// startPage + i. Three pages from 20 on give 0x07 in byte 5. With set false the bits all stay
// clear, which gives a table's empty free-pages map of the same size.
QByteArray inlineMap(int startPage, int pageCount, int bytes, bool set)
{
    QByteArray map(5 + bytes, '\0');
    put32(map, 1, quint32(startPage));
    for (int i = 0; set && i < pageCount; ++i)
        map[5 + i / 8] = char(quint8(map[5 + i / 8]) | (1u << (i % 8)));
    return map;
}

// Kind 1 lists the numbers of bitmap pages instead of holding bits. Unused entries are written as
// 0, so the map has the same size however long the file is; there must be no more than MapPointers
// pages.
QByteArray referenceMap(const std::vector<int> &bitmapPages)
{
    QByteArray map(1, char(1));
    for (int i = 0; i < MapPointers; ++i)
        append32(map, i < int(bitmapPages.size()) ? quint32(bitmapPages[std::size_t(i)]) : 0u);
    return map;
}

// Bit 0 stands for the page first itself. An array that ends before the bitmap does leaves the
// remaining bits clear, and an empty one leaves them all clear.
QByteArray bitmapPage(const QBitArray &pages, qsizetype first)
{
    QByteArray page(JetPageSize, '\0');
    page[0] = char(PageUsageBitmap);
    page[1] = char(1);
    const qsizetype end = std::min<qsizetype>(first + PagesPerBitmap, pages.size());
    for (qsizetype p = first; p < end; ++p) {
        if (pages.testBit(p)) {
            const qsizetype bit = p - first;
            page[4 + bit / 8] = char(quint8(page[4 + bit / 8]) | (1u << (bit % 8)));
        }
    }
    return page;
}

// The bitmap pages count among the pages to be covered. When pageCount equals PagesPerBitmap, one
// bitmap would itself be a page too many, so the answer is 2. The comparison is made in 64 bits so
// that it cannot overflow.
int globalBitmapCount(int pageCount)
{
    int count = 1;
    while (qint64(pageCount) + count > qint64(count) * PagesPerBitmap)
        ++count;
    return count;
}

// Relies on the bitmap pages lying one after another, as writeFile() appends them.
QByteArray globalUsageMap(int firstBitmapPage, int bitmapCount)
{
    std::vector<int> pages;
    for (int i = 0; i < bitmapCount; ++i)
        pages.push_back(firstBitmapPage + i);
    return referenceMap(pages);
}

// A data page of the table whose definition is at tablePage (0: the map pages).
QByteArray dataPage(int tablePage, std::span<const QByteArray> rows)
{
    QByteArray page(JetPageSize, '\0');
    page[0] = char(PageData);
    page[1] = char(1);
    put32(page, 4, quint32(tablePage));
    put16(page, 12, quint16(rows.size()));
    // Rows are stacked from the page's end downwards, while their start offsets grow upwards from
    // DataHeader. Rows of 10 and 20 bytes start at JetPageSize - 10 and JetPageSize - 30. Each row
    // ends where the one before it starts, so no length is stored.
    int end = JetPageSize;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int start = end - int(rows[i].size());
        std::memcpy(page.data() + start, rows[i].constData(), std::size_t(rows[i].size()));
        put16(page, DataHeader + 2 * int(i), quint16(start));
        end = start;
    }
    // The free bytes between the offset list and the lowest row; the rows passed in must be few
    // enough to keep this from going below 0, which pageStarts() sees to.
    put16(page, 2, quint16(end - DataHeader - 2 * int(rows.size())));
    return page;
}

// The rows that start the pages, in page order, each page holding as many rows as it can.
std::vector<std::size_t> pageStarts(const std::vector<QByteArray> &rows)
{
    std::vector<std::size_t> starts;
    // Begins as if a page were full, so that the first row opens one; a table without rows gets no
    // data page.
    int used = JetPageSize;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // A row costs its own bytes and 2 for its offset, and may fill the page exactly. Each row
        // has to fit an empty page alone, since opening a new page makes no more room than that.
        if (used + 2 + rows[i].size() > JetPageSize) {
            starts.push_back(i);
            used = DataHeader;
        }
        used += 2 + int(rows[i].size());
    }
    return starts;
}

int definitionPageCount(const QByteArray &definition)
{
    const int room = JetPageSize - TableDefHeader;
    // Rounds up: a definition one byte longer than room takes two pages, and even an empty one
    // takes one.
    return std::max(1, int((definition.size() + room - 1) / room));
}

std::vector<QByteArray> definitionPages(const QByteArray &definition, int tablePage)
{
    const int count = definitionPageCount(definition);
    const int room = JetPageSize - TableDefHeader;
    std::vector<QByteArray> pages;
    for (int i = 0; i < count; ++i) {
        QByteArray page(JetPageSize, '\0');
        page[0] = char(PageTableDef);
        page[1] = char(1);
        const QByteArray piece = definition.mid(i * room, room);
        std::memcpy(page.data() + TableDefHeader, piece.constData(), std::size_t(piece.size()));
        put16(page, 2, quint16(room - piece.size()));
        // Links to the page directly after this one; 0 ends the chain that readTable() follows.
        put32(page, 4, i + 1 < count ? quint32(tablePage + i + 1) : 0u);
        pages.push_back(page);
    }
    return pages;
}

// The bytes of the inline map of that many data pages; -1, with the reason, beyond one map.
int inlineMapBytes(int dataPages, QString *error)
{
    // One bit per data page, rounded up to whole bytes, so 9 pages need 2, but no fewer than
    // MapMinBytes. On failure the reason is written through error, which must not be null.
    const int bytes = std::max(MapMinBytes, (dataPages + 7) / 8);
    if (bytes <= MapMaxBytes)
        return bytes;
    *error = QCoreApplication::translate("JetFile", "表中的数据超出了Access文件一个表的容量。");
    return -1;
}

// Counts the pages that tablePages() will build, so that writeFile() can number the tables
// beforehand; -1 when the data pages do not fit one map. The map page can be given as 0 because a
// pointer has the same width whatever it names, and so the definition keeps its size.
int tablePageCount(const std::vector<Column> &columns, quint8 kind, const std::vector<QByteArray> &rows,
                   QString *error)
{
    const int dataPages = int(pageStarts(rows).size());
    if (inlineMapBytes(dataPages, error) < 0)
        return -1;
    return 1 + definitionPageCount(tableDefinition(columns, kind, int(rows.size()), 0)) + dataPages;
}

// The pages of one table from mapPage on: its map page, its definition pages, its data pages.
std::vector<QByteArray> tablePages(const std::vector<Column> &columns, quint8 kind,
                                   const std::vector<QByteArray> &rows, int mapPage, QString *error,
                                   const std::vector<QByteArray> &leadingMapRows)
{
    // The definition comes right after the map page. Its number is also what the data pages carry
    // as their owner and what the catalog gives as the table's id.
    const int tablePage = mapPage + 1;
    const QByteArray definition =
        tableDefinition(columns, kind, int(rows.size()), mapPage, int(leadingMapRows.size()));
    const int definitionCount = definitionPageCount(definition);
    const std::vector<std::size_t> starts = pageStarts(rows);
    const int dataPages = int(starts.size());
    const int firstData = tablePage + definitionCount;
    const int mapBytes = inlineMapBytes(dataPages, error);
    if (mapBytes < 0)
        return {};
    std::vector<QByteArray> pages;
    pages.reserve(std::size_t(1 + definitionCount + dataPages));
    // Leading rows push the table's own maps down: after one of them the used-pages map is row 1
    // and the free-pages map row 2, which is why the definition above was given the number of
    // leading rows.
    std::vector<QByteArray> maps = leadingMapRows;
    maps.push_back(inlineMap(firstData, dataPages, mapBytes, true));
    maps.push_back(inlineMap(firstData, dataPages, mapBytes, false));
    pages.push_back(dataPage(0, maps));
    for (QByteArray &page : definitionPages(definition, tablePage))
        pages.push_back(std::move(page));
    const std::span<const QByteArray> all(rows);
    for (std::size_t i = 0; i < starts.size(); ++i) {
        // A page's rows end before the first row of the next page; the last page takes the rest.
        const std::size_t end = i + 1 < starts.size() ? starts[i + 1] : rows.size();
        pages.push_back(dataPage(tablePage, all.subspan(starts[i], end - starts[i])));
    }
    return pages;
}

Cells catalogRow(qint32 id, qint32 parentId, const QString &name, double created, qint16 type, qint32 flags)
{
    // A new cell is NULL, so the columns not set below stay that way.
    Cells cells(catalogColumns().size());
    cells[CatId] = number32(id);
    cells[CatParentId] = number32(parentId);
    cells[CatName] = utf16(name);
    cells[CatDateCreate] = dateBytes(created);
    cells[CatDateUpdate] = dateBytes(created);
    cells[CatType] = number16(type);
    cells[CatFlags] = number32(flags);
    return cells;
}

// tablePages holds each table's definition page, in the order of content.tables. It becomes the
// row's id, a number of fixed width, so zeros in its place give a catalog of the same size.
std::vector<QByteArray> catalogRows(const JetContent &content, const std::vector<int> &tablePages)
{
    const auto &columns = catalogColumns();
    std::vector<QByteArray> rows;
    // Databases is its own parent, Tables stands below it, and the catalog and the user tables
    // stand below Tables. The order of the rows decides the bytes of the file, so changing it
    // would make readJetFile() refuse existing files.
    rows.push_back(encodeRow(columns, catalogRow(DatabasesId, DatabasesId, QStringLiteral("Databases"),
                                                 content.created, ObjectContainer, 0)));
    rows.push_back(encodeRow(columns, catalogRow(TablesId, DatabasesId, QStringLiteral("Tables"),
                                                 content.created, ObjectContainer, 0)));
    rows.push_back(encodeRow(columns, catalogRow(CatalogTablePage, TablesId, QStringLiteral("MSysObjects"),
                                                 content.created, ObjectTable, SystemObject)));
    for (std::size_t i = 0; i < content.tables.size(); ++i) {
        const JetTable &table = content.tables[i];
        rows.push_back(encodeRow(columns, catalogRow(tablePages[i], TablesId, table.name, table.created,
                                                     ObjectTable, 0)));
    }
    return rows;
}

// RC4 starts afresh from the key on each call and XORs its stream over the range, so a second call
// with the same range restores the bytes: headerPage() masks with it and readJetFile() unmasks.
void rc4(QByteArray &bytes, int from, int length)
{
    static constexpr std::array<quint8, 4> key = {0xc7, 0xda, 0x39, 0x6b};
    std::array<quint8, 256> s{};
    for (int i = 0; i < 256; ++i)
        s[std::size_t(i)] = quint8(i);
    for (int i = 0, j = 0; i < 256; ++i) {
        j = (j + s[std::size_t(i)] + key[std::size_t(i) % key.size()]) & 0xff;
        std::swap(s[std::size_t(i)], s[std::size_t(j)]);
    }
    for (int n = 0, i = 0, j = 0; n < length; ++n) {
        i = (i + 1) & 0xff;
        j = (j + s[std::size_t(i)]) & 0xff;
        std::swap(s[std::size_t(i)], s[std::size_t(j)]);
        const quint8 k = s[std::size_t((s[std::size_t(i)] + s[std::size_t(j)]) & 0xff)];
        bytes[from + n] = char(quint8(bytes[from + n]) ^ k);
    }
}

// The masked range runs from 0x18 to 0x97 and takes in the date at 0x72 to 0x79, so the date can
// be read only after unmasking.
constexpr int MaskedFrom = 0x18;
constexpr int MaskedLength = 128;
constexpr int HeaderDate = 0x72;

// Page 0: the engine's name, the Jet 4 version and the masked block with the code page, no
// encryption key, an empty password (masked with the creation date), the sort order and the
// creation date.
QByteArray headerPage(double created)
{
    QByteArray page(JetPageSize, '\0');
    page[1] = char(1);
    const QByteArray engine("Standard Jet DB");
    std::memcpy(page.data() + 4, engine.constData(), std::size_t(engine.size()));
    page[0x14] = char(1);
    put16(page, 0x3c, CodePage1252);
    // An empty password XORed with the date is just the date: its whole days in four bytes, low
    // byte first, repeated ten times. Day 45000 (0xAFC8) gives c8 af 00 00.
    const quint32 mask = quint32(qint32(std::floor(created)));
    for (int i = 0; i < 40; ++i)
        page[0x42 + i] = char((mask >> (8 * (i % 4))) & 0xff);
    put16(page, 0x6e, GeneralSortOrder);
    qToLittleEndian(created, page.data() + HeaderDate);
    // Has to come last, after the fields in the masked range are set.
    rc4(page, MaskedFrom, MaskedLength);
    return page;
}

} // namespace layout

using namespace layout;

namespace {

// ---------------------------------------------------------------- reading

class Bytes
{
public:
    // Keeps only a reference, so the array must outlive this object.
    explicit Bytes(const QByteArray &bytes) : m_bytes(bytes) {}
    int pages() const { return int(m_bytes.size() / JetPageSize); }
    // Adds in 64 bits, so that offsets derived from the file's own 32-bit numbers do not wrap
    // around and pass as valid.
    bool has(qint64 at, qint64 length) const { return at >= 0 && length >= 0 && at + length <= m_bytes.size(); }
    quint8 u8(qint64 at) { return has(at, 1) ? quint8(m_bytes[at]) : fail8(); }
    quint16 u16(qint64 at) { return has(at, 2) ? qFromLittleEndian<quint16>(m_bytes.constData() + at) : quint16(fail8()); }
    quint32 u32(qint64 at) { return has(at, 4) ? qFromLittleEndian<quint32>(m_bytes.constData() + at) : quint32(fail8()); }
    QByteArray mid(qint64 at, qint64 length)
    {
        if (has(at, length))
            return m_bytes.mid(at, length);
        fail8();
        return {};
    }
    // Turns false at the first read outside the bytes and stays so. Such a read gives 0 or an
    // empty array, so a caller can make a run of reads and check once before relying on them.
    bool ok = true;

private:
    quint8 fail8()
    {
        ok = false;
        return 0;
    }
    const QByteArray &m_bytes;
};

struct ReadTable
{
    std::vector<Column> columns;
    std::vector<Cells> rows;
};

qint64 pageAt(int page)
{
    return qint64(page) * JetPageSize;
}

// Follows the table from its chain of definition pages to the used-pages map, then to the data
// pages it marks and their rows. Whatever does not fit together on the way gives nullopt, never a
// partial table.
std::optional<ReadTable> readTable(Bytes &file, int tablePage)
{
    if (tablePage <= 0 || tablePage >= file.pages() || file.u8(pageAt(tablePage)) != PageTableDef)
        return std::nullopt;
    QByteArray definition;
    // The count ends a chain that leads back into itself, since no chain can have more pages than
    // the file.
    for (int page = tablePage, count = 0; page != 0; ++count) {
        if (page >= file.pages() || count >= file.pages() || file.u8(pageAt(page)) != PageTableDef)
            return std::nullopt;
        definition += file.mid(pageAt(page) + TableDefHeader, JetPageSize - TableDefHeader);
        page = int(file.u32(pageAt(page) + 4));
    }
    Bytes def(definition);
    const int at = -TableDefHeader; // offsets below count from the page's start
    const int rowCount = int(def.u32(16 + at));
    const int columnCount = def.u16(45 + at);
    const quint32 usedMap = def.u32(55 + at);
    ReadTable table;
    qint64 pos = ColumnsStart + at;
    for (int i = 0; i < columnCount; ++i, pos += ColumnEntrySize) {
        Column column;
        column.type = def.u8(pos);
        column.size = def.u16(pos + 23);
        table.columns.push_back(column);
    }
    for (Column &column : table.columns) {
        const int length = def.u16(pos);
        const QByteArray name = def.mid(pos + 2, length);
        // Names are UTF-16, so an odd number of bytes cannot be one.
        if (length % 2 != 0)
            return std::nullopt;
        column.name = QString(reinterpret_cast<const QChar *>(name.constData()), name.size() / 2);
        pos += 2 + length;
    }
    // One check for all the reads above: a definition that is cut short stops here, before its map
    // pointer is followed.
    if (!def.ok || !file.ok)
        return std::nullopt;

    // The data pages from the used-pages map, then their rows.
    const int mapPage = int(usedMap >> 8);
    const int mapRow = int(usedMap & 0xff);
    if (mapPage <= 0 || mapPage >= file.pages() || mapRow >= file.u16(pageAt(mapPage) + 12))
        return std::nullopt;
    const qint64 mapAt = pageAt(mapPage);
    const int mapStart = file.u16(mapAt + DataHeader + 2 * mapRow);
    if (file.u8(mapAt + mapStart) != 0)
        return std::nullopt;
    // the map names pages from any 32-bit first page on: counted in 64 bits, none past the file
    const qint64 firstPage = file.u32(mapAt + mapStart + 1);
    std::vector<int> dataPages;
    // The map ends where the row before it starts, or at the page's end for row 0; this is how
    // dataPage() stacks rows.
    const int mapEnd = mapRow == 0 ? JetPageSize : file.u16(mapAt + DataHeader + 2 * (mapRow - 1));
    for (int i = 0; mapStart + 5 + i / 8 < mapEnd; ++i) {
        if (!(file.u8(mapAt + mapStart + 5 + i / 8) & (1u << (i % 8))))
            continue;
        if (firstPage + i >= file.pages())
            return std::nullopt;
        dataPages.push_back(int(firstPage + i));
    }
    for (const int page : dataPages) {
        const qint64 pageStart = pageAt(page);
        // A data page has to name this table's definition page as its owner, so a map cannot bring
        // in the rows of another table.
        if (file.u8(pageStart) != PageData || int(file.u32(pageStart + 4)) != tablePage)
            return std::nullopt;
        const int rows = file.u16(pageStart + 12);
        int end = JetPageSize;
        for (int r = 0; r < rows && file.ok; ++r) {
            const int start = file.u16(pageStart + DataHeader + 2 * r);
            // Starts must fall from row to row, as dataPage() writes them; two equal ones would
            // mean an empty row and are refused as well.
            if (start < DataHeader || start >= end)
                return std::nullopt;
            const qint64 rowAt = pageStart + start;
            // The last byte of the row, from which the mask, the count and the offsets are found
            // backwards. In a 15-byte row of two text columns the mask is at 14, the count at 12
            // and the first column's offset at 10.
            const qint64 rowEnd = pageStart + end - 1;
            const int cols = file.u16(rowAt);
            if (cols != columnCount)
                return std::nullopt;
            const int maskBytes = (cols + 7) / 8;
            const int varCount = file.u16(rowEnd - maskBytes - 1);
            Cells cells;
            int fixedAt = 2;
            int varIndex = 0;
            for (int c = 0; c < cols; ++c) {
                const bool present = file.u8(rowEnd - maskBytes + 1 + c / 8) & (1u << (c % 8));
                const Column &column = table.columns[std::size_t(c)];
                QByteArray value;
                if (isFixed(column.type)) {
                    value = file.mid(rowAt + fixedAt, fixedSize(column.type));
                    fixedAt += fixedSize(column.type);
                } else {
                    if (varIndex >= varCount)
                        return std::nullopt;
                    // A column ends at the next one's offset, and the last at the end of the data,
                    // which stands just below the offsets. The row of "ab" and NULL gives 2 to 6
                    // and then 6 to 6.
                    const int from = file.u16(rowEnd - maskBytes - 3 - 2 * varIndex);
                    const int to = file.u16(rowEnd - maskBytes - 5 - 2 * varIndex);
                    if (to < from || rowAt + to > rowEnd)
                        return std::nullopt;
                    value = file.mid(rowAt + from, to - from);
                    ++varIndex;
                }
                // The mask decides, not the length: no bytes with the bit set is an empty text, no
                // bytes without it is NULL.
                cells.push_back(present ? Cell(value) : Cell());
            }
            table.rows.push_back(cells);
            end = start;
        }
    }
    // The rows found must add up to the count in the definition, so a page missing from the map
    // does not go unnoticed.
    if (!file.ok || int(table.rows.size()) != rowCount)
        return std::nullopt;
    return table;
}

// Gives nullopt both for NULL and for an odd number of bytes; a caller that must tell them apart
// tests the cell first.
std::optional<QString> textOf(const Cell &cell)
{
    if (!cell || cell->size() % 2 != 0)
        return std::nullopt;
    return QString(reinterpret_cast<const QChar *>(cell->constData()), cell->size() / 2);
}

// Accepts only a cell of exactly the size of T; NULL or any other size gives nullopt.
template <typename T>
std::optional<T> numberOf(const Cell &cell)
{
    if (!cell || cell->size() != qsizetype(sizeof(T)))
        return std::nullopt;
    return qFromLittleEndian<T>(cell->constData());
}

} // namespace

// Treats all columns as variable, so it gives the same bytes as encodeRow() does for text columns;
// the comparison in readJetFile() depends on that. Each text is written straight into the row,
// without an array of its own.
QByteArray jetTextRow(const std::vector<std::optional<QString>> &cells)
{
    return layOutRow(
        int(cells.size()), [](int) { return 0; },
        [&](int i) { return cells[std::size_t(i)] ? 2 * cells[std::size_t(i)]->size() : qsizetype(-1); },
        [&](int i, char *to) {
            const QString &text = *cells[std::size_t(i)];
            qToLittleEndian<quint16>(text.utf16(), text.size(), to);
        });
}

namespace {

// globalMap false: the layout of the first files this writer wrote, before they carried the
// database's usage map; they are still read, and written anew with it.
QByteArray writeFile(const JetContent &content, QString *error, bool globalMap)
{
    QString reason;
    // The user tables' pages come after the catalog's, whose size does not depend on the
    // page numbers it names.
    std::vector<int> placeholders(content.tables.size(), 0);
    const int catalogPageCount =
        int(tablePages(catalogColumns(), SystemTable, catalogRows(content, placeholders), 1, &reason).size());
    std::vector<int> mapPages;
    // Page 0 is the header. If the catalog takes 3 pages, the first table has its map page at 4
    // and its definition at 5; if that table takes 4 pages, the next begins at 8.
    int next = 1 + catalogPageCount;
    for (std::size_t i = 0; i < content.tables.size(); ++i) {
        mapPages.push_back(next);
        const JetTable &table = content.tables[i];
        const int pages = tablePageCount(textColumns(table.fields), UserTable, table.rows, &reason);
        if (pages < 0) {
            if (error)
                *error = reason;
            return {};
        }
        next += pages;
    }
    std::vector<int> tableDefPages;
    for (const int mapPage : mapPages)
        tableDefPages.push_back(mapPage + 1);

    // The bitmap pages of the database's usage map come last.
    const int bitmaps = globalBitmapCount(next);
    // The usage map becomes row 0 of the catalog's map page, ahead of the catalog's own two maps.
    // It adds a row but no page, so the page numbers worked out above hold with and without it.
    std::vector<QByteArray> leading;
    if (globalMap)
        leading.push_back(globalUsageMap(next, bitmaps));

    QByteArray file;
    file.reserve(qsizetype(next + (globalMap ? bitmaps : 0)) * JetPageSize);
    file += headerPage(content.created);
    for (const QByteArray &page : tablePages(catalogColumns(), SystemTable, catalogRows(content, tableDefPages),
                                             GlobalMapPage, &reason, leading))
        file += page;
    for (std::size_t i = 0; i < content.tables.size(); ++i) {
        for (const QByteArray &page :
             tablePages(textColumns(content.tables[i].fields), UserTable, content.tables[i].rows, mapPages[i], &reason))
            file += page;
    }
    // The array passed is empty, so these pages are written with every bit clear.
    for (int i = 0; globalMap && i < bitmaps; ++i)
        file += bitmapPage({}, 0);
    return file;
}

} // namespace

QByteArray writeJetFile(const JetContent &content, QString *error)
{
    return writeFile(content, error, true);
}

std::optional<JetContent> readJetFile(const QByteArray &bytes)
{
    // The smallest file has a header and the catalog's map, definition and data page, hence four
    // pages. A file that ends within a page is refused.
    if (bytes.size() < 4 * JetPageSize || bytes.size() % JetPageSize != 0)
        return std::nullopt;
    QByteArray header = bytes.left(JetPageSize);
    rc4(header, MaskedFrom, MaskedLength);
    JetContent content;
    content.created = qFromLittleEndian<double>(header.constData() + HeaderDate);
    // NaN, infinity and far-off dates have to stop here, because headerPage() later turns the day
    // into a 32-bit integer.
    if (!std::isfinite(content.created) || std::abs(content.created) > 3e6)
        return std::nullopt;

    Bytes file(bytes);
    const auto catalog = readTable(file, CatalogTablePage);
    if (!catalog || catalog->columns.size() != catalogColumns().size())
        return std::nullopt;
    for (const Cells &row : catalog->rows) {
        const auto type = numberOf<qint16>(row[CatType]);
        const auto flags = numberOf<qint32>(row[CatFlags]);
        // Passes over the containers, the catalog's own row and anything else that is not an
        // ordinary table. Unknown rows among them still count: the comparison at the end fails
        // when writeFile() would not write them too.
        if (!type || !flags || *type != ObjectTable || *flags != 0)
            continue;
        const auto id = numberOf<qint32>(row[CatId]);
        const auto name = textOf(row[CatName]);
        const auto created = numberOf<double>(row[CatDateCreate]);
        if (!id || !name || !created || !std::isfinite(*created))
            return std::nullopt;
        // The low 24 bits of the id are taken as the definition page; readTable() refuses a number
        // outside the file.
        const auto read = readTable(file, *id & 0x00ffffff);
        if (!read)
            return std::nullopt;
        JetTable table;
        table.name = *name;
        table.created = *created;
        for (const Column &column : read->columns) {
            if (column.type != TypeText)
                return std::nullopt;
            table.fields << column.name;
        }
        for (const Cells &cells : read->rows) {
            // NULL is allowed, but a cell that has a value must hold whole UTF-16 units.
            if (std::any_of(cells.begin(), cells.end(), [](const Cell &cell) { return cell && !textOf(cell); }))
                return std::nullopt;
            // Rows are kept encoded, in the same form in which insertRow() adds new ones, so
            // writeFile() treats both alike.
            table.rows.push_back(encodeRow(read->columns, cells));
        }
        content.tables.push_back(std::move(table));
    }
    // Only a file this writer would write again byte for byte is one it understands.
    if (writeFile(content, nullptr, true) != bytes && writeFile(content, nullptr, false) != bytes)
        return std::nullopt;
    return content;
}

} // namespace platform::access
