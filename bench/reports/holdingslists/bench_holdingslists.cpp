// The first stage of the holdings list (the worker's work table created and filled on the
// server) against the fastest single statement that fills a table with the same rows: a
// CREATE TABLE AS over the copies with the condition written independently. Both tables are
// compared by their row count and a checksum per column, read on the server; the checksum
// is part of both timings.
//
//   bench_holdingslists --dsn sqlite:/work/large/large.db [--runs 5] [--case n]
//   bench_holdingslists --dsn postgresql://user@host/ravstat_large ...
//
// Cases: every copy, every title, the copies of one location, of one in-date year, of a
// title search, and of a file of up to 10,000 ISBNs taken from the index (the baseline names
// them in the statement itself). Each way runs once to warm the caches, then --runs rounds alternate which
// way goes first; the median and the range are printed.

#include "core/LibQuery.h"
#include "core/LibWorker.h"
#include "reports/holdingslists/HoldingsListRun.h"

#include "bench/support/ReportBench.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;
using bench::out;
using namespace reports::holdingslists;

namespace {

struct Case
{
    QString name;
    HoldingsListPanel panel;
    QString baselineWhere; // over indi_acct i
};

QString checksumOf(const QString &table, ListMode mode)
{
    return mode == ListMode::PerCopy
        ? u"select count(*), sum(length(MARC号)), sum(length(财产号)), sum(length(coalesce(索书号, ''))), "
          u"sum(length(coalesce(location, ''))), coalesce(sum(价格), 0), coalesce(sum(实洋), 0) from "_s + table
        : u"select count(*), sum(length(MARC号)), sum(复本数), coalesce(sum(价格), 0), coalesce(sum(实洋), 0) from "_s +
              table;
}

bool checksum(const QString &table, ListMode mode, QStringList &rows)
{
    QueryResult result;
    g_strSQL = checksumOf(table, mode);
    if (LIB_DB_Select(g_strSQL, result) < 0)
        return false;
    QStringList cells;
    for (int f = 0; f < result.fieldCount(); ++f)
        cells << QString::number(result.number(f, 2), 'f', 2);
    rows = {cells.join(u'|')};
    return true;
}

// The first ISBNs of the index, one a line in the file; their quoted list for the baseline.
QString writeIsbnFile(const QString &path, int count)
{
    QueryResult result;
    if (LIB_DB_Select(u"select marc_idx_cont from marc_idx where marc_idx_grp = '05' order by marc_idx_cont limit "_s +
                          QString::number(count),
                      result) != 0)
        return {};
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    QStringList quoted;
    for (int r = 0; r < result.recordCount(); ++r) {
        const QString isbn = result.text(0, r + 2);
        file.write(isbn.toLatin1() + "\r\n");
        quoted << LIB_Quote(isbn);
    }
    out() << "ISBN file of " << quoted.size() << " numbers" << Qt::endl;
    return quoted.join(u',');
}

QString firstValue(const QString &sql)
{
    QueryResult result;
    return LIB_DB_Select(sql, result) == 0 && result.recordCount() > 0 ? result.text(0, 2) : QString();
}

} // namespace

int main(int argc, char *argv[])
{
    bench::useOffscreenPlatform();
    QApplication app(argc, argv);
    QCommandLineParser parser;
    const bench::LibraryOptions library = bench::addLibraryOptions(parser, u"5"_s);
    const QCommandLineOption caseOption = bench::caseOptionOf(6);
    parser.addOption(caseOption);
    parser.process(app);
    bench::prepareReportSession();
    if (!bench::connectLibrary(parser.value(library.dsn)))
        return 1;
    g_strWorkerNo = u"BENCH"_s;
    const int runs = std::max(1, parser.value(library.runs).toInt());
    const bool postgres = g_oraDatabase->engine() == platform::db::Engine::Postgres;

    const QString location = firstValue(u"select min(dis_location) from indi_acct"_s);
    const QString year = firstValue(u"select max(substr(in_date, 1, 4)) from indi_acct"_s);
    const QString title = firstValue(u"select substr(min(marc_idx_cont), 1, 1) from marc_idx where marc_idx_grp = '02'"_s);
    out() << "location " << location << ", in-date year " << year << ", title prefix " << title << Qt::endl;

    QList<Case> cases;
    cases << Case{u"按册 全部"_s, {}, {}};
    HoldingsListPanel perTitle;
    perTitle.mode = ListMode::PerTitle;
    cases << Case{u"按种 全部"_s, perTitle, {}};
    HoldingsListPanel oneLocation;
    oneLocation.location = CodeChoice::one(location, location);
    cases << Case{u"按册 馆藏地"_s, oneLocation, u" where i.dis_location = "_s + LIB_Quote(location)};
    HoldingsListPanel inYear;
    inYear.inDate = {true, QDate(year.toInt(), 1, 1), QDate(year.toInt(), 12, 31)};
    cases << Case{u"按册 入藏年"_s, inYear,
                  u" where i.in_date >= "_s + LIB_Quote(QString(year + u"-01-01"_s)) + u" and i.in_date <= "_s +
                      LIB_Quote(QString(year + u"-12-31"_s))};
    HoldingsListPanel search;
    search.indexValue = title;
    cases << Case{u"按册 题名"_s, search,
                  u" where i.marc_rec_no in (select x.marc_rec_no from marc_idx x where x.marc_idx_grp = '02'"
                  u" and x.marc_idx_cont like "_s + LIB_Quote(QString(title + u'%')) + u')'};

    QTemporaryDir folder;
    const QString isbnPath = folder.filePath(u"isbn.txt"_s);
    const QString isbns = writeIsbnFile(isbnPath, 10000);
    if (isbns.isEmpty())
        return 1;
    HoldingsListPanel isbnFile;
    isbnFile.fileKind = FileKind::Isbn;
    isbnFile.file = isbnPath;
    cases << Case{u"按册 ISBN文件"_s, isbnFile,
                  u" where i.marc_rec_no in (select x.marc_rec_no from marc_idx x where x.marc_idx_grp = '05'"
                  u" and x.marc_idx_cont in ("_s + isbns + u"))"_s};

    const int only = parser.value(caseOption).toInt();
    bool allEqual = true;
    for (qsizetype n = 0; n < cases.size(); ++n) {
        if (only > 0 && only != n + 1)
            continue;
        const Case &c = cases.at(n);
        const ListMode mode = c.panel.mode;
        const auto program = [&](QStringList &rows) {
            HoldingsListRun run;
            return BuildHoldingsList(c.panel, run) && checksum(run.tmpTable, mode, rows);
        };
        const QString select = mode == ListMode::PerCopy
            ? QString(u"select i.marc_rec_no MARC号, i.call_no 索书号, i.prop_no 财产号, i.bar_code 条码号, i.year 年代, "
                      u"i.vol_peri 卷期, i.price 价格, i.real_price 实洋, i.resp_wkr 复本修改工号, i.in_date 入藏日期, "
                      u"i.chk_batch_no 验收批次, i.move_batch 编目批次, i.attachment 附件, i.remark 说明, "
                      u"i.shelf_no 排架号, i.asord_no 订购号, i.dis_location location, i.cur_loca, i.book_stat_code, "
                      u"i.carrier_code, i.get_mode_code, i.fund_src_code, '01' doc_type_code from indi_acct i"_s +
                      c.baselineWhere)
            : QString(u"select i.marc_rec_no MARC号, count(*) 复本数, sum(i.price) 价格, sum(i.real_price) 实洋 "
              u"from indi_acct i"_s + c.baselineWhere + u" group by i.marc_rec_no"_s);
        const auto baseline = [&](QStringList &rows) {
            LIB_DB_Execute(postgres ? u"drop table if exists pg_temp.bench_list"_s : u"drop table if exists temp.bench_list"_s);
            return LIB_DB_Execute(u"create temp table bench_list as "_s + select) == 0 &&
                   checksum(u"bench_list"_s, mode, rows);
        };
        allEqual = bench::compareWays(c.name, runs, program, baseline) && allEqual;
    }
    return allEqual ? 0 : 1;
}
