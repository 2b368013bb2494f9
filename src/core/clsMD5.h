#pragma once

// The twin of clsMD5Chi for single-byte texts: each character must be one byte of the code
// page; any other text is returned unchanged instead of a digest.

#include "core/Md5Engine.h"

class clsMD5 final : public Md5Engine
{
public:
    // Throws std::runtime_error when the file cannot be read.
    QString DigestFileToHexStr(const QString &FileName);
    // The digest, or SourceString itself when a character is not a single byte or the
    // digest fails.
    QString DigestStrToHexStr(const QString &SourceString);
};
