// A whole holdings-list run (the worker's work table created, filled and finished on the
// server with its names, states, invoices and counts) against the fastest single statement
// that builds a table with the same finished rows: one CREATE TABLE AS over the copies joined
// to the records, the code tables, the items, the loans and the batches, with the condition
// written independently. Both tables are compared by their row count and checksums of their
// columns, read on the server; the checksum is part of both timings. --export also times the
// finished per-copy list written into an Access file against plain CSV of the same rows.
// --print times 打印 of the first 20,000 copies, the most it prints, until the preview has
// painted its first page, against the plain select of the same rows.
//
//   bench_holdingslists --dsn sqlite:/work/large/large.db [--runs 5] [--case n] [--export] [--print]
//   bench_holdingslists --dsn postgresql://user@host/ravstat_large ...
//
// Cases: every copy, every title, the copies of one location, of one in-date year, of a
// title search, and of a file of up to 10,000 ISBNs taken from the index (the baseline names
// them in the statement itself). Each way runs once to warm the caches, then --runs rounds alternate which
// way goes first; the median and the range are printed.

#include "codes/basStatItems.h"
#include "core/LibQuery.h"
#include "core/LibWorker.h"
#include "reports/holdingslists/HoldingsListOutput.h"
#include "reports/holdingslists/HoldingsListRun.h"

#include "bench/support/ReportBench.h"
#include "print/PrintTable.h"
#include "print/frmFlexPrint.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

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

// Row count, sums of the numbers and of the lengths of the texts of every column.
QString checksumOf(const QString &table, ListMode mode)
{
    QStringList sums{u"count(*)"_s};
    for (const ListColumn &column : finishedColumns(mode)) {
        sums << (column.kind == ListColumn::Text ? u"sum(length(coalesce("_s + column.name + u", '')))"_s
                                                 : u"coalesce(sum("_s + column.name + u"), 0)"_s);
    }
    return u"select "_s + sums.join(u", "_s) + u" from "_s + table;
}

// The finished list in one statement, every column of it, its names, states and counts
// joined in.
QString finishedSelect(ListMode mode, const QString &where)
{
    QStringList states;
    for (const ItemStatusWord &status : g_arrItemStatus)
        states << u"when "_s + LIB_Quote(status.code) + u" then "_s + LIB_Quote(status.name);
    const QString useState = u"case m.marc_use_flag when '1' then '订购' when '2' then '待编' when '3' then '已编' "
                             u"when '4' then '审校' end"_s;
    if (mode == ListMode::PerTitle) {
        // The copies counted per title first, the records' names joined to the counts.
        return u"select a.marc_rec_no MARC号, coalesce(m.m_call_no, (select c.call_no from indi_acct c "
               u"where c.marc_rec_no = a.marc_rec_no and c.call_no is not null limit 1)) 索书号, a.copies 复本数, "
               u"m.m_title 题名, m.m_author 责任者, m.m_publisher 出版社, m.m_pub_year 出版年, m.m_isbn 标准号, "
               u"a.price 价格, a.real_price 实洋, m.cata_oper MARC编目工号, d.doc_type_name 文献类型, "_s +
               useState + u" MARC状态, a.lendable 可借复本数, a.lent 借出复本数 from (select i.marc_rec_no, "
               u"count(*) copies, sum(i.price) price, sum(i.real_price) real_price, "
               u"sum(case when i.book_stat_code = '41' then 1 else 0 end) lendable, count(ll.prop_no) lent "
               u"from indi_acct i left join lend_lst ll on ll.prop_no = i.prop_no"_s +
               where + u" group by i.marc_rec_no) a left join marc m on m.marc_rec_no = a.marc_rec_no "
                       u"left join doc_type_code d on d.doc_type_code = m.doc_type_code"_s;
    }
    return u"select i.marc_rec_no MARC号, i.call_no 索书号, i.prop_no 财产号, i.bar_code 条码号, m.m_title 题名, "
           u"m.m_author 责任者, m.m_publisher 出版社, m.m_pub_year 出版年, m.m_isbn 标准号, i.year 年代, "
           u"i.vol_peri 卷期, i.price 价格, i.real_price 实洋, i.resp_wkr 复本修改工号, i.in_date 入藏日期, "
           u"i.chk_batch_no 验收批次, i.move_batch 编目批次, i.attachment 附件, i.remark 说明, i.shelf_no 排架号, "
           u"i.asord_no 订购号, l.location_name 馆藏地, c.location_name 当前馆藏地, case i.book_stat_code "_s +
           states.join(u' ') + u" end 书刊状态, ca.carrier_name 载体类型, g.get_mode_name 获得方式, "
           u"f.fund_src_name 经费, d.doc_type_name 文献类型, "_s + useState +
           u" MARC状态, case it.book_lend_flag when '1' then '借出' when '2' then '预约回馆' when '3' then '委托借出' "
           u"when '4' then '馆际借出' when '5' then '馆际还回' else '在馆' end 借阅状态, v.invoices 发票号码, "
           u"k.chk_batch_date 验收日期, o.asord_cata_no 订购批次, o.ord_date 订购日期 from (select * from indi_acct i"_s +
           where + u") i left join marc m on m.marc_rec_no = i.marc_rec_no "
           u"left join location_lst l on l.location = i.dis_location left join location_lst c on c.location = i.cur_loca "
           u"left join carrier_code ca on ca.carrier_code = i.carrier_code "
           u"left join get_mode_code g on g.get_mode_code = i.get_mode_code "
           u"left join fund_src_code f on f.fund_src_code = i.fund_src_code "
           u"left join doc_type_code d on d.doc_type_code = m.doc_type_code left join item it on it.prop_no = i.prop_no "
           u"left join (select chk_batch_no, substr(wmsys.wm_concat(invo_no), 1, 1000) invoices from batch_invo "
           u"group by chk_batch_no) v on v.chk_batch_no = i.chk_batch_no "
           u"left join check_acct k on k.chk_batch_no = i.chk_batch_no left join order_record o on o.asord_no = i.asord_no"_s;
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

// The first ISBNs of the index whose records have copies, one a line in the file; their quoted
// list for the baseline. (The first numbers of the index are those of periodicals, which have none.)
QString writeIsbnFile(const QString &path, int count)
{
    QueryResult result;
    if (LIB_DB_Select(u"select x.marc_idx_cont from marc_idx x where x.marc_idx_grp = '05' and exists "
                      u"(select 1 from indi_acct i where i.marc_rec_no = x.marc_rec_no) order by x.marc_idx_cont limit "_s +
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

// Every row of the table as CSV, read in one select: the plainest way out of the database.
bool writeCsv(const QString &table, const QString &path, QStringList &rows)
{
    const auto set = g_oraDatabase->createDynaset(u"select * from "_s + table);
    QFile file(path);
    if (!set || !file.open(QIODevice::WriteOnly))
        return false;
    QTextStream csv(&file);
    qint64 lines = 0;
    for (; !set->isEof(); set->moveNext(), ++lines) {
        for (int f = 0; f < set->fieldCount(); ++f)
            csv << (f ? "," : "") << '"' << set->value(f).toString().replace(u'"', u"\"\""_s) << '"';
        csv << '\n';
    }
    rows = {QString::number(lines)};
    return csv.status() == QTextStream::Ok;
}

// The work table filled anew with the rows kept in source, in the list's own layout.
bool refillWorkTable(const HoldingsListRun &run, const QString &source)
{
    for (const QString &sql : workTableStatements(g_oraDatabase->engine(), run.tmpTable, run.mode)) {
        if (LIB_DB_Execute(sql) != 0)
            return false;
    }
    return LIB_DB_Execute(u"insert into "_s + run.tmpTable + u" select * from "_s + source) == 0;
}

// 打印 of the work table, timed until the preview has painted: milliseconds, -1 on failure.
double firstPageMs(const HoldingsListRun &run)
{
    QElapsedTimer timer;
    double painted = -1;
    struct FirstPaint final : QObject
    {
        std::function<void()> onPaint;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::Paint && onPaint)
                onPaint();
            return QObject::eventFilter(watched, event);
        }
    } filter;
    filter.onPaint = [&] {
        if (painted < 0) {
            painted = double(timer.nsecsElapsed()) / 1e6;
            QTimer::singleShot(0, &frmFlexPrint::instance(), &QWidget::close);
        }
    };
    qApp->installEventFilter(&filter);
    timer.start();
    const bool shown = PrintHoldingsList(run, [](const QString &) {});
    qApp->removeEventFilter(&filter);
    return shown ? painted : -1;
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
    const QCommandLineOption exportOption(u"export"_s, u"time the export of the whole per-copy list"_s);
    parser.addOption(exportOption);
    const QCommandLineOption printOption(u"print"_s, u"time the first page of a 20,000-copy print"_s);
    parser.addOption(printOption);
    parser.process(app);
    bench::prepareReportSession();
    if (!bench::connectLibrary(parser.value(library.dsn)))
        return 1;
    g_strWorkerNo = u"BENCH"_s;
    InitItemStatus();
    const int runs = std::max(1, parser.value(library.runs).toInt());
    const bool postgres = g_oraDatabase->engine() == platform::db::Engine::Postgres;

    const QString location = bench::firstValue(u"select min(dis_location) from indi_acct"_s);
    const QString year = bench::firstValue(u"select max(substr(in_date, 1, 4)) from indi_acct"_s);
    const QString title = bench::firstValue(u"select substr(min(marc_idx_cont), 1, 1) from marc_idx where marc_idx_grp = '02'"_s);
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
    // PostgreSQL plans the numbers best as one array it does not look into.
    cases << Case{u"按册 ISBN文件"_s, isbnFile,
                  u" where i.marc_rec_no in (select x.marc_rec_no from marc_idx x where x.marc_idx_grp = '05' and "_s
                      + (postgres ? u"x.marc_idx_cont = any((select array["_s + isbns + u"])::text[]))"_s
                                  : u"x.marc_idx_cont in ("_s + isbns + u"))"_s)};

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
        const QString select = finishedSelect(mode, c.baselineWhere);
        const auto baseline = [&](QStringList &rows) {
            LIB_DB_Execute(postgres ? u"drop table if exists pg_temp.bench_list"_s : u"drop table if exists temp.bench_list"_s);
            return LIB_DB_Execute(u"create temp table bench_list as "_s + select) == 0 &&
                   checksum(u"bench_list"_s, mode, rows);
        };
        allEqual = bench::compareWays(c.name, runs, program, baseline) && allEqual;
    }

    if (parser.isSet(exportOption)) {
        HoldingsListRun run;
        if (!BuildHoldingsList(HoldingsListPanel{}, run))
            return 1;
        const qint64 before = bench::peakKb();
        const auto access = [&](QStringList &rows) {
            // Each export indexes the list's key for its pages, as after a run of its own.
            LIB_DB_Execute(u"drop index if exists idx_"_s + run.tmpTable + u"_key"_s);
            QString error;
            if (!writeAccessFile(run, folder.filePath(u"list.mdb"_s), &error)) {
                out() << "export failed: " << error << Qt::endl;
                return false;
            }
            rows = {QString::number(run.records)};
            return true;
        };
        QStringList rows;
        if (!access(rows))
            return 1;
        const qint64 afterAccess = bench::peakKb();
        const auto csv = [&](QStringList &lines) { return writeCsv(run.tmpTable, folder.filePath(u"list.csv"_s), lines); };
        allEqual = bench::compareWays(u"导出 Access/CSV"_s, runs, access, csv) && allEqual;
        out() << "peak memory: " << before << " kB after the run, " << afterAccess << " kB after an Access export, "
              << bench::peakKb() << " kB after the CSV baseline; Access file " << QFileInfo(folder.filePath(u"list.mdb"_s)).size()
              << " bytes" << Qt::endl;
    }
    if (parser.isSet(printOption)) {
        HoldingsListRun run;
        if (!BuildHoldingsList(HoldingsListPanel{}, run))
            return 1;
        const qint64 printRows = std::min<qint64>(run.records, PrintRowLimit);
        const QString kept = postgres ? u"pg_temp.bench_print"_s : u"temp.bench_print"_s;
        LIB_DB_Execute(u"drop table if exists "_s + kept);
        if (LIB_DB_Execute(u"create temp table bench_print as select * from "_s + run.tmpTable +
                           u" order by 财产号 limit "_s + QString::number(printRows)) != 0)
            return 1;
        QList<double> pages, selects;
        for (int r = 0; r <= runs; ++r) {
            if (!refillWorkTable(run, u"bench_print"_s))
                return 1;
            QElapsedTimer timer;
            timer.start();
            QueryResult rows;
            if (LIB_DB_Select(u"select * from "_s + run.tmpTable + u" order by 财产号"_s, rows) != 0 ||
                rows.recordCount() != printRows)
                return 1;
            const double select = double(timer.nsecsElapsed()) / 1e6;
            const double page = firstPageMs(run);
            if (page < 0 || g_lPrintRows != printRows)
                return 1;
            if (r > 0) {
                selects << select;
                pages << page;
            }
        }
        const bench::Timing p = bench::timingOf(pages);
        const bench::Timing b = bench::timingOf(selects);
        out() << "打印 " << printRows << " rows, median of " << runs << " (range): first page " << p.median
              << " ms (" << p.low << "-" << p.high << "), select of the rows " << b.median << " ms (" << b.low << "-"
              << b.high << "), ratio " << p.median / b.median << Qt::endl;
    }
    return allEqual ? 0 : 1;
}
