/*
 * Keeps the settings and the listing of one package and hands the archive work to
 * mUnzip::CallUnzipLibrary. A listing run calls back into AddFileEntry, which fills m_entries; the
 * look-ups read that list through listedEntries, so Directory has to run before them. An unpacking
 * run calls back into ReportProgress and QueryCancel, which pass the reports on as signals.
 */
#include "platform/zip/cUnzip.h"

#include "platform/RuntimeError.h"
#include "platform/zip/mUnzip.h"

#include <limits>

UnzipError::UnzipError(qint32 number, const QString &description)
    : m_number(number), m_description(description), m_what(description.toUtf8())
{
}

void cUnzip::Directory()
{
    mUnzip::UnzipOptions options;
    options.list = true;
    options.archiveName = m_zipFile;
    // an archive that cannot be read simply lists nothing
    mUnzip::CallUnzipLibrary(*this, options);
}

bool cUnzip::Unzip()
{
    m_errorText.clear();
    if (m_zipFile.isEmpty())
        return false;
    mUnzip::UnzipOptions options;
    options.useFolderNames = m_useFolderNames;
    options.archiveName = m_zipFile;
    options.extractionFolder = m_unzipFolder;
    options.limits = m_limits;
    platform::zip::ZipExtractResult result;
    if (mUnzip::CallUnzipLibrary(*this, options, &result) == 0)
        return true;
    m_errorText = result.message();
    return false;
}

void cUnzip::setZipFile(const QString &path)
{
    m_zipFile = path;
    // The look-ups must not answer from the previous archive's entries.
    m_entries.clear();
}

const QList<cUnzip::Entry> &cUnzip::listedEntries() const
{
    if (m_entries.isEmpty())
        throw UnzipError(platform::RuntimeErrorSubscriptOutOfRange, u"下标越界"_qs);
    // At most 32767 entries get past here, so GetFilePath can narrow its count to qint16 without
    // loss.
    if (m_entries.size() > std::numeric_limits<qint16>::max())
        throw UnzipError(platform::RuntimeErrorOverflow, u"溢出"_qs);
    return m_entries;
}

bool cUnzip::IsExistFile(const QString &fileName) const
{
    for (const Entry &entry : listedEntries()) {
        if (entry.fileName.compare(fileName, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

qint16 cUnzip::GetFilePath(const QString &fileName, QStringList &folders) const
{
    const QList<Entry> &entries = listedEntries();
    folders = QStringList{QString()};
    for (const Entry &entry : entries) {
        if (entry.fileName.compare(fileName, Qt::CaseInsensitive) == 0)
            folders.append(entry.folder);
    }
    // Element 0 is a placeholder and is not counted: two matches make three elements and give 2.
    return qint16(folders.size() - 1);
}

void cUnzip::AddFileEntry(const QString &fileName, const QString &folder)
{
    // A folder entry such as "skin/" comes with an empty file name and is left out.
    if (!fileName.isEmpty())
        m_entries.append(Entry{fileName, folder});
}

void cUnzip::ReportProgress(const QString &message)
{
    emit Progress(1, message);
}

bool cUnzip::QueryCancel(const QString &fileName)
{
    // A handler answers through the reference while emit runs, which takes a direct connection;
    // without a handler the run goes on.
    bool cancel = false;
    emit Cancel(fileName, cancel);
    return cancel;
}
