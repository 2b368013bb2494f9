/*
 * Digests files and texts with the shared engine; only the text path swallows failures.
 */
#include "core/clsMD5.h"

#include "platform/text/CodePage.h"

#include <stdexcept>

QString clsMD5::DigestFileToHexStr(const QString &FileName)
{
    return digestFile(FileName);
}

QString clsMD5::DigestStrToHexStr(const QString &SourceString)
{
    const QByteArray bytes = platform::text::toGbk(SourceString);
    // GBK stores "中A" in three bytes for two characters, so it comes back undigested.
    if (bytes.size() != SourceString.size())
        return SourceString;
    try {
        return digestBytes(bytes);
    } catch (const std::exception &) {
        return SourceString;
    }
}
