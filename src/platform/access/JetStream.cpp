/*
 * Streams the rows of one table into a new Jet 4 file, so that only the open page of each owner
 * stays in memory. Owner 0 is the table's own rows; each memo column is a further owner with its
 * own long-value pages. begin() must come first and lays out the header, catalog and a provisional
 * definition; append() then turns a row into bytes and places it; finish() writes what is known
 * only at the end: maps, row count and free-page map. Pages are numbered before they are written
 * and may be written out of order, so the device must be able to seek. The first error sticks and
 * stops all later calls.
 */
#include "platform/access/JetStream.h"

#include "platform/access/AccessDatabase.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QIODevice>
#include <QtEndian>

#include <cstring>
#include <span>

namespace platform::access {

using namespace layout;

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("JetStream", text);
}

// Rows a page may hold: a long value names its row with one byte.
constexpr int MaxRowsPerPage = 255;
// Bytes of a long-value row after its pointer to the next piece of a value.
constexpr int LongPieceBytes = JetPageSize - DataHeader - 2 - 4;
// A long-value page carries this in place of its table's page.
constexpr quint32 LongValueTag = 0x4c41564c; // "LVAL"
// The memo reference's length word: the value on one long-value row, or on a chain of them.
constexpr quint32 LongSingleRow = 0x40000000;
// The owners' maps stand in pairs (the pages owned, those of them with free space) on the map
// pages, each map in the room of the smallest inline map.
constexpr int MapRowBytes = 5 + MapMinBytes;
// Reference maps and inline maps stand side by side in finish(), and the row arithmetic below
// counts both at one size: 1 + 4 * 17 = 69 = 5 + 64.
static_assert(1 + 4 * MapPointers == MapRowBytes, "a map of bitmap pages takes the room of the smallest inline map");
// Each map costs its 69 bytes and a 2-byte row offset, so a pair takes 142 of the 4082 bytes after
// the header: 28 pairs to a page.
constexpr int MapPairsPerPage = (JetPageSize - DataHeader) / (2 * (2 + MapRowBytes));

int mapPageOffset(int owner)
{
    return owner / MapPairsPerPage;
}

// The row of the owner's first map; its second is the row after. Owner 3 has rows 6 and 7 of the
// first map page, owner 28 rows 0 and 1 of the second. finish() must write the maps in this same
// order.
int mapRow(int owner)
{
    return 2 * (owner % MapPairsPerPage);
}

Column columnOf(const JetField &field)
{
    switch (field.kind) {
    case JetField::Memo:
        return {TypeMemo, field.name, 0};
    case JetField::Double:
        return {TypeDouble, field.name, 8};
    case JetField::Long:
        return {TypeLong, field.name, 4};
    case JetField::Text:
        break;
    }
    // The field's size counts UTF-16 units, the column's counts bytes: 255 characters give 510.
    return {TypeText, field.name, 2 * field.size};
}

// Local time as whole days since 1899-12-30 plus the fraction of the day: noon on 1900-01-01 is
// 2.5.
double catalogNow()
{
    const QDateTime now = QDateTime::currentDateTime();
    return double(QDate(1899, 12, 30).daysTo(now.date())) + double(now.time().msecsSinceStartOfDay()) / 86400000.0;
}

// The row takes the low byte and the page the three above it: page 5, row 3 is 0x503. Page 0 with
// row 0 serves as the end of a chain, as page 0 is the header and holds no rows.
QByteArray rowPointer(int page, int row)
{
    QByteArray bytes;
    append32(bytes, (quint32(page) << 8) | quint32(row));
    return bytes;
}

} // namespace

// Keeps the first reason, since later failures only follow from it. The result is false in every
// case, so that callers can return it directly.
bool JetStream::fail(const QString &text)
{
    if (m_error.isEmpty())
        m_error = text;
    return false;
}

// Only hands out the number; the page reaches the device when its owner is flushed, perhaps after
// pages with higher numbers.
int JetStream::allocatePage()
{
    return m_nextPage++;
}

// Writes at the place of the given page. begin() passes several pages in one array, so the size
// compared is that of the array and not of one page.
bool JetStream::writePage(int number, const QByteArray &page)
{
    if (number >= m_maxPages)
        return fail(tr("数据超出了Access文件的容量（2GB），不能导出这么多数据。"));
    if (!m_device->seek(qint64(number) * JetPageSize) || m_device->write(page) != page.size())
        return fail(tr("无法写入Access文件：%1").arg(m_device->errorString()));
    return true;
}

// Checks the names and sizes, fixes where every leading page goes and writes those pages in one
// piece: header, catalog, map pages, table definition. The data pages follow from m_nextPage on.
bool JetStream::begin(QIODevice &device, const QString &table, const std::vector<JetField> &fields, qint64 maxPages)
{
    m_device = &device;
    m_fields = fields;
    m_maxPages = maxPages;
    m_columns.clear();
    m_ownerOf.clear();
    m_columnMaps.clear();
    m_error.clear();
    if (!isValidObjectName(table))
        return fail(tr("“%1”不是有效的表名。").arg(table));
    if (fields.empty() || fields.size() > 255)
        return fail(tr("表“%1”的字段数不对。").arg(table));
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (!isValidObjectName(fields[i].name))
            return fail(tr("“%1”不是有效的字段名。").arg(fields[i].name));
        if (fields[i].kind == JetField::Text && (fields[i].size < 1 || fields[i].size > JetTextSize))
            return fail(tr("字段“%1”的长度不对。").arg(fields[i].name));
        for (std::size_t j = 0; j < i; ++j) {
            if (fields[i].name.compare(fields[j].name, Qt::CaseInsensitive) == 0)
                return fail(tr("字段名“%1”重复。").arg(fields[i].name));
        }
        m_columns.push_back(columnOf(fields[i]));
        const bool memo = fields[i].kind == JetField::Memo;
        // 0 marks a field without pages of its own; memo fields are numbered from 1 in field
        // order, so a table whose second and fourth fields are memos has owners 0, 1, 0, 2.
        m_ownerOf.push_back(memo ? int(m_columnMaps.size()) + 1 : 0);
        if (memo)
            m_columnMaps.push_back({int(i), 0, 0});
    }
    const int owners = 1 + int(m_columnMaps.size());
    const int mapPages = mapPageOffset(owners - 1) + 1;

    const double created = catalogNow();
    JetContent content;
    content.created = created;
    content.tables.push_back(JetTable{table, created, {}, {}});
    QString reason;
    // The database's usage map leads the catalog's maps; finish() names its bitmap pages.
    const std::vector<QByteArray> globalMap{globalUsageMap(0, 0)};
    // The catalog names the definition's page, which in turn lies behind the catalog. This first
    // pass, with page 0 in its place, only counts the catalog's pages; the second one below fills
    // in the real number and must come out at the same count.
    const int catalogPages = int(
        tablePages(catalogColumns(), SystemTable, catalogRows(content, {0}), GlobalMapPage, &reason, globalMap).size());
    m_mapPage = 1 + catalogPages;
    m_tablePage = m_mapPage + mapPages;
    for (std::size_t i = 0; i < m_columnMaps.size(); ++i) {
        m_columnMaps[i].mapPage = m_mapPage + mapPageOffset(int(i) + 1);
        m_columnMaps[i].mapRow = mapRow(int(i) + 1);
    }
    const auto catalog =
        tablePages(catalogColumns(), SystemTable, catalogRows(content, {m_tablePage}), GlobalMapPage, &reason, globalMap);
    // Kept because finish() writes this page again, with the real free-page map in row 0.
    m_catalogMaps = catalog.front();
    QByteArray file = headerPage(created);
    for (const QByteArray &page : catalog)
        file += page;
    file += QByteArray(qsizetype(mapPages) * JetPageSize, '\0'); // the map pages, written by finish()
    m_rows = 0;
    for (const QByteArray &page : definitionPages(definition(), m_tablePage))
        file += page;
    m_nextPage = int(file.size() / JetPageSize);
    m_open.assign(std::size_t(owners), {});
    // The table gets a data page at once, so even a table without rows has one. Memo owners stay
    // at page number 0, which means no open page, until their first value.
    m_open.front() = {allocatePage(), {}, DataHeader};
    m_ownedPages.assign(std::size_t(owners), {});
    return writePage(0, file);
}

// Built twice, with 0 rows in begin() and the final count in finish(). Both must fill the same
// number of pages, as the data pages start right behind.
QByteArray JetStream::definition() const
{
    return tableDefinition(m_columns, UserTable, int(m_rows), m_mapPage, mapRow(0), m_columnMaps);
}

// Writes the owner's open page, notes it as owned and leaves the owner without one; does nothing
// when none is open.
bool JetStream::flush(int owner)
{
    OpenPage &page = m_open[std::size_t(owner)];
    if (page.number == 0)
        return true;
    QByteArray bytes = dataPage(0, page.rows);
    // The four bytes at offset 4 name the page's owner: the definition page for table rows, the
    // tag for long values.
    put32(bytes, 4, owner == 0 ? quint32(m_tablePage) : LongValueTag);
    QBitArray &owned = m_ownedPages[std::size_t(owner)];
    if (owned.size() <= page.number)
        owned.resize(std::max<qsizetype>(page.number + 1, owned.size() * 2));
    owned.setBit(page.number);
    const bool written = writePage(page.number, bytes);
    page = {};
    return written;
}

// Puts a row on the owner's open page and reports where it went. A row is never split, so it may
// have at most JetMaxRowBytes: 14 + 2 + 4080 fills the page exactly.
bool JetStream::place(int owner, const QByteArray &row, int *pageNumber, int *rowIndex)
{
    OpenPage &page = m_open[std::size_t(owner)];
    if (page.number != 0 && (page.used + 2 + row.size() > JetPageSize || int(page.rows.size()) >= MaxRowsPerPage)) {
        if (!flush(owner))
            return false;
    }
    if (page.number == 0)
        page = {allocatePage(), {}, DataHeader};
    // Refuses the row as soon as its page lies beyond the limit, not only when that page is
    // flushed.
    if (page.number >= m_maxPages)
        return fail(tr("数据超出了Access文件的容量（2GB），不能导出这么多数据。"));
    *pageNumber = page.number;
    *rowIndex = int(page.rows.size());
    page.rows.push_back(row);
    page.used += 2 + int(row.size());
    return true;
}

bool JetStream::longValue(int owner, const QString &text, QByteArray *reference)
{
    const QByteArray bytes = utf16(text);
    int page = 0;
    int row = 0;
    quint32 length = quint32(bytes.size());
    // A value on one row needs no pointer to a next piece, so it gains those 4 bytes: up to 4080
    // bytes, or 2040 UTF-16 units.
    if (bytes.size() <= LongPieceBytes + 4) {
        if (!place(owner, bytes, &page, &row))
            return false;
        length |= LongSingleRow;
    } else {
        // A chain: each row names the next; written from the last piece on, so that each
        // row knows where its successor went.
        const int pieces = int((bytes.size() + LongPieceBytes - 1) / LongPieceBytes);
        // For 10000 bytes there are 3 pieces; the last, of 1848 bytes, goes first with a zero
        // pointer. After the loop, page and row are those of the first piece, which is where the
        // reference must point.
        QByteArray next = rowPointer(0, 0);
        for (int i = pieces - 1; i >= 0; --i) {
            if (!place(owner, next + bytes.mid(i * LongPieceBytes, LongPieceBytes), &page, &row))
                return false;
            next = rowPointer(page, row);
        }
    }
    reference->clear();
    append32(*reference, length);
    *reference += rowPointer(page, row);
    append32(*reference, 0);
    return true;
}

// Memo texts are placed before the row itself, because the row holds the references to them. A
// failure sets m_error, so no further row is taken.
bool JetStream::append(const QList<QVariant> &row)
{
    if (!m_device || !m_error.isEmpty())
        return fail(tr("Access文件没有准备好。"));
    Cells cells(m_columns.size());
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        // A row shorter than the field list yields invalid values here, which become NULL like any
        // null value.
        const QVariant value = row.value(qsizetype(i));
        if (value.isNull())
            continue;
        const JetField &field = m_fields[i];
        QByteArray bytes;
        switch (field.kind) {
        case JetField::Text: {
            const QString text = value.toString();
            if (text.size() > field.size)
                return fail(tr("字段“%1”的值超过了%2个字符：%3").arg(field.name).arg(field.size).arg(text));
            bytes = utf16(text);
            break;
        }
        case JetField::Memo:
            if (!longValue(m_ownerOf[i], value.toString(), &bytes))
                return false;
            break;
        case JetField::Double:
            bytes.resize(8);
            qToLittleEndian(value.toDouble(), bytes.data());
            break;
        case JetField::Long:
            append32(bytes, quint32(qint32(value.toLongLong())));
            break;
        }
        cells[i] = bytes;
    }
    const QByteArray encoded = encodeRow(m_columns, cells);
    if (encoded.size() > JetMaxRowBytes)
        return fail(tr("记录太大，一行放不下这些文字：%1").arg(row.value(0).toString()));
    int page = 0;
    int index = 0;
    if (!place(0, encoded, &page, &index))
        return false;
    ++m_rows;
    return true;
}

// The map names one bitmap page for each stretch of the file that holds pages of its own.
bool JetStream::ownedMap(const QBitArray &pages, QByteArray *map)
{
    std::vector<int> bitmaps;
    for (qsizetype first = 0; first < pages.size(); first += PagesPerBitmap) {
        const qsizetype end = std::min<qsizetype>(first + PagesPerBitmap, pages.size());
        bool owned = false;
        for (qsizetype p = first; p < end && !owned; ++p)
            owned = pages.testBit(p);
        int bitmap = 0;
        if (owned) {
            // These pages are taken after all data pages are flushed, and are not themselves
            // marked in the owner's bits.
            bitmap = allocatePage();
            if (!writePage(bitmap, bitmapPage(pages, first)))
                return false;
        }
        bitmaps.push_back(bitmap);
    }
    *map = referenceMap(bitmaps);
    return true;
}

bool JetStream::finish()
{
    if (!m_device || !m_error.isEmpty())
        return fail(tr("Access文件没有准备好。"));
    // Must come before the maps, since flush() is what marks a page as owned.
    for (std::size_t owner = 0; owner < m_open.size(); ++owner) {
        if (!flush(int(owner)))
            return false;
    }
    // Each owner's map of its pages, and an empty one of its pages with free space.
    std::vector<QByteArray> maps;
    for (const QBitArray &pages : m_ownedPages) {
        QByteArray map;
        if (!ownedMap(pages, &map))
            return false;
        maps.push_back(map);
        maps.push_back(inlineMap(0, 0, MapMinBytes, false));
    }
    const std::span<const QByteArray> all(maps);
    constexpr std::size_t rowsPerPage = 2 * MapPairsPerPage;
    for (std::size_t at = 0; at < maps.size(); at += rowsPerPage) {
        // Two maps belong to each owner, so at / 2 is the first owner on the page: at 56 it is
        // owner 28, on the second map page.
        if (!writePage(m_mapPage + mapPageOffset(int(at / 2)), dataPage(0, all.subspan(at, std::min(rowsPerPage, maps.size() - at)))))
            return false;
    }
    // The database's usage map: none of the file's pages is free.
    const int globalFirst = m_nextPage;
    // Taken once all other pages have their numbers; the count includes the bitmap pages
    // themselves, which follow one another from globalFirst on.
    const int globalCount = globalBitmapCount(globalFirst);
    for (int i = 0; i < globalCount; ++i) {
        if (!writePage(allocatePage(), bitmapPage({}, 0)))
            return false;
    }
    const QByteArray globalMap = globalUsageMap(globalFirst, globalCount);
    QByteArray catalogMaps = m_catalogMaps;
    // The first entry after the page header is the offset of row 0, where begin() put a
    // placeholder. The real map is copied over it and must not be longer, or it would run into the
    // neighbouring row.
    const int globalAt = qFromLittleEndian<quint16>(catalogMaps.constData() + DataHeader);
    std::memcpy(catalogMaps.data() + globalAt, globalMap.constData(), std::size_t(globalMap.size()));
    if (!writePage(GlobalMapPage, catalogMaps))
        return false;
    const auto pages = definitionPages(definition(), m_tablePage);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (!writePage(m_tablePage + int(i), pages[i]))
            return false;
    }
    // Closes the stream: append() and finish() now fail until begin() is called again.
    m_device = nullptr;
    return true;
}

} // namespace platform::access
