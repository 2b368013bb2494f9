#pragma once

// A program folder of its own with a "LOG" folder, and the texts of the lines written to
// the log file of a fixed day.

#include "core/LibConfig.h"
#include "core/LibLog.h"
#include "platform/text/CodePage.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace ravstat::test {

class LogFolder
{
public:
    LogFolder()
    {
        QDir(m_dir.path()).mkdir(QStringLiteral("LOG"));
        LIB_ReadIniFile(m_dir.path());
        LIB_SetLogClock([] { return QDateTime(QDate(2024, 3, 5), QTime(8, 9, 10)); });
    }
    ~LogFolder() { LIB_SetLogClock({}); }
    LogFolder(const LogFolder &) = delete;
    LogFolder &operator=(const LogFolder &) = delete;

    QString path() const { return m_dir.path(); }
    bool removeLogFolder() { return QDir(m_dir.filePath(QStringLiteral("LOG"))).removeRecursively(); }

    // The text of each line after "yyyy-mm-dd hh:mm:ss;"; a text with line breaks is split.
    QStringList texts() const
    {
        QFile file(m_dir.filePath(QStringLiteral("LOG/2024-03-05_Log.log")));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QStringList lines = platform::text::fromGbk(file.readAll()).split(QStringLiteral("\r\n"));
        lines.removeLast(); // after the last CR LF
        for (QString &line : lines) {
            if (line.startsWith(QStringLiteral("2024-03-05 08:09:10;")))
                line.remove(0, 20);
        }
        return lines;
    }

private:
    QTemporaryDir m_dir;
};

} // namespace ravstat::test
