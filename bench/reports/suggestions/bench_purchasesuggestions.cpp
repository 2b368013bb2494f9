// The purchase-suggestion statistics of the latest year against independent single
// statements: the readers and the titles ranked, and the suggestions per class of a
// template. Both ways must give the same rows; the median and range of their times and the
// ratio are printed.
//
//   bench_purchasesuggestions --dsn sqlite:/work/large/large.db [--runs 5] [--template S01]
//   bench_purchasesuggestions --dsn postgresql://user@host/db ...

#include "codes/basCF_TJinit.h"
#include "codes/basCodeFunc.h"
#include "codes/basStat.h"
#include "core/LibQuery.h"
#include "reports/suggestions/SuggestionClassCounting.h"
#include "reports/suggestions/SuggestionRanking.h"

#include "bench/support/PrefixClasses.h"
#include "bench/support/ReportBench.h"

#include <QApplication>
#include <QCommandLineParser>

#include <map>

using namespace Qt::StringLiterals;
using namespace reports;
using namespace reports::suggestions;
using bench::out;

namespace {

// Picks fields in the order the caller gives, so two results with different column layouts can be
// brought to the same text and compared line by line.
QStringList recordsOf(const QueryResult &q, const QList<int> &fields)
{
    QStringList rows;
    // Row numbers of a result start at 2, so three records are rows 2, 3 and 4; an empty result
    // gives no lines.
    for (int r = 2; r < q.recordCount() + 2; ++r) {
        QStringList line;
        for (int f : fields)
            line << q.text(f, r);
        rows << line.join(u'|');
    }
    return rows;
}

// Both ways of the class count write their rows through this, so a difference between them is one
// of figures and not of formatting.
QString figureRow(const QString &code, const SuggestionFigures &f)
{
    return QStringList{code, QString::number(f.titles), QString::number(f.suggestions), QString::number(f.ordered),
                       QString::number(f.accessioned)}
        .join(u'|');
}

} // namespace

int main(int argc, char *argv[])
{
    // Qt picks its platform plugin while the QApplication is constructed, so this has to come
    // first.
    bench::useOffscreenPlatform();
    QApplication app(argc, argv);
    QCommandLineParser parser;
    const bench::LibraryOptions library = bench::addLibraryOptions(parser, u"5"_s);
    const QCommandLineOption templateOption = bench::templateOptionOf(u"S01"_s);
    parser.addOption(templateOption);
    // An unknown option ends the program here, so every option must be added to the parser before
    // this call.
    parser.process(app);
    bench::prepareReportSession();
    // Five runs are the least: --runs 3 still gives 5, and so does text that is no number, which
    // toInt() turns into 0.
    const int runs = std::max(5, parser.value(library.runs).toInt());
    // The order matters: the code tables are initialised only once the connection stands, and the
    // first failure ends the run with 1.
    if (!bench::connectLibrary(parser.value(library.dsn)) || InitBaseCode() < 0 || InitCFCode() < 0)
        return 1;
    // The year comes from suggest alone; recm_doc has no say in it, though its rows of that year
    // are counted too.
    QueryResult latest;
    if (!bench::select(u"select max(substr(sug_date, 1, 4)) from suggest"_s, latest))
        return 1;
    const QString year = latest.text(0, 2);
    const QString from = year + u"-01-01"_s, to = year + u"-12-31"_s;
    out() << "year " << year << Qt::endl;
    Period period;
    period.year = year;
    // Half-open text range: for 2023 the column is >= '2023' and < '2024', so 31 December is
    // included whether or not a time follows the date.
    const auto inYear = [&](const QString &column) -> QString {
        return column + u" >= "_s + LIB_Quote(year) + u" and "_s + column + u" < "_s
            + LIB_Quote(QString::number(year.toInt() + 1));
    };

    // Each source counted per certificate before the union, then summed and ranked; the
    // readers' columns the window shows are read as well.
    const bool readersEqual = bench::compareWays(
        u"readers ranked, a year, top 10"_s, runs,
        [&](QStringList &rows) {
            QueryResult q;
            if (!rankSuggestingReaders({period, {}, 10}, q))
                return false;
            // Fields 1, 5 and 6 line up with cert_id, n and rnk of the baseline. There the limit
            // is on the rank, not on the rows: nine readers ahead of three tied at rank 10 give
            // twelve rows.
            rows = recordsOf(q, {1, 5, 6});
            return true;
        },
        bench::statementRows(
            u"select cert_id, n, rnk, name, redr_type_code, dept, code01, code08 from (select r.cert_id, s.n,"
            u" rank() over (order by s.n desc) rnk, r.name, r.redr_type_code, r.dept, r.code01, r.code08 from ("
            u"select cert_id, sum(n) n from (select cert_id, count(*) n from suggest where "_s
                + inYear(u"sug_date"_s) + u" group by cert_id union all select cert_id, count(*) n from recm_doc where "_s
                + inYear(u"recm_date"_s)
                + u" group by cert_id) u group by cert_id) s join reader r on r.cert_id = s.cert_id) t"
                  u" where rnk <= 10 order by rnk, cert_id"_s,
            [](const QueryResult &q) { return recordsOf(q, {0, 1, 2}); }));

    // Null and blank fall together, so two entries that differ only in that are one title. The
    // aliases a to f are what the outer statement groups and sorts by.
    const QString title = u"coalesce(m_title, '') a, coalesce(m_author, '') b, coalesce(m_publisher, '') c,"
                          u" coalesce(m_pub_year, '') d, coalesce(m_isbn, '') e, coalesce(asord_no, '') f"_s;
    const bool titlesEqual = bench::compareWays(
        u"titles ranked, a year, top 10"_s, runs,
        [&](QStringList &rows) {
            QueryResult q;
            if (!rankSuggestedTitles(period, 10, q))
                return false;
            // The baseline has the order number before the count and the rank, hence field 7 ahead
            // of 5 and 6. Its limit cuts rows, not ranks, so titles tied at the end are chosen by
            // the sort on a to f.
            rows = recordsOf(q, {0, 1, 2, 3, 4, 7, 5, 6});
            return true;
        },
        bench::statementRows(u"select a, b, c, d, e, f, count(*), rank() over (order by count(*) desc) from (select "_s
                                 + title + u" from suggest where "_s + inYear(u"sug_date"_s) + u" union all select "_s
                                 + title + u" from recm_doc where "_s + inYear(u"recm_date"_s)
                                 + u") s group by a, b, c, d, e, f order by 8, a, b, c, d, e, f limit 10"_s,
                             [](const QueryResult &q) { return recordsOf(q, {0, 1, 2, 3, 4, 5, 6, 7}); }));

    const QString templateCode = parser.value(templateOption);
    // A template that cannot be loaded ends the run with 1, after both rankings have been timed.
    if (LoadStatTemplate(templateCode) < 0)
        return 1;
    const TemplateSets sets = TemplateSets::current(templateCode, templateCode);
    out() << "template " << templateCode << ", " << sets.classCount() << " classes" << Qt::endl;
    // The scheme for titles whose call number has no entry in call_no_lst, and for those
    // classified by the vendor's number without a copy.
    const QString fallback = LIB_Quote(fallbackScheme());
    // The first test gets its column from the text put before it, the second through %1. The upper
    // bound is no real date: '2023-12-32' sorts after '2023-12-31 23:59', so the whole last day
    // counts.
    const QString range = u" >= "_s + LIB_Quote(from) + u" and %1 < "_s + LIB_Quote(QString(year + u"-12-32"_s));
    // Every title once per source with its marks, its call number (a copy's, else for a
    // catalogue-only title the vendor's class number) and its scheme; then classified.
    const QString titles =
        u"with g as (select asord_no k, count(*) qty, 1 cat from recm_doc where asord_no is not null and recm_date"_s
        + range.arg(u"recm_date"_s)
        + u" group by asord_no union all select coalesce(nullif(asord_no, ''), 'READER-' || serial) k, count(*) qty, 0 cat"
          u" from suggest where sug_date"_s
        + range.arg(u"sug_date"_s)
        + u" group by coalesce(nullif(asord_no, ''), 'READER-' || serial)),"
          u" f as materialized (select g.k, g.qty, g.cat,"
          u" (select o.asord_no from order_record o where o.asord_no = g.k limit 1) ok,"
          u" (select i.prop_no from indi_acct i where i.asord_no = g.k order by i.prop_no limit 1) fp,"
          u" (select min(o.marc_rec_no) from order_record o where o.asord_no = g.k) om from g),"
          u" h as materialized (select k, qty, case when ok is null then 0 else 1 end o, case when fp is null then 0"
          u" else 1 end i, case when fp is not null then (select i.call_no from indi_acct i where i.prop_no = f.fp)"
          u" when cat = 1 and om is null then (select d.kind_no from asord_cata_detl d where d.asord_no = f.k) end"
          u" call_no from f),"
          u" c as (select qty, o, i, call_no, case when call_no is null then null when i = 1 then coalesce("
          u"(select min(l.cls_id) from call_no_lst l where l.call_no = h.call_no), "_s
        + fallback + u") else "_s + fallback + u" end cls_id from h)"_s;
    // In the baseline an order number recommended three times and suggested twice makes two rows,
    // of 3 and 2, thus 2 titles and 5 suggestions. A suggestion without an order number is keyed
    // by its serial and stays a title of its own.
    const bool classesEqual = bench::compareWays(
        u"suggestions per class, a year"_s, runs,
        [&](QStringList &rows) {
            SuggestionClassCount count;
            if (!countSuggestionClasses({from, to, SuggestionKind::All, MarcTypeFilter::All}, sets, count))
                return false;
            // Classes are numbered from 1 in the sets but stored from 0 in the counts.
            for (int k = 1; k <= sets.classCount(); ++k)
                rows << figureRow(sets.classCode(k), count.classes.at(k - 1));
            // The total is a figure of its own, not the sum of the class rows: the baseline takes
            // it from the titles before they meet the classes.
            rows << figureRow(u"total"_s, count.total);
            return true;
        },
        bench::statementRows(
            titles + u" select k.class_code, count(*), sum(c.qty), sum(c.o), sum(c.i) from c"_s
                + bench::equalityClassJoin(sets, u"c"_s) + u" group by k.class_code union all select 'total', count(*), coalesce(sum(qty), 0), coalesce(sum(o), 0),"
                  u" coalesce(sum(i), 0) from c"_s,
            [&](const QueryResult &q) {
                // The statement returns its groups in no set order, so they are looked up by code.
                std::map<QString, SuggestionFigures> byCode;
                // The braces fill titles, suggestions, ordered and accessioned by position, so the
                // select list must keep that order.
                for (int r = 2; r < q.recordCount() + 2; ++r)
                    byCode[q.text(0, r)] = {q.number(1, r), q.number(2, r), q.number(3, r), q.number(4, r)};
                QStringList rows;
                // Walks the template's classes as the program's side does. A class the statement
                // did not return is created by the lookup with zeros, giving "code|0|0|0|0".
                for (int k = 1; k <= sets.classCount(); ++k)
                    rows << figureRow(sets.classCode(k), byCode[sets.classCode(k)]);
                rows << figureRow(u"total"_s, byCode[u"total"_s]);
                return rows;
            }));
    // Each comparison has its own variable, so a difference in one does not skip the next. Status
    // 2 means differing rows, 1 a run that could not be completed.
    return readersEqual && titlesEqual && classesEqual ? 0 : 2;
}
