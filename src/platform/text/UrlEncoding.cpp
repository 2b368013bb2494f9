/*
 * Percent-encodes each UTF-8 byte, letters and digits included, so "A" becomes %41 and a line
 * feed, padded to two digits, %0A.
 */
#include "platform/text/UrlEncoding.h"

namespace platform::text {

QString urlEncodeUtf8(QStringView text)
{
    const QByteArray bytes = text.toUtf8();
    QString encoded;
    encoded.reserve(bytes.size() * 3);
    for (const char byte : bytes) {
        encoded.append(u'%');
        encoded.append(QString::number(uchar(byte), 16).toUpper().rightJustified(2, u'0'));
    }
    return encoded;
}

} // namespace platform::text
