// A table streamed into a new Access file, read back with mdbtools cell by cell and with no
// warning from it: text, memo (on one long-value row and on a chain of them), double and long
// fields, NULLs, many pages, the usage maps, and a file that would outgrow its limit.

#include "platform/access/JetStream.h"
#include "support/JetUsageMaps.h"
#include "support/MdbTools.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using platform::access::JetField;
using platform::access::JetStream;
using ravstat::test::MdbRow;

namespace {

// The position in this list is the field's number, and each row gives its values in the same
// order. The 20 is the greatest text length, which refusals() exceeds by one character.
const std::vector<JetField> fields{{u"名称"_s, JetField::Text, 20},
                                   {u"发票号码"_s, JetField::Memo},
                                   {u"价格"_s, JetField::Double},
                                   {u"复本数"_s, JetField::Long}};
// Two memo fields, whose long values each stand on pages of their own.
const std::vector<JetField> twoMemos{{u"名称"_s, JetField::Text, 20},
                                     {u"发票号码"_s, JetField::Memo},
                                     {u"价格"_s, JetField::Double},
                                     {u"附注"_s, JetField::Memo},
                                     {u"复本数"_s, JetField::Long}};

// Runs one stream from begin through append to finish and stops at the first step that fails,
// leaving that step's message in error. The pointer must not be null, because it is written on
// success too. The file is closed on return, so callers can read it at once; after a failure,
// whatever was written up to then stays on disk.
bool writeTable(const QString &path, const std::vector<QList<QVariant>> &rows, QString *error,
                qint64 maxPages = platform::access::JetMaxPages, const std::vector<JetField> &columns = fields)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = file.errorString();
        return false;
    }
    JetStream stream;
    // The ok flag guards each later step, so no row is appended after a failed begin or append,
    // and finish runs only on a complete table.
    bool ok = stream.begin(file, u"馆藏清单20250101"_s, columns, maxPages);
    for (std::size_t i = 0; ok && i < rows.size(); ++i)
        ok = stream.append(rows[i]);
    ok = ok && stream.finish();
    *error = stream.errorText();
    return ok;
}

} // namespace

// Each test writes its own file and shares only the constant field lists. Expected values are
// built next to the input, because numbers go in as QVariant and come back as text.
class tst_JetStream final : public QObject
{
    Q_OBJECT

private slots:
    void readsBackCellByCell()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"list.mdb"_s);
        // 2503 characters at two bytes each are 5006 bytes, more than a page of 4096, so the value
        // has to be divided. The distinct ending shows whether the last piece was lost or
        // misplaced.
        const QString chained = QString(u"长"_s).repeated(2500) + u"end"_s; // more than one page
        // 333 times three characters and one more make 1000, or 2000 bytes, which is too long for
        // a text field but still fits on one long-value row.
        const QString thousand = u"N1,"_s.repeated(333) + u"N"_s;
        // An invalid QVariant stands for NULL. The second row sets zeros where the last has NULLs,
        // so the two must not be confused in either numeric field.
        const std::vector<QList<QVariant>> rows{
            {u"红楼梦"_s, thousand, 12.5, 2},
            {u"O'Neil \"A\", B"_s, QVariant(), 0.0, 0},
            {QVariant(), chained, 1234567.89, 300000},
            {u"无"_s, u"短"_s, QVariant(), QVariant()},
        };
        QString error;
        QVERIFY2(writeTable(path, rows, &error), qPrintable(error));

        QCOMPARE(ravstat::test::mdbTables(path), QStringList{u"馆藏清单20250101"_s});
        const QString schema = ravstat::test::mdbSchema(path, u"馆藏清单20250101"_s);
        QVERIFY2(schema.contains(u"[名称]\t\t\tText (20)"_s) && schema.contains(u"[发票号码]\t\t\tMemo/Hyperlink"_s) &&
                     schema.contains(u"[价格]\t\t\tDouble"_s) && schema.contains(u"[复本数]\t\t\tLong Integer"_s),
                 qPrintable(schema));
        int exitCode = 0;
        QString errors;
        const std::vector<MdbRow> read = ravstat::test::mdbExport(path, u"馆藏清单20250101"_s, &exitCode, &errors);
        // The exit code and the error text are both checked, since a reader may complain about a
        // damaged page and still return rows.
        QCOMPARE(exitCode, 0);
        QCOMPARE(errors, QString());
        const std::vector<MdbRow> expected{
            {u"名称"_s, u"发票号码"_s, u"价格"_s, u"复本数"_s},
            {u"红楼梦"_s, thousand, u"12.5"_s, u"2"_s},
            {u"O'Neil \"A\", B"_s, std::nullopt, u"0"_s, u"0"_s},
            {std::nullopt, chained, u"1234567.89"_s, u"300000"_s},
            {u"无"_s, u"短"_s, std::nullopt, std::nullopt},
        };
        QCOMPARE(read.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            // The index runs over the expected cells, and at() makes a row with too few cells
            // throw instead of reading past its end. The message is cut to 80 characters because
            // one cell is thousands long.
            for (std::size_t c = 0; c < expected[i].size(); ++c)
                QVERIFY2(read[i].at(c) == expected[i].at(c),
                         qPrintable(u"row %1 field %2: %3"_s.arg(i).arg(c).arg(read[i].at(c).value_or(u"NULL"_s).left(80))));
        }
    }

    // Rows over many data pages, with two memo fields over many long-value pages (chains among
    // them), come back whole and in order, cell by cell, without a word from the reader.
    void manyPages()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"many.mdb"_s);
        std::vector<QList<QVariant>> rows;
        std::vector<MdbRow> expected{{u"名称"_s, u"发票号码"_s, u"价格"_s, u"附注"_s, u"复本数"_s}};
        for (int i = 0; i < 20000; ++i) {
            std::optional<QString> note;
            // The test for 40 comes first and wins: row 120 gets a long note although it divides
            // by three, row 121 a short one, and row 123 none. Long, short and NULL notes are thus
            // mixed across the pages.
            if (i % 40 == 0)
                note = QString(u"注"_s).repeated(3000) + QString::number(i); // a chain of long-value rows
            else if (i % 3 != 0)
                note = u"附注%1"_s.arg(i);
            // Quarters are exact in binary, and QString::number prints six significant digits,
            // just enough for the largest value, 19999 / 4 = 4999.75. Other fractions or many more
            // rows could make the expected text differ from the stored number.
            rows.push_back({u"书%1"_s.arg(i), u"发票%1"_s.arg(i), i / 4.0, note ? QVariant(*note) : QVariant(), i});
            expected.push_back({u"书%1"_s.arg(i), u"发票%1"_s.arg(i), QString::number(i / 4.0), note, QString::number(i)});
        }
        QString error;
        QVERIFY2(writeTable(path, rows, &error, platform::access::JetMaxPages, twoMemos), qPrintable(error));
        int exitCode = 0;
        QString errors;
        const std::vector<MdbRow> read = ravstat::test::mdbExport(path, u"馆藏清单20250101"_s, &exitCode, &errors);
        QCOMPARE(exitCode, 0);
        QVERIFY2(errors.isEmpty(), qPrintable(errors.left(500)));
        // Checked first because the loop below indexes both lists with the same number.
        QCOMPARE(read.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i)
            QVERIFY2(read[i] == expected[i], qPrintable(u"row %1"_s.arg(i)));
        // The file must consist of whole pages, with no partly written one at its end.
        QVERIFY(QFile(path).size() % 4096 == 0);
    }

    // The table's map names its data pages and no other page; each memo field's map, named at
    // the end of the definition, names the long-value pages of its own values and none of the
    // other's; the database's map has a bit for every page of the file and names none free.
    void usageMaps()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"maps.mdb"_s);
        std::vector<QList<QVariant>> rows;
        for (int i = 0; i < 3000; ++i) {
            // Thirty rows get 5000 characters, or 10000 bytes, so each of these values needs at
            // least three pages. The notes stay short and appear in every seventh row, which gives
            // the two memo fields very different numbers of pages to keep apart.
            const QString memo = i % 100 == 0 ? QString(u"长"_s).repeated(5000) : u"发票%1"_s.arg(i);
            const QVariant note = i % 7 == 0 ? QVariant(u"附注%1"_s.arg(i)) : QVariant();
            rows.push_back({u"书%1"_s.arg(i), memo, i / 4.0, note, i});
        }
        QString error;
        QVERIFY2(writeTable(path, rows, &error, platform::access::JetMaxPages, twoMemos), qPrintable(error));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        const ravstat::test::JetPages pages(bytes);

        // The table's definition page is also its identity: data pages carry this number as their
        // owner, and the maps are looked up by it.
        const qint64 tablePage = pages.userTable();
        QVERIFY(tablePage > 0);
        std::set<qint64> data;
        std::set<qint64> longValues;
        // Both sets come from the page headers alone, so the maps are compared with what the pages
        // say of themselves. Data pages name the table as owner, while long-value pages hold a
        // fixed mark in the same place and do not tell which field they belong to.
        for (qint64 p = 0; p < pages.count(); ++p) {
            if (pages.type(p) == 0x01 && pages.u32(p, 4) == tablePage)
                data.insert(p);
            if (pages.type(p) == 0x01 && pages.u32(p, 4) == 0x4c41564c)
                longValues.insert(p);
        }
        // Enough pages of both kinds must exist, or the comparisons of the maps would prove
        // little.
        QVERIFY(data.size() > 10 && longValues.size() > 30);
        const ravstat::test::UsageMap used = pages.ownedPages(tablePage);
        QVERIFY(used.valid);
        QVERIFY(used.named == data);

        const std::map<int, ravstat::test::UsageMap> columns = pages.columnPages(tablePage);
        QCOMPARE(columns.size(), std::size_t(2));
        // The keys are field numbers counted from zero; in twoMemos the memo fields stand at 1 and
        // 3.
        QVERIFY(columns.count(1) == 1 && columns.count(3) == 1);
        const ravstat::test::UsageMap &invoices = columns.at(1);
        const ravstat::test::UsageMap &notes = columns.at(3);
        QVERIFY(invoices.valid && notes.valid);
        QVERIFY(!invoices.named.empty() && !notes.named.empty());
        std::set<qint64> both = invoices.named;
        both.insert(notes.named.begin(), notes.named.end());
        // The union is as large as the two sets together only when they share no page: {5, 6} and
        // {7} give 3 and 3, while {5, 6} and {6} give 2 and 3.
        QCOMPARE(both.size(), invoices.named.size() + notes.named.size());
        // Together the two maps must name every long-value page, so none is left without an owner.
        QVERIFY(both == longValues);

        const ravstat::test::UsageMap global = pages.globalMap();
        QVERIFY(global.valid);
        QVERIFY(global.named.empty());
        for (qint64 p = 0; p < pages.count(); ++p)
            QVERIFY2(global.covered.count(p) == 1, qPrintable(u"page %1"_s.arg(p)));
        QString errors;
        QCOMPARE(ravstat::test::mdbExport(path, u"馆藏清单20250101"_s, nullptr, &errors).size(), rows.size() + 1);
        QCOMPARE(errors, QString());
    }

    // Forty memo fields have more maps than one map page holds: each field's map is still its
    // own, and the file reads back whole.
    void manyMemoFields()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"memos.mdb"_s);
        std::vector<JetField> memos;
        MdbRow heading;
        for (int f = 0; f < 40; ++f) {
            memos.push_back({u"附注%1"_s.arg(f), JetField::Memo});
            heading.push_back(memos.back().name);
        }
        std::vector<QList<QVariant>> rows;
        std::vector<MdbRow> expected{heading};
        for (int i = 0; i < 300; ++i) {
            QList<QVariant> row;
            MdbRow cells;
            for (int f = 0; f < 40; ++f) {
                // Each value spells out its row and field, as "7-12" does, so a value that lands
                // in the wrong place cannot match.
                row << u"%1-%2"_s.arg(i).arg(f);
                cells.push_back(row.back().toString());
            }
            rows.push_back(row);
            expected.push_back(cells);
        }
        QString error;
        QVERIFY2(writeTable(path, rows, &error, platform::access::JetMaxPages, memos), qPrintable(error));
        QString errors;
        QVERIFY(ravstat::test::mdbExport(path, u"馆藏清单20250101"_s, nullptr, &errors) == expected);
        QCOMPARE(errors, QString());

        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        const ravstat::test::JetPages pages(bytes);
        const qint64 tablePage = pages.userTable();
        std::set<qint64> longValues;
        for (qint64 p = 0; p < pages.count(); ++p) {
            if (pages.type(p) == 0x01 && pages.u32(p, 4) == 0x4c41564c)
                longValues.insert(p);
        }
        // The field numbers run from 0 to 39, and each must have an entry even when its map is not
        // on the first map page.
        const std::map<int, ravstat::test::UsageMap> columns = pages.columnPages(tablePage);
        QCOMPARE(columns.size(), std::size_t(40));
        std::set<qint64> all;
        std::size_t named = 0;
        for (const auto &[column, map] : columns) {
            // An empty map would slip through the sums below, since it adds nothing to either
            // side, so it is ruled out here.
            QVERIFY2(map.valid && !map.named.empty(), qPrintable(u"field %1"_s.arg(column)));
            all.insert(map.named.begin(), map.named.end());
            named += map.named.size();
        }
        // The total counts a page once for each map that names it and the set counts it once, so
        // they agree only if no page is claimed twice.
        QCOMPARE(all.size(), named);
        QVERIFY(all == longValues);
    }

    // A table that would pass the file's limit is refused, and bad definitions before any row.
    void refusals()
    {
        QTemporaryDir dir;
        // The rows are tiny, so it is their number that must exceed the lowered limit of 12 pages.
        std::vector<QList<QVariant>> rows(2000, QList<QVariant>{u"书"_s, u"发票"_s, 1.0, 1});
        QString error;
        QVERIFY(!writeTable(dir.filePath(u"full.mdb"_s), rows, &error, 12));
        // The text speaks of 2GB although the limit passed here is far lower, so the wording does
        // not depend on maxPages.
        QVERIFY2(error.contains(u"2GB"_s), qPrintable(error));

        // One character over the 20 allowed; the other fields are NULL, so nothing else in the row
        // can be the cause.
        QVERIFY(!writeTable(dir.filePath(u"long.mdb"_s), {{QString(21, u'x'), {}, {}, {}}}, &error));
        QVERIFY2(error.contains(u"20"_s), qPrintable(error));

        QFile file(dir.filePath(u"bad.mdb"_s));
        QVERIFY(file.open(QIODevice::WriteOnly));
        JetStream stream;
        // The two names differ only in case and count as duplicates.
        QVERIFY(!stream.begin(file, u"T"_s, {{u"a"_s}, {u"A"_s}}));
        std::vector<JetField> wide;
        QList<QVariant> full;
        for (int i = 0; i < 20; ++i) {
            wide.push_back({u"f%1"_s.arg(i), JetField::Text, 255});
            full << QString(255, u'x');
        }
        // The same stream and file are used again, so a refused begin must leave the stream able
        // to start afresh.
        QVERIFY(stream.begin(file, u"T"_s, wide));
        // One value for twenty fields is accepted, so a row may be shorter than the definition.
        QVERIFY(stream.append(QList<QVariant>{u"short"_s}));
        // Twenty texts of 255 characters at two bytes each need 10200 bytes, well over one page.
        // Each text is within its own limit, so the size of the row is what gets refused.
        QVERIFY(!stream.append(full));
        QVERIFY2(stream.errorText().contains(u"记录太大"_s), qPrintable(stream.errorText()));
    }
};

// Runs on QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(tst_JetStream)
#include "tst_jetstream.moc"
