// The finished holdings list taken out of its work table: the print table handed to the
// preview, and the Access file read back with mdbtools cell by cell against the table, with no
// warning from mdbtools.

#include "HoldingsListFixture.h"

#include "codes/basStatItems.h"
#include "core/LibSession.h"
#include "print/PrintTable.h"
#include "print/frmFlexPrint.h"
#include "reports/holdingslists/HoldingsListOutput.h"
#include "support/MdbTools.h"
#include "support/TestMain.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

using namespace Qt::StringLiterals;
using namespace reports::holdingslists;
using ravstat::test::Engine;
using ravstat::test::MdbRow;

namespace {

// The rows of the work table as an independent query reads them: no value for NULL.
std::vector<MdbRow> tableRows(const QString &sql)
{
    // A null set ends the loop at once and gives an empty vector, which accessFile then catches by
    // comparing the row count with run.records.
    const auto set = g_oraDatabase->createDynaset(sql);
    std::vector<MdbRow> lines;
    for (; set && !set->isEof(); set->moveNext()) {
        MdbRow cells;
        for (int f = 0; f < set->fieldCount(); ++f) {
            const QVariant value = set->value(f);
            // NULL and an empty string stay different values here, so a cell whose NULL turned
            // into an empty text on its way into the file is noticed.
            cells.push_back(value.isNull() ? std::nullopt : std::optional<QString>(value.toString()));
        }
        lines.push_back(cells);
    }
    return lines;
}

// The return code alone decides: a select that runs gives 0 even when the table is empty, and a
// dropped table makes it fail. The count itself is not looked at.
bool workTableExists()
{
    QueryResult rows;
    return LIB_DB_Select(u"select count(*) from TMP_ITEM_LST_0001"_s, rows) == 0;
}

// Cuts the field's line out of the schema text and keeps what follows its last tab, without
// commas: a line ending in a tab and "Double," gives Double. The brackets keep 价格 from matching
// inside a longer field name. An absent field gives an empty string, which fails the caller's
// comparison.
QString fieldType(const QString &schema, const QString &field)
{
    const qsizetype at = schema.indexOf(u'[' + field + u']');
    return at < 0 ? QString() : schema.mid(at).section(u'\n', 0, 0).section(u'\t', -1).remove(u',').trimmed();
}

// Prepares a complete list for one test, in a fixed order: the library and its names,
// InitItemStatus, then the build. The panel is given nothing but the mode, so the other conditions
// keep their defaults. On false, run holds no list to test.
bool buildList(Engine engine, ListMode mode, HoldingsListRun &run)
{
    if (!ravstat::test::connectHoldingsListLibrary(engine) || !ravstat::test::executeAll(ravstat::test::holdingsListNames()))
        return false;
    InitItemStatus();
    HoldingsListPanel panel;
    panel.mode = mode;
    return BuildHoldingsList(panel, run);
}

} // namespace

class tst_HoldingsListOutput final : public QObject
{
    Q_OBJECT

private slots:
    // Both lists in the Access file: the table's name, columns, types and every cell.
    void accessFile_data()
    {
        // QFETCH must name the same type as addColumn, so the mode travels as int and is cast back
        // to ListMode in the test.
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<int>("mode");
        for (const Engine engine : ravstat::test::testEngines()) {
            const char *name = ravstat::test::engineName(engine);
            QTest::addRow("%s per copy", name) << engine << int(ListMode::PerCopy);
            QTest::addRow("%s per title", name) << engine << int(ListMode::PerTitle);
        }
    }
    void accessFile()
    {
        QFETCH(Engine, engine);
        QFETCH(int, mode);
        HoldingsListRun run;
        QVERIFY(buildList(engine, ListMode(mode), run));
        // The field that orders the work table here must be the one keyField points at below, or
        // rows of different copies would be compared.
        const QString key = run.mode == ListMode::PerCopy ? u"财产号"_s : u"MARC号"_s;
        const std::vector<MdbRow> expected = tableRows(u"select * from TMP_ITEM_LST_0001 order by "_s + key);
        QCOMPARE(expected.size(), std::size_t(run.records));

        QTemporaryDir dir;
        const QString path = dir.filePath(u"清单.mdb"_s);
        QString error;
        QVERIFY2(writeAccessFile(run, path, &error), qPrintable(error));
        // The table name ends in the day of the export: on 1 March 2025 it is 馆藏清单20250301.
        const QString table = u"馆藏清单"_s + QDate::currentDate().toString(u"yyyyMMdd"_s);
        QCOMPARE(ravstat::test::mdbTables(path), QStringList{table});
        QString errors;
        std::vector<MdbRow> read = ravstat::test::mdbExport(path, table, nullptr, &errors);
        QCOMPARE(errors, QString());
        // The export's first row is the heading, and front() on an empty vector is undefined, so
        // emptiness is ruled out first.
        QVERIFY(!read.empty());
        MdbRow heading;
        for (const ListColumn &c : finishedColumns(run.mode))
            heading.push_back(c.name);
        QCOMPARE(read.front(), heading);
        // With the heading gone, row r of the file stands beside row r of the work table.
        read.erase(read.begin());
        // Counted from zero: 财产号 is the third column of the copy list, MARC号 the first of the
        // title list.
        const qsizetype keyField = run.mode == ListMode::PerCopy ? 2 : 0;
        // Sorting by the key makes the comparison independent of the order in which the file
        // returns its rows.
        std::sort(read.begin(), read.end(), [keyField](const MdbRow &a, const MdbRow &b) {
            return a.at(std::size_t(keyField)) < b.at(std::size_t(keyField));
        });
        // The loop indexes expected by the file's row number, so the sizes have to agree before it
        // starts.
        QCOMPARE(read.size(), expected.size());
        for (std::size_t r = 0; r < read.size(); ++r) {
            for (std::size_t c = 0; c < heading.size(); ++c) {
                QVERIFY2(read[r].at(c) == expected[r].at(c),
                         qPrintable(u"row %1 %2: %3 / %4"_s.arg(r).arg(*heading[c], read[r].at(c).value_or(u"NULL"_s),
                                                                 expected[r].at(c).value_or(u"NULL"_s))));
            }
        }

        const QString schema = ravstat::test::mdbSchema(path, table);
        QCOMPARE(fieldType(schema, u"价格"_s), u"Double"_s);
        QCOMPARE(fieldType(schema, u"MARC号"_s), u"Text (255)"_s);
        if (run.mode == ListMode::PerCopy) {
            QVERIFY(fieldType(schema, u"发票号码"_s).startsWith(u"Memo"_s));
            // In key order index 2 is A0003, after A0001 and A0002.
            QCOMPARE(read[2].at(30)->size(), 1000); // A0003's invoices, cut to the column
            QCOMPARE(read[2].at(11), u"20"_s);
            QCOMPARE(read[2].at(29), u"预约回馆"_s);
        } else {
            QCOMPARE(fieldType(schema, u"复本数"_s), u"Long Integer"_s);
            QCOMPARE(read[1].at(1), u"TP31/5"_s);
        }
        // Exporting leaves the work table to its caller.
        QVERIFY(workTableExists());
    }

    // A list too large for an Access file is refused before anything is written; a failed
    // export keeps the file that was there and leaves nothing of its own.
    void refusedAndFailed_data() { ravstat::test::addEngineRows(); }
    void refusedAndFailed()
    {
        QFETCH(Engine, engine);
        HoldingsListRun run;
        QVERIFY(buildList(engine, ListMode::PerCopy, run));
        QTemporaryDir dir;
        const QString path = dir.filePath(u"old.mdb"_s);
        {
            // The inner scope closes the file, so its text is on disk before the export looks at
            // the path.
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("old contents");
        }
        QString error;
        // accessFile writes the same five-row list without the last argument; with 10 there it is
        // refused, and the message names both the limit and the row count.
        QVERIFY(!writeAccessFile(run, path, &error, 10));
        QVERIFY2(error.contains(u"2GB"_s) && error.contains(u"5行"_s), qPrintable(error));
        QFile old(path);
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("old contents"));
        // A temporary file left beside the old one would show up in this listing.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{u"old.mdb"_s});

        // The folder does not exist, so this call, which carries no lowered limit, fails at
        // creating the file.
        QVERIFY(!writeAccessFile(run, dir.filePath(u"missing/new.mdb"_s), &error));
        QVERIFY(!QFile::exists(dir.filePath(u"missing/new.mdb"_s)));
    }

    // The print table: headings, rows in the list's order keyed by MARC号, the heading lines;
    // the work table is gone before the preview shows.
    void printTable_data() { ravstat::test::addEngineRows(); }
    void printTable()
    {
        QFETCH(Engine, engine);
        HoldingsListRun run;
        QVERIFY(buildList(engine, ListMode::PerCopy, run));
        // The spaces at both ends must be gone from the second heading line of the preview.
        run.condText = u"  馆藏地：中文书库 "_s;
        bool tableGone = false;
        QStringList lines;
        // The timer is set before PrintHoldingsList because it has to fire inside that call, while
        // the preview exists. Closing the preview there lets the call return. If the timer never
        // fired, tableGone would stay false and the test would fail.
        QTimer::singleShot(0, [&] {
            tableGone = !workTableExists();
            frmFlexPrint &preview = frmFlexPrint::instance();
            for (int i = 0; i < 5; ++i)
                lines << preview.lblInfo(i).toPlainText();
            preview.close();
        });
        QStringList status;
        QVERIFY(PrintHoldingsList(run, [&status](const QString &text) { status << text; }));
        QVERIFY(tableGone);
        QCOMPARE(lines.mid(0, 3), (QStringList{u"馆藏清单(按册统计)"_s, u"馆藏地：中文书库"_s, run.info}));
        QVERIFY(lines.at(3).startsWith(u"制表日期："_s) && lines.at(4) == u"制表人：0001"_s);
        // The progress text is shown first and then replaced by the plain totals, so the caller's
        // status line ends as it was.
        QCOMPARE(status, (QStringList{run.info + u" 正在输出数据到打印界面..."_s, run.info}));
        QCOMPARE(g_lPrintCols, 34);
        QCOMPARE(g_lPrintRows, 5);
        // The column comes first, then the row. Row 0 holds the headings, and column 0 holds the
        // record number of each row outside the 34 printed columns.
        QCOMPARE(g_vPrintData(3, 0).toString(), u"财产号"_s);
        QCOMPARE(g_vPrintData(34, 0).toString(), u"订购日期"_s);
        QStringList props, keys;
        for (int r = 1; r <= 5; ++r) {
            props << g_vPrintData(3, r).toString();
            keys << g_vPrintData(0, r).toString();
        }
        // The order is that of text: A05 follows A0004 because its third character, 5, is greater
        // than 0.
        QCOMPARE(props, (QStringList{u"A0001"_s, u"A0002"_s, u"A0003"_s, u"A0004"_s, u"A05"_s}));
        // Five copies of three records, so a record number repeats for neighbouring copies.
        QCOMPARE(keys, (QStringList{u"0000000001"_s, u"0000000001"_s, u"0000000002"_s, u"0000000003"_s,
                                    u"0000000003"_s}));
        QCOMPARE(g_vPrintData(13, 2).toString(), u"0"_s); // no net price
        QCOMPARE(g_vPrintData(5, 3).toString(), u"The Art"_s);
    }
};

RAVSTAT_TEST(tst_HoldingsListOutput);
#include "tst_holdingslistoutput.moc"
