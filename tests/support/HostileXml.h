#pragma once

// XML files from outside that overstep the reader's bounds: elements nested deeper than any
// description (a crash of the stack before the bound), and a tag of very many attributes
// (minutes of the parser's checks before the bound).

#include <QByteArray>

namespace ravstat::test {

// "<a>" nested depth deep, the text inside the innermost.
inline QByteArray nestedXml(int depth, const QByteArray &text = {})
{
    return QByteArray("<a>").repeated(depth) + text + QByteArray("</a>").repeated(depth);
}

// One element with count attributes, each value holding a ">".
inline QByteArray manyAttributesXml(int count)
{
    QByteArray xml("<a");
    for (int i = 0; i < count; ++i)
        xml += " a" + QByteArray::number(i) + "=\">\"";
    return xml + "/>";
}

} // namespace ravstat::test
