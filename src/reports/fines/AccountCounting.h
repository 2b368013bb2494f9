#pragma once

// The desk payments of a range of days summed per worker, payment item and payment type, and
// the payment item and type tables in the order of the account grid's columns.

#include "core/QueryResult.h"
#include "reports/fines/FineMoney.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace reports::fines {

struct PaymentCode
{
    QString code;
    QString name;
};
const std::vector<PaymentCode> &paymentItems(); // "0" 押金 ... "B" 加工费2
const std::vector<PaymentCode> &paymentTypes(); // "0" 现金 ... "7" 其他支付
// The item left out of a worker's subtotal: "6", "超期免交".
inline constexpr char16_t kWaivedItem[] = u"6";

// The code of a payment item's name; any other text unchanged.
QString paymentItemCode(const QString &name);

struct AccountConditions
{
    QDate from, to;                      // both days whole
    std::optional<QStringList> workers;  // worker numbers; all workers when absent
    std::optional<QStringList> types;    // payment type codes; all types when absent
};

struct AccountSum
{
    QString worker, item, type;
    Cents amount = 0;
};

QString accountStatement(const AccountConditions &conditions);

// In the order of worker, item and type; nullopt when the statement failed (reported).
std::optional<std::vector<AccountSum>> sumAccounts(const AccountConditions &conditions);

} // namespace reports::fines

namespace reports::fines {

// The desk workers: every worker whose code1 holds the digit 4, whatever their active flag, as
// wkr_name, wkr_no in the order of the number; nullopt when the statement failed (reported).
std::optional<QueryResult> cashierWorkers();

} // namespace reports::fines
