/*
 * Builds and runs the query that sums desk payments, and holds the fixed code tables for payment
 * items and types. AccountConditions becomes one grouped select, whose records become AccountSum
 * entries with amounts in Cents. Failures are reported by selectReported and reach the caller as
 * nullopt, which differs from an empty vector for a range without payments.
 */
#include "reports/fines/AccountCounting.h"

#include "core/LibQuery.h"
#include "reports/common/ReportConditions.h"
#include "reports/common/ReportRun.h"

using namespace Qt::StringLiterals;

namespace reports::fines {

namespace {

// " in ('a','b')"; a condition no row meets for no value.
QString inList(const QString &column, const QStringList &values)
{
    // An empty list in brackets is not valid SQL on every engine, so a condition that is always
    // false stands in for it.
    if (values.isEmpty())
        return u" AND 1 = 0"_s;
    QStringList quoted;
    for (const QString &value : values)
        quoted << LIB_Quote(value);
    return u" AND "_s + column + u" in ("_s + quoted.join(u',') + u')';
}

} // namespace

const std::vector<PaymentCode> &paymentItems()
{
    // Built on the first call and kept for the whole program, so references to the entries stay
    // valid. The order is significant, as the account grid's columns follow it.
    static const std::vector<PaymentCode> items{
        {u"0"_s, u"押金"_s},     {u"1"_s, u"手续费"_s},   {u"2"_s, u"违章处理"_s}, {u"3"_s, u"遗失赔款"_s},
        {u"4"_s, u"书刊退赔"_s}, {u"5"_s, u"超期违约金"_s}, {u"6"_s, u"超期免交"_s}, {u"7"_s, u"遗失赔书"_s},
        {u"8"_s, u"其他"_s},     {u"9"_s, u"预付款"_s},   {u"A"_s, u"加工费1"_s},  {u"B"_s, u"加工费2"_s}};
    return items;
}

const std::vector<PaymentCode> &paymentTypes()
{
    static const std::vector<PaymentCode> types{{u"0"_s, u"现金"_s},   {u"1"_s, u"刷卡"_s}, {u"2"_s, u"预付款扣除"_s},
                                                {u"3"_s, u"积分抵扣"_s}, {u"4"_s, u"支付宝"_s}, {u"5"_s, u"微信"_s},
                                                {u"6"_s, u"银联"_s},   {u"7"_s, u"其他支付"_s}};
    return types;
}

QString paymentItemCode(const QString &name)
{
    for (const PaymentCode &item : paymentItems()) {
        if (item.name == name)
            return item.code;
    }
    // Text that is already a code, such as "5", passes through, so callers may give either form.
    return name;
}

QString accountStatement(const AccountConditions &c)
{
    // A payment without worker number is summed under the empty number, on both engines alike.
    // Every payment whose time begins with a day of the range, from its first second to its
    // last, also one stored with its day alone.
    QString sql = u"SELECT coalesce(resp_wkr, ''), payment_item, payment_type, sum(payment_money)"
                  u" FROM deposit_account_lst WHERE "_s
                  + leadingRange(u"payment_time"_s, c.from.toString(u"yyyy-MM-dd"_s), c.to.toString(u"yyyy-MM-dd"_s));
    // An absent list adds no condition and counts all workers, while a present but empty one
    // matches no payment. The date range already follows WHERE, so each added condition can begin
    // with AND.
    if (c.workers)
        sql += inList(u"resp_wkr"_s, *c.workers);
    if (c.types)
        sql += inList(u"payment_type"_s, *c.types);
    // The grouping repeats the coalesce of the select list, so null and empty worker numbers fall
    // into one group. ORDER BY counts the selected columns: worker, item, type.
    return sql + u" GROUP BY coalesce(resp_wkr, ''), payment_item, payment_type ORDER BY 1, 2, 3"_s;
}

std::optional<std::vector<AccountSum>> sumAccounts(const AccountConditions &c)
{
    QueryResult result;
    if (!selectReported(accountStatement(c), result))
        return std::nullopt;
    std::vector<AccountSum> sums;
    sums.reserve(size_t(result.recordCount()));
    // Records begin at row 2, and columns 0 to 3 follow the select list of accountStatement, so a
    // change there must be matched here.
    for (int r = 2; r < result.recordCount() + 2; ++r)
        sums.push_back({result.text(0, r), result.text(1, r), result.text(2, r), toCents(result.number(3, r))});
    return sums;
}

} // namespace reports::fines

namespace reports::fines {

std::optional<QueryResult> cashierWorkers()
{
    QueryResult workers;
    // The pattern finds a 4 at any position, so code1 values "4", "14" and "245" all qualify.
    if (!selectReported(u"select distinct wkr_name, wkr_no from lib_worker where code1 like "_s + LIB_Quote(u"%4%"_s)
                            + u" order by wkr_no"_s,
                        workers))
        return std::nullopt;
    return workers;
}

} // namespace reports::fines
