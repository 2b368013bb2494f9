#include "reports/newbooks/GrowthCounting.h"

#include "codes/basStatSort.h"
#include "core/LibError.h"
#include "core/LibQuery.h"
#include "reports/common/ClassGrouping.h"
#include "reports/common/ReportRun.h"

using namespace Qt::StringLiterals;

namespace reports::newbooks {

namespace {

constexpr int kFields = 15; // twelve months, the year, held, lost

// The fifteen figures as one text, an empty sum read as 0. `kind` is the month of the in-date
// ("-01" to "-12", or what else follows the year) for a copy taken in during the year, "b" for
// one taken in before it; `weight` is how many copies a row stands for.
QString figureText(const QString &kind, const QString &lostTest, const QString &weight)
{
    const auto sum = [&weight](const QString &test) -> QString {
        return u"COALESCE(SUM(CASE WHEN "_s + test + u" THEN "_s + weight + u" ELSE 0 END), 0)"_s;
    };
    QStringList pieces;
    for (int month = 1; month <= 12; ++month)
        pieces << sum(kind + u" = '-"_s + QString::number(month).rightJustified(2, u'0') + u'\'');
    pieces << sum(kind + u" <> 'b'"_s) << u"COALESCE(SUM("_s + weight + u"), 0)"_s << sum(lostTest);
    return u" SELECT "_s + pieces.join(u" || ',' || "_s);
}

QString kindOf(const QString &table, const QString &year)
{
    const QString date = table + u".in_date"_s;
    return u"CASE WHEN substr("_s + date + u",1,4) = "_s + LIB_Quote(year) + u" THEN substr("_s + date
        + u",5,3) ELSE 'b' END"_s;
}

QString lostTest(const QString &table)
{
    return table + u".book_stat_code = '38'"_s;
}

QString recordsOf(const QString &table, const QString &condition)
{
    QString from = u" FROM "_s + table;
    if (condition.contains(u"marc."_s))
        from += u" JOIN marc ON marc.marc_rec_no = "_s + table + u".marc_rec_no"_s;
    return from;
}

// The copies with a call number counted per scheme and the leading characters of the call
// number that the classes test, per month of the year and lost or not, into tj_tmp_group. Each
// call number goes under each of its schemes once, however many records list it there. The
// copies are grouped on their own first: planned together with the join, the groups would be
// formed in call-number order, the copies read one by one through that index.
bool fillGroups(const GrowthConditions &c, const QString &condition, const TemplateSets &sets)
{
    const QString table = growthTable(c.records);
    return executeReported(
        u"INSERT INTO tj_tmp_group (cls_id, call_no, kind, value, n) WITH g AS MATERIALIZED (SELECT "_s + table
        + u".call_no, "_s + kindOf(table, c.year) + u" AS kind, CASE WHEN "_s + lostTest(table)
        + u" THEN '1' ELSE '0' END AS lost, COUNT(*) AS n"_s + recordsOf(table, condition) + u" WHERE "_s + table
        + u".call_no IS NOT NULL"_s + condition + u" GROUP BY 1, 2, 3) SELECT l.cls_id, "_s + classPrefix(u"l"_s, sets)
        + u", g.kind, g.lost, SUM(g.n) FROM g JOIN (SELECT DISTINCT call_no, cls_id FROM call_no_lst) l"
          u" ON l.call_no = g.call_no GROUP BY 1, 2, 3, 4"_s);
}

bool readFigures(const QStringList &pieces, GrowthFigures &figures)
{
    if (pieces.size() < kFields)
        return false;
    const auto at = [&pieces](int i) { return pieces.at(i).trimmed().toLongLong(); };
    for (int month = 0; month < 12; ++month)
        figures.months[std::size_t(month)] = at(month);
    figures.year = at(12);
    figures.held = at(13);
    figures.lost = at(14);
    return true;
}

} // namespace

QString growthTable(GrowthRecords records)
{
    return records == GrowthRecords::Items ? u"item"_s : u"indi_acct"_s;
}

QString growthCondition(const GrowthConditions &c)
{
    const QString table = growthTable(c.records);
    const QString date = table + u".in_date"_s;
    // Up to the year's end, as the in-date's year is; an empty in-date is null and counts nowhere.
    QString above = c.year;
    if (!above.isEmpty())
        above.back() = QChar(char16_t(above.back().unicode() + 1));
    CommonConditions common;
    common.docTypeName = c.docTypeName;
    common.docTypeCode = c.docTypeCode;
    common.languageName = QString::fromUtf16(kAllText);
    const QString locationColumn =
        c.records == GrowthRecords::Items ? u"item.location"_s : u"indi_acct.dis_location"_s;
    return u" AND "_s + date + u" < "_s + LIB_Quote(above) + marcConditions(u"marc"_s, common)
        + locationCondition(locationColumn, c.location);
}

bool countGrowth(const GrowthConditions &conditions, const TemplateSets &sets, GrowthCount &count)
{
    const int n = sets.classCount();
    if (n == 0) {
        LIB_ShowError();
        return false;
    }
    sets.install();
    const QString table = growthTable(conditions.records);
    const QString condition = growthCondition(conditions);
    GrowthCount result;
    result.classes = QList<GrowthFigures>(n);

    g_strSQL = figureText(kindOf(table, conditions.year), lostTest(table), u"1"_s)
        + recordsOf(table, condition) + u" WHERE "_s + table + u".call_no IS NULL"_s + condition;
    BulkData unassigned;
    if (CallGetBulkData(g_strSQL, unassigned) < 0)
        return false;
    if (!readFigures(unassigned.row(1), result.noCallNo)) {
        LIB_ShowError();
        return false;
    }

    RunTransaction transaction;
    if (!fillGroups(conditions, condition, sets) || !analyseWorkTable(u"tj_tmp_group"_s))
        return false;
    g_strSQL = figureText(u"call_no_lst.kind"_s, u"call_no_lst.value = '1'"_s, u"call_no_lst.n"_s)
        + u" FROM tj_tmp_group call_no_lst WHERE 1=1 "_s;
    QList<QStringList> perClass;
    if (CallGetCommonSortData(g_strSQL, u"call_no_lst"_s, perClass) < 0)
        return false;
    transaction.commit();
    for (int k = 0; k < n; ++k) {
        if (!readFigures(perClass.value(k), result.classes[k])) {
            LIB_ShowError();
            return false;
        }
    }
    count = std::move(result);
    return true;
}

std::optional<double> growthRatio(const GrowthFigures &figures)
{
    if (figures.before() == 0)
        return std::nullopt;
    return double(figures.year) / double(figures.before());
}

} // namespace reports::newbooks
