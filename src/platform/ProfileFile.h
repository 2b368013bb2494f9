#pragma once

// Private-profile files ("ravlen.ini", "LT_reader.ini", "MarcInfo.ini", ...): sections in
// brackets and key=value lines, stored in code page 936. Sections and keys are found without
// regard to case; the first section and the first key of a name win. A missing file, section
// or key reads as the empty text, never as a failure.

#include <QList>
#include <QString>

namespace platform {

class ProfileFile
{
public:
    // Reads the whole file at once; a file that cannot be read gives an empty profile, and so does
    // one that the gate for files from outside refuses (named with the reason).
    explicit ProfileFile(const QString &path);

    // The value of key in section, trimmed of blanks and cut to bufferSize - 1 characters,
    // as a read into a buffer of bufferSize characters with an empty default returns it.
    QString value(QStringView section, QStringView key, qsizetype bufferSize = 256) const;

private:
    struct Entry
    {
        QString key;
        QString value;
    };
    struct Section
    {
        QString name;
        QList<Entry> entries;
    };
    QList<Section> m_sections;
};

// One value read from the file at path, in the manner of ProfileFile::value.
QString readProfileString(const QString &path, QStringView section, QStringView key,
                          qsizetype bufferSize = 256);

} // namespace platform
