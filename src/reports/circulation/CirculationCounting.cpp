#include "reports/circulation/CirculationCounting.h"

#include "codes/basStatSort.h"
#include "core/LibError.h"
#include "core/LibMarcSelect.h"
#include "core/LibQuery.h"
#include "reports/common/ClassGrouping.h"
#include "reports/common/ReportRun.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace reports::circulation {

namespace {

// Loans per copy, an exact quotient on both engines.
QString ratioOf(const QString &count, const QString &copies)
{
    return count + u"*1.0/"_s + copies;
}

// One row per title (record number and call number) of the titles in tj_tmp_use held in the
// chosen locations, document type and language, with its number of copies in any status, in
// the columns of tj_tmp_item (no scheme).
QString copiesSelection(const CommonConditions &c)
{
    return u" SELECT item.marc_rec_no, item.call_no, NULL, COUNT(item.prop_no)  FROM   marc, item "
           u" WHERE  marc.marc_rec_no = item.marc_rec_no  AND item.marc_rec_no IN (SELECT marc_rec_no FROM tj_tmp_use)"_s
        + marcConditions(u"marc"_s, c) + locationCondition(u"item.location"_s, c.location)
        + u" GROUP BY item.marc_rec_no,item.call_no"_s;
}

// "WHERE a AND b" from " AND a AND b".
QString whereOf(const QString &conditions)
{
    return u" WHERE "_s + conditions.trimmed().sliced(3);
}

// A run's rows copied once into a work table, which every class's statement then reads in
// place of the library's own table; its rows go with the run's transaction.
struct WorkRows
{
    QString table;
    QString columns;
    QString selection;
};

// Without the work rows' statistics PostgreSQL takes the period's hundreds of thousands of
// titles for a few hundred and looks each one's copies up by the index.
int fillWorkRows(const WorkRows &rows)
{
    if (!executeReported(u"INSERT INTO "_s + rows.table + u" ("_s + rows.columns + u") "_s + rows.selection))
        return -1;
    if (!analyseWorkTable(rows.table))
        return -1;
    return 0;
}

// The copies of a run, joined by the class statements as tmp_item.
WorkRows copiesRows(const QString &selection)
{
    return {u"tj_tmp_item"_s, u"marc_rec_no, call_no, cls_id, total_count"_s, selection};
}

// The rows of the period and every other condition but the class, read once into
// tj_tmp_use: a class's statement then reads its class's rows only (through the table's key
// of call number and scheme), not the whole period again.
WorkRows useRows(const QString &columns, const QString &selected, const QString &from, const QString &conditions,
                 const QString &grouping = {})
{
    return {u"tj_tmp_use"_s, columns, u" SELECT "_s + selected + u" FROM "_s + from + whereOf(conditions) + grouping};
}

// The uses of the period (loans, reading-room uses) of the titles among the copies (a table or
// a derived table of record number, call number and total_count), counted once per title,
// scheme and number of copies: the uses of a class are then the sums of the counts of its
// titles.
WorkRows usesByTitle(const QString &table, const QString &recordColumn, const QString &propColumn,
                     const QString &conditions, const QString &copies)
{
    const QString record = table + u'.' + recordColumn;
    const QString keys = record + u", "_s + table + u".call_no, "_s + table + u".cls_id, tmp_item.total_count"_s;
    return useRows(u"marc_rec_no, call_no, cls_id, copies, uses"_s,
                   keys + u", COUNT("_s + table + u'.' + propColumn + u')', table + u", "_s + copies + u" tmp_item"_s,
                   u" AND tmp_item.marc_rec_no="_s + record + u" AND tmp_item.call_no="_s + table + u".call_no"_s
                       + conditions,
                   u" GROUP BY "_s + keys);
}

// The opening of a statement over the uses to which the package appends each class's
// condition, " AND" first.
QString fromUses()
{
    return u" FROM tj_tmp_use u WHERE 1=1 "_s;
}

int emptyUseRows()
{
    return executeReported(u"DELETE FROM tj_tmp_use"_s) ? 0 : -1;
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

// The titles of every class ranked by the package into tj_tmp_rate, read back with their
// headings in the same transaction.
int rankByClass(const QString &statement, const QString &alias, const QString &tail, const TemplateSets &sets,
                Ranking &ranking, const QList<WorkRows> &workRows)
{
    if (!hasClasses(sets))
        return -1;
    sets.install();
    RunTransaction transaction;
    for (const WorkRows &rows : workRows) {
        if (fillWorkRows(rows) < 0)
            return -1;
    }
    // Without the ranked rows' statistics PostgreSQL hashes every title of the library to find
    // the titles of a few thousand rows.
    g_strSQL = statement;
    if (CallGetGroupData(g_strSQL, alias, tail) < 0 || !analyseWorkTable(u"tj_tmp_rate"_s))
        return -1;
    g_strSQL = u" SELECT marc.marc_rec_no,         marc.m_title,         marc.m_author, "
               u"        marc.m_publisher,         marc.m_pub_year,         marc.m_isbn, "
               u"        tj_tmp_rate.call_no,         tj_tmp_rate.itemcount,         tj_tmp_rate.lendcount,"
               u"        tj_tmp_rate.lendrate,         tj_tmp_rate.sub_stat_code,         tj_tmp_rate.row_num "
               u" FROM   marc, tj_tmp_rate WHERE  marc.marc_rec_no=tj_tmp_rate.marc_rec_no "
               u"        ORDER BY tj_tmp_rate.sub_stat_code ,tj_tmp_rate.row_num  "_s;
    QueryResult result;
    if (LIB_DB_SelectMarc(g_strSQL, result) < 0) {
        LIB_ShowError();
        return -1;
    }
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
    const WorkRows uses = useRows(u"marc_rec_no, call_no, cls_id, uses"_s,
                                  keys + u", COUNT("_s + table + u'.' + propColumn + u')', table, conditions,
                                  u" GROUP BY "_s + keys);
    const WorkRows copies = copiesRows(copiesSelection(c));
    const QString used = u"SUM(u.uses)"_s;
    const QString held = u"SUM(distinct t.total_count)"_s;
    const QString statement = u" SELECT u.marc_rec_no, u.call_no, "_s + held + u", "_s + used + u", ROUND("_s
        + ratioOf(used, held) + u",2)"_s
        + u" FROM tj_tmp_use u, tj_tmp_item t WHERE t.marc_rec_no = u.marc_rec_no AND t.call_no = u.call_no "_s;
    const QString tail = u" GROUP BY u.marc_rec_no ,u.call_no ORDER BY "_s + (byRatio ? ratioOf(used, held) : used)
        + u" DESC , u.call_no, u.marc_rec_no"_s;
    return rankByClass(statement, u"u"_s, tail, c.templateSets, ranking, {uses, copies});
}

double numberOf(const QString &text)
{
    return text.trimmed().toDouble();
}

// "requests" or "arrivals,lent" as the package hands a class's row back.
RequestCounts &addCounts(RequestCounts &counts, const QStringList &requests, const QStringList &arrivals)
{
    counts.requests = numberOf(requests.value(0));
    counts.arrivals = numberOf(arrivals.value(0));
    counts.lent = std::round(numberOf(arrivals.value(1)));
    return counts;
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
    QString filter = periodCondition(source + u".lend_date"_s, l.common.period);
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
    const QString filter = periodCondition(table + u".date_time"_s, c.period)
        + locationCondition(table + u".location_f"_s, c.location);
    return rankUses(table, u"marc_rec_no"_s, u"prop_no"_s, filter, c, byRatio, ranking);
}

int countRequestRanking(int kind, const CommonConditions &c, Ranking &ranking)
{
    const QString table = kind == 0 ? u"preg_lst"_s : u"relegate_lst"_s;
    const QString date = kind == 0 ? u"preg_date"_s : u"relegate_date"_s;
    // The requests of the period counted once per call number row (record, call number and
    // scheme); a class's titles are then its rows of these counts. The request tables have an
    // index of the date only, which the period as a range of dates reads.
    const QString keys = u"call_no_lst.marc_rec_no, call_no_lst.call_no, call_no_lst.cls_id"_s;
    const WorkRows requests =
        useRows(u"marc_rec_no, call_no, cls_id, uses"_s, keys + u", COUNT("_s + table + u".call_no)"_s,
                table + u", call_no_lst"_s,
                u" AND "_s + table + u".call_no=call_no_lst.call_no"_s + periodRange(table + u'.' + date, c.period)
                    + locationCondition(table + u".location"_s, c.location),
                u" GROUP BY "_s + keys);
    const QString statement = u" SELECT u.marc_rec_no ,         u.call_no , "
                              u"        SUM(u.uses),         u.call_no , "
                              u"        COUNT(distinct u.call_no)  FROM   marc , tj_tmp_use u"
                              u" WHERE  marc.marc_rec_no=u.marc_rec_no "_s
        + marcConditions(u"marc"_s, c);
    const QString tail = u" GROUP BY u.marc_rec_no, u.call_no ORDER BY SUM(u.uses) DESC , u.call_no, u.marc_rec_no"_s;
    return rankByClass(statement, u"u"_s, tail, c.templateSets, ranking, {requests});
}

int countRequestStatistics(int kind, const CommonConditions &c, RequestStatistics &statistics)
{
    if (!hasClasses(c.templateSets))
        return -1;
    c.templateSets.install();
    const QString period = periodRange(kind == 0 ? u"a.preg_date"_s : u"a.relegate_date"_s, c.period);
    // The requests and the arrivals of the conditions counted once per scheme and the leading
    // characters of the call number that the classes test; a class's figures are then the sums
    // of its groups' counts. The period is a range
    // of dates, which the tables' date indexes read.
    const QString classes = u" AND c.marc_rec_no=b.marc_rec_no "_s + marcConditions(u"b"_s, c) + period;
    const QString prefix = classPrefix(u"c"_s, c.templateSets);
    const QString byCallNo = u" GROUP BY "_s + prefix + u", c.cls_id"_s;
    const WorkRows requestsOfPeriod =
        useRows(u"call_no, cls_id, uses"_s, prefix + u", c.cls_id, COUNT(a.call_no)"_s,
                (kind == 0 ? u"preg_lst"_s : u"relegate_lst"_s) + u" a, call_no_lst c, marc b"_s,
                u" AND a.call_no = c.call_no "_s + classes + locationCondition(u"a.location"_s, c.location), byCallNo);
    const WorkRows arrivalsOfPeriod = kind == 0
        ? useRows(u"call_no, cls_id, uses, lent"_s,
                  prefix + u", c.cls_id, COUNT(a.prop_no), SUM(DECODE(a.pregarri_deal_flag,'1',1,0))"_s,
                  u"preg_arri_lst a, call_no_lst c, marc b"_s,
                  u" AND a.call_no_f = c.call_no "_s + classes + locationCondition(u"a.location_f"_s, c.location),
                  byCallNo)
        : useRows(u"call_no, cls_id, uses, lent"_s,
                  prefix + u", c.cls_id, COUNT(a.prop_no), SUM(DECODE(a.relegate_end_flag,'3',1,'4',1,'5',1,'6',1,0))"_s,
                  u"relegate_arri_lst a, call_no_lst c, marc b, indi_acct d"_s,
                  u" AND a.call_no = c.call_no  AND a.prop_no=d.prop_no "_s + classes
                      + locationCondition(u"d.dis_location"_s, c.location),
                  byCallNo);
    const QString requests = u" SELECT SUM(u.uses) "_s + fromUses();
    const QString arrivals = u" SELECT SUM(u.uses) || ',' || SUM(u.lent) "_s + fromUses();

    RunTransaction transaction;
    QList<QStringList> classRequests, classArrivals;
    BulkData totalRequests, totalArrivals;
    if (fillWorkRows(requestsOfPeriod) < 0 || CallGetCommonSortData(requests, u"u"_s, classRequests) < 0
        || CallGetBulkData(requests, totalRequests) < 0 || emptyUseRows() < 0 || fillWorkRows(arrivalsOfPeriod) < 0
        || CallGetCommonSortData(arrivals, u"u"_s, classArrivals) < 0 || CallGetBulkData(arrivals, totalArrivals) < 0)
        return -1;
    transaction.commit();
    RequestStatistics counted;
    for (int k = 0; k < c.templateSets.classCount(); ++k) {
        RequestCounts counts;
        counted.classes << addCounts(counts, classRequests.value(k), classArrivals.value(k));
    }
    addCounts(counted.total, totalRequests.row(1), totalArrivals.row(1));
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
    const CommonConditions &c = l.common;
    if (!hasClasses(c.templateSets))
        return -1;
    if (correctItemInDates() < 0)
        return -1;
    c.templateSets.install();
    RunTransaction transaction;

    const QString base = u" SELECT item.marc_rec_no AS MARC_REC_NO, item.call_no AS CALL_NO, "
                         u"call_no_lst.cls_id AS CLS_ID, COUNT(item.prop_no) AS TOTAL_COUNT "
                         u" FROM marc, item, call_no_lst  WHERE marc.marc_rec_no = item.marc_rec_no "
                         u" AND item.call_no = call_no_lst.call_no  AND item.BOOK_STAT_CODE = '41'"_s
        + marcConditions(u"marc"_s, c);
    const QString copyCondition = u"item.BOOK_STAT_CODE = '41' AND item.in_date >= "_s + dayText(l.inFrom)
        + u" AND item.in_date <= "_s + dayText(l.inTo) + locationCondition(u"item.location"_s, c.location);
    const QString grouping = u" GROUP BY item.call_no,item.marc_rec_no,call_no_lst.cls_id "
                             u"ORDER BY item.call_no,item.marc_rec_no"_s;
    const QString periodCopies = base + u" AND "_s + copyCondition + grouping;
    const QString allCopies = base + u" AND item.call_no IN (SELECT call_no from item WHERE "_s + copyCondition
        + u")"_s + grouping;
    const QString lendPeriod = u" AND "_s
        + leadingRange(u"lend_hist.lend_date"_s, l.lendFrom.toString(u"yyyy-MM-dd"_s), l.lendTo.toString(u"yyyy-MM-dd"_s));
    const WorkRows loanRows = usesByTitle(u"lend_hist"_s, u"marc_rec_no_f"_s, u"prop_no_f"_s, lendPeriod, u"tj_tmp_item"_s);

    // The class statements read the copies counted once (tj_tmp_item) and the loans counted
    // once with them (tj_tmp_use); the copies of the period are read once and stay a derived
    // table.
    const QString countedCopies = u"tj_tmp_item"_s;
    const QString copiesOfPeriod = u"("_s + periodCopies + u")"_s;
    QString counting, alias, tail, copies;
    if (l.zeroLoans) {
        const auto zeroOf = [&](const QString &selection) -> QString {
            return u" SELECT tmp_item.MARC_REC_NO, tmp_item.CALL_NO, tmp_item.TOTAL_COUNT, 0, 0  FROM "_s + selection
                + u" TMP_ITEM  WHERE NOT EXISTS (SELECT 1 FROM tj_tmp_use u "
                  u" WHERE u.marc_rec_no = tmp_item.marc_rec_no AND u.call_no = tmp_item.call_no)"_s;
        };
        counting = zeroOf(countedCopies);
        alias = u"tmp_item"_s;
        tail = u" ORDER BY tmp_item.call_no, tmp_item.marc_rec_no "_s;
        copies = zeroOf(copiesOfPeriod);
    } else {
        const QString loans = u"SUM(u.uses)"_s;
        const QString ratio = ratioOf(loans, u"u.copies"_s);
        const QString having = l.oper == u"区间"
            ? QString(u" HAVING "_s + ratio + u" >="_s + numberLiteral(l.value) + u" AND "_s + ratio + u" <="_s
                      + numberLiteral(l.value2))
            : QString(u" HAVING "_s + ratio + u' ' + l.oper.trimmed() + numberLiteral(l.value));
        counting = u" SELECT u.marc_rec_no, u.call_no, u.copies, "_s + loans + u", ROUND("_s + ratio + u",2)"_s
            + fromUses();
        alias = u"u"_s;
        tail = u" GROUP BY u.call_no,u.marc_rec_no,u.copies "_s + having + u" ORDER BY "_s + ratio
            + u" DESC , u.call_no, u.marc_rec_no"_s;
        copies = u" SELECT u.marc_rec_no, u.call_no, tmp_item.total_count  FROM tj_tmp_use u, "_s + copiesOfPeriod
            + u" TMP_ITEM  WHERE tmp_item.marc_rec_no=u.marc_rec_no  AND tmp_item.call_no = u.call_no "
              u" GROUP BY u.call_no,u.marc_rec_no,tmp_item.total_count ORDER BY u.call_no"_s;
    }
    if (fillWorkRows(copiesRows(allCopies)) < 0 || fillWorkRows(loanRows) < 0)
        return -1;
    g_strSQL = counting;
    if (CallGetGroupData(g_strSQL, alias, tail) < 0 || !analyseWorkTable(u"tj_tmp_rate"_s))
        return -1;
    g_strSQL = copies;
    QueryResult copyRows;
    if (LIB_DB_Select(g_strSQL, copyRows) < 0) {
        LIB_ShowError();
        return -1;
    }
    g_strSQL = u" SELECT marc.marc_rec_no, marc.m_title, marc.m_author, marc.m_publisher, marc.m_pub_year, "
               u"marc.m_isbn, tj_tmp_rate.call_no, tj_tmp_rate.itemcount, tj_tmp_rate.lendcount, "
               u"tj_tmp_rate.lendrate, tj_tmp_rate.sub_stat_code  FROM marc, tj_tmp_rate "
               u" WHERE marc.marc_rec_no=tj_tmp_rate.marc_rec_no "
               u" ORDER BY tj_tmp_rate.sub_stat_code ASC ,tj_tmp_rate.lendrate DESC, tj_tmp_rate.row_num"_s;
    LendRateResult counted;
    if (LIB_DB_SelectMarc(g_strSQL, counted.rows) < 0) {
        LIB_ShowError();
        return -1;
    }
    transaction.commit();
    for (int r = 2; r < copyRows.recordCount() + 2; ++r) {
        // the first row of a title keeps its count
        const QString key = copiesKey(copyRows.text(0, r), copyRows.text(1, r));
        if (!counted.periodCopies.contains(key))
            counted.periodCopies.insert(key, copyRows.number(2, r));
    }
    result = counted;
    return 0;
}

} // namespace reports::circulation
