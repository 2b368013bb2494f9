/*
 * Feeds files and GBK text to the shared engine; a file failure becomes an empty text, a text
 * failure reaches the caller.
 */
#include "core/clsMD5Chi.h"

#include "platform/text/CodePage.h"

#include <stdexcept>

QString clsMD5Chi::Md5_String_Calc(const QString &SourceString)
{
    return digestBytes(platform::text::toGbk(SourceString));
}

QString clsMD5Chi::Md5_File_Calc(const QString &InFile)
{
    try {
        return digestFile(InFile);
    } catch (const std::exception &) {
        return QString();
    }
}
