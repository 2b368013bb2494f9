#include "core/LibConfig.h"
#include "core/LibError.h"
#include "core/LibMessage.h"
#include "core/LibSession.h"
#include "db/procedures/ServerProcedures.h"

#include <QApplication>
#include <QTextStream>
#include <QUrl>

namespace {

// The database as the user may see it: the file, or the server URI without its password.
QString describeDatabase(const QString &dsn)
{
    if (!dsn.startsWith(QStringLiteral("postgresql:")) && !dsn.startsWith(QStringLiteral("postgres:")))
        return dsn;
    QUrl url(dsn);
    url.setPassword(QString());
    return url.toString(QUrl::RemovePassword);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ravstat"));

    db::registerServerProcedures();
    if (LIB_ReadIniFile() != 0) {
        LIB_MsgBox(QStringLiteral("系统环境出错，启动失败！"));
        LIB_Exit(1);
    }
    if (LIB_DB_Connect() != 0) {
        LIB_ShowError();
        LIB_Exit(1);
    }
    QTextStream(stdout) << QStringLiteral("已连接数据库：%1（%2）\n")
                               .arg(describeDatabase(g_strDbName),
                                    g_oraDatabase->engine() == platform::db::Engine::Sqlite
                                        ? QStringLiteral("SQLite")
                                        : QStringLiteral("PostgreSQL"));
    LIB_Exit(0);
}
