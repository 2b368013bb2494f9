/*
 * Turns the conditions of an intake statistic into SQL and reads the result into rows of text for
 * two layouts, one row per copy or one per group of copies. intakeCondition gives the WHERE pieces
 * that listIntakeCopies and listIntakeTitles append to their joins, and intakeBatchSql lists the
 * move batches under the matching conditions. Both list functions feed a TotalsCounter, whose
 * figures intakeTotalsLine prints. Their rows are positional and must keep the order of
 * intakeHeadings. They work through the globals g_strSQL and g_nRetCode, and the grouped list also
 * through g_arrResult, and return -1 when a query fails.
 */
#include "reports/cataloguing/IntakeCounting.h"

#include "codes/basCodeFunc.h"
#include "codes/basStat.h"
#include "core/LibMarcSelect.h"
#include "core/LibQuery.h"
#include "marc/BMNumberRange.h"

#include <QHash>
#include <QSet>

#include <cmath>

using namespace Qt::StringLiterals;

namespace reports::cataloguing {

namespace {

QString quoted(const QString &value)
{
    return LIB_Quote(value);
}

// The location, worker and way-of-cataloguing pieces, shared by the runs and the batch list;
// the worker piece is spelt as the caller gives it.
std::optional<QString> locationPiece(const IntakeConditions &c)
{
    switch (c.locations) {
    case IntakeLocations::All:
        return QString();
    case IntakeLocations::One:
        return u" AND indi_acct.dis_location = "_s + quoted(c.location);
    case IntakeLocations::Picked:
        // An IN list without entries is not valid SQL, so an empty pick gives nullopt and the
        // callers build no statement. The codes below go in as they stand and must already be a
        // comma-separated list of SQL literals.
        if (c.pickedCodes.isEmpty())
            return std::nullopt;
        return u" AND indi_acct.dis_location in ("_s + c.pickedCodes + u')';
    }
    return QString();
}

// A copy with an acceptance batch counts as newly catalogued, one without as retrospective; All
// adds no condition.
QString wayPiece(CataloguingWay way)
{
    switch (way) {
    case CataloguingWay::New:
        return u" AND indi_acct.chk_batch_no is not null "_s;
    case CataloguingWay::Retrospective:
        return u" AND indi_acct.chk_batch_no is null "_s;
    case CataloguingWay::All:
        break;
    }
    return QString();
}

// The totals line's figures, counted from the rows of a run: each record number once, the
// copies, and the prices (a copy without one adds nothing).
class TotalsCounter
{
public:
    void add(const QString &record, double copies, double price)
    {
        // The set keeps a record number once, however many copies or groups carry it: two groups
        // of one record add to copies and price twice but to titles once.
        m_records.insert(record);
        m_totals.copies += copies;
        m_totals.price += price;
    }
    IntakeTotals totals() const
    {
        IntakeTotals totals = m_totals;
        totals.titles = double(m_records.size());
        return totals;
    }

private:
    QSet<QString> m_records;
    IntakeTotals m_totals;
};

// The trailing digits of a number and the text before them.
std::pair<QString, QString> splitNumber(const QString &number)
{
    qsizetype digits = number.size();
    while (digits > 0 && number.at(digits - 1).isDigit())
        --digits;
    return {number.left(digits), number.mid(digits)};
}

} // namespace

// The order here is the order in which the list functions fill their rows; a column moved here has
// to move there too.
QStringList intakeHeadings(IntakeLayout layout, bool withRanges)
{
    if (layout == IntakeLayout::PerCopy)
        return {u"入藏日期"_s, u"题名"_s,   u"责任者"_s,   u"出版社"_s,   u"出版年"_s,   u"ISBN"_s,     u"价格"_s,
                u"索书号"_s,   u"财产号"_s, u"条码号"_s,   u"册数"_s,     u"年代"_s,     u"卷期"_s,     u"订户"_s,
                u"馆藏地"_s,   u"经手人"_s, u"编目方式"_s, u"验收批次"_s, u"送编批次"_s, u"Marc记录号"_s};
    QStringList headings{u"入藏日期"_s, u"索书号"_s, u"馆藏地"_s, u"题名"_s, u"责任者"_s, u"出版社"_s,
                         u"出版年"_s,   u"ISBN"_s,   u"价格"_s,   u"册数"_s, u"经手人"_s, u"Marc记录号"_s};
    if (withRanges)
        headings << u"财产号区间"_s << u"条码号区间"_s;
    return headings;
}

// Finds the Marc记录号 column counted from 0: 20 columns per copy give 19, and 14 grouped columns
// give 11. The grouped case relies on both range columns being present.
int intakeKeyColumn(IntakeLayout layout, int columns)
{
    return layout == IntakeLayout::PerCopy ? columns - 1 : columns - 3;
}

// The text starts with AND, so it has to follow a WHERE that already holds a condition, and it
// names indi_acct and marc, which both must be in the FROM. The date bounds are inclusive; the two
// layouts differ just in spacing. nullopt means locations were to be picked and none was.
std::optional<QString> intakeCondition(const IntakeConditions &c, IntakeLayout layout)
{
    QString condition = layout == IntakeLayout::PerCopy
        ? u"  AND   indi_acct.in_date >= "_s + quoted(c.from) + u"  AND   indi_acct.in_date <="_s + quoted(c.to)
        : u" AND indi_acct.in_date >="_s + quoted(c.from) + u" AND indi_acct.in_date <="_s + quoted(c.to);
    if (!c.docType.isEmpty())
        condition += u" AND marc.doc_type_code = "_s + quoted(c.docType);
    const std::optional<QString> location = locationPiece(c);
    if (!location)
        return std::nullopt;
    condition += *location;
    if (!c.worker.isEmpty())
        condition += u" AND indi_acct.resp_wkr="_s + quoted(c.worker);
    // An empty list adds no condition; batches a and b give IN ('a','b').
    QStringList batches;
    for (const QString &batch : c.batches)
        batches << quoted(batch);
    if (!batches.isEmpty())
        condition += u" AND indi_acct.move_batch IN ("_s + batches.join(u',') + u')';
    if (!c.callNo.isEmpty())
        condition += u" AND "_s + strGetCallNoCond(u"indi_acct"_s, c.callNo);
    condition += wayPiece(c.way);
    return condition;
}

// Reads indi_acct without marc, so it can use only conditions on that table; the document type,
// which is a column of marc, plays no part in it.
std::optional<QString> intakeBatchSql(const IntakeConditions &c)
{
    const std::optional<QString> location = locationPiece(c);
    if (!location)
        return std::nullopt;
    QString sql = u" SELECT distinct move_batch "_s + u" FROM   indi_acct "_s + u" WHERE  indi_acct.in_date >= "_s
        + quoted(c.from) + u"  AND    indi_acct.in_date <="_s + quoted(c.to) + *location;
    if (!c.worker.isEmpty())
        sql += u" AND indi_acct.resp_wkr = "_s + quoted(c.worker);
    return sql + wayPiece(c.way) + u" AND indi_acct.move_batch is not null order by move_batch "_s;
}

QString intakeTotalsLine(const IntakeTotals &totals)
{
    // The price as plain decimals, as many as it has (money has two at most).
    const double price = std::round(totals.price * 100) / 100;
    QString priceText = QString::number(price, 'f', 2);
    while (priceText.endsWith(u'0'))
        priceText.chop(1);
    if (priceText.endsWith(u'.'))
        priceText.chop(1);
    return u"合计： "_s + QString::number(totals.titles, 'f', 0) + u" 种， "_s + QString::number(totals.copies, 'f', 0)
        + u" 册， 总价 "_s + priceText + u"元"_s;
}

// Fills one row per copy in order of intake date. On a failed query rows and totals keep what they
// held before the call.
int listIntakeCopies(const QString &condition, QList<QStringList> &rows, IntakeTotals &totals)
{
    g_strSQL = u" SELECT marc.marc_rec_no,indi_acct.in_date, "_s + u"        marc.m_title,marc.m_author, "_s
        + u"        marc.m_publisher,marc.m_pub_year,"_s + u"        marc.m_isbn, indi_acct.price, "_s
        + u"        indi_acct.call_no, indi_acct.prop_no, "_s + u"        indi_acct.bar_code, indi_acct.location, "_s
        + u"        indi_acct.dis_location, indi_acct.resp_wkr, "_s
        + u"        indi_acct.chk_batch_no,indi_acct.move_batch, "_s + u"        indi_acct.year,indi_acct.vol_peri "_s
        + u"  FROM  indi_acct,marc"_s + u"  WHERE marc.marc_rec_no = indi_acct.marc_rec_no"_s + condition
        + u" ORDER BY indi_acct.in_date"_s;
    QueryResult result;
    g_nRetCode = qint16(LIB_DB_SelectMarc(g_strSQL, result));
    if (g_nRetCode < 0)
        return -1;
    rows.clear();
    rows.reserve(result.recordCount());
    TotalsCounter counter;
    // The records of a QueryResult start at row 2, hence the shifted bounds here and in the loops
    // of listIntakeTitles.
    for (int r = 2; r < result.recordCount() + 2; ++r) {
        const auto at = [&](int field) { return result.text(field, r); };
        // A copy without a property number adds 0 to the copies but still its title and price, in
        // line with COUNT(prop_no) in the grouped list, which skips nulls.
        counter.add(at(0), at(9).isEmpty() ? 0 : 1, result.number(7, r));
        // Follows the 20 per-copy headings one by one. The copies column is a fixed 1, and the way
        // of cataloguing is told from the acceptance batch, where a blank one reads as
        // retrospective.
        rows.append({at(1), at(2), at(3), at(4), at(5), at(6), at(7), at(8), at(9), at(10), u"1"_s, at(16), at(17),
                     strGetLocaName(at(11)), strGetLocaName(at(12)), at(13),
                     at(14).trimmed().isEmpty() ? u"回溯编目"_s : u"新书编目"_s, at(14), at(15), at(0)});
    }
    totals = counter.totals();
    return 0;
}

// Gives the range as text when count shows that it has no gaps: A0101 to A0105 with 5 copies is
// "A0101 - A0105", since 105 - 101 + 1 = 5. With 4 copies it gives nullopt, and the caller has to
// fold the single numbers.
std::optional<QString> quickNumberRange(const QString &lowest, const QString &highest, int count)
{
    if (count == 1)
        return lowest;
    // The whole numeric tail counts, and both numbers must share their prefix and width.
    const auto [lowPrefix, lowDigits] = splitNumber(lowest);
    const auto [highPrefix, highDigits] = splitNumber(highest);
    // At equal width the order of the texts is also the order of the values, so the lowest and
    // highest text are the true ends. Up to 18 digits always fit in a 64-bit integer.
    if (lowDigits.isEmpty() || lowPrefix != highPrefix || lowDigits.size() != highDigits.size()
        || lowDigits.size() > 18)
        return std::nullopt;
    if (highDigits.toLongLong() - lowDigits.toLongLong() + 1 != count)
        return std::nullopt;
    return lowest + u" - "_s + highest;
}

// Fills one row per group of date, call number, location, worker and record. Both outputs are
// emptied first; if the second query fails, totals are already set while list is still empty, so
// the return value has to be checked.
int listIntakeTitles(const QString &condition, IntakeTitleList &list, IntakeTotals &totals)
{
    list = {};
    totals = {};
    // The groups with the MARC texts of their record in one statement: the groups take the
    // record's own number, the key of its texts, so that each copy meets its record once.
    g_strSQL = u" SELECT indi_acct.in_date, indi_acct.call_no, indi_acct.dis_location, "_s
        + u"        SUM(indi_acct.price) AS price, COUNT(indi_acct.prop_no) AS copies, "_s
        + u"        indi_acct.resp_wkr, marc.marc_rec_no, "_s
        + u"        min(indi_acct.prop_no) AS low_prop, max(indi_acct.prop_no) AS high_prop, "_s
        + u"        min(indi_acct.bar_code) AS low_bar, max(indi_acct.bar_code) AS high_bar, "_s
        + u"        marc.M_TITLE, marc.M_AUTHOR, marc.M_PUBLISHER, marc.M_PUB_YEAR, marc.M_ISBN "_s
        + u"   FROM indi_acct,marc "_s + u"  WHERE indi_acct.marc_rec_no = marc.marc_rec_no"_s + condition
        + u"  GROUP BY indi_acct.in_date,indi_acct.call_no,indi_acct.dis_location,indi_acct.resp_wkr,"_s
        + u"marc.marc_rec_no ORDER BY marc.marc_rec_no"_s;
    g_nRetCode = qint16(LIB_DB_SelectMarc(g_strSQL, g_arrResult));
    if (g_nRetCode < 0)
        return -1;
    // A reference to the global result, not a copy: g_arrResult must not be filled again before
    // the last row is built, which is why the second query reads into its own copies.
    const QueryResult &groups = g_arrResult;
    TotalsCounter counter;
    for (int r = 2; r < groups.recordCount() + 2; ++r)
        counter.add(groups.text(6, r), groups.number(4, r), groups.number(3, r));
    totals = counter.totals();

    // The numbers of the groups that are no single run for quickNumberRange, read in one
    // statement over the records of those groups: each copy with the lowest property number of
    // its group, which names the group, in property-number order within it.
    const auto quick = [&](int r, int low, int high) {
        return quickNumberRange(groups.text(low, r), groups.text(high, r), int(groups.number(4, r)));
    };
    QStringList records;
    for (int r = 2; r < groups.recordCount() + 2; ++r) {
        // One unclear range, of either kind, is enough to have the record's copies read.
        if (!quick(r, 7, 8) || !quick(r, 9, 10))
            records << LIB_Quote(groups.text(6, r));
    }
    records.removeDuplicates();
    QStringList props, bars;
    QHash<QString, std::pair<qsizetype, qsizetype>> slices; // per lowest number: first copy, copies
    if (!records.isEmpty()) {
        // The same condition is applied again and the partition matches the GROUP BY, so grp
        // equals low_prop of the group. Narrowing by whole records keeps the groups complete, and
        // marc stays joined because the condition may name its columns.
        g_strSQL = u" SELECT c.grp, c.prop_no, c.bar_code FROM (SELECT indi_acct.prop_no, indi_acct.bar_code,"
                   u" MIN(indi_acct.prop_no) OVER (PARTITION BY indi_acct.in_date,indi_acct.call_no,"
                   u"indi_acct.dis_location,indi_acct.resp_wkr,indi_acct.marc_rec_no) AS grp FROM indi_acct,marc"
                   u" WHERE indi_acct.marc_rec_no = marc.marc_rec_no AND indi_acct.marc_rec_no IN ("_s
            + records.join(u',') + u')' + condition + u") c ORDER BY c.grp, c.prop_no"_s;
        QueryResult copies;
        g_nRetCode = qint16(LIB_DB_Select(g_strSQL, copies));
        if (g_nRetCode < 0)
            return -1;
        props.reserve(copies.recordCount());
        bars.reserve(copies.recordCount());
        for (int r = 2; r < copies.recordCount() + 2; ++r) {
            // The sort by grp puts the copies of a group side by side, so a start and a length
            // describe them: a group of 3 read after 5 other copies gets first 5 and count 3. One
            // slice serves props and bars, which are filled in step.
            auto &slice = slices[copies.text(0, r)];
            if (slice.second++ == 0)
                slice.first = props.size();
            props << copies.text(1, r);
            bars << copies.text(2, r);
        }
    }

    list.groups = groups.recordCount();
    list.rows.reserve(list.groups);
    for (int r = 2; r < groups.recordCount() + 2; ++r) {
        const auto at = [&](int field) { return groups.text(field, r); };
        // Twelve texts in the order of the grouped headings; the loop below appends the
        // property-number range and then the bar-code range, which makes 14.
        QStringList row{at(0), at(1), strGetLocaName(at(2)), at(11), at(12), at(13), at(14), at(15),
                        at(3),   at(4),   at(5),   at(6)};
        for (const auto &[numbers, low, high] : {std::tuple{&props, 7, 8}, std::tuple{&bars, 9, 10}}) {
            if (const std::optional<QString> run = quick(r, low, high)) {
                row << *run;
                continue;
            }
            // Looked up by the lowest property number for the bar codes too, because that is what
            // names the group. The bar codes are therefore folded in property-number order.
            const auto [first, count] = slices.value(at(7));
            row << BM_FoldRuns(BM_NumberRuns(*numbers, first, count));
        }
        list.rows.append(row);
    }
    return 0;
}

} // namespace reports::cataloguing
