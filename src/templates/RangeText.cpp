/*
 * Tests class-number text by cutting a copy of it at the commas and checking one item at a time,
 * up to the first bad one, and capitalises such text.
 */
#include "templates/RangeText.h"

using namespace Qt::StringLiterals;

namespace {

bool IsValidItem(const QString &item)
{
    // "A,,B" gives an empty second item, and "A,B," leaves "B," as its last item; both are refused
    // here.
    if (item.isEmpty() || item.contains(u','))
        return false;
    const qsizetype tilde = item.indexOf(u'~');
    if (tilde < 0)
        return true;
    // "A~C" passes, while "~C", "A~" and "A~B~C" fail.
    return tilde != 0 && tilde != item.size() - 1 && item.indexOf(u'~', tilde + 1) < 0;
}

} // namespace

bool IsValidRangeText(const QString &text)
{
    QString rest = text;
    while (!rest.isEmpty()) {
        const qsizetype comma = rest.indexOf(u',');
        QString item;
        // a comma that ends the text stays in the last item, which it makes invalid
        if (comma < 0 || comma == rest.size() - 1) {
            item = rest;
            rest.clear();
        } else {
            item = rest.left(comma);
            rest = rest.mid(comma + 1);
        }
        if (!IsValidItem(item))
            return false;
    }
    return true;
}

QString UpperCaseLatin(const QString &text)
{
    QString upper = text;
    for (QChar &c : upper) {
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - u'a' + u'A');
    }
    return upper;
}
