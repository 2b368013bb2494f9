/*
 * Builds one SELECT for the copies taken in between two dates, runs it and sums the prices of the
 * result. The optional conditions each add their own AND clause. The order of the selected columns
 * must match ArrivalDetailColumn, because the rows are read by those indexes.
 */
#include "reports/acceptance/ArrivalDetail.h"

#include "core/LibQuery.h"
#include "core/QueryResult.h"
#include "platform/grid/VbFormat.h"
#include "reports/accounts/AccountMoney.h"
#include "reports/common/ReportRun.h"

using namespace Qt::StringLiterals;

namespace reports::acceptance {

namespace {

// One equality for one code, a bracketed OR group for several, nothing for none.
QString anyOf(const QString &column, const QStringList &codes)
{
    if (codes.isEmpty())
        return {};
    QStringList terms;
    for (const QString &code : codes)
        terms << column + u" = "_s + LIB_Quote(code);
    if (terms.size() == 1)
        return u" AND "_s + terms.front();
    // AND binds tighter than OR in SQL, so without the brackets every code after the first would
    // escape the date and join conditions.
    return u" AND ("_s + terms.join(u" OR "_s) + u')';
}

} // namespace

QString arrivalDetailSql(const ArrivalDetailConditions &c)
{
    // prop_no is the key of a copy and each join meets at most one row by its key, so every
    // row is one copy without a DISTINCT.
    QString sql = u"SELECT a.prop_no, a.marc_rec_no, a.chk_batch_no, a.price, a.fund_src_code, a.call_no, a.in_date, "
                  u"a.book_stat_code, a.carrier_code, a.dis_location, b.lang_code, b.country_code, c.publ_code, "
                  u"b.m_title, b.m_author, b.m_publisher, b.m_pub_year, b.m_isbn "_s;
    // Alias c is the order record in one case and the acceptance batch in the other. Both supply
    // publ_code, so the column list and the supplier test below serve either source.
    sql += c.orderedOnly ? u"FROM indi_acct a, marc b, order_record c "_s
                         : u"FROM indi_acct a, marc b, check_acct c, order_check d "_s;
    sql += u"WHERE a.in_date >= "_s + LIB_Quote(c.from) + u" AND a.in_date <= "_s + LIB_Quote(c.to)
           + u" AND a.marc_rec_no = b.marc_rec_no"_s;
    sql += c.orderedOnly ? u" AND a.marc_rec_no = c.marc_rec_no AND a.asord_no = c.asord_no"_s
                         : u" AND a.asord_no = d.asord_no AND a.chk_batch_no = d.chk_batch_no "
                           u"AND c.chk_batch_no = d.chk_batch_no"_s;
    if (c.fundCode)
        sql += u" AND a.fund_src_code = "_s + LIB_Quote(*c.fundCode);
    sql += anyOf(u"a.dis_location"_s, c.locationCodes);
    // Only the column is upper-cased here and below; the codes have to arrive in upper case to
    // match.
    sql += anyOf(u"upper(b.country_code)"_s, c.countryCodes);
    sql += anyOf(u"upper(b.lang_code)"_s, c.languageCodes);
    if (c.supplierCode)
        sql += u" AND c.publ_code = "_s + LIB_Quote(*c.supplierCode);
    // A range with just one end set is ignored.
    if (c.propFrom && c.propTo)
        sql += u" AND a.prop_no >= "_s + LIB_Quote(*c.propFrom) + u" AND a.prop_no <= "_s + LIB_Quote(*c.propTo);
    return sql + u" ORDER BY a.prop_no"_s;
}

bool queryArrivalDetail(const ArrivalDetailConditions &conditions, QueryResult &rows)
{
    // Filled apart from the caller's rows, so that a failed statement cannot disturb them.
    QueryResult result;
    if (!selectMarcReported(arrivalDetailSql(conditions), result))
        return false;
    rows = std::move(result);
    return true;
}

qint64 arrivalPriceCents(const QueryResult &rows)
{
    qint64 cents = 0;
    // Data rows are numbered from 2: three records are rows 2, 3 and 4. Each price is turned into
    // cents before adding, so no floating-point error builds up.
    for (int r = 2; r < rows.recordCount() + 2; ++r)
        cents += accounts::toCents(rows.number(DetailPrice, r));
    return cents;
}

QString arrivalSumText(qint64 copies, qint64 cents)
{
    // Cents become a decimal amount only here: 12345 gives 123.45.
    return u"合计： "_s + QString::number(copies) + u" 册，总价： "_s
           + platform::vbFormatNumber(double(cents) / 100.0, u"00.00") + u" 元"_s;
}

} // namespace reports::acceptance
