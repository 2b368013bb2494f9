#pragma once

// The page layout of a Jet 4 file, shared by the writer of whole files (JetFile.h) and the
// writer that streams one table's rows into a new file (JetStream.h).

#include "platform/access/JetFile.h"

#include <QBitArray>
#include <QByteArray>
#include <QString>

#include <optional>
#include <span>
#include <vector>

namespace platform::access::layout {

// Page kinds and the constants of the table definitions.
inline constexpr quint8 PageData = 0x01;
inline constexpr quint8 PageTableDef = 0x02;
inline constexpr quint32 TableTag = 1625;
inline constexpr quint8 UserTable = 0x4e;
inline constexpr quint8 SystemTable = 0x53;
inline constexpr int DataHeader = 14;      // page kind, free space, table page, stamp, row count
inline constexpr int TableDefHeader = 8;   // page kind, free space, next definition page
inline constexpr int ColumnEntrySize = 25;
inline constexpr int ColumnsStart = 63;
inline constexpr int MapMinBytes = 64;
// Two inline maps (used and free pages) share one map page.
inline constexpr int MapMaxBytes = (JetPageSize - DataHeader - 2 * 2) / 2 - 5;
// A map that names bitmap pages instead of holding its bits takes the room of the smallest
// inline map: a pointer to a bitmap page for each stretch of PagesPerBitmap pages.
inline constexpr int MapPointers = (MapMinBytes + 4) / 4;
inline constexpr quint8 PageUsageBitmap = 0x05;
inline constexpr int PagesPerBitmap = (JetPageSize - 4) * 8;
// The database's own usage map, of the pages free for reuse, is row 0 of page 1; the
// catalog's maps follow it there.
inline constexpr int GlobalMapPage = 1;

// Column kinds.
inline constexpr quint8 TypeInt = 0x03;
inline constexpr quint8 TypeLong = 0x04;
inline constexpr quint8 TypeDouble = 0x07;
inline constexpr quint8 TypeDateTime = 0x08;
inline constexpr quint8 TypeBinary = 0x09;
inline constexpr quint8 TypeText = 0x0a;
inline constexpr quint8 TypeOle = 0x0b;
inline constexpr quint8 TypeMemo = 0x0c;

// Column flags: fixed length, updatable, and the bit every column carries.
inline constexpr quint8 FlagFixed = 0x01;
inline constexpr quint8 FlagUpdatable = 0x02;
inline constexpr quint8 FlagAlways = 0x10;

inline constexpr quint16 GeneralSortOrder = 0x0409;
inline constexpr quint16 CodePage1252 = 1252;

// The catalog's rows: the two containers, the catalog itself and the user tables.
inline constexpr qint32 DatabasesId = 0x0f000000;
inline constexpr qint32 TablesId = 0x0f000001;
inline constexpr qint16 ObjectTable = 1;
inline constexpr qint16 ObjectContainer = 3;
inline constexpr qint32 SystemObject = qint32(0x80000002u);
inline constexpr int CatalogTablePage = 2;

struct Column
{
    quint8 type = TypeText;
    QString name;
    int size = 0; // bytes of a fixed column, or the maximum of a text or binary column
};


using Cell = std::optional<QByteArray>;
using Cells = std::vector<Cell>;

bool isFixed(quint8 type);
int fixedSize(quint8 type);
const std::vector<Column> &catalogColumns();

void put16(QByteArray &bytes, int at, quint16 value);
void put32(QByteArray &bytes, int at, quint32 value);
void append16(QByteArray &bytes, quint16 value);
void append32(QByteArray &bytes, quint32 value);
QByteArray utf16(const QString &text);

// The row as a data page holds it.
QByteArray encodeRow(const std::vector<Column> &columns, const Cells &cells);
// The maps of the long-value pages of one memo or OLE column: the pages it owns are row
// mapRow of mapPage, those of them with free space the row after it.
struct ColumnMaps
{
    int column = 0;
    int mapPage = 0;
    int mapRow = 0;
};
// A table's definition from its eighth byte on; its used-pages map is row mapRow of mapPage,
// its free-pages map the row after it; its long-value columns' maps close it.
QByteArray tableDefinition(const std::vector<Column> &columns, quint8 kind, int rowCount, int mapPage, int mapRow = 0,
                           const std::vector<ColumnMaps> &columnMaps = {});
int definitionPageCount(const QByteArray &definition);
// The definition laid out on its pages from tablePage on, each naming the next.
std::vector<QByteArray> definitionPages(const QByteArray &definition, int tablePage);
// A usage map that names pageCount pages from startPage on (set) or none.
QByteArray inlineMap(int startPage, int pageCount, int bytes, bool set);
// A usage map that names the bitmap pages of the stretches in order, 0 for a stretch without
// one; at most MapPointers of them.
QByteArray referenceMap(const std::vector<int> &bitmapPages);
// A bitmap page with the bits of pages first to first + PagesPerBitmap - 1 that are set in
// pages; none set when pages is empty.
QByteArray bitmapPage(const QBitArray &pages, qsizetype first);
// The global usage map of a file of pageCount pages that are all in use: it names no free
// page, and each stretch of the file has its bitmap page, from firstBitmapPage on, so that no
// page of the file is left out of the map. globalBitmapCount tells how many bitmap pages a
// file of pageCount pages before them needs, themselves included.
int globalBitmapCount(int pageCount);
QByteArray globalUsageMap(int firstBitmapPage, int bitmapCount);
// A data page of the table whose definition is at tablePage (0: the map pages).
QByteArray dataPage(int tablePage, std::span<const QByteArray> rows);
// The pages of one table from mapPage on: its map page (leadingMapRows first, then the
// table's two maps), its definition pages, its data pages; nothing, with the reason, when its
// data outgrows one map.
std::vector<QByteArray> tablePages(const std::vector<Column> &columns, quint8 kind,
                                   const std::vector<QByteArray> &rows, int mapPage, QString *error,
                                   const std::vector<QByteArray> &leadingMapRows = {});
// The catalog's rows for the content's tables, whose definitions start at tablePages.
std::vector<QByteArray> catalogRows(const JetContent &content, const std::vector<int> &tablePages);
QByteArray headerPage(double created);

} // namespace platform::access::layout
