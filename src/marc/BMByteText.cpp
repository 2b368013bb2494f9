#include "marc/BMByteText.h"

#include "platform/text/CodePage.h"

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
        if (from < 0 && offset >= first)
            from = i;
        offset += charBytes(text.at(i));
    }
    return from < 0 ? QString() : text.mid(from, to - from);
}
