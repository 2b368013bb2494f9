/*
 * Tests the two session timers and the login prompt they bring up, against a library filled by the
 * fixture. The timers are not waited for: a test calls tmLink_Timer, tmrReLogin_Timer or ReLogin
 * itself, and one call of tmrReLogin_Timer stands for one minute. A call that brings up a prompt
 * returns when the prompt is closed, so a PromptUser must have its script beforehand and plays it
 * from inside the prompt's event loop. Results are read from the global session variables, the
 * status label and the message boxes that a BoxRecorder has caught.
 */
#include "codes/basCF_TJinit.h"
#include "core/LibBaseData.h"
#include "core/LibError.h"
#include "core/LibMessage.h"
#include "core/LibQuery.h"
#include "core/LibLogin.h"
#include "core/LibWorker.h"
#include "shell/SessionTimers.h"
#include "shell/frmTJLogo.h"
#include "../core/LoginFixture.h"
#include "support/BoxRecorder.h"
#include "support/SessionFixture.h"
#include "support/TestMain.h"
#include "support/TextTable.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <deque>
#include <functional>

using ravstat::test::BoxAnswer;
using ravstat::test::LoginFixture;

namespace {

// The first login of the session, as the login window makes it.
bool logIn(const QString &workerNo, const QString &password)
{
    return LIB_UserLogin(workerNo, password) == 0;
}

// Finds a control of the prompt by object name; a wrong name or a wrong type gives a null pointer.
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
        // An interval of 0 fires on each pass of the event loop, including the nested loop of a
        // modal prompt, where the test function itself is blocked.
        m_timer.setInterval(0);
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { act(); });
        m_timer.start();
    }

    // Replaces whatever steps are left. The prompt count and the stuck flag carry on, so a second
    // script in one test counts from the prompts before it.
    void script(std::initializer_list<Step> steps) { m_steps.assign(steps); }
    int prompts() const { return m_prompts; }
    bool stuck() const { return m_stuck; }

private:
    // Does nothing while no login prompt is the active modal window, for example while a message
    // box lies on top of it. Otherwise it counts the prompt if it is new and runs one step, or
    // gives the prompt up when no step is left.
    void act()
    {
        auto *prompt = qobject_cast<frmTJLogo *>(QApplication::activeModalWidget());
        if (!prompt || m_acting)
            return;
        // m_last is a QPointer and clears itself when the prompt is deleted, so a new prompt that
        // happens to get the same address is still counted.
        if (prompt != m_last) {
            m_last = prompt;
            ++m_prompts;
        }
        // A step may run an event loop of its own, and the next step must not start inside it.
        m_acting = true;
        if (m_steps.empty()) {
            m_stuck = true;
            // Without this a prompt that the script failed to close would hold the test in its
            // event loop for good.
            prompt->done(QDialog::Rejected);
        } else {
            // Copied and removed before it runs: the queue's own element is gone after pop_front,
            // and a step is played once even if the prompt stays up.
            const Step step = m_steps.front();
            m_steps.pop_front();
            step(*prompt);
        }
        m_acting = false;
    }

    QTimer m_timer;
    std::deque<Step> m_steps;
    QPointer<frmTJLogo> m_last;
    int m_prompts = 0;
    bool m_acting = false;
    bool m_stuck = false;
};

// Makes a step that fills in the prompt and presses the login button. The strings are captured by
// value because the step runs long after this call has returned.
PromptUser::Step typeAndLogIn(const QString &workerNo, const QString &password)
{
    return [=](QDialog &prompt) {
        auto *user = control<QComboBox>(prompt, "cboUser");
        // A timed prompt has the worker fixed and the box disabled, so the number is skipped there
        // and callers pass an empty one.
        if (user->isEnabled()) {
            user->clearEditText();
            QTest::keyClicks(user, workerNo);
        }
        control<QLineEdit>(prompt, "txtPwd")->clear();
        QTest::keyClicks(control<QLineEdit>(prompt, "txtPwd"), password);
        QTest::mouseClick(control<QPushButton>(prompt, "cmdLogin"), Qt::LeftButton);
    };
}

// Marks a step that inspects the prompt or changes the setting and does not log in. A QCOMPARE or
// QVERIFY that fails in a step leaves just that step; the failure is recorded and the script goes
// on.
PromptUser::Step look(std::function<void(QDialog &prompt)> check)
{
    return check;
}

} // namespace

class TestSession : public QObject
{
    Q_OBJECT

private slots:
    // The tick count and the hours are globals and would carry over from the row before. The
    // status label is a child of m_main and is deleted with it.
    void init()
    {
        g_nReLoginTicks = 0;
        g_dblReLoginHours = 0;
        m_main = std::make_unique<QWidget>();
        m_status = new QLabel(m_main.get());
        m_main->show();
    }
    void cleanup()
    {
        m_main.reset();
        m_fixture.reset();
    }

    // Gives the test one row per database engine, in the column that it fetches as engine.
    void keepAlive_data() { ravstat::test::addEngineRows(); }
    void keepAlive()
    {
        QFETCH(platform::db::Engine, engine);
        QVERIFY(ravstat::test::connectFreshLibrary(engine));
        SessionTimers timers(*m_main, *m_status);
        QVERIFY(timers.tmLink.isActive());
        QCOMPARE(timers.tmLink.interval(), 60000);
        // Set to the failure value first, so that the 0 below can only come from the query.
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
        // The keep-alive query selects from dual, so dropping the view makes it fail while the
        // connection stays up.
        QVERIFY(ravstat::test::executeAll({QStringLiteral("DROP VIEW dual")}));
        // Cleared right before the timer call, so that anything found in the error state
        // afterwards would be the work of the keep-alive.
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
        // 1.255 x 60 = 75.3, so the prompt comes at minute 75, while the status text shows the
        // parameter unrounded.
        QTest::newRow("fraction of a minute dropped")
            << QStringLiteral("1.255") << true << 75 << QStringLiteral("登录时间超过1.255小时，请重新验证密码");
        // 2.05 x 60 comes out as 122.99999999999999 in binary floating point
        QTest::newRow("123 minutes") << QStringLiteral("2.05") << true << 123
                                     << QStringLiteral("登录时间超过2.05小时，请重新验证密码");
        // 0.01 x 60 = 0.6, which is no full minute: the timer runs, but no prompt may come.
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

        QVERIFY(openLibrary(platform::db::Engine::Sqlite));
        // Parameter 72 holds the hours as text and has to be in the library before start(). An
        // absent value, 0 or text that is no number leaves the timer off.
        QVERIFY(m_fixture->setParameter(72, parameter));
        SessionTimers timers(*m_main, *m_status);
        timers.start();
        QCOMPARE(timers.tmrReLogin.isActive(), running);
        if (!running)
            return;
        QCOMPARE(timers.tmrReLogin.interval(), 60000);

        PromptUser worker;
        int promptedAt = 0;
        int tick = 0;
        // The first step notes the tick during which the prompt came up. While the prompt is open
        // the re-login timer rests, but the keep-alive goes on; the second step logs in and lets
        // the blocked timer call return.
        worker.script({look([&](QDialog &prompt) {
                           promptedAt = tick;
                           QCOMPARE(control<QLabel>(prompt, "lblStatus")->text(), status);
                           QVERIFY(!timers.tmrReLogin.isActive());
                           QVERIFY(timers.tmLink.isActive());
                       }),
                       typeAndLogIn(QString(), QStringLiteral("Secret1"))});
        // Stops after the call that prompted. In a row with 0 minutes all 500 calls pass without a
        // prompt and promptedAt keeps its 0.
        for (tick = 1; tick <= 500 && worker.prompts() == 0; ++tick)
            timers.tmrReLogin_Timer();
        QCOMPARE(promptedAt, minutes);
        QVERIFY(!worker.stuck());
        QVERIFY(timers.tmrReLogin.isActive());
        // After a prompt the count must be back at 0; without one it has simply gone on counting.
        if (minutes > 0)
            QCOMPARE(g_nReLoginTicks, 0);
    }

    // Only the logged-in worker can answer a timed prompt, and nothing closes it but a login:
    // not Esc, not the close box, not a wrong password. The count starts again after it.
    void timedPromptWantsTheWorker_data() { ravstat::test::addEngineRows(); }
    void timedPromptWantsTheWorker()
    {
        QFETCH(platform::db::Engine, engine);
        QVERIFY(openLibrary(engine));
        // 0.05 x 60 = 3, so the third timer call below brings up the prompt.
        QVERIFY(m_fixture->setParameter(72, QStringLiteral("0.05"))); // 3 minutes
        ravstat::test::BoxRecorder boxes;
        SessionTimers timers(*m_main, *m_status);
        timers.start();
        PromptUser worker;
        worker.script({look([](QDialog &prompt) {
                           auto *user = control<QComboBox>(prompt, "cboUser");
                           QCOMPARE(user->currentText(), QStringLiteral("0001"));
                           QVERIFY(!user->isEnabled());
                           QVERIFY(control<QPushButton>(prompt, "lblExit")->isHidden());
                           QVERIFY(control<QPushButton>(prompt, "lblUpdate")->isHidden());
                           QTest::keyClick(&prompt, Qt::Key_Escape);
                           QVERIFY(prompt.isVisible());
                           // close() returning false means that the prompt refused the close
                           // event, as it also has to ignore Esc.
                           QVERIFY(!prompt.close());
                           QVERIFY(prompt.isVisible());
                       }),
                       // F1 leads to the change of password; back from it, there is still no Exit
                       look([](QDialog &prompt) {
                           QTest::keyClicks(control<QLineEdit>(prompt, "txtPwd"), QStringLiteral("Secret1"));
                           QTest::keyClick(&prompt, Qt::Key_F1);
                           QVERIFY(control<QLineEdit>(prompt, "txtNewPwd")->isVisible());
                           // Entering the change of password must not touch the current worker.
                           QCOMPARE(g_strWorkerNo, QStringLiteral("0001"));
                           QTest::mouseClick(control<QPushButton>(prompt, "cmdCancel"), Qt::LeftButton);
                           QVERIFY(control<QPushButton>(prompt, "lblUpdate")->isVisible());
                           QVERIFY(control<QPushButton>(prompt, "lblExit")->isHidden());
                           QVERIFY(prompt.isVisible());
                       }),
                       typeAndLogIn(QString(), QStringLiteral("wrong")),
                       look([](QDialog &prompt) {
                           QVERIFY(prompt.isVisible());
                           QCOMPARE(control<QLabel>(prompt, "lblStatus")->text(), QStringLiteral("用户登录"));
                           QCOMPARE(g_strWorkerNo, QStringLiteral("0001"));
                           // The wrong password was typed into the prompt but must not replace the
                           // one of the session.
                           QCOMPARE(g_strWorkerPassword, QStringLiteral("Secret1"));
                           QCOMPARE(LoginFixture::failureCount(QStringLiteral("0001")), 1);
                       }),
                       typeAndLogIn(QString(), QStringLiteral("Secret1"))});
        for (int tick = 0; tick < 3; ++tick)
            timers.tmrReLogin_Timer();
        QCOMPARE(worker.prompts(), 1);
        QVERIFY(!worker.stuck());
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("口令错误，请重新输入！")});
        // The failure count was 1 inside the prompt and reads -1 once the login has cleared it.
        QCOMPARE(g_strWorkerNo, QStringLiteral("0001"));
        // the login cleared the count of the wrong password
        QCOMPARE(LoginFixture::failureCount(QStringLiteral("0001")), -1);

        // three more minutes to the next prompt
        worker.script({typeAndLogIn(QString(), QStringLiteral("Secret1"))});
        // Two calls are one short of the three minutes. Had the first prompt left its count
        // standing, the second one would come too early here.
        timers.tmrReLogin_Timer();
        timers.tmrReLogin_Timer();
        QCOMPARE(worker.prompts(), 1);
        timers.tmrReLogin_Timer();
        QCOMPARE(worker.prompts(), 2);
    }

    // Failed attempts of other workers leave the worker before as the current one, with his
    // password, location and rights; the completed login changes the worker and the status
    // bar.
    void commandLetsAnotherWorkerLogIn_data() { ravstat::test::addEngineRows(); }
    void commandLetsAnotherWorkerLogIn()
    {
        QFETCH(platform::db::Engine, engine);
        QVERIFY(openLibrary(engine));
        // the vendors that the first login loaded for worker 0001
        g_arrWorkerPublTbl = ravstat::test::textTable({QStringLiteral("PUBL_CODE"), QStringLiteral("PUBL_NAME")},
                                                      {{QStringLiteral("P001"), QStringLiteral("书商")}});
        ravstat::test::BoxRecorder boxes;
        SessionTimers timers(*m_main, *m_status);
        QStringList statuses;
        // Run after each failed attempt. The status text is noted before the comparisons, so the
        // list stays complete even if one of them fails and leaves the lambda.
        const auto stillWorker0001 = [&](QDialog &prompt) {
            statuses << control<QLabel>(prompt, "lblStatus")->text();
            QCOMPARE(g_strWorkerNo, QStringLiteral("0001"));
            QCOMPARE(g_strWorkerPassword, QStringLiteral("Secret1"));
            QCOMPARE(g_strWorkerLocation, QStringLiteral("ZW01"));
            QCOMPARE(ravstat::test::currentRights(), (QStringList{QStringLiteral("7000"), QStringLiteral("7001")}));
        };
        PromptUser worker;
        // Three attempts fail in turn: by a wrong password, by a missing right and by a password
        // that is too short. The fourth one succeeds.
        worker.script({look([](QDialog &prompt) {
                           QCOMPARE(control<QLabel>(prompt, "lblStatus")->text(), QStringLiteral("用户重新登录"));
                           QVERIFY(control<QComboBox>(prompt, "cboUser")->isEnabled());
                           QVERIFY(!control<QPushButton>(prompt, "lblExit")->isHidden());
                       }),
                       typeAndLogIn(QStringLiteral("0003"), QStringLiteral("wrong")),
                       look(stillWorker0001),
                       typeAndLogIn(QStringLiteral("0004"), QString()), // no right 7000
                       look(stillWorker0001),
                       look([&](QDialog &) { QVERIFY(m_fixture->setParameter(73, QStringLiteral("00008"))); }),
                       typeAndLogIn(QStringLiteral("0003"), QStringLiteral("Secret3")),
                       look([&](QDialog &prompt) {
                           stillWorker0001(prompt);
                           QVERIFY(control<QLineEdit>(prompt, "txtNewPwd")->isVisible());
                           QTest::mouseClick(control<QPushButton>(prompt, "cmdCancel"), Qt::LeftButton);
                       }),
                       look([&](QDialog &) { QVERIFY(m_fixture->setParameter(73, QString())); }),
                       typeAndLogIn(QStringLiteral(" 0003 "), QStringLiteral("Secret3"))});
        timers.ReLogin();
        QVERIFY(!worker.stuck());
        // The password that is too short brings no box, just a status text, hence two boxes but
        // three statuses. The extra parentheses keep the macro from splitting the list at its
        // commas.
        QCOMPARE(boxes.texts(), (QStringList{QStringLiteral("口令错误，请重新输入！"),
                                             QStringLiteral("您没有使用该功能[7000]的权限！")}));
        QCOMPARE(statuses, (QStringList{QStringLiteral("用户登录"), QStringLiteral("用户重新登录"),
                                        QStringLiteral("请重新设置密码，长度不少于8位")}));
        QCOMPARE(g_strWorkerNo, QStringLiteral("0003"));
        QCOMPARE(g_strWorkerPassword, QStringLiteral("Secret3"));
        QCOMPARE(ravstat::test::currentRights(), QStringList{QStringLiteral("7000")});
        QCOMPARE(m_status->text(), QStringLiteral("演示大学图书馆 - 0003"));
        // worker 0003 has no vendors of his own
        QCOMPARE(g_arrWorkerPublTbl.recordCount(), 0);
    }

    void commandExit_data()
    {
        QTest::addColumn<bool>("closed"); // the question is answered with OK, else Cancel
        QTest::newRow("Cancel keeps the prompt") << false;
        QTest::newRow("OK goes back") << true;
    }
    // Presses Exit and answers the question. With OK the prompt goes and the second step is left
    // unplayed, so open stays false. With Cancel the second step finds the prompt still up and
    // presses Exit again; if it were to remain even then, PromptUser would close it.
    void commandExit()
    {
        QFETCH(bool, closed);

        QVERIFY(openLibrary(platform::db::Engine::Sqlite));
        m_status->setText(QStringLiteral("演示大学图书馆 - 0001"));
        ravstat::test::BoxRecorder boxes;
        boxes.answer({closed ? BoxAnswer::Ok : BoxAnswer::Cancel});
        SessionTimers timers(*m_main, *m_status);
        bool open = false;
        PromptUser worker;
        worker.script({[](QDialog &prompt) {
                           // Types another worker's number without logging in, which must change
                           // neither the session nor the status bar.
                           QTest::keyClicks(control<QComboBox>(prompt, "cboUser"), QStringLiteral("0003"));
                           QTest::mouseClick(control<QPushButton>(prompt, "lblExit"), Qt::LeftButton);
                       },
                       look([&](QDialog &prompt) {
                           open = prompt.isVisible();
                           if (open)
                               QTest::mouseClick(control<QPushButton>(prompt, "lblExit"), Qt::LeftButton);
                       })});
        timers.ReLogin();
        // Just the first text is compared because the Cancel row presses Exit twice.
        QCOMPARE(boxes.texts().first(), QStringLiteral("确定要退出登录吗？"));
        QCOMPARE(open, !closed);
        QCOMPARE(g_strWorkerNo, QStringLiteral("0001"));
        QCOMPARE(m_status->text(), QStringLiteral("演示大学图书馆 - 0001"));
    }

private:
    // The login fixture's library with the exit question, and worker 0001 logged in.
    bool openLibrary(platform::db::Engine engine)
    {
        m_fixture = std::make_unique<LoginFixture>();
        return m_fixture->open(engine)
            && ravstat::test::executeAll({QStringLiteral(
                "insert into msg_mst (msg_id, msg_content) values ('QCM501', '确定要退出登录吗？')")})
            && LIB_LoadBaseData() == 0 && logIn(QStringLiteral("0001"), QStringLiteral("Secret1"));
    }

    // Null in the keep-alive tests, which connect to a fresh library without the login fixture.
    std::unique_ptr<LoginFixture> m_fixture;
    std::unique_ptr<QWidget> m_main;
    // Owned by m_main; init sets it anew for each test row.
    QLabel *m_status = nullptr;
};

RAVSTAT_TEST(TestSession);
#include "tst_session.moc"
