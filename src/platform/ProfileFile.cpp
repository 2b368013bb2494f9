/*
 * Parses a private-profile text once, in the constructor, into an ordered list of sections with
 * their entries; value() then only walks that list, so later changes to the file are not seen
 * until a new object is made. readProfileString() parses the whole file on each call, so several
 * values are cheaper through one ProfileFile.
 */
#include "platform/ProfileFile.h"

#include "platform/OutsideFile.h"
#include "platform/text/CodePage.h"

namespace platform {

ProfileFile::ProfileFile(const QString &path)
{
    const std::optional<QByteArray> bytes = readOutsideFile(path, {});
    if (!bytes)
        return;
    const QString text = text::fromGbk(*bytes);

    Section *current = nullptr;
    for (QStringView line : QStringView(text).split(u'\n')) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(u';'))
            continue;
        if (line.startsWith(u'[')) {
            const qsizetype close = line.indexOf(u']');
            // Without a closing bracket the name runs to the end of the line; for "[ab]" close is
            // 3 and two characters are taken.
            const QStringView name = line.mid(1, close < 0 ? -1 : close - 1).trimmed();
            m_sections.append(Section{name.toString(), {}});
            // Taken anew after each append, which may move the sections.
            current = &m_sections.last();
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (!current || equals < 0)
            continue;
        current->entries.append(Entry{line.left(equals).trimmed().toString(),
                                      line.mid(equals + 1).trimmed().toString()});
    }
}

QString ProfileFile::value(QStringView section, QStringView key, qsizetype bufferSize) const
{
    for (const Section &s : m_sections) {
        if (s.name.compare(section, Qt::CaseInsensitive) != 0)
            continue;
        for (const Entry &e : s.entries) {
            if (e.key.compare(key, Qt::CaseInsensitive) == 0)
                return e.value.left(qMax<qsizetype>(0, bufferSize - 1));
        }
        // a later section of the same name is not searched
        return QString();
    }
    return QString();
}

QString readProfileString(const QString &path, QStringView section, QStringView key,
                          qsizetype bufferSize)
{
    return ProfileFile(path).value(section, key, bufferSize);
}

} // namespace platform
