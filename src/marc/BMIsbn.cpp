/*
 * Computes ISBN check characters and converts between the 10-digit and 13-digit forms by cutting
 * or adding the prefix. Both functions work on the text alone and answer with an empty text when
 * its length or characters do not fit.
 */
#include "marc/BMIsbn.h"

using namespace Qt::StringLiterals;

namespace {

// Accepts ASCII digits only, which digit() relies on. An empty text passes too, so the length is
// checked before the call.
bool allDigits(QStringView text)
{
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

int digit(QChar c)
{
    return c.unicode() - u'0';
}

// Nine digits and a digit or X: the ten characters of an ISBN-10, whatever its check.
bool isIsbn10(QStringView text)
{
    if (text.size() != 10 || !allDigits(text.first(9)))
        return false;
    const QChar check = text.at(9);
    return (check >= u'0' && check <= u'9') || check == u'X' || check == u'x';
}

bool isIsbn13(QStringView text)
{
    return text.size() == 13 && allDigits(text);
}

} // namespace

QString BM_IsbnCheckDigit(const QString &isbn)
{
    QString body = isbn;
    body.remove(u'-');
    // Cuts off whatever follows the number; the length left then selects the rule.
    body = (body.size() >= 12 && body.startsWith(u"97"_s) ? body.left(13) : body.left(10)).trimmed();

    if (body.size() == 9 || body.size() == 10) {
        if (!allDigits(QStringView(body).first(9)))
            return QString();
        int sum = 0;
        for (int i = 0; i < 9; ++i)
            sum += (10 - i) * digit(body.at(i));
        // Weights run from 10 down to 2: 711112345 sums to 144, which leaves 1 and gives "X".
        const int r = sum % 11;
        if (r == 0)
            return u"0"_s;
        if (r == 1)
            return u"X"_s;
        return QString::number(11 - r);
    }
    if (body.size() == 12 || body.size() == 13) {
        if (!allDigits(QStringView(body).first(12)))
            return QString();
        int sum = 0;
        for (int i = 0; i < 12; ++i)
            sum += (i % 2 == 0 ? 1 : 3) * digit(body.at(i));
        // 978711112345 sums to 97 and gives "3"; the outer remainder turns 10 into 0 when the sum
        // is a multiple of 10.
        return QString::number((10 - sum % 10) % 10);
    }
    return QString();
}

QString BM_ConvertIsbn(const QString &isbn)
{
    if (isbn.contains(u'-')) {
        QString plain = isbn;
        plain.remove(u'-');
        // Ten characters and three hyphens: the first 12 keep the last hyphen and drop the check
        // character.
        if (isbn.size() == 13 && isIsbn10(plain))
            return u"978-"_s + isbn.left(12);
        // The cut below assumes the prefix is written "978-".
        if (isbn.size() == 17 && isbn.startsWith(u"978-"_s) && isIsbn13(plain))
            return isbn.mid(4, 12);
        return QString();
    }
    if (isIsbn10(isbn))
        return u"978"_s + isbn.left(9);
    if (isIsbn13(isbn)) {
        if (isbn.startsWith(u"977"_s))
            return isbn.mid(3, 7);
        if (isbn.startsWith(u"978"_s))
            return isbn.mid(3, 9);
    }
    return QString();
}
