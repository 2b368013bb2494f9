/*
 * Drives the override window through its real controls and checks the answer it leaves in
 * m_blnAdmAuth, the boxes it shows, where the focus goes and the worker's count of failed logins.
 * A test opens a LoginFixture database first, then sets g_strWorkerNo, and only then builds the
 * window and looks up its controls. BoxRecorder is created before the click or key whose boxes are
 * checked. Tests with an engine column run once for each engine, the others on SQLite alone.
 */
#include "LoginFixture.h"

#include "core/frmAdmAuth.h"
#include "support/BoxRecorder.h"
#include "support/TestMain.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;
using namespace ravstat::test;

namespace {

// The window's controls, as a user finds them.
struct Controls
{
    // Controls are found by type and object name. findChild gives null when either does not match,
    // so renaming a control in the window breaks these tests until the name is changed here too.
    explicit Controls(frmAdmAuth &window)
        : worker(window.findChild<QLineEdit *>(u"txtWkrNo"_s))
        , password(window.findChild<QLineEdit *>(u"txtPassword"_s))
        , ok(window.findChild<QPushButton *>(u"cmdOK"_s))
        , cancel(window.findChild<QPushButton *>(u"cmdCancel"_s))
        , reason(window.findChild<QLabel *>(u"lblMsg"_s))
    {
    }
    bool found() const { return worker && password && ok && cancel && reason; }

    // Types the worker number over the box's text, then the password.
    void enter(const QString &workerNo, const QString &typed)
    {
        // The box is already filled with the current worker and typed keys are inserted, so
        // without selecting the text first "9999" would be joined to "0001".
        worker->setFocus();
        worker->selectAll();
        QTest::keyClicks(worker, workerNo);
        // confirmed() reads the worker box after this step and expects "  root " to have become
        // "ROOT" by then.
        password->setFocus(); // the worker box loses the focus
        QTest::keyClicks(password, typed);
    }

    // The window owns these controls; the pointers are good only while it lives.
    QLineEdit *worker;
    QLineEdit *password;
    QPushButton *ok;
    QPushButton *cancel;
    QLabel *reason;
};

// Key and focus checks need an active window. False means it did not become active within Qt's
// default waiting time.
bool showActive(frmAdmAuth &window)
{
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

} // namespace

class TestFrmAdmAuth : public QObject
{
    Q_OBJECT

private slots:
    // The state before any input: worker filled in from g_strWorkerNo, focus already on the
    // password, OK disabled.
    void opensForTheCurrentWorker()
    {
        LoginFixture fixture;
        QVERIFY(fixture.open(Engine::Sqlite));
        g_strWorkerNo = u"0001"_s;
        frmAdmAuth window;
        window.setReason(u"删除读者记录"_s);
        Controls c(window);
        QVERIFY(c.found());
        QVERIFY(showActive(window));

        QCOMPARE(window.windowTitle(), u"越权处理"_s);
        // No close button is offered; cancelled() covers the two ways out, the button and Escape.
        QVERIFY(!(window.windowFlags() & Qt::WindowCloseButtonHint));
        QCOMPARE(c.reason->text(), u"删除读者记录"_s);
        QCOMPARE(c.reason->toolTip(), u"删除读者记录"_s);
        QCOMPARE(c.worker->text(), u"0001"_s);
        QCOMPARE(c.password->text(), QString());
        QCOMPARE(c.password->echoMode(), QLineEdit::Password);
        QCOMPARE(window.focusWidget(), c.password);
        QVERIFY(!c.ok->isEnabled());
        QVERIFY(c.ok->isDefault());
        // OK follows the password text in both directions: one character enables it, deleting that
        // character disables it again.
        QTest::keyClicks(c.password, u"S"_s);
        QVERIFY(c.ok->isEnabled());
        QTest::keyClick(c.password, Qt::Key_Backspace);
        QVERIFY(!c.ok->isEnabled());
        QVERIFY(!window.m_blnAdmAuth);
    }

    // The opener shows it modally and reads the answer when it has closed.
    void confirmed_data() { addEngineRows(); }
    // exec() does not return until the window closes, so the input is queued beforehand with a
    // zero timer and runs inside the loop that exec() starts.
    void confirmed()
    {
        QFETCH(Engine, engine);
        LoginFixture fixture;
        QVERIFY(fixture.open(engine));
        // 0003 has no override right itself, as a row of refused() shows, so the approval has to
        // come from the worker typed in.
        g_strWorkerNo = u"0003"_s; // any worker with the override right may confirm
        frmAdmAuth window;
        Controls c(window);
        BoxRecorder boxes;
        QString typedWorker;
        QTimer::singleShot(0, &window, [&] {
            if (QTest::qWaitForWindowActive(&window))
                c.enter(u"  root "_s, u"root1"_s); // no rule: letter case does not count
            typedWorker = c.worker->text();
            QTest::keyClick(c.password, Qt::Key_Return);
            // If the login was not accepted, exec() would wait for ever. Rejecting the window lets
            // it return, and the comparison below then fails instead of hanging.
            if (window.isVisible())
                window.reject();
        });
        QCOMPARE(window.exec(), int(QDialog::Accepted));
        QCOMPARE(typedWorker, u"ROOT"_s);
        QVERIFY(window.m_blnAdmAuth);
        QVERIFY(!window.isVisible());
        QCOMPARE(boxes.texts(), QStringList());
    }

    // Each row expects one box and names the control that has the focus afterwards: the password
    // box for a wrong password, the worker box when the worker is the reason.
    void refused_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<bool>("digests");
        QTest::addColumn<QString>("worker");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("focus");
        for (Engine e : testEngines()) {
            newEngineRow(e, "unknown worker")
                << e << false << u"9999"_s << u"Secret1"_s << u"工号不存在！"_s << u"txtWkrNo"_s;
            newEngineRow(e, "disabled worker")
                << e << false << u"0002"_s << u"Secret2"_s << u"该工号已停用！"_s << u"txtWkrNo"_s;
            newEngineRow(e, "wrong password")
                << e << false << u"0001"_s << u"Secret2"_s << u"口令错误，请重新输入！"_s << u"txtPassword"_s;
            newEngineRow(e, "no override right")
                << e << false << u"0003"_s << u"Secret3"_s << u"该工号没有越权处理权限！"_s << u"txtWkrNo"_s;
            // With digests on, typing the stored digest itself is just another wrong password.
            newEngineRow(e, "digests: the stored digest typed")
                << e << true << u"0001"_s << u"B19D49536860ED1001165CF80BFEB680"_s << u"口令错误，请重新输入！"_s
                << u"txtPassword"_s;
        }
    }
    void refused()
    {
        QFETCH(Engine, engine);
        QFETCH(bool, digests);
        QFETCH(QString, worker);
        QFETCH(QString, password);
        LoginFixture fixture;
        QVERIFY(fixture.open(engine));
        if (digests) {
            // The digest setting and the stored digest are changed together, before the window
            // exists, so that both agree when OK is clicked.
            QVERIFY(fixture.setParameter(74, u"1"_s));
            QVERIFY(fixture.setStoredPassword(u"0001"_s, u"B19D49536860ED1001165CF80BFEB680"_s)); // "SECRET1"
        }
        g_strWorkerNo = u"0001"_s;
        frmAdmAuth window;
        Controls c(window);
        QVERIFY(showActive(window));
        BoxRecorder boxes;

        c.enter(worker, password);
        QTest::mouseClick(c.ok, Qt::LeftButton);
        QFETCH(QString, box);
        QCOMPARE(boxes.texts(), QStringList{box});
        QCOMPARE(boxes.beeps(), 2); // the error box's and the window's
        QVERIFY(window.isVisible());
        QVERIFY(!window.m_blnAdmAuth);
        QTEST(window.focusWidget()->objectName(), "focus");

        // After a refusal the same window can still be confirmed. "secret1" matches the digest of
        // "SECRET1", so letter case does not count with digests either.
        if (digests) {
            c.password->clear();
            QTest::keyClicks(c.password, u"secret1"_s);
            QTest::mouseClick(c.ok, Qt::LeftButton);
            QVERIFY(window.m_blnAdmAuth);
            QVERIFY(!window.isVisible());
        }
    }

    // Wrong passwords here count towards the login's lock-out (limit 3).
    void attemptsLimited_data() { addEngineRows(); }
    // Three wrong guesses reach the limit, then the right password is tried: it must be refused
    // because of the lock, not because of what was typed.
    void attemptsLimited()
    {
        QFETCH(Engine, engine);
        LoginFixture fixture;
        QVERIFY(fixture.open(engine));
        g_strWorkerNo = u"0001"_s;
        frmAdmAuth window;
        Controls c(window);
        QVERIFY(showActive(window));
        BoxRecorder boxes;

        for (const QString &guess : {u"guess1"_s, u"guess2"_s, u"guess3"_s}) {
            c.password->clear();
            QTest::keyClicks(c.password, guess);
            QTest::mouseClick(c.ok, Qt::LeftButton);
        }
        QCOMPARE(LoginFixture::failureCount(u"0001"_s), 3);
        c.password->clear();
        QTest::keyClicks(c.password, u"Secret1"_s);
        QTest::mouseClick(c.ok, Qt::LeftButton);
        QVERIFY(!window.m_blnAdmAuth);
        QVERIFY(window.isVisible());
        const QStringList texts = boxes.texts();
        // One box for each click: indexes 0 and 1 belong to the first two guesses, 2 announces the
        // lock and 3 answers the right password.
        QCOMPARE(texts.size(), 4);
        QCOMPARE(texts.at(2), u"密码输入错误过多，账号被限制登录30分钟"_s);
        QVERIFY(texts.at(3).startsWith(u"账号被限制登录，请在 "_s));
        QCOMPARE(LIB_UserLogin(u"0001"_s, u"Secret1"_s), qint16(-1)); // the login is locked too
    }

    // A right password clears the count, as a login does.
    void rightPasswordClearsCount()
    {
        LoginFixture fixture;
        QVERIFY(fixture.open(Engine::Sqlite));
        // Two failures are one below the limit of 3, so the worker is not locked yet.
        QVERIFY(executeAll({u"insert into login_log (wkr_no, error_count) values ('0001', 2)"_s}));
        g_strWorkerNo = u"0001"_s;
        frmAdmAuth window;
        Controls c(window);
        QVERIFY(showActive(window));
        QTest::keyClicks(c.password, u"Secret1"_s);
        QTest::mouseClick(c.ok, Qt::LeftButton);
        QVERIFY(window.m_blnAdmAuth);
        // The expected answer after clearing is -1, not 0.
        QCOMPARE(LoginFixture::failureCount(u"0001"_s), -1);
    }

    void cancelled_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("取消 button") << false;
        QTest::newRow("Escape key") << true;
    }
    void cancelled()
    {
        QFETCH(bool, escape);
        LoginFixture fixture;
        QVERIFY(fixture.open(Engine::Sqlite));
        g_strWorkerNo = u"0001"_s;
        frmAdmAuth window;
        Controls c(window);
        QVERIFY(showActive(window));
        // Both flags are set by hand so that the checks below prove cancelling resets them, rather
        // than that they were never set.
        window.m_blnAdmAuth = true;
        window.m_blnCheckAdmAuth = true;
        // A right password is typed on purpose: cancelling must not confirm it.
        QTest::keyClicks(c.password, u"Secret1"_s);
        if (escape)
            QTest::keyClick(c.password, Qt::Key_Escape);
        else
            QTest::mouseClick(c.cancel, Qt::LeftButton);
        QVERIFY(!window.isVisible());
        QVERIFY(!window.m_blnAdmAuth);
        QVERIFY(!window.m_blnCheckAdmAuth);
        QCOMPARE(window.result(), int(QDialog::Rejected));

        // shown again: the current worker, an empty password
        g_strWorkerNo = u"0003"_s;
        // The same window object is used again, so the worker number has to be filled in and the
        // password emptied at each showing, not only in the constructor.
        QVERIFY(showActive(window));
        QCOMPARE(c.worker->text(), u"0003"_s);
        QCOMPARE(c.password->text(), QString());
        QVERIFY(!c.ok->isEnabled());
    }
};

RAVSTAT_TEST(TestFrmAdmAuth);
#include "tst_frmadmauth.moc"
