#pragma once

// A session on a fresh library database with the few staff, workstations, rights and
// messages that the login tests need, a program folder with a "LOG" folder, and the
// workstation the login sees.
//
// Staff (password as stored in plain mode):
//   ROOT "Root1", bound to WS-C; 0001 "Secret1", bound to WS-A and Ws-B, rights 7000 and 7001;
//   0002 "Secret2", disabled; 0003 "Secret3", no override right, bound to WS-A, right 7000;
//   0004 no password, bound to WS-A; 0005 "pa/ss", bound to WS-A.
// Workstations: WS-A at ZW01, Ws-B at DY01, WS-C at XW01. Parameters: 70 = 30 minutes,
// 71 = 3 failures, no rule (73), plain passwords (74 = 0).

#include "core/LibBaseData.h"
#include "core/LibLog.h"
#include "core/LibLogin.h"
#include "core/LibWorker.h"
#include "platform/text/CodePage.h"
#include "support/SessionFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace ravstat::test {

class LoginFixture
{
public:
    LoginFixture()
    {
        QDir(m_dir.path()).mkdir(QStringLiteral("LOG"));
        LIB_ReadIniFile(m_dir.path());
        g_strWorkerNo.clear();
        g_strComputerName.clear();
        g_nTerminalMode = 0;
        g_strWorkerPassword.clear();
        g_strWorkerLocation.clear();
        g_arrUserRights = QueryResult();
        g_lErrClass = 0;
        g_lErrNumber = 0;
        g_strErrDescription.clear();
        g_strErrProc.clear();
        setWorkstation(QStringLiteral("ws-a"));
    }
    ~LoginFixture()
    {
        g_oraDatabase.reset();
        LIB_SetLoginWorkstationSource({});
    }
    LoginFixture(const LoginFixture &) = delete;
    LoginFixture &operator=(const LoginFixture &) = delete;

    // The library with the rows above, connected and with its base data loaded.
    bool open(Engine engine)
    {
        m_engine = engine;
        return connectFreshLibrary(engine) && executeAll(baseRows()) && LIB_LoadBaseData() == 0;
    }

    Engine engine() const { return m_engine; }
    QString programFolder() const { return m_dir.path(); }

    // Sets (or, with a null value, removes) a system parameter and reloads the base data.
    bool setParameter(int code, const QString &value)
    {
        const QString quoted = QStringLiteral("'") + QString::number(code) + QStringLiteral("'");
        QStringList statements{QStringLiteral("delete from sys_comm_para where sys_para_code=") + quoted};
        if (!value.isNull())
            statements << QStringLiteral("insert into sys_comm_para (sys_para_code, sys_para_value) values (")
                    + quoted + QStringLiteral(", '") + value + QStringLiteral("')");
        return executeAll(statements) && LIB_LoadBaseData() == 0;
    }

    bool setStoredPassword(const QString &workerNo, const QString &stored)
    {
        return executeAll({QStringLiteral("update lib_worker set password='") + stored
                           + QStringLiteral("' where wkr_no='") + workerNo + QStringLiteral("'")});
    }

    void setWorkstation(const QString &computer, const QString &firstWord = QString(),
                        const QString &client = QString())
    {
        LIB_SetLoginWorkstationSource([=] { return LoginWorkstation{firstWord, computer, client}; });
    }

    // The first cell of the first row as text; "<none>" without a row, "<failed>" on failure.
    static QString value(const QString &sql)
    {
        QueryResult rows;
        if (LIB_DB_Select(sql, rows) != 0)
            return QStringLiteral("<failed>");
        return rows.recordCount() < 1 ? QStringLiteral("<none>") : rows.text(0, 2);
    }

    // The worker's failure count; -1 without a login_log row.
    static int failureCount(const QString &workerNo)
    {
        const QString count = value(QStringLiteral("select error_count from login_log where wkr_no='")
                                    + workerNo + QStringLiteral("'"));
        return count == u"<none>" ? -1 : count.toInt();
    }

    // The worker's lock time "yyyy-mm-dd hh:mm:ss", "" while not locked.
    static QString lockTime(const QString &workerNo)
    {
        return value(QStringLiteral("select to_char(limit_login_time,'yyyy-mm-dd hh24:mi:ss') from login_log where wkr_no='")
                     + workerNo + QStringLiteral("'"));
    }

    // Moves the worker's lock to this many minutes before the server's present time.
    static bool lockMinutesAgo(const QString &workerNo, int minutes)
    {
        const QDateTime now = QDateTime::fromString(LIB_GetSysVar(9).toString(),
                                                    QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (!now.isValid())
            return false;
        const QString at = now.addSecs(-60 * minutes).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        return executeAll({QStringLiteral("update login_log set limit_login_time='") + at
                           + QStringLiteral("' where wkr_no='") + workerNo + QStringLiteral("'")});
    }

    static int businessLogEntries()
    {
        return value(QStringLiteral("select count(*) from log_detl where log_type='60042'")).toInt();
    }

    // The texts of today's log-file lines after their time stamp.
    QStringList logTexts() const
    {
        QStringList texts;
        const QDir folder(m_dir.filePath(QStringLiteral("LOG")));
        for (const QString &name : folder.entryList(QDir::Files, QDir::Name)) {
            QFile file(folder.filePath(name));
            if (!file.open(QIODevice::ReadOnly))
                continue;
            for (const QString &line : platform::text::fromGbk(file.readAll()).split(QStringLiteral("\r\n"),
                                                                                    Qt::SkipEmptyParts))
                texts << line.mid(20);
        }
        return texts;
    }

private:
    static QStringList baseRows()
    {
        QStringList rows;
        const QList<QStringList> parameters = {
            {QStringLiteral("1"), QStringLiteral("演示大学图书馆")},
            {QStringLiteral("70"), QStringLiteral("30")},
            {QStringLiteral("71"), QStringLiteral("3")},
            {QStringLiteral("74"), QStringLiteral("0")},
        };
        for (const QStringList &p : parameters)
            rows << QStringLiteral("insert into sys_comm_para (sys_para_code, sys_para_value) values ('%1', '%2')")
                        .arg(p.at(0), p.at(1));
        const QList<QStringList> messages = {
            {QStringLiteral("ECM002"), QStringLiteral("系统运行出错，请与系统管理员联系！")},
            {QStringLiteral("ECM012"), QStringLiteral("数据库操作失败，详细信息已写入日志文件。")},
            {QStringLiteral("ECM205"), QStringLiteral("数值溢出！")},
            {QStringLiteral("ECM206"), QStringLiteral("程序运行出错，详细信息已写入日志文件。")},
            {QStringLiteral("ECM500"), QStringLiteral("工号不存在！")},
            {QStringLiteral("ECM501"), QStringLiteral("该工号已停用！")},
            {QStringLiteral("ECM502"), QStringLiteral("口令错误，请重新输入！")},
            {QStringLiteral("ECM503"), QStringLiteral("本工作站未与该工号绑定，不能登录！")},
            {QStringLiteral("ECM504"), QStringLiteral("您没有使用该功能[%S]的权限！")},
            {QStringLiteral("ECM508"), QStringLiteral("该工号没有越权处理权限！")},
            {QStringLiteral("ECM510"), QStringLiteral("两次输入的新口令不一致！")},
        };
        for (const QStringList &m : messages)
            rows << QStringLiteral("insert into msg_mst (msg_id, msg_content) values ('%1', '%2')").arg(m.at(0), m.at(1));
        rows << QStringLiteral("insert into lib_worker (wkr_no, wkr_name, password, wkr_flag, code2) values "
                               "('ROOT', '系统管理员', 'Root1', '1', '1')")
             << QStringLiteral("insert into lib_worker (wkr_no, wkr_name, password, wkr_flag, code2) values "
                               "('0001', '张采访', 'Secret1', '1', '1')")
             << QStringLiteral("insert into lib_worker (wkr_no, wkr_name, password, wkr_flag, code2) values "
                               "('0002', '周停用', 'Secret2', '0', '1')")
             << QStringLiteral("insert into lib_worker (wkr_no, wkr_name, password, wkr_flag, code2) values "
                               "('0003', '孙兼职', 'Secret3', '1', '0')")
             << QStringLiteral("insert into lib_worker (wkr_no, wkr_name, password, wkr_flag, code2) values "
                               "('0004', '无口令', NULL, '1', NULL)")
             << QStringLiteral("insert into lib_worker (wkr_no, wkr_name, password, wkr_flag, code2) values "
                               "('0005', '斜线', 'pa/ss', '1', '1')")
             << QStringLiteral("insert into loca_comp_lst (comp_name, location) values ('WS-A', 'ZW01')")
             << QStringLiteral("insert into loca_comp_lst (comp_name, location) values ('Ws-B', 'DY01')")
             << QStringLiteral("insert into loca_comp_lst (comp_name, location) values ('WS-C', 'XW01')");
        const QList<QStringList> bindings = {
            {QStringLiteral("ROOT"), QStringLiteral("WS-C")}, {QStringLiteral("0001"), QStringLiteral("WS-A")},
            {QStringLiteral("0001"), QStringLiteral("Ws-B")}, {QStringLiteral("0002"), QStringLiteral("WS-A")},
            {QStringLiteral("0003"), QStringLiteral("WS-A")}, {QStringLiteral("0004"), QStringLiteral("WS-A")},
            {QStringLiteral("0005"), QStringLiteral("WS-A")},
        };
        for (const QStringList &b : bindings)
            rows << QStringLiteral("insert into user_comp_lst (wkr_no, comp_name) values ('%1', '%2')").arg(b.at(0), b.at(1));
        rows << QStringLiteral("insert into user_auth_lst (wkr_no, modu_code) values ('0001', '7000')")
             << QStringLiteral("insert into user_auth_lst (wkr_no, modu_code) values ('0001', '7001')")
             << QStringLiteral("insert into user_auth_lst (wkr_no, modu_code) values ('0003', '7000')");
        return rows;
    }

    QTemporaryDir m_dir;
    Engine m_engine = Engine::Sqlite;
};

// A data row "sqlite/<name>", for tests that run every case on every engine.
inline QTestData &newEngineRow(Engine engine, const char *name)
{
    const QByteArray tag = QByteArray(engineName(engine)) + '/' + name;
    return QTest::newRow(tag.constData());
}

// The modu_code rows of the current worker's rights.
inline QStringList currentRights()
{
    QStringList codes;
    for (int row = 2; row < g_arrUserRights.recordCount() + 2; ++row)
        codes << g_arrUserRights.text(0, row);
    return codes;
}

} // namespace ravstat::test
