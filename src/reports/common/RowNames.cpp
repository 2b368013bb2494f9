/*
 * Gives a row with an empty code a bracketed name of its own, so that strGetLocaName is asked only
 * for codes that are not empty.
 */
#include "reports/common/RowNames.h"

#include "codes/basCodeFunc.h"

using namespace Qt::StringLiterals;

namespace reports {

QString noCodeRowName(const QString &what)
{
    return u"（无"_s + what + u"）"_s;
}

QString locationRowName(const QString &code)
{
    return code.isEmpty() ? noCodeRowName(u"馆藏地"_s) : strGetLocaName(code);
}

} // namespace reports
