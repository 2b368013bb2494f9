#pragma once

// Byte-positioned access to text whose positions count code page 936 bytes (a Chinese
// character two, any other one).

#include <QString>

// The characters of text whose first byte lies in bytes byteStart (from 1) through
// byteStart + byteLength - 1; a negative byteLength means to the end of the text.
QString BM_MidB(const QString &text, qint32 byteStart, qint16 byteLength);
