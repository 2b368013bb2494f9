#pragma once

// Byte-positioned access to text whose positions count code page 936 bytes (a Chinese
// character two, any other one).

#include <QString>

// The characters of text whose first byte lies in bytes byteStart (from 1) through
// byteStart + byteLength - 1; a negative byteLength means to the end of the text.
QString BM_MidB(const QString &text, qint32 byteStart, qint16 byteLength);

// How many characters of text to keep so that they fill at most byteWidth bytes: a
// double-byte character is never split, nor is a pair of surrogates, and trailing blanks of
// a cut text are dropped. A text that fits whole gives its length + 1, so that the callers'
// left() keeps it whole, blanks included.
qint16 BM_CharsInWidth(const QString &text, qint16 byteWidth);

// Every byte of the text's UTF-8 form as "%" and two upper-case hexadecimal digits
// (platform::text::urlEncodeUtf8 under the MARC module's name).
QString BM_UrlEncodeUtf8(const QString &text);
