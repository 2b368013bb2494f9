/*
 * Runs the statements of the holdings statistics and sorts their rows into figures. countByGroup
 * takes one grouped statement and a second for the distinct titles of the whole condition;
 * countByClass leaves the grouping to copiesByClass and placeClassedRows. Both build their result
 * aside and move it into the caller's object at the end, so Failed and Empty leave that object as
 * it was.
 */
#include "reports/holdings/HoldingsCounting.h"

#include "core/LibError.h"
#include "core/LibQuery.h"
#include "reports/common/ClassedCopies.h"
#include "reports/common/ReportRun.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace reports::holdings {

double leadingNumber(const QString &text)
{
    // Only the start of the text counts: "12.50/3" gives 12.5, ".5" gives 0.5, "1e3" gives 1, and
    // text before the first digit, as in "x7", gives 0.
    static const QRegularExpression number(u"^\\s*[-+]?(\\d+\\.?\\d*|\\.\\d+)"_s);
    const QRegularExpressionMatch match = number.match(text);
    return match.hasMatch() ? match.captured(0).trimmed().toDouble() : 0.0;
}

double shareOf(double part, double total)
{
    return total > 0 ? part / total : 0.0;
}

namespace {

// The records that have a copy under the condition: PostgreSQL counts them fastest from the
// records, every worker testing its share, SQLite by grouping the copies by record.
QString titleTotalStatement(const QString &condition)
{
    // Inside the subquery marc is the outer record, so terms of the condition on either table
    // work, and a record with several matching copies still counts once.
    if (onPostgres())
        return u" select count(*) from marc where exists (select 1 from indi_acct "
               u" WHERE marc.marc_rec_no=indi_acct.marc_rec_no "_s
            + condition + u')';
    return u" select count(*) from (select indi_acct.marc_rec_no from marc,indi_acct "
           u" WHERE marc.marc_rec_no=indi_acct.marc_rec_no "_s
        + condition + u" group by indi_acct.marc_rec_no) t"_s;
}

} // namespace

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
        // The figures are listed as titles, copies, price and real price, while the statement
        // selects them as fields 3, 1, 2 and 4.
        GroupRow row{groups.text(0, r), {groups.number(3, r), groups.number(1, r), groups.number(2, r), groups.number(4, r)}};
        result.total.copies += row.figures.copies;
        result.total.price += row.figures.price;
        result.total.realPrice += row.figures.realPrice;
        // Copies without a location (or records without a type) stand after every code, on
        // every engine.
        (row.code.isEmpty() ? uncoded : result.rows).append(row);
    }
    result.rows += uncoded;
    // Titles cannot be summed from the rows: one title with copies in two locations counts 1 in
    // each row but 1 in the total. If this statement fails, the rows are still handed over, the
    // error is shown and hasTitleTotal stays false.
    g_strSQL = titleTotalStatement(condition);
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
    // The template has to be installed before the statement that counts with it is built and run.
    sets.install();
    // WHERE 1=1 gives the condition something to follow, since it is empty or begins with AND. The
    // two extra rows asked for supply noCallNo and total, so the total is not added up from the
    // classes.
    g_strSQL = copiesByClass({u"indi_acct"_s,
                              u" FROM indi_acct JOIN marc ON marc.marc_rec_no = indi_acct.marc_rec_no WHERE 1=1 "_s
                                  + condition,
                              {u"price"_s, u"real_price"_s},
                              {ClassedRow::NoCallNo, ClassedRow::Total}},
                             sets);
    QueryResult rows;
    if (LIB_DB_Select(g_strSQL, rows) < 0) {
        LIB_ShowError();
        return Outcome::Failed;
    }
    const auto placed = placeClassedRows<HoldingsFigures>(rows, sets, [](const QueryResult &q, int r) {
        return HoldingsFigures{q.number(2, r), q.number(3, r), q.number(4, r), q.number(5, r)};
    });
    ClassCount result{placed.classes, placed.noCallNo, placed.total};
    count = std::move(result);
    return Outcome::Counted;
}

} // namespace reports::holdings
