/*
 * Exercises LIB_UserLogin from the first lookup to the state it leaves behind. A test usually
 * opens a fixture library on one engine, adjusts parameters and workstation, logs in, and then
 * compares the recorded boxes with the worker globals and the tables login_log and log_detl. The
 * rows show the order of the checks: a lock is judged before the password, and the password before
 * the binding of the workstation. Parameter 70 gives the minutes of a lock, 71 the number of
 * failures that sets it, and 74 is set to 1 where digests are stored; they have to be in place
 * before the login.
 */
#include "LoginFixture.h"

#include "core/LibMessage.h"
#include "core/LibText.h"
#include "db/demo/DemoGenerator.h"
#include "support/BoxRecorder.h"
#include "support/TestMain.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace ravstat::test;

namespace {

const QString WrongPassword = u"口令错误，请重新输入！"_s;
const QString UnknownWorker = u"工号不存在！"_s;
const QString DisabledWorker = u"该工号已停用！"_s;
const QString UnboundWorkstation = u"本工作站未与该工号绑定，不能登录！"_s;
// Shown by the failure that sets the lock. Later attempts get lockedMessage() instead, which names
// a clock time and not a duration.
const QString LockedOut30 = u"密码输入错误过多，账号被限制登录30分钟"_s;

// The clock time at which a lock set at lockedAt ("yyyy-mm-dd hh:mm:ss") runs out.
QString unlockClock(const QString &lockedAt, int minutes)
{
    // Only the time of day is returned: a lock set at "2024-03-05 23:45:00" for 30 minutes gives
    // "00:15:00", without a hint that this is the next day.
    return QDateTime::fromString(lockedAt, u"yyyy-MM-dd HH:mm:ss"_s).addSecs(60 * minutes).toString(u"HH:mm:ss"_s);
}

// The 30 minutes match the fixture's setting; a test that changed parameter 70 to another valid
// value could not use this text.
QString lockedMessage(const QString &lockedAt)
{
    return u"账号被限制登录，请在 "_s + unlockClock(lockedAt, 30) + u" 之后重试"_s;
}

// The login window's part of a command-line start: split at the first "/", the worker
// number trimmed and upper-cased.
qint16 commandLineLogin(const QString &line)
{
    // LIB_SplitFirst shortens the string it is given, so it works on a copy. "0005/pa/ss" gives
    // the worker "0005" and leaves "pa/ss" as the password; without a slash the password is empty.
    QString rest = line;
    const QString worker = LIB_SplitFirst(rest, u"/"_s).trimmed().toUpper();
    // The password is passed on untrimmed and in its own letter case. The source argument matters:
    // with it a stored digest is accepted, as the row for the sibling module shows.
    return LIB_UserLogin(worker, rest, LoginSource::CommandLine);
}

} // namespace

class TestLibLogin : public QObject
{
    Q_OBJECT

private slots:
    void acceptedLogin_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<QString>("worker");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("computer");
        QTest::addColumn<QString>("firstWord");
        QTest::addColumn<QString>("client");
        QTest::addColumn<QString>("workstation");
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("rights");
        // The two rights expected for worker 0001; workers whose rows have an empty list log in
        // without either.
        const QStringList both{u"7000"_s, u"7001"_s};
        for (Engine e : testEngines()) {
            newEngineRow(e, "worker on a bound workstation")
                << e << u"0001"_s << u"Secret1"_s << u"ws-a"_s << QString() << QString() << u"WS-A"_s
                << u"ZW01"_s << u"Secret1"_s << both;
            newEngineRow(e, "workstation stored in other letter case")
                << e << u"0001"_s << u"Secret1"_s << u"WS-B"_s << QString() << QString() << u"WS-B"_s
                << u"DY01"_s << u"Secret1"_s << both;
            // Without a password rule letter case is ignored, yet the global afterwards holds the
            // stored spelling "Secret1" and not the typed one.
            newEngineRow(e, "no rule: password in other letter case")
                << e << u"0001"_s << u"sECRET1"_s << u"ws-a"_s << QString() << QString() << u"WS-A"_s
                << u"ZW01"_s << u"Secret1"_s << both;
            // ROOT may log in where nothing is bound and then gets the location 99999; the next
            // row shows that an existing binding still decides the location.
            newEngineRow(e, "ROOT on a workstation bound to nothing")
                << e << u"ROOT"_s << u"Root1"_s << u"ws-z"_s << QString() << QString() << u"WS-Z"_s
                << u"99999"_s << u"Root1"_s << QStringList();
            newEngineRow(e, "ROOT on its bound workstation")
                << e << u"ROOT"_s << u"Root1"_s << u"ws-c"_s << QString() << QString() << u"WS-C"_s
                << u"XW01"_s << u"Root1"_s << QStringList();
            // With -t the client's name replaces the computer's: "  ws-b  " is trimmed and
            // upper-cased to WS-B, and the location follows from it although ws-c is the computer.
            newEngineRow(e, "-t: the terminal client is the workstation")
                << e << u"0001"_s << u"Secret1"_s << u"ws-c"_s << u"-t"_s << u"  ws-b  "_s << u"WS-B"_s
                << u"DY01"_s << u"Secret1"_s << both;
            newEngineRow(e, "-T is not the option")
                << e << u"0001"_s << u"Secret1"_s << u"ws-a"_s << u"-T"_s << u"ws-b"_s << u"WS-A"_s
                << u"ZW01"_s << u"Secret1"_s << both;
            // An empty password is right when the stored one is empty as well; refusedLogin has
            // the counterpart with a typed space.
            newEngineRow(e, "empty stored password, empty typed")
                << e << u"0004"_s << QString() << u"ws-a"_s << QString() << QString() << u"WS-A"_s
                << u"ZW01"_s << QString() << QStringList();
        }
    }
    void acceptedLogin()
    {
        QFETCH(Engine, engine);
        QFETCH(QString, worker);
        QFETCH(QString, password);
        QFETCH(QString, computer);
        QFETCH(QString, firstWord);
        QFETCH(QString, client);
        LoginFixture fixture;
        QVERIFY(fixture.open(engine));
        fixture.setWorkstation(computer, firstWord, client);
        BoxRecorder boxes;

        QCOMPARE(LIB_UserLogin(worker, password), qint16(0));
        // A successful login shows nothing at all.
        QCOMPARE(boxes.texts(), QStringList());
        QCOMPARE(g_strWorkerNo, worker);
        QTEST(g_strComputerName, "workstation");
        // Terminal mode follows the first word exactly, so "-T" leaves it at 0 like no option.
        QCOMPARE(g_nTerminalMode, qint16(firstWord == u"-t"_s ? 1 : 0));
        QTEST(g_strWorkerLocation, "location");
        QTEST(g_strWorkerPassword, "stored");
        QTEST(currentRights(), "rights");
        QCOMPARE(LIB_LoggedInWorkerNo(), worker);
    }

    // The columns also tell how far the login got. A count of -1 means no failure was recorded,
    // and a stored value other than "<before>" means the password had already been accepted.
    void refusedLogin_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<QString>("worker");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("computer");
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("count");       // error_count afterwards, -1 without a row
        QTest::addColumn<int>("logEntries");  // business-log entries 60042
        QTest::addColumn<QString>("stored");  // g_strWorkerPassword afterwards
        const QString before = u"<before>"_s;
        for (Engine e : testEngines()) {
            newEngineRow(e, "unknown worker")
                << e << u"9999"_s << u"Secret1"_s << u"ws-a"_s << UnknownWorker << -1 << 0 << before;
            // The right password does not help a disabled worker, and the attempt is not counted
            // as a failure.
            newEngineRow(e, "disabled worker, right password")
                << e << u"0002"_s << u"Secret2"_s << u"ws-a"_s << DisabledWorker << -1 << 0 << before;
            newEngineRow(e, "wrong password")
                << e << u"0001"_s << u"Secret2"_s << u"ws-a"_s << WrongPassword << 1 << 1 << before;
            newEngineRow(e, "empty password")
                << e << u"0001"_s << QString() << u"ws-a"_s << WrongPassword << 1 << 1 << before;
            // An input far beyond any usual length must end as an ordinary wrong password, counted
            // and logged once.
            newEngineRow(e, "very long password")
                << e << u"0001"_s << QString(40000, u'x') << u"ws-a"_s << WrongPassword << 1 << 1 << before;
            newEngineRow(e, "Chinese password")
                << e << u"0001"_s << u"口令一"_s << u"ws-a"_s << WrongPassword << 1 << 1 << before;
            // A single space is not trimmed to nothing, so it does not match the empty stored
            // password.
            newEngineRow(e, "typed password for an empty stored one")
                << e << u"0004"_s << u" "_s << u"ws-a"_s << WrongPassword << 1 << 1 << before;
            // The binding is checked after the password: g_strWorkerPassword already holds the
            // stored value, but no failure is counted because the password was right.
            newEngineRow(e, "workstation bound to another worker")
                << e << u"0001"_s << u"Secret1"_s << u"ws-c"_s << UnboundWorkstation << -1 << 0 << u"Secret1"_s;
            newEngineRow(e, "workstation bound to nothing")
                << e << u"0001"_s << u"Secret1"_s << u"ws-z"_s << UnboundWorkstation << -1 << 0 << u"Secret1"_s;
            // The worker number is compared with regard to letter case. On the command line this
            // does not arise, since the number is upper-cased there first.
            newEngineRow(e, "root is not ROOT")
                << e << u"root"_s << u"Root1"_s << u"ws-z"_s << UnknownWorker << -1 << 0 << before;
        }
    }
    void refusedLogin()
    {
        QFETCH(Engine, engine);
        QFETCH(QString, worker);
        QFETCH(QString, password);
        QFETCH(QString, computer);
        LoginFixture fixture;
        QVERIFY(fixture.open(engine));
        // a previous worker's values
        QCOMPARE(LIB_UserLogin(u"0003"_s, u"Secret3"_s), qint16(0));
        // A value no login could produce, so the test can tell whether the refused login replaced
        // it.
        g_strWorkerPassword = u"<before>"_s;
        fixture.setWorkstation(computer);
        BoxRecorder boxes;

        QCOMPARE(LIB_UserLogin(worker, password), qint16(-1));
        QFETCH(QString, box);
        QCOMPARE(boxes.texts(), QStringList{box});
        // The number typed is taken over even when the login is refused, while location and rights
        // below remain those of worker 0003.
        QCOMPARE(g_strWorkerNo, worker);
        QCOMPARE(g_strComputerName, computer.toUpper());
        QTEST(g_strWorkerPassword, "stored");
        QCOMPARE(g_strWorkerLocation, u"ZW01"_s);
        QCOMPARE(currentRights(), QStringList{u"7000"_s});
        // This is what tells a refused login apart, since g_strWorkerNo alone already names the
        // new worker.
        QCOMPARE(LIB_LoggedInWorkerNo(), QString());
        QTEST(LoginFixture::failureCount(worker), "count");
        QTEST(LoginFixture::businessLogEntries(), "logEntries");
    }

    // The state table of login_log: counting, the lock, the lock running out.
    void lockoutSequence_data() { addEngineRows(); }
    void lockoutSequence()
    {
        QFETCH(Engine, engine);
        LoginFixture fixture;
        QVERIFY(fixture.open(engine));
        BoxRecorder boxes;

        QCOMPARE(LIB_UserLogin(u"0001"_s, u"bad1"_s), qint16(-1));
        QCOMPARE(LoginFixture::failureCount(u"0001"_s), 1);
        QCOMPARE(LIB_UserLogin(u"0001"_s, u"bad2"_s), qint16(-1));
        QCOMPARE(LoginFixture::failureCount(u"0001"_s), 2);
        // Below the limit only the count grows; no lock time is stored.
        QCOMPARE(LoginFixture::lockTime(u"0001"_s), QString());

        // the third failure reaches the limit of 3
        QCOMPARE(LIB_UserLogin(u"0001"_s, u"bad3"_s), qint16(-1));
        QCOMPARE(boxes.texts(), (QStringList{WrongPassword, WrongPassword, LockedOut30}));
        QCOMPARE(LoginFixture::failureCount(u"0001"_s), 3);
        const QString lockedAt = LoginFixture::lockTime(u"0001"_s);
        // The length of "yyyy-MM-dd HH:mm:ss", the form that unlockClock() parses.
        QCOMPARE(lockedAt.size(), 19);
        // One entry for each wrong password, including the one that set the lock.
        QCOMPARE(LoginFixture::businessLogEntries(), 3);
        QCOMPARE(LoginFixture::value(u"select data2 from log_detl where log_type='60042' and wkr_no='0001'"_s),
                 u"密码输入错误,登录失败"_s);
        QCOMPARE(LoginFixture::value(u"select data1 from log_detl where log_type='60042' and wkr_no='0001'"_s),
                 QCoreApplication::applicationName());

        // locked: the right password is refused too, with the clock time of the unlock
        QCOMPARE(LIB_UserLogin(u"0001"_s, u"Secret1"_s), qint16(-1));
        QCOMPARE(boxes.texts().constLast(), lockedMessage(lockedAt));
        // The lock is judged before the stored password is taken over, so the global is still
        // empty although the typed password was right.
        QCOMPARE(g_strWorkerPassword, QString());
        // An attempt during the lock is not counted, so trying again does not drive the count up.
        QCOMPARE(LoginFixture::failureCount(u"0001"_s), 3);

        // still one minute to go
        QVERIFY(LoginFixture::lockMinutesAgo(u"0001"_s, 29));
        QCOMPARE(LIB_UserLogin(u"0001"_s, u"Secret1"_s), qint16(-1));
        QCOMPARE(LoginFixture::failureCount(u"0001"_s), 3);

        // run out: the first wrong password starts a new count
        QVERIFY(LoginFixture::lockMinutesAgo(u"0001"_s, 31));
        QCOMPARE(LIB_UserLogin(u"0001"_s, u"bad4"_s), qint16(-1));
        QCOMPARE(boxes.texts().constLast(), WrongPassword);
        // The old count of 3 is dropped and not continued; otherwise this failure would be the
        // fourth and lock again at once.
        QCOMPARE(LoginFixture::failureCount(u"0001"_s), 1);
        QCOMPARE(LoginFixture::lockTime(u"0001"_s), QString());

        // the right password removes the count
        QCOMPARE(LIB_UserLogin(u"0001"_s, u"Secret1"_s), qint16(0));
        // The row itself is gone after a successful login, which failureCount() reports as -1.
        QCOMPARE(LoginFixture::failureCount(u"0001"_s), -1);
        // Three boxes from the first failures, two from the attempts during the lock and one from
        // the wrong password after it; the successful login adds none.
        QCOMPARE(boxes.texts().size(), 6);
    }

    void failureLimit_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<QString>("limit");
        QTest::addColumn<int>("countBefore"); // -1: no row
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("countAfter");
        QTest::addColumn<bool>("locked");
        for (Engine e : testEngines()) {
            // No row exists yet, so the first failure both creates it and sets the lock.
            newEngineRow(e, "limit 1 locks at the first failure")
                << e << u"1"_s << -1 << LockedOut30 << 1 << true;
            // no password is tested once the count has passed the limit
            newEngineRow(e, "count past a lowered limit")
                << e << u"3"_s << 5 << QString() << 6 << true;
            // Zero and negative limits never lock, but the failures go on being counted.
            newEngineRow(e, "limit 0: counted without end")
                << e << u"0"_s << 10 << WrongPassword << 11 << false;
            newEngineRow(e, "negative limit")
                << e << u"-2"_s << -1 << WrongPassword << 1 << false;
            // A limit that is no number acts like no limit. The engine's name makes the value a
            // different one for each engine.
            newEngineRow(e, "limit that is not a number")
                << e << (u"drei-"_s + QLatin1StringView(engineName(e))) << 4 << WrongPassword << 5 << false;
        }
    }
    void failureLimit()
    {
        QFETCH(Engine, engine);
        QFETCH(QString, limit);
        QFETCH(int, countBefore);
        LoginFixture fixture;
        QVERIFY(fixture.open(engine));
        QVERIFY(fixture.setParameter(71, limit));
        // The row is inserted without a lock time, so the worker has failures on record but is not
        // locked.
        if (countBefore >= 0)
            QVERIFY(executeAll({u"insert into login_log (wkr_no, error_count) values ('0001', %1)"_s.arg(countBefore)}));
        BoxRecorder boxes;

        QCOMPARE(LIB_UserLogin(u"0001"_s, u"bad"_s), qint16(-1));
        QFETCH(QString, box);
        const bool tested = !box.isNull();
        // The expected text can be built only after the login, because it contains the lock time
        // that the login itself stored.
        QCOMPARE(boxes.texts(), QStringList{tested ? box : lockedMessage(LoginFixture::lockTime(u"0001"_s))});
        QTEST(LoginFixture::failureCount(u"0001"_s), "countAfter");
        QTEST(!LoginFixture::lockTime(u"0001"_s).isEmpty(), "locked");
        // The business log records tested passwords only, so the attempt refused by its count
        // leaves no entry.
        QCOMPARE(LoginFixture::businessLogEntries(), tested ? 1 : 0);
    }

    // Two workstations fail for the same worker at once: both read the count 1, and the other
    // one's failure lands while this one counts. The limit is reached in the table.
    void racingWorkstations_data() { addEngineRows(); }
    void racingWorkstations()
    {
        QFETCH(Engine, engine);
        LoginFixture fixture;
        QVERIFY(fixture.open(engine));
        // The trigger plays the other workstation. This login raises the count from 1 to 2, which
        // fires it, and it adds one more to make 3; the condition on 2 keeps its own update from
        // firing it again. PostgreSQL needs the function created before the trigger, hence two
        // statements there.
        const QStringList otherWorkstation = engine == Engine::Sqlite
            ? QStringList{u"create trigger other_workstation after update of error_count on login_log "
                          "when new.error_count = 2 begin "
                          "update login_log set error_count = error_count + 1 where wkr_no = new.wkr_no; end"_s}
            : QStringList{u"create function other_workstation() returns trigger language plpgsql as "
                          "'begin update login_log set error_count = error_count + 1 where wkr_no = new.wkr_no; "
                          "return null; end'"_s,
                          u"create trigger other_workstation after update of error_count on login_log "
                          "for each row when (new.error_count = 2) execute function other_workstation()"_s};
        QVERIFY(executeAll(otherWorkstation));
        QVERIFY(executeAll({u"insert into login_log (wkr_no, error_count) values ('0001', 1)"_s}));
        BoxRecorder boxes;

        QCOMPARE(LIB_UserLogin(u"0001"_s, u"bad"_s), qint16(-1));
        // Had the login written back a number worked out from the count it read, the trigger's
        // failure would be lost or the lock missed.
        QCOMPARE(LoginFixture::failureCount(u"0001"_s), 3);
        const QString lockedAt = LoginFixture::lockTime(u"0001"_s);
        QVERIFY(!lockedAt.isEmpty());
        QCOMPARE(LIB_UserLogin(u"0001"_s, u"Secret1"_s), qint16(-1));
        // The first box still speaks of a wrong password, although the lock is already stored; the
        // worker learns of it at the next attempt, even with the right password.
        QCOMPARE(boxes.texts(), (QStringList{WrongPassword, lockedMessage(lockedAt)}));
    }

    // Parameter 70 below 1, missing or unusable: login_log is neither read nor written.
    void lockoutOff_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<QString>("minutes");
        QTest::addColumn<bool>("logged");
        for (Engine e : testEngines()) {
            // These settings are valid ways to switch the lock-out off and leave no line in the
            // log; only the text that is no number below is reported.
            newEngineRow(e, "zero") << e << u"0"_s << false;
            newEngineRow(e, "negative") << e << u"-5"_s << false;
            newEngineRow(e, "missing") << e << QString() << false;
            newEngineRow(e, "not a number")
                << e << (u"30min-"_s + QLatin1StringView(engineName(e))) << true;
        }
    }
    void lockoutOff()
    {
        QFETCH(Engine, engine);
        QFETCH(QString, minutes);
        LoginFixture fixture;
        QVERIFY(fixture.open(engine));
        QVERIFY(fixture.setParameter(70, minutes));
        // a lock that would refuse every attempt while the lock-out is on
        QVERIFY(executeAll({u"insert into login_log (wkr_no, error_count, limit_login_time) values ('0001', 2, sysdate)"_s}));
        const QString lockedAt = LoginFixture::lockTime(u"0001"_s);
        BoxRecorder boxes;

        QCOMPARE(LIB_UserLogin(u"0001"_s, u"bad"_s), qint16(-1));
        QCOMPARE(boxes.texts(), QStringList{WrongPassword});
        QCOMPARE(LIB_UserLogin(u"0001"_s, u"Secret1"_s), qint16(0));
        // Even the successful login leaves the row alone, whereas with the lock-out on it would
        // remove it.
        QCOMPARE(LoginFixture::failureCount(u"0001"_s), 2);
        QCOMPARE(LoginFixture::lockTime(u"0001"_s), lockedAt);
        // With the lock-out off a wrong password is not entered in the business log either.
        QCOMPARE(LoginFixture::businessLogEntries(), 0);

        QFETCH(bool, logged);
        const QStringList expected = logged
            ? QStringList{u"系统参数70的值无效，按未设置处理："_s + minutes}
            : QStringList();
        QCOMPARE(fixture.logTexts(), expected); // once, for two logins
    }

    // Without its table the lock-out cannot be judged: the login is refused and reported.
    void lockoutQueryFails_data() { addEngineRows(); }
    void lockoutQueryFails()
    {
        QFETCH(Engine, engine);
        LoginFixture fixture;
        QVERIFY(fixture.open(engine));
        QVERIFY(executeAll({u"drop table login_log"_s}));
        BoxRecorder boxes;

        // The password is right, so the refusal comes from the failed query alone.
        QCOMPARE(LIB_UserLogin(u"0001"_s, u"Secret1"_s), qint16(-1));
        QCOMPARE(boxes.texts(), QStringList{u"数据库操作失败，详细信息已写入日志文件。"_s});
        QCOMPARE(g_strWorkerPassword, QString());
        QCOMPARE(LIB_LoggedInWorkerNo(), QString());
        const QStringList log = fixture.logTexts();
        // The box stays general and the details go to the log file: first the error, then the
        // statement that caused it.
        QCOMPARE(log.size(), 2);
        // The same Oracle error code is expected on each engine, whatever the database itself
        // reports for a missing table.
        QVERIFY(log.at(0).contains(u"ORA-00942"_s));
        QVERIFY(log.at(1).startsWith(u"SELECT error_count"_s));
    }

    // The server's clock alone times the lock: a workstation clock hours apart changes nothing.
    void serverClockApart_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<QString>("serverZone");
        for (Engine e : testEngines()) {
            newEngineRow(e, "server 6 hours ahead") << e << u"Etc/GMT-14"_s;
            newEngineRow(e, "server 18 hours behind") << e << u"Etc/GMT+10"_s;
        }
    }
    void serverClockApart()
    {
        QFETCH(Engine, engine);
        QFETCH(QString, serverZone);
        if (engine == Engine::Sqlite)
            QSKIP("the embedded database's clock is this machine's own");
        LoginFixture fixture;
        QVERIFY(fixture.open(engine));
        // With a limit of 1 a single failure is enough to set the lock.
        QVERIFY(fixture.setParameter(71, u"1"_s));
        // Applies to the open database session, so it has to come after fixture.open().
        QVERIFY(executeAll({u"set TimeZone = '"_s + serverZone + u"'"_s}));
        BoxRecorder boxes;

        QCOMPARE(LIB_UserLogin(u"0001"_s, u"bad"_s), qint16(-1));
        const QString lockedAt = LoginFixture::lockTime(u"0001"_s);
        QCOMPARE(LIB_UserLogin(u"0001"_s, u"Secret1"_s), qint16(-1));
        // The unlock time is worked out from the lock time the server stored, so it is shown in
        // the server's hours.
        QCOMPARE(boxes.texts(), (QStringList{LockedOut30, lockedMessage(lockedAt)}));
        QVERIFY(LoginFixture::lockMinutesAgo(u"0001"_s, 31));
        // If the workstation's clock took part, the difference of hours would outweigh the 31
        // minutes and the lock would appear still running or long over.
        QCOMPARE(LIB_UserLogin(u"0001"_s, u"Secret1"_s), qint16(0));
    }

    // Digests stored, no rule: 0001 holds the digest of "SECRET1", 0005 that of "PA/SS".
    void commandLine_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<QString>("line");
        QTest::addColumn<qint16>("result");
        QTest::addColumn<QStringList>("boxes");
        for (Engine e : testEngines()) {
            // A program that starts this one can pass on the stored value instead of the password;
            // typedDigestRefused shows that the same text fails without the command-line source.
            newEngineRow(e, "stored value from a sibling module")
                << e << u"0001/B19D49536860ED1001165CF80BFEB680"_s << qint16(0) << QStringList();
            // The spaces around the number are trimmed, and "Secret1" matches the digest of
            // "SECRET1" because without a rule letter case does not count.
            newEngineRow(e, "the password itself")
                << e << u" 0001 /Secret1"_s << qint16(0) << QStringList();
            // Only the first slash separates, so the password is "pa/ss", which matches the digest
            // of "PA/SS".
            newEngineRow(e, "several slashes: the first one separates")
                << e << u"0005/pa/ss"_s << qint16(0) << QStringList();
            newEngineRow(e, "no slash: an empty password")
                << e << u"0001"_s << qint16(-1) << QStringList{WrongPassword};
            // The option is taken for a worker number, upper-cased to "-T", and no worker has it.
            newEngineRow(e, "only the option -t")
                << e << u"-t"_s << qint16(-1) << QStringList{UnknownWorker};
        }
    }
    void commandLine()
    {
        QFETCH(Engine, engine);
        QFETCH(QString, line);
        LoginFixture fixture;
        QVERIFY(fixture.open(engine));
        // Set together with the stored digests below; in the tests without it the passwords are
        // stored as plain text.
        QVERIFY(fixture.setParameter(74, u"1"_s));
        QVERIFY(fixture.setStoredPassword(u"0001"_s, u"B19D49536860ED1001165CF80BFEB680"_s));
        QVERIFY(fixture.setStoredPassword(u"0005"_s, u"4DEE48374FF37C59D61C8483C4D7B14B"_s));
        BoxRecorder boxes;

        QTEST(commandLineLogin(line), "result");
        QTEST(boxes.texts(), "boxes");
    }

    // The stored digest typed into the login window is not the password.
    void typedDigestRefused_data() { addEngineRows(); }
    void typedDigestRefused()
    {
        QFETCH(Engine, engine);
        LoginFixture fixture;
        QVERIFY(fixture.open(engine));
        QVERIFY(fixture.setParameter(74, u"1"_s));
        QVERIFY(fixture.setStoredPassword(u"0001"_s, u"B19D49536860ED1001165CF80BFEB680"_s));
        BoxRecorder boxes;

        // No source is given here, so the text counts as typed into the window and is tested like
        // any other password.
        QCOMPARE(LIB_UserLogin(u"0001"_s, u"B19D49536860ED1001165CF80BFEB680"_s), qint16(-1));
        QCOMPARE(boxes.texts(), QStringList{WrongPassword});
        QCOMPARE(LIB_UserLogin(u"0001"_s, u"secret1"_s), qint16(0));
        // The global holds the stored digest and not the typed password, so it has the form that
        // the command line accepts.
        QCOMPARE(g_strWorkerPassword, u"B19D49536860ED1001165CF80BFEB680"_s);
    }

    // The demo library's staff with the documented password "demo123" (digests, rule 01106).
    void demoLibrary_data() { addEngineRows(); }
    void demoLibrary()
    {
        QFETCH(Engine, engine);
        // This fixture is not opened, because the test fills a database of its own; here it serves
        // to set the workstation.
        LoginFixture fixture;
        db::registerServerProcedures();
        const QString dsn = createFreshDatabase(engine);
        QVERIFY(!dsn.isEmpty());
        {
            // The generator's connection lives only in this block, so it is closed before
            // LIB_DB_Connect() opens the program's own.
            const auto fresh = openDatabase(dsn);
            QVERIFY(fresh);
            db::demo::DemoOptions options;
            options.size = db::demo::DemoSize::Tiny;
            // A fixed date keeps the generated data from depending on the day of the run.
            options.anchor = QDate(2024, 3, 5);
            // Generated in capitals and set below as "login-test": the name is upper-cased on the
            // way, so the two match.
            options.workstation = u"LOGIN-TEST"_s;
            QString error;
            QVERIFY2(db::demo::generateDemoLibrary(*fresh, options, &error), qPrintable(error));
        }
        // The order matters: the name of the database is read by the connect, and the base data
        // must be loaded before a login can look up parameters.
        g_strDbName = dsn;
        QCOMPARE(LIB_DB_Connect(), 0);
        QCOMPARE(LIB_LoadBaseData(), 0);
        BoxRecorder boxes;

        fixture.setWorkstation(u"login-test"_s);
        QCOMPARE(LIB_UserLogin(u"0001"_s, u"demo123"_s), qint16(0));
        QCOMPARE(g_strWorkerLocation, u"ZW01"_s);
        QVERIFY(LIB_CheckRight(u"7001"_s, false));
        // The same letters in capitals are refused here, while the fixture without a rule accepts
        // such a password.
        QCOMPARE(LIB_UserLogin(u"0001"_s, u"DEMO123"_s), qint16(-1)); // a rule: letter case counts
        QCOMPARE(LIB_UserLogin(u"0007"_s, u"demo123"_s), qint16(-1));
        QCOMPARE(LIB_UserLogin(u"0008"_s, u"demo123"_s), qint16(0));
        // Worker 0008 logs in but lacks the right 7000, so a successful login does not imply the
        // right to use the program's functions.
        QVERIFY(!LIB_CheckRight(u"7000"_s, false));
        fixture.setWorkstation(u"demo-east"_s);
        QCOMPARE(LIB_UserLogin(u"0006"_s, u"demo123"_s), qint16(0));
        QCOMPARE(g_strWorkerLocation, u"DY01"_s);
        fixture.setWorkstation(u"elsewhere"_s);
        // This workstation is bound to nothing, so ROOT gets the location 99999 as in
        // acceptedLogin.
        QCOMPARE(LIB_UserLogin(u"ROOT"_s, u"demo123"_s), qint16(0));
        QCOMPARE(g_strWorkerLocation, u"99999"_s);
        // Six logins, two boxes: the wrong letter case and the disabled worker 0007; the four
        // accepted ones stay silent.
        QCOMPARE(boxes.texts(), (QStringList{WrongPassword, DisabledWorker}));
    }
};

RAVSTAT_TEST(TestLibLogin);
#include "tst_liblogin.moc"
