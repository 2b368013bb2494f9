#pragma once

// Code page 936 (GBK), the workstation code page of the system's text files, MARC byte
// positions and digests. A Chinese character takes two bytes, ASCII one.

#include <QByteArray>
#include <QString>

namespace platform::text {

// Characters without a GBK form become '?' (one byte), as the workstation's conversion did.
QByteArray toGbk(QStringView text);
// Invalid bytes become U+FFFD.
QString fromGbk(QByteArrayView bytes);
// True when every character of the text has a GBK form.
bool isGbkEncodable(QStringView text);
// Number of GBK bytes of the text.
qsizetype gbkLength(QStringView text);
// True when the bytes are valid GBK.
bool isValidGbk(QByteArrayView bytes);

} // namespace platform::text
