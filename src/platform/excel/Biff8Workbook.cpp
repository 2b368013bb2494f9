/*
 * Turns export tables into the record stream of a BIFF8 workbook and has it saved inside a
 * compound file. The tables are first checked and cut into sheet-sized parts, then their cells
 * become compact codes that index shared lists of strings and numbers, and last the records go
 * out: globals with one entry per sheet, the strings, then the sheets. Sheet positions are unknown
 * when their entries are written, so each is patched in as its sheet begins. The count of string
 * references must be final before the strings are written.
 */
#include "platform/excel/Biff8Workbook.h"

#include "platform/excel/CompoundFile.h"
#include "platform/text/WholeCharacters.h"

#include <QHash>
#include <QSaveFile>
#include <QtEndian>

#include <cstring>
#include <vector>

using namespace Qt::StringLiterals;

namespace platform::excel {

namespace {

constexpr quint16 kBof = 0x0809;
constexpr quint16 kEof = 0x000A;
constexpr quint16 kCodepage = 0x0042;
constexpr quint16 kWindow1 = 0x003D;
constexpr quint16 kFont = 0x0031;
constexpr quint16 kXf = 0x00E0;
constexpr quint16 kStyle = 0x0293;
constexpr quint16 kBoundSheet = 0x0085;
constexpr quint16 kSst = 0x00FC;
constexpr quint16 kContinue = 0x003C;
constexpr quint16 kExtSst = 0x00FF;
constexpr quint16 kColInfo = 0x007D;
constexpr quint16 kDimensions = 0x0200;
constexpr quint16 kRow = 0x0208;
constexpr quint16 kLabelSst = 0x00FD;
constexpr quint16 kNumber = 0x0203;
constexpr quint16 kWindow2 = 0x023E;

// The most data one BIFF8 record carries, not counting its four header bytes; longer string data
// goes on in CONTINUE records.
constexpr int kMaxRecordData = 8224;
constexpr quint16 kCellXf = 15; // the first cell format after the 15 style formats
// This value has kNumberBit set too, so a code must be compared with it before that bit is tested.
constexpr quint32 kEmptyCell = 0xFFFFFFFF;
constexpr quint32 kNumberBit = 0x80000000;
constexpr int kMaxSheetName = 31;
constexpr qsizetype kMaxCellText = 32767; // the longest text a cell holds

// Little-endian record writer over the workbook stream.
class Records
{
public:
    explicit Records(QByteArray &out) : m_out(out) {}

    qsizetype pos() const { return m_out.size(); }
    // Writes the type and a zero length for end() to fill in. Only one length position is kept, so
    // records cannot nest: each begin() needs its end() before the next.
    void begin(quint16 type)
    {
        u16(type);
        m_lengthAt = m_out.size();
        u16(0);
    }
    // The length leaves out the type and the length field itself, hence the 2: with 8 data bytes
    // the stream ends 10 bytes past m_lengthAt.
    void end() { qToLittleEndian(quint16(m_out.size() - m_lengthAt - 2), m_out.data() + m_lengthAt); }
    qsizetype dataLength() const { return m_out.size() - m_lengthAt - 2; }
    qsizetype recordStart() const { return m_lengthAt - 2; }

    void u8(quint8 v) { m_out.append(char(v)); }
    void u16(quint16 v)
    {
        char b[2];
        qToLittleEndian(v, b);
        m_out.append(b, 2);
    }
    void u32(quint32 v)
    {
        char b[4];
        qToLittleEndian(v, b);
        m_out.append(b, 4);
    }
    void f64(double v)
    {
        quint64 bits;
        std::memcpy(&bits, &v, sizeof bits);
        char b[8];
        qToLittleEndian(bits, b);
        m_out.append(b, 8);
    }
    void utf16(QStringView text)
    {
        for (QChar c : text)
            u16(c.unicode());
    }
    void raw(const char *data, qsizetype size) { m_out.append(data, size); }
    // Overwrites four bytes that must already be in the stream; it never extends it.
    void patch32(qsizetype at, quint32 v) { qToLittleEndian(v, m_out.data() + at); }

    void record(quint16 type, std::initializer_list<quint16> words)
    {
        begin(type);
        for (quint16 w : words)
            u16(w);
        end();
    }

private:
    QByteArray &m_out;
    // An offset rather than a pointer, because appending can move the buffer.
    qsizetype m_lengthAt = 0;
};

// One worksheet: a band of a table's rows (after its repeated heading rows).
struct SheetPart
{
    const GridExportTable *table;
    QString name;
    int firstRow; // first table row after the headings
    int rowCount; // rows of the band
};

struct CellCodes
{
    // Per table: row-major codes, kEmptyCell, an index into the strings, or kNumberBit | an
    // index into the numbers.
    std::vector<std::vector<quint32>> cells;
    std::vector<double> numbers;
    QList<QString> strings;
    quint32 labelCount = 0;
};

// Replaces the characters that Excel refuses in a sheet name and cuts the result to 31: "Q1/Q2"
// becomes "Q1_Q2".
QString sheetName(const QString &name)
{
    QString clean;
    for (QChar c : name)
        clean += QStringView(u":\\/?*[]").contains(c) ? u'_' : c;
    if (clean.isEmpty())
        clean = u"Sheet"_s;
    return clean.left(kMaxSheetName);
}

// Shortens the base, not the suffix, so the part number survives the limit: for part 2 of a
// 31-character name, 27 characters are kept and " (2)" fills the rest.
QString partName(const QString &base, int part)
{
    if (part == 1)
        return base;
    const QString suffix = u" (%1)"_s.arg(part);
    return base.left(kMaxSheetName - suffix.size()) + suffix;
}

CellCodes encodeCells(const QList<const GridExportTable *> &tables)
{
    CellCodes codes;
    QHash<QString, quint32> index;
    qsizetype cellCount = 0;
    for (const GridExportTable *table : tables)
        cellCount += qsizetype(table->rowCount()) * table->columnCount();
    index.reserve(cellCount / 2);
    for (const GridExportTable *table : tables) {
        const int rows = table->rowCount();
        const int cols = table->columnCount();
        std::vector<quint32> &cells = codes.cells.emplace_back();
        cells.reserve(std::size_t(rows) * std::size_t(cols));
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < cols; ++c) {
                // The cut comes before the lookup, so texts that differ only past the limit share
                // one string. It also keeps every length within the 16-bit count that writeStrings
                // puts before the characters.
                const QString text = platform::text::pairedSurrogates(
                    platform::text::leftWhole(table->text(r, c), kMaxCellText));
                if (text.isEmpty()) {
                    cells.push_back(kEmptyCell);
                    continue;
                }
                // A cell marked numeric whose text does not parse, such as "n/a" or "1,5", falls
                // through and is stored as text, so nothing is lost.
                if (table->numeric(r, c)) {
                    bool ok = false;
                    const double value = text.trimmed().toDouble(&ok);
                    if (ok) {
                        cells.push_back(kNumberBit | quint32(codes.numbers.size()));
                        codes.numbers.push_back(value);
                        continue;
                    }
                }
                // Equal texts share one string, while labelCount counts every text cell: A, B, A
                // gives the codes 0, 1, 0, two strings and a labelCount of 3.
                auto it = index.constFind(text);
                if (it == index.constEnd()) {
                    it = index.insert(text, quint32(codes.strings.size()));
                    codes.strings.append(text);
                }
                cells.push_back(*it);
                ++codes.labelCount;
            }
        }
    }
    return codes;
}

void writeGlobalsHead(Records &rec)
{
    rec.record(kBof, {0x0600, 0x0005, 0x0DBB, 0x07CC, 0, 0, 0x0006, 0});
    rec.record(kCodepage, {1200});
    rec.record(kWindow1, {0, 0, 0x4000, 0x2000, 0x0038, 0, 0, 1, 0x0258});
    for (int i = 0; i < 4; ++i) {
        rec.begin(kFont);
        for (quint16 w : {quint16(200), quint16(0), quint16(0x7FFF), quint16(400), quint16(0)})
            rec.u16(w);
        for (int b = 0; b < 4; ++b)
            rec.u8(0); // underline, family, character set, reserved
        rec.u8(5);
        rec.u8(0); // compressed characters
        for (char c : {'A', 'r', 'i', 'a', 'l'})
            rec.u8(quint8(c));
        rec.end();
    }
    // Cells name their format by its position, so the fifteen style formats must come first for
    // the cell format to land at index 15, kCellXf.
    for (int i = 0; i <= 15; ++i) {
        const bool style = i < 15;
        rec.begin(kXf);
        rec.u16(0);                          // font
        rec.u16(0);                          // number format: General
        rec.u16(style ? 0xFFF5 : 0x0001);    // locked; style formats have no parent
        rec.u8(0x20);                        // bottom-aligned
        rec.u8(0);
        rec.u8(0);
        rec.u8(style ? 0xF4 : 0x00);
        rec.u32(0);
        rec.u32(0);
        rec.u16(0x20C0);                     // automatic colours
        rec.end();
    }
    rec.record(kStyle, {0x8000, 0xFF00});
}

// The shared strings, split over CONTINUE records at character boundaries, and the index
// of every eighth (or more) string that follows them.
void writeStrings(Records &rec, const CellCodes &codes)
{
    const quint32 unique = quint32(codes.strings.size());
    // Keeps the index to at most 128 buckets, so that it fits one record. With 2000 strings, 2000
    // / 128 + 1 gives 16 per bucket and 125 buckets; below 1024 strings the minimum of 8 applies.
    const quint32 perBucket = std::max<quint32>(8, unique / 128 + 1);
    std::vector<std::pair<quint32, quint16>> buckets;

    rec.begin(kSst);
    rec.u32(codes.labelCount);
    rec.u32(unique);
    for (quint32 i = 0; i < unique; ++i) {
        const QString &s = codes.strings[qsizetype(i)];
        // A string's 3-byte header must not be split, and at least one character (2 bytes) has to
        // follow it in the same record; otherwise the string starts in a new CONTINUE.
        if (rec.dataLength() + 3 + 2 > kMaxRecordData) {
            rec.end();
            rec.begin(kContinue);
        }
        // Taken after the possible change of record, so that the offset belongs to the record that
        // really holds the string. It counts the record header: the first string has offset 12, 4
        // for the header and 8 for the two counts.
        if (i % perBucket == 0)
            buckets.emplace_back(quint32(rec.pos()), quint16(rec.pos() - rec.recordStart()));
        rec.u16(quint16(s.size()));
        rec.u8(0x01); // UTF-16 characters
        qsizetype done = 0;
        while (done < s.size()) {
            // Whole characters only; an odd byte left over stays unused. A first string of 5000
            // characters starts with 11 bytes taken, so 4106 fit here and the other 894 go to the
            // next record.
            qsizetype room = (kMaxRecordData - rec.dataLength()) / 2;
            if (room == 0) {
                rec.end();
                rec.begin(kContinue);
                // A string that goes on in a CONTINUE record repeats its character-width flag
                // there; without it a reader would take the first character byte for the flag.
                rec.u8(0x01);
                room = (kMaxRecordData - 1) / 2;
            }
            const qsizetype n = std::min(room, s.size() - done);
            rec.utf16(QStringView(s).mid(done, n));
            done += n;
        }
    }
    rec.end();

    rec.begin(kExtSst);
    rec.u16(quint16(perBucket));
    for (const auto &[streamPos, offset] : buckets) {
        rec.u32(streamPos);
        rec.u16(offset);
        rec.u16(0);
    }
    rec.end();
}

void writeRow(Records &rec, const CellCodes &codes, const std::vector<quint32> &cells, int cols, int tableRow,
              int sheetRow)
{
    const quint32 *row = cells.data() + std::size_t(tableRow) * std::size_t(cols);
    // Room for the larger record: 4 header bytes, 6 for row, column and format, and 8 for a
    // double. A string cell ends after a 4-byte index, which gives 14 bytes in all and a data
    // length of 10.
    char record[18];
    for (int c = 0; c < cols; ++c) {
        const quint32 code = row[c];
        if (code == kEmptyCell)
            continue;
        const bool number = code & kNumberBit;
        qToLittleEndian(number ? kNumber : kLabelSst, record);
        qToLittleEndian(quint16(number ? 14 : 10), record + 2);
        // Rows end at 65535 and columns at 255, by the limits checked in workbookStream, so both
        // fit 16 bits.
        qToLittleEndian(quint16(sheetRow), record + 4);
        qToLittleEndian(quint16(c), record + 6);
        qToLittleEndian(kCellXf, record + 8);
        if (number) {
            quint64 bits;
            std::memcpy(&bits, &codes.numbers[code & ~kNumberBit], sizeof bits);
            qToLittleEndian(bits, record + 10);
        } else {
            // A text code has no flag bit and is itself the index into the shared strings, so
            // their order must not change after encoding.
            qToLittleEndian(code, record + 10);
        }
        rec.raw(record, number ? 18 : 14);
    }
}

void writeSheet(Records &rec, const CellCodes &codes, const std::vector<quint32> &cells, const SheetPart &part,
                bool selected)
{
    const GridExportTable &t = *part.table;
    const int cols = t.columnCount();
    const int headings = t.headingRows();
    const int rows = headings + part.rowCount;
    rec.record(kBof, {0x0600, 0x0010, 0x0DBB, 0x07CC, 0, 0, 0x0006, 0});
    for (int c = 0; c < cols; ++c)
        if (t.columnHidden(c))
            rec.record(kColInfo, {quint16(c), quint16(c), 0x0924, kCellXf, 0x0001, 0});
    rec.begin(kDimensions);
    // First row, row after the last, first column, column after the last: the ends are exclusive,
    // and the row end needs 32 bits because a full sheet gives 65536.
    rec.u32(0);
    rec.u32(quint32(rows));
    rec.u16(0);
    rec.u16(quint16(cols));
    rec.u16(0);
    rec.end();
    for (int r = 0; r < rows; ++r) {
        // Heading rows come from the top of the table on each sheet, the others from the band.
        // With one heading row and firstRow 65536, sheet row 0 shows table row 0 and sheet row 1
        // shows table row 65536.
        const int tableRow = r < headings ? r : part.firstRow + (r - headings);
        // Only hidden rows get a row record; cell records carry their own row number and do not
        // depend on one.
        if (t.rowHidden(tableRow))
            rec.record(kRow, {quint16(r), 0, quint16(cols), 0x00FF, 0, 0, 0x0160, kCellXf});
        writeRow(rec, codes, cells, cols, tableRow, r);
    }
    rec.record(kWindow2, {quint16(selected ? 0x06B6 : 0x04B6), 0, 0, 0x0040, 0, 0, 0, 0, 0});
    rec.record(kEof, {});
}

} // namespace

QByteArray workbookStream(const QList<const GridExportTable *> &tables, QString *error)
{
    std::vector<SheetPart> parts;
    for (const GridExportTable *t : tables) {
        if (t->columnCount() > kMaxSheetColumns) {
            if (error)
                *error = u"Too many columns for a worksheet: %1 (at most %2)"_s.arg(t->columnCount()).arg(kMaxSheetColumns);
            return {};
        }
        const int headings = std::min(t->headingRows(), t->rowCount());
        // Repeated headings take rows from each sheet. At least one row must remain, or the loop
        // below would never advance.
        const int perSheet = kMaxSheetRows - headings;
        if (perSheet <= 0) {
            if (error)
                *error = u"Too many heading rows for a worksheet"_s;
            return {};
        }
        const QString base = sheetName(t->name());
        const int body = t->rowCount() - headings;
        int part = 1;
        // The test for part 1 gives a table without body rows its one sheet, with a rowCount of 0.
        // With one heading row, 70000 table rows split into 65535 body rows from row 1 and 4464
        // from row 65536.
        for (int first = headings; first < headings + body || part == 1; first += perSheet, ++part)
            parts.push_back({t, partName(base, part), first, std::min(perSheet, headings + body - first)});
    }

    CellCodes codes = encodeCells(tables);
    // Heading rows repeated on a continuation sheet refer to their strings once more.
    for (const SheetPart &part : parts) {
        const int headings = std::min(part.table->headingRows(), part.table->rowCount());
        // The first sheet's headings were already counted by encodeCells.
        if (part.firstRow == headings)
            continue;
        const auto &cells = codes.cells[std::size_t(tables.indexOf(part.table))];
        const auto end = std::size_t(headings) * std::size_t(part.table->columnCount());
        for (std::size_t i = 0; i < end; ++i)
            if (cells[i] != kEmptyCell && !(cells[i] & kNumberBit))
                ++codes.labelCount;
    }
    QByteArray stream;
    qsizetype cellCount = 0;
    for (const auto &cells : codes.cells)
        cellCount += qsizetype(cells.size());
    // Only an estimate to save reallocations: 14 bytes is the size of a string cell, and the
    // stream still grows when more is needed.
    stream.reserve(cellCount * 14 + codes.strings.size() * 24 + 65536);
    Records rec(stream);
    writeGlobalsHead(rec);
    std::vector<qsizetype> sheetOffsets;
    for (const SheetPart &part : parts) {
        // The position of the 32-bit offset field, which follows the record's 4 header bytes. It
        // is noted before begin() and relies on that field being written first.
        sheetOffsets.push_back(rec.pos() + 4);
        rec.begin(kBoundSheet);
        rec.u32(0);
        rec.u8(0); // visible
        rec.u8(0); // worksheet
        rec.u8(quint8(part.name.size()));
        rec.u8(0x01);
        rec.utf16(part.name);
        rec.end();
    }
    writeStrings(rec, codes);
    rec.record(kEof, {});

    for (std::size_t i = 0; i < parts.size(); ++i) {
        // The sheet entry must point at the sheet's opening record, so the patch has to come right
        // before writeSheet.
        rec.patch32(sheetOffsets[i], quint32(rec.pos()));
        const auto tableIndex = std::size_t(tables.indexOf(parts[i].table));
        writeSheet(rec, codes, codes.cells[tableIndex], parts[i], i == 0);
    }
    return stream;
}

bool writeWorkbook(const QString &file, const QList<const GridExportTable *> &tables, QString *error)
{
    QByteArray stream = workbookStream(tables, error);
    // An empty stream can only mean a refused table, since even an empty list yields the globals;
    // the reason is already in error.
    if (stream.isEmpty())
        return false;
    QSaveFile out(file);
    // Stops at the first failure. Without a commit, QSaveFile drops its temporary file and the
    // target stays untouched.
    if (!out.open(QIODevice::WriteOnly) || !writeCompoundFile(out, u"Workbook"_s, std::move(stream))
        || !out.commit()) {
        if (error)
            *error = out.errorString();
        return false;
    }
    return true;
}

} // namespace platform::excel
