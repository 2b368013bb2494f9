#pragma once

// The start of a report bench: the session the windows' counting expects (message boxes
// printed instead of shown, the server procedures), the connection to the library given on
// the command line, and the options that several report benches take.

#include "core/LibConfig.h"
#include "core/LibQuery.h"
#include "core/LibSession.h"
#include "db/procedures/ServerProcedures.h"
#include "platform/ui/MessageBox.h"

#include "bench/BenchSupport.h"
#include "bench/support/BenchDsn.h"

#include <QCommandLineOption>
#include <QFile>
#include <QMessageBox>

namespace bench {

inline void prepareReportSession()
{
    platform::ui::setMessageBoxResponder([](QMessageBox &box) { out() << "message: " << box.text() << Qt::endl; });
    db::registerServerProcedures();
}

// The session connected to the library of a --dsn value; false after a message.
inline bool connectLibrary(const QString &given, bool mayCreate = false)
{
    g_strDbName = benchDsn(given, mayCreate);
    return !g_strDbName.isEmpty() && LIB_DB_Connect() >= 0;
}

// A select of the bench's own, its statement printed when it fails.
inline bool select(const QString &sql, QueryResult &result)
{
    g_strSQL = sql;
    if (LIB_DB_Select(g_strSQL, result) >= 0)
        return true;
    out() << "failed: " << sql << Qt::endl;
    return false;
}

// The first value of a query of the bench's own, empty when it has none or fails.
inline QString firstValue(const QString &sql)
{
    QueryResult result;
    return select(sql, result) && result.recordCount() > 0 ? result.text(0, 2) : QString();
}

// The process's peak resident memory in kB so far, -1 where the system does not tell.
inline qint64 peakKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// --case: run only statistic n, 0 for all.
inline QCommandLineOption caseOptionOf(int count)
{
    return {QStringLiteral("case"), QStringLiteral("run only statistic n (1 to %1)").arg(count), QStringLiteral("n"),
            QStringLiteral("0")};
}

// --template: the classification template of the class statistics.
inline QCommandLineOption templateOptionOf(const QString &defaultCode)
{
    return {QStringLiteral("template"), QStringLiteral("the classification template"), QStringLiteral("code"),
            defaultCode};
}

} // namespace bench
