/*
 * Converts amounts to whole cents and forms ratios in integers, going back to floating point only
 * for the texts.
 */
#include "reports/accounts/AccountMoney.h"

#include "platform/grid/VbFormat.h"

#include <cmath>

namespace reports::accounts {

qint64 toCents(double amount)
{
    return std::llround(amount * 100.0);
}

qint64 ratio4(qint64 net, qint64 list)
{
    if (list == 0)
        return 0;
    if (list < 0) {
        net = -net;
        list = -list;
    }
    const bool negative = net < 0;
    const qint64 scaled = (negative ? -net : net) * 10000;
    qint64 quotient = scaled / list;
    // Comparing twice the remainder finds exact halves: 1/32 gives 312 remainder 16 and stays 312,
    // while 3/32 gives 937 remainder 16 and becomes 938.
    const qint64 twice = 2 * (scaled % list);
    if (twice > list || (twice == list && quotient % 2 != 0))
        ++quotient;
    return negative ? -quotient : quotient;
}

QString centsText(qint64 cents, QStringView pattern)
{
    return platform::vbFormatNumber(double(cents) / 100.0, pattern);
}

QString ratioText(qint64 tenThousandths)
{
    return platform::vbFormatNumber(double(tenThousandths) / 10000.0, u"0.0000");
}

} // namespace reports::accounts
