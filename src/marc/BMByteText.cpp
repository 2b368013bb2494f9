/*
 * Turns positions and widths counted in code page 936 bytes into character positions of a QString.
 * Both walks add up the width of one character at a time and cut only between characters. The URL
 * encoding is passed straight on to the platform library.
 */
#include "marc/BMByteText.h"

#include "core/LibText.h"
#include "platform/text/CodePage.h"
#include "platform/text/UrlEncoding.h"

#include <limits>

namespace {

qsizetype charBytes(QChar c)
{
    return c.unicode() < 0x80 ? 1 : platform::text::gbkLength(QStringView(&c, 1));
}

} // namespace

QString BM_MidB(const QString &text, qint32 byteStart, qint16 byteLength)
{
    if (text.isEmpty())
        return QString();
    // Byte offsets from 0; a character belongs to the range its first byte lies in.
    const qint64 first = qint64(byteStart) - 1;
    const qint64 end = byteLength < 0 ? std::numeric_limits<qint64>::max() : first + byteLength;
    qsizetype from = -1;
    qsizetype to = text.size();
    qint64 offset = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (offset >= end) {
            to = i;
            break;
        }
        // With byteStart 2, a two-byte character at offset 0 is left out and the range begins at
        // offset 2.
        if (from < 0 && offset >= first)
            from = i;
        offset += charBytes(text.at(i));
    }
    return from < 0 ? QString() : text.mid(from, to - from);
}

qint16 BM_CharsInWidth(const QString &text, qint16 byteWidth)
{
    qint32 sum = 0;
    qsizetype n = -1;
    for (qsizetype k = 0; k < text.size(); ++k) {
        sum += LIB_IsDoubleByte(text.at(k)) ? 2 : 1;
        if (sum == byteWidth) {
            n = k + 1;
            break;
        }
        if (sum > byteWidth) {
            n = k;
            break;
        }
    }
    // The sum stayed below byteWidth, so nothing is cut; the result is capped to what qint16
    // holds.
    if (n < 0)
        return qint16(qMin<qsizetype>(text.size() + 1, std::numeric_limits<qint16>::max()));
    // Gives up the high half when its low half would be cut off.
    if (n > 0 && n < text.size() && text.at(n - 1).isHighSurrogate() && text.at(n).isLowSurrogate())
        --n;
    while (n > 0 && text.at(n - 1) == u' ')
        --n;
    return qint16(n);
}

QString BM_UrlEncodeUtf8(const QString &text)
{
    return platform::text::urlEncodeUtf8(text);
}
