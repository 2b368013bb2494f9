#include "core/LibBaseData.h"
#include "core/LibError.h"
#include "core/LibMessage.h"
#include "core/LibQuery.h"
#include "core/LibWorker.h"
#include "shell/ReLoginPrompt.h"
#include "shell/SessionTimers.h"
#include "support/BoxRecorder.h"
#include "support/SessionFixture.h"
#include "support/TestMain.h"
#include "support/TextTable.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <deque>
#include <functional>

using ravstat::test::BoxAnswer;
using ravstat::test::textTable;

namespace {

const QString LibraryName = QStringLiteral("演示大学图书馆");

struct Worker
{
    QString password;
    QString stored;
    QStringList rights;
};

// The demo staff as the login routine would find them.
const QMap<QString, Worker> Staff = {
    {QStringLiteral("0001"), {QStringLiteral("demo1"), QStringLiteral("D1"), {QStringLiteral("7000")}}},
    {QStringLiteral("0002"), {QStringLiteral("demo2"), QStringLiteral("D2"), {QStringLiteral("7000"), QStringLiteral("7001")}}},
    {QStringLiteral("0003"), {QStringLiteral("demo3"), QStringLiteral("D3"), {QStringLiteral("7001")}}},
    {QStringLiteral("0004"), {QStringLiteral("short"), QStringLiteral("D4"), {QStringLiteral("7000")}}},
};

QueryResult rightsOf(const QStringList &rights)
{
    QList<QStringList> rows;
    for (const QString &right : rights)
        rows.append({right});
    return textTable({QStringLiteral("MODU_CODE")}, rows);
}

// A login routine like the real one: it makes the worker current before it checks anything.
qint16 fakeUserLogin(const QString &workerNo, const QString &password)
{
    g_strWorkerNo = workerNo;
    g_strWorkerPassword.clear();
    g_arrUserRights = QueryResult();
    const auto worker = Staff.constFind(workerNo);
    if (worker == Staff.constEnd() || worker->password != password) {
        LIB_MsgBox(QStringLiteral("ECM502"));
        return -1;
    }
    g_strWorkerPassword = worker->stored;
    g_arrUserRights = rightsOf(worker->rights);
    return 0;
}

void logIn(const QString &workerNo)
{
    g_strWorkerNo = workerNo;
    g_strWorkerPassword = Staff.value(workerNo).stored;
    g_arrUserRights = rightsOf(Staff.value(workerNo).rights);
}

template<typename T>
T *control(QWidget &prompt, const char *name)
{
    return prompt.findChild<T *>(QLatin1StringView(name));
}

// Acts as the worker in each login prompt that comes up: one step of the script each time
// the event loop runs under the prompt (a step may show message boxes, which the box
// recorder answers). A prompt still up when the script has run out is recorded and closed.
class PromptUser
{
public:
    using Step = std::function<void(QDialog &prompt)>;

    PromptUser()
    {
        m_timer.setInterval(0);
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { act(); });
        m_timer.start();
    }

    void script(std::initializer_list<Step> steps) { m_steps.assign(steps); }
    int prompts() const { return m_prompts; }
    bool stuck() const { return m_stuck; }

private:
    void act()
    {
        auto *prompt = qobject_cast<ReLoginPrompt *>(QApplication::activeModalWidget());
        if (!prompt || m_acting)
            return;
        if (prompt != m_last) {
            m_last = prompt;
            ++m_prompts;
        }
        m_acting = true;
        if (m_steps.empty()) {
            m_stuck = true;
            prompt->done(QDialog::Rejected);
        } else {
            const Step step = m_steps.front();
            m_steps.pop_front();
            step(*prompt);
        }
        m_acting = false;
    }

    QTimer m_timer;
    std::deque<Step> m_steps;
    QPointer<ReLoginPrompt> m_last;
    int m_prompts = 0;
    bool m_acting = false;
    bool m_stuck = false;
};

PromptUser::Step typeAndLogIn(const QString &workerNo, const QString &password)
{
    return [=](QDialog &prompt) {
        auto *user = control<QLineEdit>(prompt, "cboUser");
        if (user->isEnabled()) {
            user->clear();
            QTest::keyClicks(user, workerNo);
        }
        control<QLineEdit>(prompt, "txtPwd")->clear();
        QTest::keyClicks(control<QLineEdit>(prompt, "txtPwd"), password);
        QTest::mouseClick(control<QPushButton>(prompt, "cmdLogin"), Qt::LeftButton);
    };
}

PromptUser::Step look(std::function<void(QDialog &prompt)> check)
{
    return check;
}

} // namespace

class TestSession : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        g_arrMsgTable = textTable({QStringLiteral("MSG_ID"), QStringLiteral("MSG_CONTENT")},
                                  {{QStringLiteral("QCM501"), QStringLiteral("确定要退出登录吗？")},
                                   {QStringLiteral("ECM504"), QStringLiteral("您没有使用该功能[%S]的权限！")},
                                   {QStringLiteral("ECM502"), QStringLiteral("口令错误，请重新输入！")}});
        setParameters({});
        setReLoginRoutines({fakeUserLogin,
                            [](const QString &password) { return password != u"short"; },
                            [] { return QStringLiteral("长度不少于6位"); }});
        logIn(QStringLiteral("0001"));
        g_nReLoginTicks = 0;
        g_dblReLoginHours = 0;
        m_main = std::make_unique<QWidget>();
        m_status = new QLabel(LibraryName + QStringLiteral(" - 0001"), m_main.get());
        m_main->show();
    }
    void cleanup()
    {
        m_main.reset();
        setReLoginRoutines({});
        g_arrMsgTable = QueryResult();
        g_arrSysPara = QueryResult();
    }

    void keepAlive_data() { ravstat::test::addEngineRows(); }
    void keepAlive()
    {
        QFETCH(platform::db::Engine, engine);
        QVERIFY(ravstat::test::connectFreshLibrary(engine));
        SessionTimers timers(*m_main, *m_status);
        QVERIFY(timers.tmLink.isActive());
        QCOMPARE(timers.tmLink.interval(), 60000);
        g_nRetCode = -1;
        timers.tmLink_Timer();
        QCOMPARE(g_strSQL, QStringLiteral(" SELECT 1 from dual "));
        QCOMPARE(g_nRetCode, qint16(0));
    }

    // A failed query beeps and shows nothing, and leaves the error state as it was, so that
    // no later report tells this failure as its own.
    void failedKeepAliveLeavesNoError_data() { ravstat::test::addEngineRows(); }
    void failedKeepAliveLeavesNoError()
    {
        QFETCH(platform::db::Engine, engine);
        QVERIFY(ravstat::test::connectFreshLibrary(engine));
        QVERIFY(ravstat::test::executeAll({QStringLiteral("DROP VIEW dual")}));
        g_lErrClass = 0;
        g_strErrDescription.clear();
        ravstat::test::BoxRecorder boxes;
        SessionTimers timers(*m_main, *m_status);
        timers.tmLink_Timer();
        QCOMPARE(g_nRetCode, qint16(-1));
        QCOMPARE(boxes.beeps(), 1);
        QVERIFY(boxes.texts().isEmpty());
        QCOMPARE(g_lErrClass, 0);
        QVERIFY(g_strErrDescription.isEmpty());
    }

    void reLoginTimer_data()
    {
        QTest::addColumn<QString>("parameter");
        QTest::addColumn<bool>("running");
        QTest::addColumn<int>("minutes"); // 0: no prompt in 500 minutes
        QTest::addColumn<QString>("status");
        QTest::newRow("8 hours") << QStringLiteral("8") << true << 480
                                 << QStringLiteral("登录时间超过8小时，请重新验证密码");
        QTest::newRow("half an hour") << QStringLiteral("0.5") << true << 30
                                      << QStringLiteral("登录时间超过0.5小时，请重新验证密码");
        QTest::newRow("fraction of a minute dropped")
            << QStringLiteral("1.255") << true << 75 << QStringLiteral("登录时间超过1.255小时，请重新验证密码");
        // 2.05 x 60 comes out as 122.99999999999999 in binary floating point
        QTest::newRow("123 minutes") << QStringLiteral("2.05") << true << 123
                                     << QStringLiteral("登录时间超过2.05小时，请重新验证密码");
        QTest::newRow("below a minute") << QStringLiteral("0.01") << true << 0 << QString();
        QTest::newRow("0") << QStringLiteral("0") << false << 0 << QString();
        QTest::newRow("absent") << QString() << false << 0 << QString();
        QTest::newRow("not a number") << QStringLiteral("八") << false << 0 << QString();
    }
    void reLoginTimer()
    {
        QFETCH(QString, parameter);
        QFETCH(bool, running);
        QFETCH(int, minutes);
        QFETCH(QString, status);

        if (!parameter.isNull())
            setParameters({{QStringLiteral("72"), parameter}});
        SessionTimers timers(*m_main, *m_status);
        timers.start();
        QCOMPARE(timers.tmrReLogin.isActive(), running);
        if (!running)
            return;
        QCOMPARE(timers.tmrReLogin.interval(), 60000);

        PromptUser worker;
        int promptedAt = 0;
        int tick = 0;
        worker.script({look([&](QDialog &prompt) {
                           promptedAt = tick;
                           QCOMPARE(control<QLabel>(prompt, "lblStatus")->text(), status);
                           QVERIFY(!timers.tmrReLogin.isActive());
                           QVERIFY(timers.tmLink.isActive());
                       }),
                       typeAndLogIn(QStringLiteral("0001"), QStringLiteral("demo1"))});
        for (tick = 1; tick <= 500 && worker.prompts() == 0; ++tick)
            timers.tmrReLogin_Timer();
        QCOMPARE(promptedAt, minutes);
        QVERIFY(!worker.stuck());
        QVERIFY(timers.tmrReLogin.isActive());
        if (minutes > 0)
            QCOMPARE(g_nReLoginTicks, 0);
    }

    // Only the logged-in worker can answer a timed prompt, and nothing closes it but a login:
    // not Esc, not the close box, not a wrong password. The count starts again after it.
    void timedPromptWantsTheWorker()
    {
        setParameters({{QStringLiteral("72"), QStringLiteral("0.05")}}); // 3 minutes
        ravstat::test::BoxRecorder boxes;
        SessionTimers timers(*m_main, *m_status);
        timers.start();
        PromptUser worker;
        worker.script({look([](QDialog &prompt) {
                           auto *user = control<QLineEdit>(prompt, "cboUser");
                           QCOMPARE(user->text(), QStringLiteral("0001"));
                           QVERIFY(!user->isEnabled());
                           QVERIFY(control<QPushButton>(prompt, "lblExit")->isHidden());
                           QTest::keyClick(&prompt, Qt::Key_Escape);
                           QVERIFY(prompt.isVisible());
                           QVERIFY(!prompt.close());
                           QVERIFY(prompt.isVisible());
                       }),
                       typeAndLogIn(QString(), QStringLiteral("wrong")),
                       look([](QDialog &prompt) {
                           QVERIFY(prompt.isVisible());
                           QCOMPARE(control<QLabel>(prompt, "lblStatus")->text(), QStringLiteral("用户登录"));
                           QCOMPARE(g_strWorkerNo, QStringLiteral("0001"));
                           QCOMPARE(g_strWorkerPassword, QStringLiteral("D1"));
                       }),
                       typeAndLogIn(QString(), QStringLiteral("demo1"))});
        for (int tick = 0; tick < 3; ++tick)
            timers.tmrReLogin_Timer();
        QCOMPARE(worker.prompts(), 1);
        QVERIFY(!worker.stuck());
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("口令错误，请重新输入！")});
        QCOMPARE(g_strWorkerNo, QStringLiteral("0001"));

        // three more minutes to the next prompt
        worker.script({typeAndLogIn(QString(), QStringLiteral("demo1"))});
        timers.tmrReLogin_Timer();
        timers.tmrReLogin_Timer();
        QCOMPARE(worker.prompts(), 1);
        timers.tmrReLogin_Timer();
        QCOMPARE(worker.prompts(), 2);
    }

    // Failed attempts of another worker leave the worker before as the current one; the
    // completed login changes the worker and the status bar.
    void commandLetsAnotherWorkerLogIn()
    {
        ravstat::test::BoxRecorder boxes;
        SessionTimers timers(*m_main, *m_status);
        QString statusAfterNoRight;
        QString statusAfterRule;
        PromptUser worker;
        worker.script({look([](QDialog &prompt) {
                           QCOMPARE(control<QLabel>(prompt, "lblStatus")->text(), QStringLiteral("用户重新登录"));
                           QVERIFY(control<QLineEdit>(prompt, "cboUser")->isEnabled());
                           QVERIFY(!control<QPushButton>(prompt, "lblExit")->isHidden());
                       }),
                       typeAndLogIn(QStringLiteral("0002"), QStringLiteral("wrong")),
                       typeAndLogIn(QStringLiteral("0003"), QStringLiteral("demo3")),
                       look([&](QDialog &prompt) {
                           statusAfterNoRight = control<QLabel>(prompt, "lblStatus")->text();
                           QCOMPARE(g_strWorkerNo, QStringLiteral("0001"));
                           QVERIFY(LIB_HasRight(QStringLiteral("7000")));
                       }),
                       typeAndLogIn(QStringLiteral("0004"), QStringLiteral("short")),
                       look([&](QDialog &prompt) {
                           statusAfterRule = control<QLabel>(prompt, "lblStatus")->text();
                           QCOMPARE(g_strWorkerNo, QStringLiteral("0001"));
                       }),
                       typeAndLogIn(QStringLiteral(" 0002 "), QStringLiteral("demo2"))});
        timers.ReLogin();
        QVERIFY(!worker.stuck());
        QCOMPARE(boxes.texts(), (QStringList{QStringLiteral("口令错误，请重新输入！"),
                                             QStringLiteral("您没有使用该功能[7000]的权限！")}));
        QCOMPARE(statusAfterNoRight, QStringLiteral("用户重新登录"));
        QCOMPARE(statusAfterRule, QStringLiteral("请重新设置密码，长度不少于6位"));
        QCOMPARE(g_strWorkerNo, QStringLiteral("0002"));
        QCOMPARE(g_strWorkerPassword, QStringLiteral("D2"));
        QCOMPARE(m_status->text(), LibraryName + QStringLiteral(" - 0002"));
    }

    void commandExit_data()
    {
        QTest::addColumn<bool>("closed"); // the question is answered with OK, else Cancel
        QTest::newRow("Cancel keeps the prompt") << false;
        QTest::newRow("OK goes back") << true;
    }
    void commandExit()
    {
        QFETCH(bool, closed);

        ravstat::test::BoxRecorder boxes;
        boxes.answer({closed ? BoxAnswer::Ok : BoxAnswer::Cancel});
        SessionTimers timers(*m_main, *m_status);
        bool open = false;
        PromptUser worker;
        worker.script({[](QDialog &prompt) {
                           QTest::keyClicks(control<QLineEdit>(prompt, "cboUser"), QStringLiteral("0002"));
                           QTest::mouseClick(control<QPushButton>(prompt, "lblExit"), Qt::LeftButton);
                       },
                       look([&](QDialog &prompt) {
                           open = prompt.isVisible();
                           if (open)
                               QTest::mouseClick(control<QPushButton>(prompt, "lblExit"), Qt::LeftButton);
                       })});
        timers.ReLogin();
        QCOMPARE(boxes.texts().first(), QStringLiteral("确定要退出登录吗？"));
        QCOMPARE(open, !closed);
        QCOMPARE(g_strWorkerNo, QStringLiteral("0001"));
        QCOMPARE(m_status->text(), LibraryName + QStringLiteral(" - 0001"));
    }

private:
    void setParameters(QList<QStringList> rows)
    {
        rows.prepend({QStringLiteral("1"), LibraryName});
        g_arrSysPara = textTable({QStringLiteral("SYS_PARA_CODE"), QStringLiteral("SYS_PARA_VALUE")}, rows);
    }

    std::unique_ptr<QWidget> m_main;
    QLabel *m_status = nullptr;
};

RAVSTAT_TEST(TestSession);
#include "tst_session.moc"
