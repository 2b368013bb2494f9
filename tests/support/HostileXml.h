#pragma once

// XML files from outside that overstep the reader's bounds: elements nested deeper than any
// description (a crash of the stack before the bound), a tag of very many attributes
// (minutes of the parser's checks before the bound), and an internal entity referred to many
// times (a small file that expands to gigabytes of text).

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

// A "package" whose "Description" holds `references` references to one entity of
// `entityChars` characters; the file of about a megabyte that expands to 1.4 G characters has
// 4,000 and 347,000.
inline QByteArray entityXml(int entityChars, int references)
{
    return "<!DOCTYPE package [<!ENTITY a \"" + QByteArray(entityChars, 'x') + "\">]><package id=\"e\"><Description>"
        + QByteArray("&a;").repeated(references) + "</Description></package>";
}

} // namespace ravstat::test
