// The new-book allocation against independent single statements that compute the same
// numbers: by location and by class of a template, each for the newest year of new books and
// for the handover batches of its newest month, and the title list of the largest location and
// of the largest class over all copies (the lists the holdings windows open): the time to its
// first rows and to the whole list; and the growth of the collection per class over the newest
// year, by accession and by circulation records. Both ways must give the same numbers; the ratio
// of their times is printed, and the peak memory at the end (run one list with --case for its own).
//
//   bench_newbooks --dsn sqlite:/work/large/large.db [--runs 5] [--template S01] [--case n]
//   bench_newbooks --dsn postgresql://user@host/ravstat_large ...
//
// Each way runs once to warm the caches, then --runs rounds alternate which way goes first;
// the median and the range are printed.

#include "codes/basStat.h"
#include "core/LibError.h"
#include "core/LibQuery.h"
#include "reports/common/ClassGrouping.h"
#include "reports/newbooks/GrowthCounting.h"
#include "reports/newbooks/NewBookCounting.h"
#include "reports/newbooks/NewBookList.h"

#include "bench/support/PrefixClasses.h"
#include "bench/support/ReportBench.h"

#include <QApplication>
#include <QCommandLineParser>

#include <sys/resource.h>

#include <algorithm>
#include <functional>

using namespace Qt::StringLiterals;
using bench::out;
using namespace reports;
using namespace reports::newbooks;

namespace {

QString number(double value)
{
    return QString::number(value, 'f', 2);
}

// The rows, their first field as text and the others as numbers; only the first `fields`
// fields when it is given (the others are read, not compared).
QStringList rowsOf(const QueryResult &result, int fields = 0)
{
    QStringList rows;
    const int compared = fields > 0 ? fields : result.fieldCount();
    for (int r = 2; r < result.recordCount() + 2; ++r) {
        QStringList cells{result.text(0, r).trimmed()};
        for (int f = 1; f < compared; ++f)
            cells << number(result.number(f, r));
        rows << cells.join(u'|');
    }
    rows.sort();
    return rows;
}

QString figures(double titles, double copies, double price)
{
    return number(titles) + u'|' + number(copies) + u'|' + number(price);
}

struct Case
{
    QString name;
    std::function<bool(QStringList &rows)> program;
    QString baseline;
    std::function<QStringList(const QueryResult &)> rows = [](const QueryResult &result) { return rowsOf(result); };
};

QString firstText(const QString &sql)
{
    QueryResult result;
    return bench::select(sql, result) ? result.text(0, 2) : QString();
}

} // namespace

int main(int argc, char *argv[])
{
    bench::useOffscreenPlatform();
    QApplication app(argc, argv);
    QCommandLineParser parser;
    const bench::LibraryOptions library = bench::addLibraryOptions(parser, u"5"_s);
    const QCommandLineOption templateOption = bench::templateOptionOf(u"S01"_s);
    const QCommandLineOption caseOption = bench::caseOptionOf(8);
    parser.addOptions({templateOption, caseOption});
    parser.process(app);
    bench::prepareReportSession();
    if (!bench::connectLibrary(parser.value(library.dsn)) || LoadStatTemplate(parser.value(templateOption)) < 0)
        return 1;
    const int runs = std::max(1, parser.value(library.runs).toInt());
    const TemplateSets sets = TemplateSets::current(parser.value(templateOption), parser.value(templateOption));

    // The newest year of new books, and the batches handed over in its newest month.
    Period year;
    year.year = firstText(u"select max(substr(in_date,1,4)) from indi_acct where chk_batch_no is not null"_s);
    const QString month = firstText(u"select max(substr(send_store_date,1,7)) from transfer_doc where send_store_date < '"_s
                                    + QString::number(year.year.toInt() + 1) + u"'"_s);
    QStringList batches;
    {
        QueryResult rows;
        if (!bench::select(u"select distinct move_batch from transfer_doc where substr(send_store_date,1,7) = "_s
                               + LIB_Quote(month) + u" order by move_batch"_s,
                           rows))
            return 1;
        for (int r = 2; r < rows.recordCount() + 2; ++r)
            batches << rows.text(0, r);
    }
    out() << sets.classCount() << " classes, year " << year.year << ", " << batches.size() << " batches of " << month
          << Qt::endl;
    NewBookConditions c;
    c.common.period = year;
    c.common.docTypeName = c.common.languageName = QString::fromUtf16(kAllText);
    const QString byYear = newBookCondition(c);
    c.batches = batches;
    const QString byBatches = newBookCondition(c);

    const auto locations = [](const QString &cond) {
        return [cond](QStringList &rows) {
            NewBookLocationCount count;
            if (!countNewBooksByLocation(cond, count))
                return false;
            for (const LocationRow &row : std::as_const(count.rows))
                rows << row.code + u'|' + figures(double(row.figures.titles), double(row.figures.copies), row.figures.price);
            rows << u"~|"_s + figures(double(count.total.titles), double(count.total.copies), count.total.price);
            rows.sort();
            return true;
        };
    };
    // Every copy has its record, so the baselines read the copies alone.
    const auto locationBaseline = [](const QString &cond) -> QString {
        return u"select coalesce(dis_location, ''), count(distinct marc_rec_no), count(*), sum(price) from indi_acct"
               u" where 1=1"_s
            + cond + u" group by dis_location union all select '~', count(distinct marc_rec_no), count(*), sum(price)"
                     u" from indi_acct where 1=1"_s
            + cond;
    };
    const auto classes = [&sets](const QString &cond) {
        return [&sets, cond](QStringList &rows) {
            NewBookClassCount count;
            if (!countNewBooksByClass(cond, sets, count))
                return false;
            for (int k = 0; k < count.classes.size(); ++k) {
                const NewBookFigures &f = count.classes.at(k);
                if (f.copies > 0)
                    rows << sets.classCode(k + 1) + u'|' + figures(double(f.titles), double(f.copies), f.price);
            }
            rows << u"~none|"_s + figures(double(count.noCallNo.titles), double(count.noCallNo.copies), count.noCallNo.price)
                 << u"~total|"_s + figures(double(count.total.titles), double(count.total.copies), count.total.price);
            rows.sort();
            return true;
        };
    };
    // The period's copies grouped once per call number and title, the classes met as
    // classRowsOfGroups meets them, every figure summed from the same groups.
    const auto classBaseline = [&sets](const QString &cond) -> QString {
        const QString grouped = u"with g as (select call_no, marc_rec_no, count(*) n, sum(price) p from indi_acct where 1=1"_s
            + cond + u" group by call_no, marc_rec_no)"_s;
        const QString totals = u" union all select '~none', count(distinct marc_rec_no), coalesce(sum(n), 0),"
                               u" coalesce(sum(p), 0) from g where call_no is null union all select '~total',"
                               u" count(distinct marc_rec_no), sum(n), sum(p) from g"_s;
        return grouped + bench::classRowsOfGroups(sets, u"count(distinct g.marc_rec_no), sum(g.n), sum(g.p)"_s) + totals;
    };
    sets.install();

    // The largest location and class over all copies, as the holdings windows open them.
    const QString largest = firstText(u"select dis_location from indi_acct where dis_location is not null"
                                      u" group by dis_location order by count(*) desc limit 1"_s);
    const QString largestLocation = codeCondition(u"indi_acct.dis_location"_s, largest, false);
    QString largestClass;
    {
        QueryResult perClass;
        if (!bench::select(u"select k.class_code from indi_acct join call_no_lst on call_no_lst.call_no = indi_acct.call_no"_s
                               + classJoin(sets, u"call_no_lst"_s) + u" group by k.class_code order by count(*) desc"_s,
                           perClass))
            return 1;
        largestClass = classMembership(strGetClsCond(u"call_no_lst"_s, perClass.text(0, 2)));
    }
    // The lists as the window reads them, headings included: the first titles, shown at once,
    // and the whole list, the first titles and then the rest.
    const auto firstRows = [](const QString &cond) {
        return [cond](QStringList &rows) {
            TitleList titles;
            TitleCache cache;
            if (!listTitles(firstTitles(cond, kFirstTitles), titles, &cache))
                return false;
            for (const TitleLine &line : titles.lines)
                rows << line.marcRecNo + u'|' + number(double(line.copies)) + u'|' + number(line.price);
            rows.sort();
            return true;
        };
    };
    // The baselines read the titles with their headings, as the window shows them.
    const QString titleRows = u"select indi_acct.marc_rec_no, count(*), sum(indi_acct.price), marc.m_title, marc.m_author,"
                              u" marc.m_publisher, marc.m_isbn from indi_acct join marc on marc.marc_rec_no = indi_acct.marc_rec_no"
                              u" where 1=1"_s;
    // PostgreSQL groups the copies in record order and stops after the first titles; SQLite,
    // which sorts the empty record numbers last and so cannot read them in index order, takes
    // the first record numbers first and groups their copies.
    const bool postgres = g_oraDatabase->engine() == platform::db::Engine::Postgres;
    const auto firstRowsBaseline = [postgres](const QString &cond) -> QString {
        const QString first = u" limit "_s + QString::number(kFirstTitles);
        const QString copies = postgres ? cond
                                        : cond + u" and indi_acct.marc_rec_no in (select distinct indi_acct.marc_rec_no"
                                                 u" from indi_acct where 1=1"_s
                + cond + u" order by indi_acct.marc_rec_no"_s + first + u')';
        return u"select g.r, g.n, g.p, m.m_title, m.m_author, m.m_publisher, m.m_isbn from (select indi_acct.marc_rec_no r,"
               u" count(*) n, sum(indi_acct.price) p from indi_acct where 1=1"_s
            + copies + u" group by indi_acct.marc_rec_no"_s + (postgres ? u" order by indi_acct.marc_rec_no"_s + first : QString())
            + u") g join marc m on m.marc_rec_no = g.r"_s;
    };
    const auto firstColumns = [](const QueryResult &result) { return rowsOf(result, 3); };
    const auto wholeList = [](const QString &cond) {
        return [cond](QStringList &rows) {
            TitleList titles;
            TitleCache cache;
            if (!listTitles(firstTitles(cond, kFirstTitles), titles, &cache))
                return false;
            if (titles.lines.size() == std::size_t(kFirstTitles)) {
                TitleList rest;
                if (!listTitles(cond + titlesAfter(titles.lines.back().marcRecNo), rest, &cache))
                    return false;
                appendTitles(titles, std::move(rest));
            }
            rows << u"titles|"_s + number(double(titles.summary.titles)) << u"copies|"_s + number(double(titles.summary.copies))
                 << u"price|"_s + number(titles.summary.price);
            rows.sort();
            return true;
        };
    };
    // The whole list in one statement, its summary counted here.
    const auto listBaseline = [&titleRows](const QString &cond) -> QString {
        return titleRows + cond + u" group by indi_acct.marc_rec_no, marc.marc_rec_no order by indi_acct.marc_rec_no"_s;
    };
    const auto listSummary = [](const QueryResult &result) {
        double copies = 0, price = 0;
        for (int r = 2; r < result.recordCount() + 2; ++r) {
            copies += result.number(1, r);
            price += result.number(2, r);
        }
        QStringList rows{u"titles|"_s + number(double(result.recordCount())), u"copies|"_s + number(copies),
                         u"price|"_s + number(price)};
        rows.sort();
        return rows;
    };
    out() << "largest location " << largest << Qt::endl;

    // The growth of the newest year of intake, the classes with holdings and the copies without
    // a call number.
    const QString newest = firstText(u"select max(substr(in_date,1,4)) from indi_acct"_s);
    const auto growth = [&sets, &newest](GrowthRecords records) {
        return [&sets, &newest, records](QStringList &rows) {
            GrowthConditions conditions;
            conditions.records = records;
            conditions.year = newest;
            conditions.docTypeName = QString::fromUtf16(kAllText);
            GrowthCount count;
            if (!countGrowth(conditions, sets, count))
                return false;
            const auto line = [](const QString &key, const GrowthFigures &f) {
                QStringList cells{key};
                for (qint64 m : f.months)
                    cells << number(double(m));
                cells << number(double(f.year)) << number(double(f.held)) << number(double(f.lost));
                return cells.join(u'|');
            };
            for (int k = 0; k < count.classes.size(); ++k) {
                if (count.classes.at(k).held > 0)
                    rows << line(sets.classCode(k + 1), count.classes.at(k));
            }
            rows << line(u"~none"_s, count.noCallNo);
            rows.sort();
            return true;
        };
    };
    // The copies up to the year's end grouped by call number, month of the year (or before it)
    // and loss; those groups summed per scheme and the leading characters of the call number
    // that the classes test; the few sums classified.
    const auto growthBaseline = [&sets, &newest](const QString &table) -> QString {
        const QString next = QString::number(newest.toInt() + 1);
        QStringList sums;
        for (int m = 1; m <= 12; ++m)
            sums << u"sum(case when kind = '-%1' then n else 0 end)"_s.arg(m, 2, 10, QChar(u'0'));
        sums << u"sum(case when kind <> 'b' then n else 0 end)"_s << u"sum(n)"_s
             << u"sum(case when lost = 1 then n else 0 end)"_s;
        const QString figures = sums.join(u", "_s);
        const QString grouped = u"select call_no, case when substr(in_date,1,4) = '"_s + newest
            + u"' then substr(in_date,5,3) else 'b' end kind, case when book_stat_code = '38' then 1 else 0 end lost,"
              u" count(*) n from "_s
            + table + u" where in_date < '"_s + next + u"' and call_no is "_s;
        return u"with u as ("_s + grouped + u"not null group by 1, 2, 3), g as (select l.cls_id, "_s
            + classPrefix(u"l"_s, sets)
            + u" call_no, u.kind, u.lost, sum(u.n) n from u join (select distinct call_no, cls_id from call_no_lst) l"
              u" on l.call_no = u.call_no group by 1, 2, 3, 4) select k.class_code, "_s
            + figures + u" from g"_s + classJoin(sets, u"g"_s) + u" group by k.class_code union all select '~none', "_s
            + figures + u" from ("_s + grouped + u"null group by 1, 2, 3) z"_s;
    };

    const QList<Case> cases{
        {u"按馆藏地 年度"_s, locations(byYear), locationBaseline(byYear)},
        {u"按馆藏地 交接批次"_s, locations(byBatches), locationBaseline(byBatches)},
        {u"按分类 年度"_s, classes(byYear), classBaseline(byYear)},
        {u"按分类 交接批次"_s, classes(byBatches), classBaseline(byBatches)},
        {u"馆藏地细目 最大馆藏地 首屏"_s, firstRows(largestLocation), firstRowsBaseline(largestLocation), firstColumns},
        {u"馆藏地细目 最大馆藏地 全部"_s, wholeList(largestLocation), listBaseline(largestLocation), listSummary},
        {u"分类细目 最大类 首屏"_s, firstRows(largestClass), firstRowsBaseline(largestClass), firstColumns},
        {u"分类细目 最大类 全部"_s, wholeList(largestClass), listBaseline(largestClass), listSummary},
        {u"馆藏增长 最新年度"_s, growth(GrowthRecords::Accessions), growthBaseline(u"indi_acct"_s)},
        {u"文献更新指数 最新年度"_s, growth(GrowthRecords::Items), growthBaseline(u"item"_s)},
    };
    const bool equal = bench::compareCases(cases, parser.value(caseOption).toInt(), runs,
                                           [](const Case &test, const QueryResult &result) { return test.rows(result); });
    struct rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    out() << "peak memory " << usage.ru_maxrss / 1024 << " MB" << Qt::endl;
    return equal ? 0 : 1;
}
