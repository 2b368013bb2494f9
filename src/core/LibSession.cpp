/*
 * Keeps one open connection in g_oraDatabase and lets it be replaced without losing what was bound
 * to it. LIB_DB_Connect releases the old connection's parameters, dynasets and statements into
 * pendingSession, opens a new connection and hands them over, then reads the column width, the
 * term length and the version before it reports success. The transaction calls act on that
 * connection and return 0 when there is none. LIB_Exit ends the process, or passes the exit code
 * to a handler when one is set.
 */
#include "core/LibSession.h"

#include "core/LibConfig.h"
#include "core/LibError.h"
#include "core/LibMarcStorage.h"
#include "core/LibQuery.h"
#include "platform/OutsideFile.h"
#include "platform/RuntimeError.h"

#include <QCoreApplication>
#include <QCursor>
#include <QFileInfo>
#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

void setWaitCursor(bool wait)
{
    // Override cursors form a stack, so each call with true needs a later one with false. Without
    // a GUI application there is no cursor to change.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return;
    if (wait)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QGuiApplication::restoreOverrideCursor();
}

QString programFolder()
{
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
}

// Why LIB_ReadIniFile found no database name, for the log.
QString missingDsnCause()
{
    // The checks go from a missing file to a refused one and, failing both, to a file without a
    // DSN. Folder and file name are joined without a separator, so g_arrPaths[0] must bring its
    // own.
    const QString ini = g_arrPaths[0] + QStringLiteral("ravlen.ini");
    if (!QFileInfo::exists(ini))
        return QStringLiteral("the configuration file \"%1\" does not exist").arg(ini);
    QString refusal;
    if (!platform::readOutsideFile(ini, {}, refusal) && !refusal.isEmpty())
        return QStringLiteral("the configuration file \"%1\" was not read: %2").arg(ini, refusal);
    return QStringLiteral("the configuration file \"%1\" names no database: the section that "
                          "[LIB-DATA] LIB_SERVER names has no DSN").arg(ini);
}

// The parameters, dynasets and statements of a session whose connection was replaced, until
// a connection opens that takes them over.
platform::db::Database::Session &pendingSession()
{
    static platform::db::Database::Session session;
    return session;
}

// Ends the session's connection; what it keeps waits for the next one.
void dropConnection()
{
    // Returning here leaves the pending session alone, so it survives a failed attempt and is
    // still there for the next LIB_DB_Connect.
    if (!g_oraDatabase)
        return;
    pendingSession() = g_oraDatabase->releaseSession();
    g_oraDatabase.reset();
}

ExitHandler &exitHandler()
{
    static ExitHandler handler;
    return handler;
}

} // namespace

int LIB_DB_Connect()
{
    setWaitCursor(true);
    QString error;
    QString cause;
    dropConnection();
    g_oraDatabase = platform::db::Database::open(g_strDbName, g_strDbUser, g_strDbPassword,
                                                 programFolder(), &error, &cause);
    setWaitCursor(false);
    if (!g_oraDatabase) {
        // A blank database name points to the configuration, so that cause replaces the one from
        // open. The error number is read from the error text alone, without the appended cause.
        if (g_strDbName.trimmed().isEmpty())
            cause = missingDsnCause();
        const QString description = cause.isEmpty() ? error : error + QStringLiteral("; ") + cause;
        LIB_SetError(ERR_CLASS_CONNECT, LIB_OraErrNoOf(error), description, QStringLiteral("LIB_DB_Connect"));
        return -1;
    }
    // Parameters, dynasets and statements kept over a reconnection run on the new one.
    g_oraDatabase->adoptSession(std::exchange(pendingSession(), {}));

    const std::optional<bool> wide = BM_IsWideMarcColumn();
    // An empty optional means that the width could not be read, not that the column is narrow. The
    // error is stored first because its text comes from the connection that dropConnection
    // destroys; that call also takes the adopted session back into pendingSession.
    if (!wide) {
        LIB_SetError(ERR_CLASS_CONNECT, LIB_GetOraErrNo(), g_oraDatabase->lastServerErrText(),
                     QStringLiteral("LIB_DB_Connect"));
        dropConnection();
        return -1;
    }
    g_bWideMarc = *wide;
    g_iIdxContMaxLen = BM_GetIdxContMaxLen();

    const qint16 version = LIB_GetOraVersion();
    if (version <= 0) {
        const QString description = g_strErrDescription.isEmpty()
            ? QStringLiteral("The server version cannot be read") : g_strErrDescription;
        LIB_SetError(ERR_CLASS_CONNECT, g_lErrNumber, description, QStringLiteral("LIB_DB_Connect"));
        dropConnection();
        return -1;
    }
    g_nOraVersion = version;
    return 0;
}

int LIB_DB_Close()
{
    return 0;
}

int LIB_DB_BeginTrans()
{
    if (g_oraDatabase)
        g_oraDatabase->beginTrans();
    return 0;
}

int LIB_DB_CommitTrans()
{
    if (!g_oraDatabase || g_oraDatabase->commitTrans())
        return 0;
    const QString error = g_oraDatabase->lastServerErrText();
    LIB_SetError(ERR_CLASS_EXECUTE, LIB_OraErrNoOf(error), error, QStringLiteral("LIB_DB_CommitTrans"));
    return -1;
}

int LIB_DB_Rollback()
{
    if (g_oraDatabase)
        g_oraDatabase->rollback();
    return 0;
}

void LIB_Exit(int exitCode)
{
    if (LIB_DB_Close() < 0)
        LIB_ShowError();
    if (exitHandler()) {
        exitHandler()(exitCode);
        return;
    }
    // std::_Exit runs no destructors or atexit functions and need not flush stdio, so buffered
    // output is written out first.
    std::fflush(nullptr);
    // No window's unload handling runs.
    std::_Exit(exitCode);
}

void LIB_SetExitHandler(ExitHandler handler)
{
    // An empty handler makes LIB_Exit end the process again.
    exitHandler() = std::move(handler);
}

QString LIB_GetServerDate()
{
    // A failure here is a run-time error of the interface call (the client's error 440),
    // reported at once.
    auto report = [](const QString &description) {
        platform::setRuntimeError(440, description);
        LIB_ShowError();
        return QString();
    };
    if (!g_oraDatabase)
        return report(platform::db::oraErrorText(3114, QStringLiteral("not connected to ORACLE")));
    platform::db::Parameter *parameter =
        g_oraDatabase->addParameter(QStringLiteral("SVRDATE"), QString(), platform::db::ParamOutput);
    if (!parameter)
        return report(g_oraDatabase->lastServerErrText());
    parameter->setServerType(platform::db::ServerVarchar2);
    const bool ok = g_oraDatabase->executeSql(QStringLiteral("Begin SYS_GetServerDate(:SVRDATE); end;"));
    // The value and the error text are copied before the parameter goes, and the removal also runs
    // after a failed call, so SVRDATE does not stay behind in the session.
    const QString value = parameter->value().toString();
    const QString error = g_oraDatabase->lastServerErrText();
    g_oraDatabase->removeParameter(QStringLiteral("SVRDATE"));
    if (!ok)
        return report(error);
    return value;
}

qint16 LIB_GetOraVersion()
{
    // The query goes through the shared g_strSQL, g_nRetCode and g_arrResult, so a caller must not
    // count on their earlier contents.
    g_strSQL = QStringLiteral("select value from NLS_DATABASE_PARAMETERS where PARAMETER='NLS_RDBMS_VERSION'");
    g_nRetCode = qint16(LIB_DB_Select(g_strSQL, g_arrResult));
    if (g_nRetCode != 0 || !g_arrResult.hasGrid() || g_arrResult.recordCount() < 1)
        return 0;
    // the leading number: digits with at most one decimal point, then the nearest whole number
    const QString text = g_arrResult.text(0, 2);
    // "11.2.0.4.0" stops at the second point, which leaves "11.2" and gives 11. Text that starts
    // with a letter leaves an empty number and gives 0, which LIB_DB_Connect treats as a failure.
    QString number;
    bool point = false;
    for (QChar c : text) {
        if (c.isDigit()) {
            number.append(c);
        } else if (c == u'.' && !point) {
            point = true;
            number.append(c);
        } else {
            break;
        }
    }
    return qint16(qRound(number.toDouble()));
}
