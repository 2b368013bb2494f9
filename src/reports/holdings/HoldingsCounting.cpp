#include "reports/holdings/HoldingsCounting.h"

#include "codes/basStat.h"
#include "codes/basStatSort.h"
#include "core/LibError.h"
#include "core/LibQuery.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace reports::holdings {

namespace {

HoldingsFigures figuresOf(const QStringList &pieces)
{
    return {leadingNumber(pieces.value(0)), leadingNumber(pieces.value(1)), leadingNumber(pieces.value(2)),
            leadingNumber(pieces.value(3))};
}

const QString kSumList = u" SELECT  COUNT(distinct indi_acct.marc_rec_no)|| ',' ||COUNT(indi_acct.prop_no)|| ',' "
                         u"||SUM(indi_acct.price) || ',' || SUM(indi_acct.real_price)"_s;

bool bulkFigures(const QString &statement, HoldingsFigures &figures)
{
    BulkData data;
    g_strSQL = statement;
    if (CallGetBulkData(g_strSQL, data) < 0)
        return false;
    figures = figuresOf(data.row(1));
    return true;
}

} // namespace

double leadingNumber(const QString &text)
{
    static const QRegularExpression number(u"^\\s*[-+]?(\\d+\\.?\\d*|\\.\\d+)"_s);
    const QRegularExpressionMatch match = number.match(text);
    return match.hasMatch() ? match.captured(0).trimmed().toDouble() : 0.0;
}

double shareOf(double part, double total)
{
    return total > 0 ? part / total : 0.0;
}

Outcome countByGroup(const QString &condition, Grouping grouping, GroupCount &count)
{
    const QString key = grouping == Grouping::Location ? u"indi_acct.dis_location"_s : u"marc.doc_type_code"_s;
    g_strSQL = u" Select "_s;
    g_strSQL += key;
    g_strSQL += u",count(indi_acct.prop_no),sum(indi_acct.price),count(distinct indi_acct.marc_rec_no),sum(indi_acct.real_price) "_s
          u" From   indi_acct,marc Where marc.marc_rec_no=indi_acct.marc_rec_no  "_s;
    g_strSQL += condition + u" group by "_s + key + u" order by "_s + key;
    QueryResult groups;
    if (LIB_DB_Select(g_strSQL, groups) < 0) {
        LIB_ShowError();
        return Outcome::Failed;
    }
    if (groups.recordCount() == 0)
        return Outcome::Empty;
    GroupCount result;
    QList<GroupRow> uncoded;
    for (int r = 2; r < groups.recordCount() + 2; ++r) {
        GroupRow row{groups.text(0, r), {groups.number(3, r), groups.number(1, r), groups.number(2, r), groups.number(4, r)}};
        result.total.copies += row.figures.copies;
        result.total.price += row.figures.price;
        result.total.realPrice += row.figures.realPrice;
        // Copies without a location (or records without a type) stand after every code, on
        // every engine.
        (row.code.isEmpty() ? uncoded : result.rows).append(row);
    }
    result.rows += uncoded;
    g_strSQL = u" select count(distinct indi_acct.marc_rec_no)  from marc,indi_acct "
               u" WHERE marc.marc_rec_no=indi_acct.marc_rec_no "_s + condition;
    QueryResult titles;
    const bool titlesRead = LIB_DB_Select(g_strSQL, titles) >= 0;
    if (titlesRead) {
        result.total.titles = titles.number(0, 2);
        result.hasTitleTotal = true;
    }
    count = std::move(result);
    if (!titlesRead)
        LIB_ShowError();
    return Outcome::Counted;
}

Outcome countByClass(const QString &condition, const TemplateSets &sets, ClassCount &count)
{
    if (sets.classCount() == 0) {
        LIB_ShowError();
        return Outcome::Failed;
    }
    sets.install();
    // All classes in one pass over the copies, most of the library: the listed call numbers are
    // classified once each, by the rows of call_no_lst of any record, so that a copy counts once
    // in a class however many records list its call number.
    g_strSQL = callNumberClasses(QString(), sets)
        + u" SELECT   c.class_code, COUNT(distinct indi_acct.marc_rec_no), COUNT(indi_acct.prop_no),"
          u"          SUM(indi_acct.price), SUM(indi_acct.real_price) "
          u" FROM     indi_acct JOIN marc ON marc.marc_rec_no = indi_acct.marc_rec_no "
          u"          JOIN c ON c.call_no = indi_acct.call_no WHERE 1=1 "_s
        + condition + u" GROUP BY c.class_code"_s;
    QueryResult perClass;
    if (LIB_DB_Select(g_strSQL, perClass) < 0) {
        LIB_ShowError();
        return Outcome::Failed;
    }
    ClassCount result;
    result.classes = QList<HoldingsFigures>(sets.classCount());
    for (int r = 2; r < perClass.recordCount() + 2; ++r) {
        for (int k = 1; k <= sets.classCount(); ++k) {
            if (sets.classCode(k) == perClass.text(0, r))
                result.classes[k - 1] = {perClass.number(1, r), perClass.number(2, r), perClass.number(3, r),
                                         perClass.number(4, r)};
        }
    }
    if (!bulkFigures(kSumList + u" FROM    marc ,indi_acct  WHERE   indi_acct.call_no is NULL "
                                u" AND     indi_acct.marc_rec_no=marc.marc_rec_no "_s + condition,
                     result.noCallNo)
        || !bulkFigures(kSumList + u" FROM    marc ,indi_acct  WHERE   indi_acct.marc_rec_no=marc.marc_rec_no "_s
                            + condition,
                        result.total))
        return Outcome::Failed;
    count = std::move(result);
    return Outcome::Counted;
}

} // namespace reports::holdings
