#pragma once

// The digest of worker passwords (system parameter 74 = "1") and of the cloud check value:
// MD5 with the system's finishing step over the text's GBK bytes, as 32 upper-case
// hexadecimal digits.

#include "core/Md5Engine.h"

class clsMD5Chi final : public Md5Engine
{
public:
    // Throws std::overflow_error when the text has more than 32,767 GBK bytes.
    QString Md5_String_Calc(const QString &SourceString);
    // The empty text when the file cannot be read.
    QString Md5_File_Calc(const QString &InFile);
};
