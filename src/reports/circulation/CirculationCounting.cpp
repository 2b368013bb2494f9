#include "reports/circulation/CirculationCounting.h"

#include "core/LibError.h"
#include "core/LibMarcSelect.h"
#include "core/LibQuery.h"
#include "reports/common/ClassGrouping.h"
#include "reports/common/ClassTotals.h"
#include "reports/common/ReportRun.h"

using namespace Qt::StringLiterals;

namespace reports::circulation {

namespace {

// Loans per copy, an exact quotient on both engines.
QString ratioOf(const QString &count, const QString &copies)
{
    return count + u"*1.0/"_s + copies;
}

// "WHERE a AND b" from " AND a AND b".
QString whereOf(const QString &conditions)
{
    return u" WHERE "_s + conditions.trimmed().sliced(3);
}

// Whether a period's uses reach so many titles that one pass over the whole collection counts
// their copies sooner than a look-up per title: a month reaches about a fifth of a year's titles,
// and about a quarter's titles cost as much to look up as the pass.
bool reachesMostTitles(const Period &period)
{
    return period.kind == PeriodKind::Year
        || (period.kind == PeriodKind::Span && coversMoreThanAQuarter(period.from, period.to));
}

// The copies of each title (record number and call number) held in the chosen locations, in
// any status, as total_count: of every title in one pass over the copies grouped by title, or
// of the titles of the counts only, looked up. The document type and language are those of the
// title's record, which the counts are joined to where they are chosen.
QString copiesSelection(const CommonConditions &c)
{
    QString conditions = locationCondition(u"item.location"_s, c.location);
    if (!reachesMostTitles(c.period))
        conditions.prepend(u" AND item.marc_rec_no IN (SELECT marc_rec_no FROM counted)"_s);
    return u" SELECT item.marc_rec_no, item.call_no, COUNT(*) AS total_count FROM item"_s
        + (conditions.isEmpty() ? QString() : whereOf(conditions)) + u" GROUP BY item.marc_rec_no,item.call_no"_s;
}

// The counts u, joined to their titles' records where the document type or language is chosen.
QString countsOfRecords(const QString &conditions)
{
    return conditions.isEmpty() ? u"counted u"_s : u"counted u JOIN marc ON marc.marc_rec_no = u.marc_rec_no"_s;
}

// The rows of the period and every other condition but the class, counted once per title
// and scheme as the table "counted" of the ranking statement's WITH (columns, selection): the
// classes then read these rows only, not the whole period again. They stay in the statement:
// PostgreSQL would run the select filling a work table without its parallel workers.
struct CountedRows
{
    QString columns;
    QString selection;
};

CountedRows useRows(const QString &columns, const QString &selected, const QString &from, const QString &conditions,
                    const QString &grouping = {})
{
    return {columns, u" SELECT "_s + selected + u" FROM "_s + from + whereOf(conditions) + grouping};
}

// A template without classes counts nothing; the package is not called and nothing has been
// reported, so the reporter shows its general message.
bool hasClasses(const TemplateSets &sets)
{
    if (sets.classCount() > 0)
        return true;
    LIB_ShowError();
    return false;
}

// A ranking over the counts of a period per title and scheme (u: marc_rec_no, call_no, cls_id
// and uses): the figures of a title within a class, over its counts of that
// class, and the key that ranks them.
struct RankingFigures
{
    CountedRows counts; // the counts, u
    QString from;       // u and the tables the figures read, joined
    QString conditions; // " AND ..." on them
    QString grouping;   // the columns besides the title's that the figures read
    QString copies;     // itemcount
    QString uses;       // lendcount
    QString ratio;      // lendrate
    QString key;        // highest first; equal keys by call number, then record
    QString having;     // " HAVING ..." on the figures, if any
    QString extra;      // a figure read after row_num, if any
};

// The titles of every class ranked in one statement: the period counted once per title and
// scheme, the distinct schemes and call-number prefixes of those counts classified, each
// title's counts summed per class, numbered within the class and read with their headings;
// classes in the text order of their codes, titles by rank.
int rankByClass(const RankingFigures &f, const TemplateSets &sets, Ranking &ranking)
{
    if (!hasClasses(sets))
        return -1;
    sets.install();
    RunTransaction transaction;
    const QString ranked = u" WITH counted ("_s + f.counts.columns + u") AS MATERIALIZED ("_s + f.counts.selection
        + u"),"_s + classifiedGroups(u"counted"_s, sets)
        + u"SELECT m.class_code AS sub_stat_code, u.marc_rec_no, u.call_no, "_s + f.copies + u" AS itemcount, "_s
        + f.uses + u" AS lendcount, "_s + f.ratio + u" AS lendrate, ROW_NUMBER() OVER (PARTITION BY m.class_code ORDER BY "_s
        + f.key + u" DESC, u.call_no, u.marc_rec_no) AS row_num"_s
        + (f.extra.isEmpty() ? QString() : u", "_s + f.extra + u" AS extra"_s) + u" FROM "_s + f.from
        + u" JOIN m ON m.cls_id = u.cls_id AND m.call_no = "_s + classPrefix(u"u"_s, sets) + u" WHERE 1=1"_s
        + f.conditions + u" GROUP BY m.class_code, u.marc_rec_no, u.call_no"_s + f.grouping + f.having;
    QueryResult result;
    if (!selectMarcReported(u" SELECT marc.marc_rec_no,         marc.m_title,         marc.m_author, "
                            u"        marc.m_publisher,         marc.m_pub_year,         marc.m_isbn, "
                            u"        r.call_no,         r.itemcount,         r.lendcount,"
                            u"        r.lendrate,         r.sub_stat_code,         r.row_num"_s
                                + (f.extra.isEmpty() ? QString() : u", r.extra"_s) + u" FROM   marc, ("_s
                                + ranked
                                + u") r WHERE  marc.marc_rec_no=r.marc_rec_no "
                                  u"        ORDER BY r.sub_stat_code ,r.row_num  "_s,
                            result))
        return -1;
    transaction.commit();
    ranking = result;
    return 0;
}

// The ranking of titles of a table of uses (loans, reading-room uses) joined to the copies:
// copies, uses and uses per copy. Equal values keep the order of the call number and record, so that a run gives the same ranks on both engines.
int rankUses(const QString &table, const QString &recordColumn, const QString &propColumn, const QString &conditions,
             const CommonConditions &c, bool byRatio, Ranking &ranking)
{
    // The uses of the period counted per title from the table alone, then the copies counted
    // for those titles only (the whole collection is not read for a month's uses).
    const QString record = table + u'.' + recordColumn;
    const QString keys = record + u", "_s + table + u".call_no, "_s + table + u".cls_id"_s;
    const QString used = u"SUM(u.uses)"_s;
    const QString held = u"t.total_count"_s;
    RankingFigures figures;
    figures.counts = useRows(u"marc_rec_no, call_no, cls_id, uses"_s,
                             keys + u", COUNT("_s + table + u'.' + propColumn + u')', table, conditions,
                             u" GROUP BY "_s + keys);
    figures.conditions = marcConditions(u"marc"_s, c);
    figures.from = countsOfRecords(figures.conditions) + u" JOIN ("_s + copiesSelection(c)
        + u") t ON t.marc_rec_no = u.marc_rec_no AND t.call_no = u.call_no"_s;
    figures.grouping = u", "_s + held;
    figures.copies = held;
    figures.uses = used;
    figures.ratio = u"ROUND("_s + ratioOf(used, held) + u",2)"_s;
    figures.key = byRatio ? ratioOf(used, held) : used;
    return rankByClass(figures, c.templateSets, ranking);
}

QString dayText(const QDate &date)
{
    return LIB_Quote(date.toString(u"yyyy-MM-dd"_s));
}

// The ratio as a literal, from the parsed number in the C locale.
QString numberLiteral(double value)
{
    return QString::number(value, 'g', 15);
}

QString copiesKey(const QString &marcRecNo, const QString &callNo)
{
    return marcRecNo.trimmed() + u'\x1f' + callNo.trimmed().toUpper();
}

} // namespace

int countLendingRanking(const LendingConditions &l, Ranking &ranking)
{
    const QString source = l.renewals ? u"stat_lend_all"_s : u"lend_hist"_s;
    QString filter = periodRange(source + u".lend_date"_s, l.common.period);
    if (l.lendMode == 1)
        filter += u" AND "_s + source + u".copy_flag = '0' "_s;
    else if (l.lendMode == 2)
        filter += u" AND "_s + source + u".copy_flag = '1' "_s;
    QStringList terms;
    if (!l.readerType.isEmpty())
        terms << u"redr_type_code = "_s + LIB_Quote(l.readerType);
    if (!l.department.isEmpty())
        terms << u"r_dep_id = "_s + LIB_Quote(l.department);
    if (!l.grade.trimmed().isEmpty() && l.grade != kAllText)
        terms << u"code01 = "_s + LIB_Quote(l.grade);
    if (!terms.isEmpty())
        filter += u" AND "_s + source + u".cert_id_f in (select cert_id from reader where  "_s + terms.join(u" AND "_s)
            + u")"_s;
    return rankUses(source, u"marc_rec_no_f"_s, u"prop_no_f"_s, filter, l.common, l.byRatio, ranking);
}

int countReadingRanking(const CommonConditions &c, bool byRatio, Ranking &ranking)
{
    const QString table = u"book_use_stat_hist"_s;
    const QString filter = periodRange(table + u".date_time"_s, c.period)
        + locationCondition(table + u".location_f"_s, c.location);
    return rankUses(table, u"marc_rec_no"_s, u"prop_no"_s, filter, c, byRatio, ranking);
}

int countRequestRanking(int kind, const CommonConditions &c, Ranking &ranking)
{
    const QString table = kind == 0 ? u"preg_lst"_s : u"relegate_lst"_s;
    const QString date = kind == 0 ? u"preg_date"_s : u"relegate_date"_s;
    // The requests of the period counted per call number, then per call number row (record,
    // call number and scheme); a class's titles are then its rows of these counts. The request
    // tables have an index of the date only, which the period as a range of dates reads.
    const QString perCallNo = u"SELECT "_s + table + u".call_no, COUNT("_s + table + u".call_no) AS n FROM "_s + table
        + u" WHERE 1=1"_s + periodRange(table + u'.' + date, c.period) + locationCondition(table + u".location"_s, c.location)
        + u" GROUP BY "_s + table + u".call_no"_s;
    // The requests of a title in the class, then its call number again and the number of its
    // call numbers (1), neither of which is shown.
    RankingFigures figures;
    figures.counts = useRows(u"marc_rec_no, call_no, cls_id, uses"_s, u"l.marc_rec_no, l.call_no, l.cls_id, SUM(r.n)"_s,
                             u"("_s + perCallNo + u") r, call_no_lst l"_s, u" AND r.call_no = l.call_no"_s,
                             u" GROUP BY l.marc_rec_no, l.call_no, l.cls_id"_s);
    figures.conditions = marcConditions(u"marc"_s, c);
    figures.from = countsOfRecords(figures.conditions);
    figures.copies = u"SUM(u.uses)"_s;
    figures.uses = u"u.call_no"_s;
    figures.ratio = u"COUNT(distinct u.call_no)"_s;
    figures.key = figures.copies;
    return rankByClass(figures, c.templateSets, ranking);
}

int countRequestStatistics(int kind, const CommonConditions &c, RequestStatistics &statistics)
{
    if (!hasClasses(c.templateSets))
        return -1;
    c.templateSets.install();
    const QString period = periodRange(kind == 0 ? u"a.preg_date"_s : u"a.relegate_date"_s, c.period);
    // The requests and the arrivals of the conditions counted per call number, then per scheme
    // and the leading characters of the call number that the classes test, through every record
    // that lists the call number; the classes' figures and the total are sums of these groups.
    // The period is a range of dates, which the tables' date indexes read.
    // Every row of the call-number list has its record (a foreign key), so the records are read
    // only where the document type or language is chosen.
    const QString prefix = classPrefix(u"c"_s, c.templateSets);
    const QString records = marcConditions(u"b"_s, c);
    const QString listed = records.isEmpty()
        ? u" call_no_lst c WHERE a.call_no = c.call_no "_s
        : u" call_no_lst c, marc b WHERE a.call_no = c.call_no AND c.marc_rec_no=b.marc_rec_no "_s + records;
    const auto groupsOf = [&](const QString &counted, const QString &figures) -> QString {
        return u" SELECT c.cls_id, "_s + prefix + u" AS call_no, "_s + figures + u" FROM ("_s + counted + u") a,"_s
            + listed + u" GROUP BY c.cls_id, "_s + prefix;
    };
    const QString requests = u" SELECT a.call_no, COUNT(a.call_no) AS n FROM "_s
        + (kind == 0 ? u"preg_lst"_s : u"relegate_lst"_s) + u" a WHERE 1=1"_s + period
        + locationCondition(u"a.location"_s, c.location) + u" GROUP BY a.call_no"_s;
    const QString arrivals = kind == 0
        ? u" SELECT a.call_no_f AS call_no, COUNT(a.prop_no) AS n, SUM(CASE WHEN a.pregarri_deal_flag = '1' THEN 1 ELSE 0 END) AS lent"
          u" FROM preg_arri_lst a WHERE 1=1"_s
            + period + locationCondition(u"a.location_f"_s, c.location) + u" GROUP BY a.call_no_f"_s
        : u" SELECT a.call_no, COUNT(a.prop_no) AS n, SUM(CASE WHEN a.relegate_end_flag IN ('3','4','5','6') THEN 1 ELSE 0 END) AS lent"
          u" FROM relegate_arri_lst a, indi_acct d WHERE a.prop_no=d.prop_no"_s
            + period + locationCondition(u"d.dis_location"_s, c.location) + u" GROUP BY a.call_no"_s;
    const QString groups = groupsOf(requests, u"SUM(a.n) AS requests, 0 AS arrivals, 0 AS lent"_s) + u" UNION ALL"_s
        + groupsOf(arrivals, u"0, SUM(a.n), SUM(a.lent)"_s);
    ClassSums sums;
    if (!sumByClass(groups, {u"SUM(g.requests)"_s, u"SUM(g.arrivals)"_s, u"SUM(g.lent)"_s}, c.templateSets, sums))
        return -1;
    const auto countsOf = [](const QList<double> &figures) {
        return RequestCounts{figures.value(0), figures.value(1), figures.value(2)};
    };
    RequestStatistics counted;
    for (const QList<double> &figures : std::as_const(sums.classes))
        counted.classes << countsOf(figures);
    counted.total = countsOf(sums.total);
    statistics = counted;
    return 0;
}

std::optional<double> LendRateResult::periodCopiesOf(const QString &marcRecNo, const QString &callNo) const
{
    const auto it = periodCopies.constFind(copiesKey(marcRecNo, callNo));
    return it == periodCopies.cend() ? std::nullopt : std::optional<double>(*it);
}

int countLendRate(const LendRateConditions &l, LendRateResult &result)
{
    return correctItemInDates() < 0 ? -1 : countLendRateAsDated(l, result);
}

int countLendRateAsDated(const LendRateConditions &l, LendRateResult &result)
{
    const CommonConditions &c = l.common;
    const QString periodCopy = u"item.BOOK_STAT_CODE = '41' AND item.in_date >= "_s + dayText(l.inFrom)
        + u" AND item.in_date <= "_s + dayText(l.inTo) + locationCondition(u"item.location"_s, c.location);
    // One pass over the lendable copies of every call number with a lendable copy of the
    // period, counted per title: all of them, and those of the period (0: none, a title the
    // copies of the period do not hold); then per scheme, each row of the call-number list that
    // lists the call number counting the title's copies once more, as a join of every copy with
    // those rows would.
    const QString copies = u"(SELECT i.marc_rec_no, i.call_no, call_no_lst.cls_id, SUM(i.n) AS total_count, "
                           u"SUM(i.p) AS period_copies FROM (SELECT item.marc_rec_no, item.call_no, COUNT(item.prop_no) AS n, "
                           u"COUNT(CASE WHEN "_s
        + periodCopy
        + u" THEN 1 END) AS p FROM item WHERE item.BOOK_STAT_CODE = '41' AND item.call_no IN (SELECT call_no FROM item WHERE "_s
        + periodCopy
        + u") GROUP BY item.marc_rec_no, item.call_no) i JOIN call_no_lst ON i.call_no = call_no_lst.call_no "
          u"GROUP BY i.marc_rec_no, i.call_no, call_no_lst.cls_id) t"_s;
    const QString loans = u"FROM lend_hist WHERE "_s
        + leadingRange(u"lend_hist.lend_date"_s, l.lendFrom.toString(u"yyyy-MM-dd"_s), l.lendTo.toString(u"yyyy-MM-dd"_s));
    const QString columns = u"marc_rec_no, call_no, cls_id, copies, uses, period_copies"_s;
    RankingFigures figures;
    if (l.zeroLoans) {
        // The titles with copies and no loan of the period, each scheme of their copies a row
        // of its own, classified by it.
        figures.counts = useRows(columns, u"t.marc_rec_no, t.call_no, t.cls_id, t.total_count, 0, t.period_copies"_s,
                                 copies + u" LEFT JOIN (SELECT DISTINCT marc_rec_no_f, call_no "_s + loans
                                     + u") l ON l.marc_rec_no_f = t.marc_rec_no AND l.call_no = t.call_no"_s,
                                 u" AND l.marc_rec_no_f IS NULL"_s);
        figures.grouping = u", u.cls_id, u.copies"_s;
    } else {
        // The loans of the period counted per title and scheme of the loan, which the classes
        // test, then joined to the titles' copies.
        figures.counts = useRows(columns,
                                 u"l.marc_rec_no_f, l.call_no, l.cls_id, t.total_count, SUM(l.n), MAX(t.period_copies)"_s,
                                 u"(SELECT marc_rec_no_f, call_no, cls_id, COUNT(prop_no_f) AS n "_s + loans
                                     + u" GROUP BY marc_rec_no_f, call_no, cls_id) l, "_s + copies,
                                 u" AND t.marc_rec_no = l.marc_rec_no_f AND t.call_no = l.call_no"_s,
                                 u" GROUP BY l.marc_rec_no_f, l.call_no, l.cls_id, t.total_count"_s);
        figures.grouping = u", u.copies"_s;
        const QString ratio = ratioOf(u"SUM(u.uses)"_s, u"u.copies"_s);
        figures.having = l.oper == u"区间"
            ? QString(u" HAVING "_s + ratio + u" >="_s + numberLiteral(l.value) + u" AND "_s + ratio + u" <="_s
                      + numberLiteral(l.value2))
            : QString(u" HAVING "_s + ratio + u' ' + l.oper.trimmed() + numberLiteral(l.value));
    }
    // The document type and language are those of the titles' records.
    figures.conditions = marcConditions(u"marc"_s, c);
    figures.from = countsOfRecords(figures.conditions);
    figures.copies = u"u.copies"_s;
    figures.uses = u"SUM(u.uses)"_s;
    figures.key = ratioOf(figures.uses, figures.copies);
    figures.ratio = u"ROUND("_s + figures.key + u",2)"_s;
    figures.extra = u"MAX(u.period_copies)"_s;
    LendRateResult counted;
    if (rankByClass(figures, c.templateSets, counted.rows) < 0)
        return -1;
    for (int r = 2; r < counted.rows.recordCount() + 2; ++r) {
        if (const double n = counted.rows.number(12, r); n > 0)
            counted.periodCopies.insert(copiesKey(counted.rows.text(0, r), counted.rows.text(6, r)), n);
    }
    result = counted;
    return 0;
}

} // namespace reports::circulation
