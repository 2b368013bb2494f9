/*
 * Drives AccessDatabase through whole sessions on files in temporary directories and judges the
 * outcome from outside the class. A session runs createDatabase, open, createTable, insertRow,
 * close, and the results are looked at after close, either as cells, tables and schema read back
 * by the mdbtools helpers or as raw page bytes. Tests of accepted input compare every cell with
 * the row that went in. Tests of refused input take the file's bytes beforehand and require the
 * same bytes afterwards, together with a matching error text. The helpers at the top build rows,
 * prepare small files and decode page fields at fixed offsets.
 */
#include "support/JetUsageMaps.h"
#include "support/MdbTools.h"
#include "platform/access/AccessDatabase.h"
#include "support/TestMain.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

using namespace platform::access;
using ravstat::test::MdbRow;
using namespace Qt::StringLiterals;

namespace {

// A file that cannot be opened gives the same empty array as an empty file, so a caller that
// expects no bytes cannot tell the two apart.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// WriteOnly truncates, so the old contents are replaced entirely. The file is flushed and closed
// when the QFile goes out of scope, which lets callers open the path straight afterwards. A
// failing QVERIFY returns from this helper alone; the calling test runs on, though it is already
// marked as failed.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// These names hold a blank, a slash and parentheses, all of which createTable must accept, while
// refusals() expects a name with an exclamation mark to be turned down.
const QStringList Headings = {QStringLiteral("序号"), QStringLiteral("作者"), QStringLiteral("出版 社"),
                              QStringLiteral("册/件"), QStringLiteral("价格(元)")};

// A null pointer becomes an empty optional, the mark for NULL in an MdbRow. An empty literal would
// instead become an empty string, which compares unequal to NULL.
MdbRow cells(std::initializer_list<const char16_t *> texts)
{
    MdbRow row;
    for (const char16_t *text : texts)
        row.push_back(text ? std::optional<QString>(QString::fromUtf16(text)) : std::nullopt);
    return row;
}

// Inserts the row's non-NULL cells, as the exports do.
bool insert(AccessDatabase &db, const QString &table, const QStringList &fields, const MdbRow &row)
{
    QStringList names;
    QStringList values;
    // Names and values are appended in pairs, so equal positions in the two lists belong together.
    // A row of NULLs alone still reaches insertRow, with both lists empty, and has to add a row.
    // The field list must reach at least as far as the row's last non-NULL cell.
    for (std::size_t i = 0; i < row.size(); ++i) {
        if (row[i]) {
            names << fields[qsizetype(i)];
            values << *row[i];
        }
    }
    return db.insertRow(table, names, values);
}

// A file with the table T of the one field A, and the rows given.
void writeTableT(const QString &path, const QStringList &rows)
{
    AccessDatabase db;
    QVERIFY(db.createDatabase(path));
    QVERIFY(db.open(path));
    QVERIFY(db.createTable(QStringLiteral("T"), {QStringLiteral("A")}));
    for (const QString &row : rows)
        QVERIFY(db.insertRow(QStringLiteral("T"), {QStringLiteral("A")}, {row}));
    // Callers go on to read or alter the raw bytes, so the session has to be finished before this
    // returns.
    QVERIFY(db.close());
}

// Every used-pages map (the first inline map of each map page, a data page owned by page 0;
// on page 1 it follows the database's own map) made to start at the given page with its
// first pages marked used.
void craftUsageMaps(QByteArray &bytes, quint32 firstPage)
{
    // The division drops an incomplete last page, so the fixed offsets read below stay inside the
    // array.
    for (qsizetype page = 0; page < bytes.size() / JetPageSize; ++page) {
        char *at = bytes.data() + page * JetPageSize;
        if (at[0] != 0x01 || qFromLittleEndian<quint32>(at + 4) != 0)
            continue;
        // The 16-bit row offsets start at byte 14 of the page. Page 1 has the database's own map
        // as its first row, so there the second entry, at byte 16, is taken.
        char *map = at + qFromLittleEndian<quint16>(at + 14 + (page == 1 ? 2 : 0));
        // The start page fills bytes 1 to 4 of the map and the bitmap begins at byte 5, one bit
        // for each page from the start. With a start of 0x7fffffff, the eight bits set next name
        // pages 0x7fffffff to 0x80000006, which run past the signed 32-bit range.
        qToLittleEndian(firstPage, map + 1);
        map[5] = char(0xff);
    }
}

// The database's map of free pages has a bit for every page of the file and names none, and
// the catalog's map names the pages of the catalog's rows.
void checkUsageMaps(const QString &path)
{
    const QByteArray bytes = fileBytes(path);
    const ravstat::test::JetPages pages(bytes);
    const ravstat::test::UsageMap global = pages.globalMap();
    QVERIFY(global.valid);
    QVERIFY(global.named.empty());
    for (qint64 p = 0; p < pages.count(); ++p)
        QVERIFY2(global.covered.count(p) == 1, qPrintable(QStringLiteral("page %1").arg(p)));
    // The expected set is gathered from the pages themselves: type 0x01 at byte 0 marks a data
    // page, and the 32-bit owner at byte 4 is 2 for the catalog. The map is thus checked against a
    // source that does not depend on it.
    std::set<qint64> catalog;
    for (qint64 p = 0; p < pages.count(); ++p) {
        if (pages.type(p) == 0x01 && pages.u32(p, 4) == 2)
            catalog.insert(p);
    }
    // Without this check, two empty sets would compare equal and the map would pass unproven.
    QVERIFY(!catalog.empty());
    QVERIFY(pages.ownedPages(2).named == catalog);
}

// mdbExport returns the field names as its first row, so they are compared in the same form as
// data.
MdbRow headingRow(const QStringList &fields)
{
    MdbRow row;
    for (const QString &field : fields)
        row.push_back(field);
    return row;
}

// The rows are given without the heading. A failed comparison returns from this helper alone, so
// later steps of the calling test still run.
void compareExport(const QString &path, const QString &table, const QStringList &fields,
                   const std::vector<MdbRow> &rows)
{
    int exitCode = 0;
    QString errors;
    const std::vector<MdbRow> read = ravstat::test::mdbExport(path, table, &exitCode, &errors);
    QCOMPARE(exitCode, 0);
    QCOMPARE(errors, QString());
    // The sizes are compared before any indexing, because the loop below reads one element further
    // than the length of rows; the extra element is the heading.
    QCOMPARE(read.size(), rows.size() + 1);
    QCOMPARE(read.front(), headingRow(fields));
    for (std::size_t i = 0; i < rows.size(); ++i)
        QCOMPARE(read[i + 1], rows[i]);
}

// Rows with apostrophes, double quotes, commas, empty (NULL) cells, Chinese text and one
// row without any value.
std::vector<MdbRow> sampleRows()
{
    // Every field here is text, so figures must come back exactly as typed: "25.50" keeps its last
    // zero and "1,234.00" its comma.
    return {
        cells({u"1", u"O'Neil", u"人民文学出版社", u"3", u"25.50"}),
        cells({u"2", u"鲁迅", nullptr, u"1/2", u"0"}),
        cells({u"3", u"\"引号\" 与 , 逗号", u"A, B \"C\"", nullptr, nullptr}),
        cells({nullptr, nullptr, nullptr, nullptr, nullptr}),
        cells({u"5", u"Ünïcödé — 《红楼梦》", u"三联书店", u"10", u"1,234.00"}),
    };
}

} // namespace

// Each test works in a temporary directory of its own and shares no state with the others. A slot
// ending in _data supplies the rows for the slot of the same name.
class TestAccessDatabase : public QObject
{
    Q_OBJECT

private slots:
    void newFileReadsBackCellByCell()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("new.mdb"));
        AccessDatabase db;
        QVERIFY2(db.createDatabase(path), qPrintable(db.errorText()));
        // The catalog table is not among the names mdbTables returns, so a new database lists
        // nothing, although tableDefs() counts the catalog in other tests.
        QCOMPARE(ravstat::test::mdbTables(path), QStringList());
        QVERIFY2(db.open(path), qPrintable(db.errorText()));
        QVERIFY2(db.createTable(QStringLiteral("图书"), Headings), qPrintable(db.errorText()));
        for (const MdbRow &row : sampleRows())
            QVERIFY2(insert(db, QStringLiteral("图书"), Headings, row), qPrintable(db.errorText()));
        QVERIFY2(db.close(), qPrintable(db.errorText()));

        QCOMPARE(ravstat::test::mdbTables(path), QStringList{QStringLiteral("图书")});
        const QString schema = ravstat::test::mdbSchema(path, QStringLiteral("图书"));
        QVERIFY2(schema.contains(QStringLiteral("CREATE TABLE [图书]")), qPrintable(schema));
        qsizetype at = 0;
        for (const QString &heading : Headings) {
            // Each search starts where the previous heading was found, so the fields must also
            // appear in the order they were defined. A missing heading gives -1 and fails the
            // check below.
            at = schema.indexOf(u'[' + heading + QStringLiteral("]\t\t\tText (255)"), at);
            QVERIFY2(at > 0, qPrintable(heading));
        }
        compareExport(path, QStringLiteral("图书"), Headings, sampleRows());
    }

    // Enough rows for many data pages, the longest texts a field holds, and a definition of
    // 51 long field names that takes more than one page.
    void largeTablesSpanPages()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("large.mdb"));
        QStringList fields;
        // Two characters, two padded digits and sixty more make names of 64 characters, one fewer
        // than the table name that refusals() expects to be rejected.
        for (int i = 0; i < 51; ++i)
            fields << QStringLiteral("字段%1").arg(i, 2, 10, QChar(u'0')) + QString(60, u'长');
        std::vector<MdbRow> rows;
        for (int i = 0; i < 700; ++i) {
            MdbRow row(fields.size());
            // The one short text moves along the fields from row to row: row 52 fills field 1 and
            // leaves the others NULL, so a cell read from the wrong field shows up.
            row[std::size_t(i % 51)] = QStringLiteral("第%1行").arg(i);
            // One row in seven, a hundred in all, carries a text of the greatest length in the
            // last field. In row 203 both rules pick field 50, and the long text replaces the
            // short one.
            if (i % 7 == 0)
                row[50] = QString(JetTextSize, u'书');
            rows.push_back(row);
        }
        AccessDatabase db;
        QVERIFY(db.createDatabase(path));
        QVERIFY(db.open(path));
        QVERIFY2(db.createTable(QStringLiteral("Big"), fields), qPrintable(db.errorText()));
        for (const MdbRow &row : rows)
            QVERIFY2(insert(db, QStringLiteral("Big"), fields, row), qPrintable(db.errorText()));
        QVERIFY(db.close());
        // Guards the purpose of the test: had the rows fitted on a few pages, the comparison below
        // would say nothing about crossing pages.
        QVERIFY(fileBytes(path).size() > 30 * JetPageSize);
        compareExport(path, QStringLiteral("Big"), fields, rows);
        QVERIFY(db.open(path));
        // The two definitions are the catalog and Big.
        QCOMPARE(db.tableDefs().size(), std::size_t(2));
        db.close();
    }

    // A file this writer made can be opened again: its tables are listed and get more rows
    // and more tables.
    void appendsToItsOwnFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("old.mdb"));
        // The same object goes through create, open, close and open again, so close() has to leave
        // it fit for another session.
        AccessDatabase db;
        QVERIFY(db.createDatabase(path));
        QVERIFY(db.open(path));
        QVERIFY(db.createTable(QStringLiteral("SALES"), Headings));
        const std::vector<MdbRow> rows = sampleRows();
        QVERIFY(insert(db, QStringLiteral("SALES"), Headings, rows[0]));
        QVERIFY(db.close());

        QVERIFY2(db.open(path), qPrintable(db.errorText()));
        const auto defs = db.tableDefs();
        QCOMPARE(defs.size(), std::size_t(2));
        // The catalog comes first and is told apart from user tables by its nonzero attributes.
        QCOMPARE(defs[0].name, QStringLiteral("MSysObjects"));
        QVERIFY(defs[0].attributes != 0);
        QCOMPARE(defs[1].name, QStringLiteral("SALES"));
        QCOMPARE(defs[1].attributes, 0);
        // Row 0 was written in the first session. The others go in under the lower-case name, so
        // the table must be found whatever the case, and the new rows must follow the old one.
        for (std::size_t i = 1; i < rows.size(); ++i)
            QVERIFY(insert(db, QStringLiteral("sales"), Headings, rows[i]));
        QVERIFY(db.createTable(QStringLiteral("第二"), {QStringLiteral("X")}));
        QVERIFY(db.insertRow(QStringLiteral("第二"), {QStringLiteral("x")}, {QStringLiteral("一")}));
        QVERIFY(db.close());

        // The extra parentheses keep the macro from splitting the braced list at its comma.
        QCOMPARE(ravstat::test::mdbTables(path), (QStringList{QStringLiteral("SALES"), QStringLiteral("第二")}));
        compareExport(path, QStringLiteral("SALES"), Headings, rows);
        compareExport(path, QStringLiteral("第二"), {QStringLiteral("X")}, {cells({u"一"})});
        checkUsageMaps(path);
    }

    // A file that an earlier version wrote, before its files carried the database's usage
    // map, is still opened and added to, and is then written with the map.
    void opensItsEarlierFiles()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("earlier.mdb"));
        // The sample is found through an environment variable that names the source tree, so the
        // test needs it set. It works on a copy because the file is about to be changed.
        QVERIFY(QFile::copy(qEnvironmentVariable("RAVSTAT_SOURCE_DIR") +
                                QStringLiteral("/tests/platform/access/data/older-layout.mdb"),
                            path));
        // QFile::copy carries the permissions over, so a read-only sample would give a copy that
        // cannot be opened for writing.
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
        const QByteArray earlier = fileBytes(path);
        // Checks the sample itself: if it already had the database's map, the rest would pass
        // without testing the upgrade.
        QCOMPARE(ravstat::test::JetPages(earlier).u16(1, 12), quint16(2)); // the catalog's two maps alone
        AccessDatabase db;
        QVERIFY2(db.open(path), qPrintable(db.errorText()));
        QCOMPARE(db.tableDefs().size(), std::size_t(2));
        QVERIFY(db.createTable(QStringLiteral("新"), {QStringLiteral("X")}));
        QVERIFY(db.insertRow(QStringLiteral("新"), {QStringLiteral("X")}, {QStringLiteral("一")}));
        QVERIFY(db.close());

        const QStringList fields{QStringLiteral("题名"), QStringLiteral("价格")};
        // The rows that were in the file before must survive the move to the new layout, including
        // the NULL price.
        compareExport(path, QStringLiteral("馆藏"), fields, {cells({u"红楼梦", u"12.5"}), cells({u"水浒传", nullptr})});
        compareExport(path, QStringLiteral("新"), {QStringLiteral("X")}, {cells({u"一"})});
        checkUsageMaps(path);
        QVERIFY(db.open(path));
        QCOMPARE(db.tableDefs().size(), std::size_t(3));
        db.close();
    }

    // Files this writer did not write, or that were changed since, are refused and left as
    // they are.
    void refusesOtherFiles_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("empty file") << 0;
        QTest::newRow("text file") << 1;
        QTest::newRow("one byte changed in free space") << 2;
        QTest::newRow("encryption key set") << 3;
        QTest::newRow("cut short") << 4;
        QTest::newRow("a page appended") << 5;
        QTest::newRow("used-pages maps from the last 32-bit page on") << 6;
    }
    void refusesOtherFiles()
    {
        QFETCH(int, kind);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("x.mdb"));
        writeTableT(path, {QStringLiteral("abc")});
        AccessDatabase db;
        QByteArray bytes = fileBytes(path);
        // Text is stored as UTF-16 with the low byte first, so the cell is searched for as those
        // bytes. The explicit length is needed because the literal contains zero bytes.
        const qsizetype cell = bytes.indexOf(QByteArray("a\0b\0c\0", 6));
        QVERIFY(cell > 0);
        switch (kind) {
        case 0: bytes.clear(); break;
        // Fifteen bytes repeated 4000 times make 60000, so this case is a long file of plain text,
        // not a second one that is merely too short.
        case 1: bytes = QByteArray("序号|作者\r\n").repeated(4000); break;
        // The changed byte belongs to no row, so reading the tables would not reveal it; the file
        // has to be refused all the same.
        case 2: bytes[cell - 100] = 'x'; break;
        // XOR guarantees a different value whatever the byte held before.
        case 3: bytes[0x3e] = char(bytes[0x3e] ^ 1); break;
        // Removing or adding exactly one page keeps the length a whole number of pages, so a test
        // for a remainder alone would not notice either case.
        case 4: bytes.chop(JetPageSize); break;
        case 5: bytes += QByteArray(JetPageSize, '\0'); break;
        case 6: craftUsageMaps(bytes, 0x7fffffff); break;
        }
        writeBytes(path, bytes);
        QVERIFY(!db.open(path));
        // The message is read before createTable is called, since that call also fails and may set
        // a text of its own.
        QVERIFY2(db.errorText().contains(QStringLiteral("不是本程序建立的Access数据库")), qPrintable(db.errorText()));
        QVERIFY(!db.createTable(QStringLiteral("U"), {QStringLiteral("A")}));
        // Closing after a failed open still reports success and must write nothing, as the
        // comparison below confirms.
        QVERIFY(db.close());
        QCOMPARE(fileBytes(path), bytes);
    }

    // What the engine refuses changes nothing: the file stays as it was.
    void refusals_data()
    {
        // A row with no insertFields is a createTable case, and any other row is an insertRow
        // case; the list the chosen call does not use stays empty.
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QStringList>("insertFields");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QString>("error");
        const QStringList a{QStringLiteral("A")};
        const QStringList none;
        QTest::newRow("table exists, other case") << u"t"_s << a << none << none << u"已经存在"_s;
        QTest::newRow("catalog name") << u"msysobjects"_s << a << none << none << u"已经存在"_s;
        QTest::newRow("dot in table name") << u"a.b"_s << a << none << none << u"不是有效的表名"_s;
        QTest::newRow("bracket in table name") << u"[x]"_s << a << none << none << u"不是有效的表名"_s;
        QTest::newRow("leading blank") << u" x"_s << a << none << none << u"不是有效的表名"_s;
        QTest::newRow("65 characters") << QString(65, u'表') << a << none << none << u"不是有效的表名"_s;
        QTest::newRow("no fields") << u"N"_s << none << none << none << u"没有字段"_s;
        QTest::newRow("field with !") << u"N"_s << QStringList{u"a!"_s} << none << none << u"不是有效的字段名"_s;
        QTest::newRow("same field twice") << u"N"_s << QStringList{u"AB"_s, u"ab"_s} << none << none
                                          << u"字段名“ab”重复"_s;
        QTest::newRow("unknown table") << u"nothere"_s << none << a << QStringList{u"x"_s} << u"找不到表"_s;
        QTest::newRow("unknown field") << u"T"_s << none << QStringList{u"B"_s} << QStringList{u"x"_s}
                                       << u"没有字段“B”"_s;
        // One character more than the 255 that the message names.
        QTest::newRow("256 characters") << u"T"_s << none << a << QStringList{QString(256, u'x')}
                                        << u"超过了255个字符"_s;
    }
    void refusals()
    {
        QFETCH(QString, table);
        QFETCH(QStringList, fields);
        QFETCH(QStringList, insertFields);
        QFETCH(QStringList, values);
        QFETCH(QString, error);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("r.mdb"));
        writeTableT(path, {});
        AccessDatabase db;
        // The bytes are taken before open(), so opening and closing alone must not alter the file
        // either.
        const QByteArray before = fileBytes(path);
        QVERIFY(db.open(path));
        const bool done = insertFields.isEmpty() ? db.createTable(table, fields)
                                                 : db.insertRow(table, insertFields, values);
        QVERIFY(!done);
        QVERIFY2(db.errorText().contains(error), qPrintable(db.errorText()));
        QVERIFY(db.close());
        // Compared only after close(), so that anything written at that late point would be caught
        // as well.
        QCOMPARE(fileBytes(path), before);
    }

    // A row may take at most one page: nine full fields do not fit and are refused.
    void rowLargerThanAPage()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("w.mdb"));
        QStringList fields;
        QStringList values;
        for (int i = 0; i < 9; ++i) {
            fields << QStringLiteral("F%1").arg(i);
            // At 255 characters of two bytes each, seven fields take 3570 bytes and nine take
            // 4590, so the 4096 bytes of a page lie between the row accepted and the row refused.
            values << QString(JetTextSize, u'宽');
        }
        AccessDatabase db;
        QVERIFY(db.createDatabase(path));
        QVERIFY(db.open(path));
        QVERIFY(db.createTable(QStringLiteral("W"), fields));
        QVERIFY(db.insertRow(QStringLiteral("W"), fields.mid(0, 7), values.mid(0, 7)));
        QVERIFY(!db.insertRow(QStringLiteral("W"), fields, values));
        QVERIFY2(db.errorText().contains(QStringLiteral("记录太大")), qPrintable(db.errorText()));
        QVERIFY(db.close());
        // The heading and the seven-field row: the refused row must leave no trace, and the row
        // before it must still be there.
        QCOMPARE(ravstat::test::mdbExport(path, QStringLiteral("W")).size(), std::size_t(2));
    }

    // An existing file must be refused whatever it contains, and its contents must not be
    // truncated on the way.
    void createRefusesAnExistingFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("e.mdb"));
        writeBytes(path, QByteArray("keep"));
        AccessDatabase db;
        QVERIFY(!db.createDatabase(path));
        QVERIFY2(db.errorText().contains(QStringLiteral("已经存在")), qPrintable(db.errorText()));
        QCOMPARE(fileBytes(path), QByteArray("keep"));
    }
};

// The class with Q_OBJECT is declared in a .cpp file, so the generated moc code has to be included
// at the end, after the declaration.
RAVSTAT_TEST(TestAccessDatabase);
#include "tst_accessdatabase.moc"
