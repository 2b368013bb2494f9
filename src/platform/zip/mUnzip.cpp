/*
 * Runs over an archive on behalf of a cUnzip, either listing it or unpacking it. Listing opens the
 * archive here, splits each entry name into folder and file name and adds it to the reader.
 * Unpacking is left to extractArchive, whose step callback reports each name to the reader and
 * then asks it whether to cancel.
 */
#include "platform/zip/mUnzip.h"

#include "platform/zip/ZipArchive.h"
#include "platform/zip/cUnzip.h"

namespace mUnzip {

namespace {

void DirectoryCallback(cUnzip &reader, const QString &entryName)
{
    const auto [folder, fileName] = SplitZipPath(entryName);
    reader.AddFileEntry(fileName, folder);
}

qint32 listArchive(cUnzip &reader, const QString &archiveName)
{
    platform::zip::ZipArchive archive(archiveName);
    if (!archive.isOpen())
        return -1;
    const qint64 count = archive.entryCount();
    for (qint64 i = 0; i < count; ++i)
        DirectoryCallback(reader, archive.entry(i).name);
    return 0;
}

} // namespace

qint32 CallUnzipLibrary(cUnzip &reader, const UnzipOptions &options,
                        platform::zip::ZipExtractResult *refusal)
{
    // A listing returns here and leaves refusal untouched, even when the archive cannot be opened.
    if (options.list)
        return listArchive(reader, options.archiveName);
    const platform::zip::ZipExtractResult result = platform::zip::extractArchive(
        options.archiveName, options.extractionFolder, options.useFolderNames, options.limits,
        [&reader](const QString &entryName) {
            QString name = entryName;
            ConvertSlashes(name);
            reader.ReportProgress(name);
            return reader.QueryCancel(name);
        });
    if (refusal)
        *refusal = result;
    return result.ok ? 0 : -1;
}

qsizetype ConvertSlashes(QString &text)
{
    // For "a\b.txt" the separator is at index 1, so the result is 3. Even a leading separator
    // gives 2, which keeps 1 free to mean that there is none.
    qsizetype afterLast = 1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == u'\\')
            text[i] = u'/';
        if (text.at(i) == u'/')
            afterLast = i + 2;
    }
    return afterLast;
}

std::pair<QString, QString> SplitZipPath(QString name)
{
    // The name ends at the first NUL character, so nothing behind it reaches the folder or the
    // file name.
    if (const qsizetype nul = name.indexOf(QChar(0)); nul >= 0)
        name.truncate(nul);
    const qsizetype afterLast = ConvertSlashes(name);
    if (afterLast == 1)
        return {QString(), name};
    // "skin/a.txt" gives afterLast 6: left(4) is "skin" and mid(5) is "a.txt".
    return {name.left(afterLast - 2), name.mid(afterLast - 1)};
}

} // namespace mUnzip
