#include "LoginFixture.h"

#include "support/BoxRecorder.h"
#include "support/TestMain.h"

#include <QProcess>
#include <QTest>

#include <memory>
#include <vector>

using namespace Qt::StringLiterals;
using namespace ravstat::test;

namespace {

const QString WrongPassword = u"口令错误，请重新输入！"_s;
const QString LockedOut30 = u"密码输入错误过多，账号被限制登录30分钟"_s;
const QString LockedUntil = u"账号被限制登录，请在 "_s;

} // namespace

// Wrong passwords for one worker from many processes at the same moment: every attempt takes
// its own number in login_log, and no more passwords are tested than the limit allows, also
// when they all find a lock that has just run out.
class TestLoginRace : public QObject
{
    Q_OBJECT

private slots:
    void simultaneousWrongPasswords_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<bool>("expiredLock");
        for (Engine engine : testEngines()) {
            QTest::addRow("%s/no row", engineName(engine)) << engine << false;
            QTest::addRow("%s/lock run out", engineName(engine)) << engine << true;
        }
    }
    void simultaneousWrongPasswords()
    {
        QFETCH(Engine, engine);
        QFETCH(bool, expiredLock);
        constexpr int Attempts = 20;
        constexpr int Limit = 5;
        LoginFixture fixture;
        QVERIFY(fixture.open(engine));
        QVERIFY(fixture.setParameter(71, QString::number(Limit)));
        if (expiredLock) {
            // locked 120 minutes ago for 30 minutes, with the limit's failures counted
            QVERIFY(executeAll({u"insert into login_log(wkr_no,error_count,limit_login_time) values('0001',%1,sysdate)"_s
                                    .arg(Limit)}));
            QVERIFY(LoginFixture::lockMinutesAgo(u"0001"_s, 120));
        }

        std::vector<std::unique_ptr<QProcess>> attempts;
        for (int i = 0; i < Attempts; ++i) {
            auto process = std::make_unique<QProcess>();
            process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            process->start(QStringLiteral(LOGIN_ATTEMPT_PROGRAM),
                           {g_strDbName, fixture.programFolder(), u"0001"_s, u"wrong%1"_s.arg(i)});
            attempts.push_back(std::move(process));
        }
        // all of them connected before any of them tries
        for (auto &process : attempts) {
            while (!process->canReadLine())
                QVERIFY2(process->waitForReadyRead(60000), qPrintable(process->errorString()));
            QCOMPARE(process->readLine().trimmed(), QByteArray("ready"));
        }
        // the word reaches every process before any of them is waited for
        for (auto &process : attempts) {
            process->write("go\n");
            QVERIFY(process->waitForBytesWritten(10000));
        }

        int wrong = 0;
        int lockedOut = 0;
        int refused = 0;
        for (auto &process : attempts) {
            QVERIFY(process->waitForFinished(120000));
            QCOMPARE(process->exitCode(), 0);
            const QStringList shown = QString::fromUtf8(process->readAllStandardOutput())
                                          .split(u'\n', Qt::SkipEmptyParts);
            QCOMPARE(shown.size(), 1);
            if (shown.first() == WrongPassword)
                ++wrong;
            else if (shown.first() == LockedOut30)
                ++lockedOut;
            else if (shown.first().startsWith(LockedUntil))
                ++refused;
            else
                QFAIL(qPrintable(shown.first()));
        }
        // four wrong passwords tested and told, the fifth locks, the rest are never tested
        QCOMPARE(wrong, Limit - 1);
        QCOMPARE(lockedOut, 1);
        QCOMPARE(refused, Attempts - Limit);
        QCOMPARE(LoginFixture::businessLogEntries(), Limit);
        QVERIFY(!LoginFixture::lockTime(u"0001"_s).isEmpty());
        const int counted = LoginFixture::failureCount(u"0001"_s);
        QVERIFY2(counted >= Limit && counted <= Attempts, qPrintable(QString::number(counted)));

        // the right password is refused while the lock lasts
        BoxRecorder boxes;
        QCOMPARE(LIB_UserLogin(u"0001"_s, u"Secret1"_s), qint16(-1));
        QVERIFY(boxes.texts().constLast().startsWith(LockedUntil));
    }
};

RAVSTAT_TEST(TestLoginRace);
#include "tst_loginrace.moc"
