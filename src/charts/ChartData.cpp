/*
 * Prints ten fixed decimals and trims the zeros: 12.5 becomes 12.5000000000, then 12.5.
 */
#include "charts/ChartData.h"

#include <QLocale>

namespace charts {

QString valueLabelText(double value)
{
    QString text = QLocale::c().toString(value, 'f', 10);
    if (text.contains(u'.')) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
    }
    // A tiny negative such as -0.00000000001 is rounded and trimmed to -0.
    if (text == u"-0")
        text = QStringLiteral("0");
    return text;
}

} // namespace charts
