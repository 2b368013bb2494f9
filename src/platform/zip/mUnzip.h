#pragma once

// The bridge between a package reader and the unpacking: one run over the archive, listing
// or unpacking it, whose reports go back to the reader that started it.

#include "platform/zip/ZipExtract.h"

#include <QString>

#include <utility>

class cUnzip;

namespace mUnzip {

struct UnzipOptions
{
    // true: report each entry to the reader and write nothing
    bool list = false;
    bool useFolderNames = false;
    QString archiveName;
    QString extractionFolder;
    platform::zip::ZipLimits limits;
};

// Lists or unpacks the archive as the options say. 0 on success; -1 for an archive that
// cannot be read or an unpacking that was refused or failed, whose reason refusal receives.
qint32 CallUnzipLibrary(cUnzip &reader, const UnzipOptions &options,
                        platform::zip::ZipExtractResult *refusal = nullptr);

// Turns every "\" of the text into "/" and returns 1 plus the position (counted from 1) of
// the last separator, or 1 when the text holds none.
qsizetype ConvertSlashes(QString &text);
// An entry's name as its folder (the part before the last separator, "/" between its parts)
// and its file name (the part after it; empty for a folder entry).
std::pair<QString, QString> SplitZipPath(QString name);

} // namespace mUnzip
