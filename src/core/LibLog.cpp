#include "core/LibLog.h"

#include "core/LibConfig.h"
#include "core/LibError.h"
#include "core/LibQuery.h"
#include "core/LibText.h"
#include "core/LibWorker.h"
#include "platform/OutsideFile.h"
#include "platform/RuntimeError.h"
#include "platform/text/CodePage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

#include <unistd.h>

namespace {

LocationNameLookup &locationNameLookup()
{
    static LocationNameLookup lookup;
    return lookup;
}

// Every file that the gate refuses is named in the day's log as well.
const bool refusalsLogged = (platform::setRefusedFileReporter(LIB_WriteRefusedFile), true);

LogClock &logClock()
{
    static LogClock clock;
    return clock;
}

QDateTime now()
{
    return logClock() ? logClock()() : QDateTime::currentDateTime();
}

// The run-time error number of a failed write to file.
qint32 fileErrorNumber(const QFile &file)
{
    if (!QFileInfo(file.fileName()).dir().exists())
        return platform::RuntimeErrorPathNotFound;
    if (file.error() == QFileDevice::OpenError || file.error() == QFileDevice::PermissionsError)
        return platform::RuntimeErrorPermissionDenied;
    return platform::RuntimeErrorDiskFull;
}

int failLogWrite(const QFile &file)
{
    LIB_SetError(ERR_CLASS_LOGFILE, fileErrorNumber(file),
                 file.fileName() + QStringLiteral(": ") + file.errorString(),
                 QStringLiteral("LIB_WriteLogFile"));
    return -1;
}

} // namespace

void LIB_WriteStartupFailure(const QString &text)
{
    std::fprintf(stderr, "ravstat: %s\n", text.toLocal8Bit().constData());
    std::fflush(stderr);
}

void LIB_WriteRefusedFile(const QString &file, const QString &reason)
{
    const QString text = QStringLiteral("未读取文件 ") + file + QStringLiteral("：") + reason;
    LIB_WriteStartupFailure(text);
    // before the log folder is known the line would only go to standard error once more
    if (!LIB_GetSysVar(15).toString().isEmpty())
        LIB_WriteLogFile(QStringLiteral("LIB_WriteRefusedFile"), text);
}

int LIB_WriteLogFile(const QString &procName, const QString &text)
{
    Q_UNUSED(procName);
    const QString folder = LIB_GetSysVar(15).toString();
    // Until the program folder is read there is no log folder: the line goes to standard error,
    // which stands in for the log, rather than into whatever folder the program was started in.
    if (folder.isEmpty()) {
        LIB_WriteStartupFailure(text);
        return 0;
    }
    const QDateTime stamp = now();
    const QString day = LIB_FormatDate(stamp.date(), QStringLiteral("yyyy-mm-dd"));
    const QString line = day + u' ' + stamp.time().toString(QStringLiteral("hh:mm:ss")) + u';'
        + text + QStringLiteral("\r\n");

    // Lines are only ever appended, each by opening and closing the file, so that another
    // program may read the log between them. The log holds statements and server texts: for the
    // owner's eyes only, and never written through a symlink (the log folder's or the file's) or
    // into a FIFO or a device.
    const QString name = day + QStringLiteral("_Log.log");
    QFile file(folder + name);
    QString refusal;
    const int fd = platform::openAppendRegular(folder, name, refusal);
    if (fd < 0) {
        if (!QFileInfo(file.fileName()).dir().exists())
            return failLogWrite(file);
        // the log itself is refused: the line goes where it cannot loop back into the log
        LIB_WriteStartupFailure(QStringLiteral("未写入日志文件 ") + file.fileName() + QStringLiteral("（") + refusal
                                + QStringLiteral("）：") + text);
        LIB_SetError(ERR_CLASS_LOGFILE, platform::RuntimeErrorPermissionDenied, file.fileName() + QStringLiteral(": ") + refusal,
                     QStringLiteral("LIB_WriteLogFile"));
        return -1;
    }
    if (!file.open(fd, QIODevice::WriteOnly | QIODevice::Append, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return failLogWrite(file);
    }
    const QByteArray bytes = platform::text::toGbk(line);
    if (file.write(bytes) != bytes.size() || !file.flush())
        return failLogWrite(file);
    file.close();
    return 0;
}

int LIB_WriteSysLog(const QString &logCode, const QString &value1, const QString &value2,
                    const QString &value3, const QString &key, const QString &text,
                    const QString &flag)
{
    const QString location = locationNameLookup() ? locationNameLookup()(g_strWorkerLocation)
                                                   : g_strWorkerLocation;
    const QString values[] = {logCode, g_strWorkerNo, g_strComputerName, location, value1,
                              value2,  value3,        key,               text,     flag};
    QStringList quoted;
    for (const QString &value : values)
        quoted.append(LIB_Quote(value));
    g_strSQL = QStringLiteral(" xt_log_detl ") + quoted.join(u',');
    return LIB_DB_CallProc(g_strSQL) >= 0 ? 0 : -1;
}

void LIB_SetLocationNameLookup(LocationNameLookup lookup)
{
    locationNameLookup() = std::move(lookup);
}

void LIB_SetLogClock(LogClock clock)
{
    logClock() = std::move(clock);
}
