#pragma once

// The reader of add-in and theme packages (zip archives). A manager window sets ZipFile,
// lists the archive with Directory, looks for its description file with IsExistFile, sets
// UnzipFolder and UseFolderNames, unpacks with Unzip and finds the unpacked description
// files with GetFilePath.

#include "platform/zip/ZipExtract.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <exception>

// What a look-up raises: 9 while the archive has not been listed (or listed nothing), 6 for a
// listing longer than a 16-bit count.
class UnzipError final : public std::exception
{
public:
    UnzipError(qint32 number, const QString &description);
    qint32 number() const noexcept { return m_number; }
    QString description() const { return m_description; }
    const char *what() const noexcept override { return m_what.constData(); }

private:
    qint32 m_number;
    QString m_description;
    QByteArray m_what;
};

class cUnzip final : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Unpack into the entries' folders below the target folder; once set it stays set.
    void setUseFolderNames(bool useFolderNames) { m_useFolderNames = useFolderNames; }
    // Lists the archive's file entries, appending them to what an earlier listing of the
    // same archive holds. An archive that cannot be read lists nothing.
    void Directory();
    // Unpacks the whole archive into UnzipFolder, a folder that must not exist yet and is
    // created for it, and is removed again when anything fails. A package that holds a
    // hostile or oversized entry is refused before anything is written: false, and
    // ErrorText names the entry and the reason. False at once without a ZipFile.
    bool Unzip();
    void setUnzipFolder(const QString &folder) { m_unzipFolder = folder; }
    // Names the archive and discards the entries listed so far.
    void setZipFile(const QString &path);
    // Whether a listed entry has this file name, compared without regard to case (the folder
    // is not compared). Raises UnzipError.
    bool IsExistFile(const QString &fileName) const;
    // The number of listed entries with this file name (compared without regard to case);
    // folders receives an empty element 0 and their folders ("/" between the parts, empty at
    // the top level) as elements 1 to that number, in the archive's order. Raises UnzipError.
    qint16 GetFilePath(const QString &fileName, QStringList &folders) const;

    // Why the last Unzip failed; empty after a successful one.
    QString ErrorText() const { return m_errorText; }
    // The bounds a package must keep to; the defaults fit add-ins and themes.
    void setLimits(const platform::zip::ZipLimits &limits) { m_limits = limits; }

    // The bridge to the unpacking routes its reports through these.
    void AddFileEntry(const QString &fileName, const QString &folder);
    void ReportProgress(const QString &message);
    bool QueryCancel(const QString &fileName);

signals:
    // A handler may set cancel to stop the run before the named entry is written.
    void Cancel(const QString &fileName, bool &cancel);
    // number is always 1.
    void Progress(qint32 number, const QString &message);

private:
    struct Entry
    {
        QString fileName;
        QString folder;
    };

    // The listed entries; raises UnzipError when there are none or too many to count.
    const QList<Entry> &listedEntries() const;

    QString m_zipFile;
    QString m_unzipFolder;
    bool m_useFolderNames = false;
    platform::zip::ZipLimits m_limits;
    QList<Entry> m_entries;
    QString m_errorText;
};
