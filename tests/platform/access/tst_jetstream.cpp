// A table streamed into a new Access file, read back with mdbtools cell by cell: text, memo
// (on one long-value row and on a chain of them), double and long fields, NULLs, many pages,
// the usage maps, and a file that would outgrow its limit.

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

const std::vector<JetField> fields{{u"名称"_s, JetField::Text, 20},
                                   {u"发票号码"_s, JetField::Memo},
                                   {u"价格"_s, JetField::Double},
                                   {u"复本数"_s, JetField::Long}};

bool writeTable(const QString &path, const std::vector<QList<QVariant>> &rows, QString *error,
                qint64 maxPages = platform::access::JetMaxPages)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = file.errorString();
        return false;
    }
    JetStream stream;
    bool ok = stream.begin(file, u"馆藏清单20250101"_s, fields, maxPages);
    for (std::size_t i = 0; ok && i < rows.size(); ++i)
        ok = stream.append(rows[i]);
    ok = ok && stream.finish();
    *error = stream.errorText();
    return ok;
}

} // namespace

class tst_JetStream final : public QObject
{
    Q_OBJECT

private slots:
    void readsBackCellByCell()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"list.mdb"_s);
        const QString chained = QString(u"长"_s).repeated(2500) + u"end"_s; // more than one page
        const QString thousand = u"N1,"_s.repeated(333) + u"N"_s;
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
        const std::vector<MdbRow> read = ravstat::test::mdbExport(path, u"馆藏清单20250101"_s, &exitCode);
        QCOMPARE(exitCode, 0);
        const std::vector<MdbRow> expected{
            {u"名称"_s, u"发票号码"_s, u"价格"_s, u"复本数"_s},
            {u"红楼梦"_s, thousand, u"12.5"_s, u"2"_s},
            {u"O'Neil \"A\", B"_s, std::nullopt, u"0"_s, u"0"_s},
            {std::nullopt, chained, u"1234567.89"_s, u"300000"_s},
            {u"无"_s, u"短"_s, std::nullopt, std::nullopt},
        };
        QCOMPARE(read.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            for (std::size_t c = 0; c < expected[i].size(); ++c)
                QVERIFY2(read[i].at(c) == expected[i].at(c),
                         qPrintable(u"row %1 field %2: %3"_s.arg(i).arg(c).arg(read[i].at(c).value_or(u"NULL"_s).left(80))));
        }
    }

    // Rows over many data and long-value pages come back whole and in order.
    void manyPages()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"many.mdb"_s);
        std::vector<QList<QVariant>> rows;
        for (int i = 0; i < 20000; ++i)
            rows.push_back({u"书%1"_s.arg(i), u"发票%1"_s.arg(i), i / 4.0, i});
        QString error;
        QVERIFY2(writeTable(path, rows, &error), qPrintable(error));
        const std::vector<MdbRow> read = ravstat::test::mdbExport(path, u"馆藏清单20250101"_s);
        QCOMPARE(read.size(), rows.size() + 1);
        for (int i : {0, 1, 9999, 19999}) {
            const MdbRow want{u"书%1"_s.arg(i), u"发票%1"_s.arg(i), QString::number(i / 4.0), QString::number(i)};
            QCOMPARE(read[std::size_t(i) + 1], want);
        }
        QVERIFY(QFile(path).size() % 4096 == 0);
    }

    // The table's map names every page it owns, its data and its long values, and no other;
    // the database's map has a bit for every page of the file and names none of them free.
    void usageMaps()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"maps.mdb"_s);
        std::vector<QList<QVariant>> rows;
        for (int i = 0; i < 3000; ++i) {
            const QString memo = i % 100 == 0 ? QString(u"长"_s).repeated(5000) : u"发票%1"_s.arg(i);
            rows.push_back({u"书%1"_s.arg(i), memo, i / 4.0, i});
        }
        QString error;
        QVERIFY2(writeTable(path, rows, &error), qPrintable(error));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        const ravstat::test::JetPages pages(bytes);

        qint64 tablePage = 0;
        for (qint64 p = 3; p < pages.count() && tablePage == 0; ++p)
            tablePage = pages.type(p) == 0x02 ? p : 0;
        QVERIFY(tablePage > 0);
        std::set<qint64> data;
        std::set<qint64> longValues;
        for (qint64 p = 0; p < pages.count(); ++p) {
            if (pages.type(p) == 0x01 && pages.u32(p, 4) == tablePage)
                data.insert(p);
            if (pages.type(p) == 0x01 && pages.u32(p, 4) == 0x4c41564c)
                longValues.insert(p);
        }
        QVERIFY(data.size() > 10 && longValues.size() > 30);
        std::set<qint64> owned = data;
        owned.insert(longValues.begin(), longValues.end());
        const ravstat::test::UsageMap used = pages.ownedPages(tablePage);
        QVERIFY(used.valid);
        QVERIFY(used.named == owned);

        const ravstat::test::UsageMap global = pages.globalMap();
        QVERIFY(global.valid);
        QVERIFY(global.named.empty());
        for (qint64 p = 0; p < pages.count(); ++p)
            QVERIFY2(global.covered.count(p) == 1, qPrintable(u"page %1"_s.arg(p)));
        QCOMPARE(ravstat::test::mdbExport(path, u"馆藏清单20250101"_s).size(), rows.size() + 1);
    }

    // A table that would pass the file's limit is refused, and bad definitions before any row.
    void refusals()
    {
        QTemporaryDir dir;
        std::vector<QList<QVariant>> rows(2000, QList<QVariant>{u"书"_s, u"发票"_s, 1.0, 1});
        QString error;
        QVERIFY(!writeTable(dir.filePath(u"full.mdb"_s), rows, &error, 12));
        QVERIFY2(error.contains(u"2GB"_s), qPrintable(error));

        QVERIFY(!writeTable(dir.filePath(u"long.mdb"_s), {{QString(21, u'x'), {}, {}, {}}}, &error));
        QVERIFY2(error.contains(u"20"_s), qPrintable(error));

        QFile file(dir.filePath(u"bad.mdb"_s));
        QVERIFY(file.open(QIODevice::WriteOnly));
        JetStream stream;
        QVERIFY(!stream.begin(file, u"T"_s, {{u"a"_s}, {u"A"_s}}));
        std::vector<JetField> wide;
        QList<QVariant> full;
        for (int i = 0; i < 20; ++i) {
            wide.push_back({u"f%1"_s.arg(i), JetField::Text, 255});
            full << QString(255, u'x');
        }
        QVERIFY(stream.begin(file, u"T"_s, wide));
        QVERIFY(stream.append(QList<QVariant>{u"short"_s}));
        QVERIFY(!stream.append(full));
        QVERIFY2(stream.errorText().contains(u"记录太大"_s), qPrintable(stream.errorText()));
    }
};

QTEST_GUILESS_MAIN(tst_JetStream)
#include "tst_jetstream.moc"
