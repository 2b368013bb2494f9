/*
 * Builds the SQL that finds record numbers, from one quick query or from several search rows.
 * Route codes 91, 92 and 93 search call numbers, prop_no and bar_code in their own tables; other
 * codes are index groups in marc_idx. Terms go through BM_PrepareSearchTerm() first, and an empty
 * statement means that nothing was left to search for, so callers have to test for it before
 * running the result.
 */
#include "info/book/BookSearch.h"

#include "core/LibQuery.h"
#include "marc/BMIsbn.h"
#include "marc/BMSearchTerm.h"

using namespace Qt::StringLiterals;

// The position in this list is the match number that pattern() and opOf() expect: 0 for the
// beginning, 1 for anywhere, 2 for exact. Reordering it means changing both.
void fillMatchOps()
{
    g_arrMatchOps = {MatchOp{u"前方匹配"_s, u" Like "_s}, MatchOp{u"任意匹配"_s, u" Like "_s},
                     MatchOp{u"完全匹配"_s, u" = "_s}};
}

namespace info::book {

namespace {

// For the term ABC, 0 gives ABC%, 1 gives %ABC% and 2 gives ABC.
QString pattern(int op, const QString &term)
{
    switch (op) {
    case 0: return term + u'%';
    case 1: return u'%' + term + u'%';
    default: return term;
    }
}

QString opOf(int op)
{
    return op == 2 ? u" = "_s : u" Like "_s;
}

} // namespace

QString quickSearchStatement(const QString &routeCode, const QString &text)
{
    const QString term = BM_PrepareSearchTerm(text.trimmed().toUpper(), routeCode);
    if (term.isEmpty())
        return {};
    const QString like = LIB_Quote(QString(term + u'%'));
    if (routeCode == u"91"_s)
        return u"SELECT distinct marc_rec_no FROM call_no_lst WHERE call_no LIKE "_s + like;
    if (routeCode == u"92"_s)
        return u"SELECT distinct marc_rec_no FROM indi_acct WHERE prop_no LIKE "_s + like;
    if (routeCode == u"93"_s)
        return u"SELECT distinct marc_rec_no FROM indi_acct WHERE bar_code LIKE "_s + like;
    QString sql = u"SELECT distinct marc_rec_no FROM marc_idx WHERE marc_idx_grp = "_s + LIB_Quote(routeCode);
    const QString literal = BM_SqlLiteral(QString(term + u'%'));
    // For group 05 the converted form of the number is searched as well, so either form finds the
    // record; an empty conversion leaves the single condition.
    const QString other = routeCode == u"05"_s ? BM_ConvertIsbn(term) : QString();
    if (other.isEmpty())
        return sql + u" AND  marc_idx_cont LIKE "_s + literal;
    return sql + u" AND  ( marc_idx_cont LIKE "_s + literal + u" OR marc_idx_cont LIKE "_s +
           BM_SqlLiteral(QString(other + u'%')) + u")"_s;
}

QString bookSeekStatement(const QList<BookSeekRow> &rows)
{
    QString from = u" FROM "_s;
    QString where;
    QList<int> indexRows;
    // Rows of one of these three codes share a fixed alias, so two call number rows must both hold
    // for the same call_no_lst entry.
    bool callNo = false, propNo = false, barCode = false, anyTerm = false;
    for (int i = 0; i < rows.size(); ++i) {
        const BookSeekRow &row = rows.at(i);
        if (row.routeCode.isEmpty())
            continue;
        // upper-cased, cleaned, blanks normalised for index groups, cut to the index width
        const QString term = BM_PrepareSearchTerm(row.value.toUpper().trimmed(), row.routeCode).toUpper();
        if (term.isEmpty())
            continue;
        anyTerm = true;
        const QString op = opOf(row.op);
        const QString p = pattern(row.op, term);
        if (row.routeCode == u"91"_s) {
            where += u" idx91.call_no"_s + op + LIB_Quote(p) + u" And "_s;
            callNo = true;
        } else if (row.routeCode == u"92"_s) {
            where += u"idx92.prop_no"_s + op + LIB_Quote(p) + u" AND "_s;
            propNo = true;
        } else if (row.routeCode == u"93"_s) {
            where += u"idx93.bar_code"_s + op + LIB_Quote(p) + u" AND "_s;
            barCode = true;
        } else {
            // Each index row gets an alias from its own position, so two terms may match different
            // marc_idx entries of the same record.
            const QString alias = u"idx"_s + QString::number(i);
            indexRows.append(i);
            from += u" marc_idx "_s + alias + u","_s;
            where += u"("_s + alias + u".marc_idx_grp = "_s + LIB_Quote(row.routeCode) + u" AND "_s;
            // An exact search uses only the form typed. With two forms the inner brackets keep the
            // OR inside the group condition.
            const QString other = row.routeCode == u"05"_s && row.op != 2 ? BM_ConvertIsbn(term) : QString();
            if (!other.isEmpty()) {
                where += u" ("_s + alias + u".marc_idx_cont"_s + op + BM_SqlLiteral(p) + u" OR "_s + alias +
                         u".marc_idx_cont"_s + op + BM_SqlLiteral(pattern(row.op, other)) + u")) AND "_s;
            } else {
                where += u" "_s + alias + u".marc_idx_cont"_s + op + BM_SqlLiteral(p) + u") AND "_s;
            }
        }
    }
    if (!anyTerm)
        return {};

    // The last index row leads and the others are chained to it below. Without index rows, join()
    // makes the first table present the lead and starts SELECT and FROM anew.
    int lead = indexRows.isEmpty() ? 0 : indexRows.last();
    QString select = u" SELECT DISTINCT idx"_s + QString::number(lead) + u".marc_rec_no"_s;
    bool leadTaken = !indexRows.isEmpty();
    const auto join = [&](bool present, int number, const QString &table) {
        if (!present)
            return;
        const QString alias = u"idx"_s + QString::number(number);
        if (leadTaken) {
            from += u" "_s + table + u" "_s + alias + u","_s;
            where += u" "_s + alias + u".marc_rec_no = idx"_s + QString::number(lead) + u".marc_rec_no AND "_s;
        } else {
            select = u" SELECT DISTINCT "_s + alias + u".marc_rec_no"_s;
            from = u" FROM "_s + table + u" "_s + alias + u","_s;
            lead = number;
            leadTaken = true;
        }
    };
    join(callNo, 91, u"call_no_lst"_s);
    join(propNo, 92, u"indi_acct"_s);
    join(barCode, 93, u"indi_acct"_s);
    // Links neighbouring index rows: rows 0, 2 and 3 give idx0 = idx2 and idx2 = idx3 on
    // marc_rec_no, which ties them all to the lead idx3.
    for (int k = 0; k + 1 < indexRows.size(); ++k) {
        where += u"idx"_s + QString::number(indexRows.at(k)) + u".marc_rec_no = idx"_s +
                 QString::number(indexRows.at(k + 1)) + u".marc_rec_no AND "_s;
    }
    // Each table added ends in a comma and each condition in "AND " or "And ", so cutting one and
    // four characters removes the last separators. New pieces have to end the same way.
    return select + from.chopped(1) + u" WHERE "_s + where.chopped(4);
}

} // namespace info::book
