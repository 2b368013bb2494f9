#include "reports/common/RowNames.h"

using namespace Qt::StringLiterals;

namespace reports {

QString noCodeRowName(const QString &what)
{
    return u"（无"_s + what + u"）"_s;
}

} // namespace reports
