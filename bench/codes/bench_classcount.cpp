// Per-class counting through the server package against the fastest single statement found
// over the same loans (one GROUP BY pass, a sub-query per class, conditional sums), each
// checked to give the same counts: the loans of one year of a loan history, counted for the
// 22 main classes of the template S01. Both ways run once to warm up, then --runs rounds (5
// at least) alternate which goes first; the median and the range are printed.
//
//   bench_classcount --dsn sqlite:/tmp/classcount.db [--loans 20000000] [--runs 5]
//   bench_classcount --dsn postgresql://user@host/db ...
//
// An empty database is filled first: the demo's code tables and templates, then the given
// number of synthetic loans spread evenly over six years and the demo's class numbers. A
// library database (the large demo library, say) is counted as it is.

#include "codes/basStat.h"
#include "codes/basStatSort.h"
#include "core/LibConfig.h"
#include "core/LibQuery.h"
#include "core/LibSession.h"
#include "db/demo/DemoClasses.h"
#include "db/demo/DemoGenerator.h"
#include "platform/db/Database.h"
#include "support/BenchDsn.h"

#include "bench/support/ReportBench.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>

#include <algorithm>
#include <map>

using namespace Qt::StringLiterals;
using platform::db::Database;
using platform::db::Engine;

using bench::out;

namespace {

bool run(Database &db, const QString &sql)
{
    if (db.executeSql(sql))
        return true;
    out() << "failed: " << sql.left(200) << "\n  " << db.lastServerErrText() << Qt::endl;
    return false;
}

qint64 scalar(Database &db, const QString &sql)
{
    const auto rows = db.createDynaset(sql);
    if (!rows) {
        out() << "failed: " << sql << "\n  " << db.lastServerErrText() << Qt::endl;
        return -1;
    }
    rows->moveFirst();
    return rows->value(0).toLongLong();
}

// The statements that create the indexes of lend_hist, as the schema made them.
QStringList loanIndexes(Database &db)
{
    const QString sql = db.engine() == Engine::Sqlite
        ? u"select sql from sqlite_master where type = 'index' and tbl_name = 'lend_hist' and sql is not null"_s
        : u"select indexdef from pg_indexes where tablename = 'lend_hist'"_s;
    QStringList statements;
    const auto rows = db.createDynaset(sql);
    if (!rows)
        return statements;
    for (rows->moveFirst(); !rows->isEof(); rows->moveNext())
        statements << rows->value(0).toString();
    return statements;
}

// loans synthetic loans: loan i is of year 2019 + i % 6, and of the demo class number
// (i * 7919) % 101, all in scheme 01.
bool fillLoans(Database &db, qint64 loans)
{
    if (!run(db, u"create table bench_class (k integer primary key, cls text)"_s))
        return false;
    const QList<db::demo::DemoClass> &classes = db::demo::demoClassNumbers();
    for (int k = 0; k < classes.size(); ++k) {
        if (!run(db, u"insert into bench_class values (%1, '%2')"_s.arg(k).arg(classes.at(k).number)))
            return false;
    }
    // The indexes are built once after the load instead of row by row.
    const QStringList indexes = loanIndexes(db);
    for (const QString &index : indexes) {
        // "create index NAME on ..." or "create unique index NAME on ..."
        const bool unique = index.section(u' ', 1, 1).compare(u"unique"_s, Qt::CaseInsensitive) == 0;
        const QString name = index.section(u' ', unique ? 3 : 2, unique ? 3 : 2);
        if (!run(db, u"drop index "_s + name))
            return false;
    }
    const QString insert = db.engine() == Engine::Sqlite
        ? u"insert into lend_hist (prop_no_f, cert_id_f, marc_rec_no_f, call_no, cls_id, lend_date, location_f, copy_flag) "
          "with recursive s(i) as (select 0 union all select i + 1 from s where i < %1) "
          "select printf('C%07d', i % 3000000), printf('R%06d', (i * 31) % 100000), printf('%010d', i % 1000000), "
          "printf('%s/%d', c.cls, i % 997), '01', "
          "printf('%04d-%02d-%02d%02d:%02d:%02d', 2019 + i % 6, 1 + (i / 6) % 12, 1 + (i / 72) % 28, 8 + i % 12, i % 60, (i / 7) % 60), "
          "'ZW01', '0' from s join bench_class c on c.k = (i * 7919) % 101"_s
        : u"insert into lend_hist (prop_no_f, cert_id_f, marc_rec_no_f, call_no, cls_id, lend_date, location_f, copy_flag) "
          "select format('C%s', lpad(cast(i % 3000000 as text), 7, '0')), format('R%s', lpad(cast((i * 31) % 100000 as text), 6, '0')), "
          "lpad(cast(i % 1000000 as text), 10, '0'), format('%s/%s', c.cls, i % 997), '01', "
          "format('%s-%s-%s%s:%s:%s', 2019 + i % 6, lpad(cast(1 + (i / 6) % 12 as text), 2, '0'), lpad(cast(1 + (i / 72) % 28 as text), 2, '0'), "
          "lpad(cast(8 + i % 12 as text), 2, '0'), lpad(cast(i % 60 as text), 2, '0'), lpad(cast((i / 7) % 60 as text), 2, '0')), "
          "'ZW01', '0' from generate_series(cast(0 as bigint), %1) as s(i) join bench_class c on c.k = (i * 7919) % 101"_s;
    QElapsedTimer timer;
    timer.start();
    if (!run(db, insert.arg(loans - 1)))
        return false;
    for (const QString &index : indexes) {
        if (!run(db, index))
            return false;
    }
    out() << "filled " << loans << " loans in " << timer.elapsed() / 1000 << " s" << Qt::endl;
    return run(db, u"drop table bench_class"_s);
}

bool prepare(const QString &dsn, qint64 loans)
{
    QString error;
    std::unique_ptr<Database> db = Database::open(dsn, QString(), QString(), QDir::currentPath(), &error);
    if (!db) {
        out() << error << Qt::endl;
        return false;
    }
    // A database without the schema is empty: it gets the demo's code tables and templates,
    // and the synthetic loans in place of the demo's few.
    if (db->createDynaset(u"select count(*) from stat_type_code"_s))
        return true;
    db::demo::DemoOptions options;
    options.size = db::demo::DemoSize::Tiny;
    options.anchor = QDate(2024, 6, 30);
    options.workstation = u"BENCH"_s;
    if (!db::demo::generateDemoLibrary(*db, options, &error)) {
        out() << error << Qt::endl;
        return false;
    }
    if (!run(*db, u"delete from lend_hist"_s) || !fillLoans(*db, loans))
        return false;
    return run(*db, db->engine() == Engine::Postgres ? u"VACUUM ANALYZE"_s : u"ANALYZE"_s);
}

} // namespace

int main(int argc, char *argv[])
{
    bench::useOffscreenPlatform();
    QApplication app(argc, argv);
    QCommandLineParser parser;
    const bench::LibraryOptions library = bench::addLibraryOptions(parser, u"5"_s);
    const QCommandLineOption loansOption(u"loans"_s, u"loans to generate into an empty database"_s, u"n"_s, u"20000000"_s);
    const QCommandLineOption yearOption(u"year"_s, u"the year counted"_s, u"yyyy"_s, u"2023"_s);
    parser.addOptions({loansOption, yearOption});
    parser.process(app);
    const QString dsn = benchDsn(parser.value(library.dsn), true);
    if (dsn.isEmpty())
        return 2;
    if (dsn.startsWith(u"sqlite:"_s) && !QFile::exists(dsn.mid(7))) {
        QFile file(dsn.mid(7));
        if (!file.open(QIODevice::WriteOnly)) {
            out() << "cannot create " << file.fileName() << ": " << file.errorString() << Qt::endl;
            return 2;
        }
    }
    if (!prepare(dsn, parser.value(loansOption).toLongLong()))
        return 1;

    bench::prepareReportSession();
    g_strDbName = dsn;
    if (LIB_DB_Connect() < 0 || LoadStatTemplate(u"S01"_s) < 0)
        return 1;
    const QString year = parser.value(yearOption);
    const qint64 loans = scalar(*g_oraDatabase, u"select count(*) from lend_hist"_s);

    const QString perClass = u"select count(*) from lend_hist where substr(lend_date,1,4) = '%1'"_s.arg(year);
    const QString where = u" from lend_hist where substr(lend_date,1,4) = '%1' and cls_id = '01'"_s.arg(year);
    const QList<db::demo::DemoClass> &classes = db::demo::mainClasses();

    // The baselines, each one statement that counts the same 22 classes by the first letter
    // of the call number: one GROUP BY pass, a sub-query per class (a range of call numbers),
    // and a conditional sum per class. Each gives its counts in class order.
    struct Baseline
    {
        QString name;
        QString sql;
        bool grouped; // one row per letter, or one row of 22 counts
    };
    QStringList subQueries, sums;
    for (const db::demo::DemoClass &c : classes) {
        const QString letter = LIB_Quote(c.number);
        // a range of call numbers, which an index on them counts without reading the rest
        const QString next = LIB_Quote(QString(QChar(c.number.at(0).unicode() + 1)));
        subQueries << u"(select count(*)"_s + where + u" and call_no >= "_s + letter + u" and call_no < "_s + next + u')';
        sums << u"sum(case when substr(call_no,1,1) = "_s + letter + u" then 1 else 0 end)"_s;
    }
    const QList<Baseline> baselines{
        {u"one GROUP BY pass"_s, u"select substr(call_no,1,1), count(*)"_s + where + u" group by substr(call_no,1,1)"_s, true},
        {u"a sub-query per class"_s, u"select "_s + subQueries.join(u", "_s) + u" from dual"_s, false},
        {u"conditional sums"_s, u"select "_s + sums.join(u", "_s) + where, false},
    };
    const auto countsOf = [&](const Baseline &b, QStringList &counts) {
        const auto rows = g_oraDatabase->createDynaset(b.sql);
        if (!rows) {
            out() << b.name << ": " << g_oraDatabase->lastServerErrText() << Qt::endl;
            return false;
        }
        counts.clear();
        if (b.grouped) {
            std::map<QString, QString> byLetter;
            for (rows->moveFirst(); !rows->isEof(); rows->moveNext())
                byLetter[rows->value(0).toString()] = rows->value(1).toString();
            for (const db::demo::DemoClass &c : classes)
                counts << (byLetter.count(c.number) ? byLetter[c.number] : u"0"_s);
        } else {
            rows->moveFirst();
            for (int i = 0; i < classes.size(); ++i) // a sum over no rows is null
                counts << QString::number(rows->value(i).toLongLong());
        }
        return true;
    };

    const int runs = qMax(5, parser.value(library.runs).toInt());
    QList<QStringList> classCounts;
    const auto program = [&] { return CallGetCommonSortData(perClass, u"lend_hist"_s, classCounts) >= 0; };
    double best = -1, last = -1; // the fastest baseline and the program beside it
    QString bestName;
    qint64 counted = 0;
    for (const Baseline &b : baselines) {
        QStringList counts;
        bench::Timing programTiming, baselineTiming;
        if (!bench::timeBoth(runs, program, [&] { return countsOf(b, counts); }, programTiming, baselineTiming))
            return 1;
        // The same 22 numbers both ways.
        counted = 0;
        for (int i = 0; i < classes.size(); ++i) {
            if (classCounts.value(i).value(0) != counts.value(i)) {
                out() << b.name << ", class " << classes.at(i).number << ": " << classCounts.value(i).value(0)
                      << " per class, " << counts.value(i) << " in the baseline" << Qt::endl;
                return 1;
            }
            counted += counts.value(i).toLongLong();
        }
        out() << "  " << b.name << ": median of " << runs << " (range): CallGetCommonSortData "
              << QString::number(programTiming.median, 'f', 1) << " ms (" << QString::number(programTiming.low, 'f', 1)
              << "-" << QString::number(programTiming.high, 'f', 1) << "), baseline "
              << QString::number(baselineTiming.median, 'f', 1) << " ms (" << QString::number(baselineTiming.low, 'f', 1)
              << "-" << QString::number(baselineTiming.high, 'f', 1) << "), equal, ratio "
              << QString::number(programTiming.median / baselineTiming.median, 'f', 2) << Qt::endl;
        if (best < 0 || baselineTiming.median < best) {
            best = baselineTiming.median;
            bestName = b.name;
            last = programTiming.median;
        }
    }
    const double ratio = last / best;
    out() << (g_oraDatabase->engine() == Engine::Sqlite ? "sqlite" : "postgres") << ": " << loans << " loans, "
          << counted << " of " << year << " in 22 classes; fastest baseline " << bestName << ", ratio "
          << QString::number(ratio, 'f', 2) << " (goal at most 1.5)" << Qt::endl;
    return ratio <= 1.5 ? 0 : 3;
}
