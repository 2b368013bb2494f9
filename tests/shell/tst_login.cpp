// The login window as the worker uses it: typing into its boxes, its buttons and links, the
// password rule, the module right, the first login with its loaders, Exit and the about box.

#include "LoginTestSupport.h"

#include "../codes/CodesTestSupport.h"
#include "../core/LoginFixture.h"
#include "addins/frmLastUpdating.h"
#include "core/LibBaseData.h"
#include "core/LibConfig.h"
#include "core/LibError.h"
#include "core/LibWorker.h"
#include "core/clsMD5Chi.h"
#include "db/demo/DemoGenerator.h"
#include "platform/ui/DoEvents.h"
#include "shell/frmCommonView.h"
#include "shell/frmTJLogoPicture.h"
#include "support/BoxRecorder.h"
#include "support/TestMain.h"
#include "support/TextTable.h"
#include "support/UrlRecorder.h"

#include <QDesktopServices>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <QUrl>
#include <QWindow>

using namespace ravstat::test;
using namespace Qt::StringLiterals;

namespace {

const QString WrongPassword = u"口令错误，请重新输入！"_s;
const QString NoRight = u"您没有使用该功能[7000]的权限！"_s;
const QString StartFailed = u"系统初始化出错，启动失败！"_s;
const QString ReportedFailure = u"数据库操作失败，详细信息已写入日志文件。"_s;

// A demo library of its own, connected, with this host as the workstation of its workers.
bool connectDemoLibrary(Engine engine)
{
    const QString dsn = createDemoLibrary(engine);
    if (dsn.isEmpty())
        return false;
    LIB_SetLoginWorkstationSource([] { return LoginWorkstation{QString(), u"TEST-HOST"_s, QString()}; });
    return connectSession(dsn);
}

// A login window in the login mode, shown, as the start-up leaves it.
std::unique_ptr<frmTJLogo> loginWindow(bool reLogin = false)
{
    auto logo = std::make_unique<frmTJLogo>();
    logo->m_bReLogin = reLogin;
    logo->SetMode(u"登录"_s);
    logo->show();
    return logo;
}

bool visible(frmTJLogo &logo, const char *name)
{
    return control<QWidget>(logo, name)->isVisible();
}

} // namespace

class TestLogin : public QObject
{
    Q_OBJECT

    std::unique_ptr<WindowsFixture> m_windows;
    std::unique_ptr<LoginFixture> m_library;

private slots:
    void init()
    {
        m_windows = std::make_unique<WindowsFixture>();
        clearErrorState();
    }
    void cleanup()
    {
        m_windows.reset();
        m_library.reset();
        g_oraDatabase.reset();
        LIB_SetLoginWorkstationSource({});
        platform::ui::setDoEventsHook({});
    }

    // The demo library: a worker number typed in lower case logs in upper case; the status line
    // names each phase; the main window opens and the login window closes.
    void firstLoginOnTheDemoLibrary_data() { addEngineRows(); }
    void firstLoginOnTheDemoLibrary()
    {
        QFETCH(Engine, engine);
        QVERIFY(connectDemoLibrary(engine));
        BoxRecorder boxes;
        StatusWatcher statuses;
        QPointer<frmTJLogo> logo = loginWindow().release();
        logo->setAttribute(Qt::WA_DeleteOnClose);
        typeLogin(*logo, u" root"_s, u"demo123"_s);
        QCOMPARE(logo->cboUser->currentText(), u" root"_s);
        click(*logo, "cmdLogin");

        QCOMPARE(boxes.texts(), QStringList());
        QCOMPARE(statuses.texts(), (QStringList{u"正在登录..."_s, u"初始化统计模块的基本数据..."_s,
                                                u"用户成功登录，正在初始化主窗体..."_s}));
        QCOMPARE(g_strWorkerNo, u"ROOT"_s);
        QVERIFY(g_bDialogOK);
        QVERIFY(openWindow<frmMain>());
        QVERIFY(!openWindow<frmTJLogo>());
        QVERIFY(!logo); // unloaded
    }

    // A wrong password: the login routine's message, the window free for the next attempt.
    void wrongPasswordThenRight_data() { addEngineRows(); }
    void wrongPasswordThenRight()
    {
        QFETCH(Engine, engine);
        QVERIFY(connectDemoLibrary(engine));
        BoxRecorder boxes;
        auto logo = loginWindow();
        typeLogin(*logo, u"0001"_s, u"wrong"_s);
        click(*logo, "cmdLogin");
        QCOMPARE(boxes.texts(), QStringList{WrongPassword});
        QCOMPARE(logo->lblStatus->text(), u"用户登录"_s);
        QCOMPARE(logo->focusWidget(), logo->txtPwd);
        QVERIFY(logo->isVisible());
        QVERIFY(!g_bDialogOK);
        QVERIFY(!openWindow<frmMain>());

        // Enter in the password box logs in
        logo->txtPwd->clear();
        QTest::keyClicks(logo->txtPwd, u"demo123"_s);
        QTest::keyClick(logo->txtPwd, Qt::Key_Return);
        QCOMPARE(boxes.texts(), QStringList{WrongPassword});
        QVERIFY(g_bDialogOK);
        QVERIFY(openWindow<frmMain>());
        QVERIFY(!logo->isVisible());
    }

    // The message of a refused login is centred over the login window, wherever that stands.
    void refusalOverTheWindow_data() { addEngineRows(); }
    void refusalOverTheWindow()
    {
        QFETCH(Engine, engine);
        QVERIFY(connectDemoLibrary(engine));
        auto logo = loginWindow();
        QTRY_VERIFY(logo->windowHandle() && logo->windowHandle()->isExposed());
        QCoreApplication::processEvents();
        logo->move(0, 0);
        QVERIFY(QTest::qWaitForWindowActive(logo.get()));
        QRect shownAt;
        platform::ui::setMessageBoxResponder([&](QMessageBox &box) { shownAt = box.frameGeometry(); });
        typeLogin(*logo, u"0001"_s, u"wrong"_s);
        click(*logo, "cmdLogin");
        platform::ui::setMessageBoxResponder({});
        const QRect window = logo->frameGeometry();
        QVERIFY(!window.contains(logo->screen()->availableGeometry().center()));
        QVERIFY2(!shownAt.isEmpty() && window.contains(shownAt.center()),
                 qPrintable(u"box %1,%2 over the window %3,%4 %5x%6"_s.arg(shownAt.center().x())
                                .arg(shownAt.center().y()).arg(window.x()).arg(window.y())
                                .arg(window.width()).arg(window.height())));
    }

    // At most four characters can be typed into the worker box, unless text is selected to be
    // typed over; backspace and "." always pass. Enter moves on to the password box.
    void typingLimit_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<QString>("typed"); // "\b" is backspace
        QTest::addColumn<QString>("shown");
        QTest::newRow("four characters") << QString() << false << u"000123"_s << u"0001"_s;
        QTest::newRow("dots pass") << QString() << false << u"0001.2."_s << u"0001.."_s;
        QTest::newRow("backspace passes") << QString() << false << u"00012\b9"_s << u"0009"_s;
        QTest::newRow("selected text is typed over") << u"0001"_s << true << u"0002"_s << u"0002"_s;
        QTest::newRow("leading blanks do not count") << QString() << false << u"  00012"_s << u"  0001"_s;
    }
    void typingLimit()
    {
        QFETCH(QString, before);
        QFETCH(bool, selected);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        auto logo = loginWindow();
        logo->cboUser->setEditText(before);
        if (selected)
            logo->cboUser->lineEdit()->selectAll();
        QTest::keyClicks(logo->cboUser, typed);
        QCOMPARE(logo->cboUser->currentText(), shown);

        logo->cboUser->setFocus();
        QTest::keyClick(logo->cboUser, Qt::Key_Return);
        QCOMPARE(logo->focusWidget(), logo->txtPwd);
        QCOMPARE(logo->cboUser->count(), 0); // the list stays empty
    }

    // A password that breaks the rule: the change-password mode with a red status; the new
    // password is stored, comes into the password box, and one more Login completes.
    void passwordRuleLeadsToChange_data() { addEngineRows(); }
    void passwordRuleLeadsToChange()
    {
        QFETCH(Engine, engine);
        QVERIFY(connectDemoLibrary(engine));
        QVERIFY(execute({u"update sys_comm_para set sys_para_value='00008' where sys_para_code='73'"_s}));
        QCOMPARE(LIB_LoadBaseData(), 0);
        BoxRecorder boxes;
        auto logo = loginWindow();
        typeLogin(*logo, u"0001"_s, u"demo123"_s);
        click(*logo, "cmdLogin");
        QVERIFY(visible(*logo, "txtNewPwd"));
        QVERIFY(!visible(*logo, "cmdLogin"));
        QCOMPARE(logo->lblStatus->text(), u"请重新设置密码，长度不少于8位"_s);
        QCOMPARE(logo->lblStatus->palette().color(QPalette::WindowText), QColor(Qt::red));
        QVERIFY(!g_bDialogOK);

        const QString stored = u"select password from lib_worker where wkr_no='0001'"_s;
        QTest::keyClicks(control<QLineEdit>(*logo, "txtNewPwd"), u"Secret12"_s);
        QTest::keyClicks(control<QLineEdit>(*logo, "txtPwdConfirm"), u"Secret13"_s);
        click(*logo, "cmdSave");
        QCOMPARE(boxes.texts(), QStringList{u"两次输入的新口令不一致！"_s});
        QVERIFY(visible(*logo, "txtNewPwd"));
        QCOMPARE(LoginFixture::value(stored), clsMD5Chi().Md5_String_Calc(u"demo123"_s));

        control<QLineEdit>(*logo, "txtPwdConfirm")->clear();
        QTest::keyClicks(control<QLineEdit>(*logo, "txtPwdConfirm"), u"Secret12"_s);
        QTest::keyClick(control<QLineEdit>(*logo, "txtPwdConfirm"), Qt::Key_Return); // the default button now
        QCOMPARE(boxes.texts().last(), u"成功修改登录口令！"_s);
        QCOMPARE(LoginFixture::value(stored), clsMD5Chi().Md5_String_Calc(u"Secret12"_s));
        QVERIFY(visible(*logo, "cmdLogin"));
        QVERIFY(visible(*logo, "lblExit"));
        QCOMPARE(logo->txtPwd->text(), u"Secret12"_s);
        QCOMPARE(control<QLineEdit>(*logo, "txtNewPwd")->text(), QString());

        click(*logo, "cmdLogin");
        QCOMPARE(boxes.texts().size(), 2);
        QVERIFY(g_bDialogOK);
        QVERIFY(openWindow<frmMain>());
    }

    // Without the module right: its message, the window stays, the focus on the worker box; a
    // repeated login says so and keeps the worker before.
    void missingRight_data()
    {
        QTest::addColumn<bool>("reLogin");
        QTest::addColumn<QString>("status");
        QTest::newRow("first login") << false << u"用户登录"_s;
        QTest::newRow("repeated login") << true << u"用户重新登录"_s;
    }
    void missingRight()
    {
        QFETCH(bool, reLogin);
        QFETCH(QString, status);
        QVERIFY(openLibrary(Engine::Sqlite));
        QCOMPARE(LIB_UserLogin(u"0001"_s, u"Secret1"_s), qint16(0));
        BoxRecorder boxes;
        auto logo = loginWindow(reLogin);
        typeLogin(*logo, u"0004"_s, QString()); // no password, no rights
        click(*logo, "cmdLogin");
        QCOMPARE(boxes.texts(), QStringList{NoRight});
        QCOMPARE(logo->lblStatus->text(), status);
        QCOMPARE(logo->focusWidget(), logo->cboUser);
        QVERIFY(logo->isVisible());
        QVERIFY(!g_bDialogOK);
        QVERIFY(!openWindow<frmMain>());
        QCOMPARE(g_strWorkerNo, reLogin ? u"0001"_s : u"0004"_s);
    }

    // F1 with both boxes empty asks for them, in the login mode and in the about box alike.
    void changePasswordNeedsTheBoxes_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::newRow("login") << u"登录"_s;
        QTest::newRow("about") << u"关于"_s;
    }
    void changePasswordNeedsTheBoxes()
    {
        QFETCH(QString, mode);
        BoxRecorder boxes;
        frmTJLogo logo;
        logo.SetMode(mode);
        logo.show();
        QTest::keyClick(&logo, Qt::Key_F1);
        QCOMPARE(boxes.texts(), QStringList{u"请输入正确的名称以及口令！"_s});
        QCOMPARE(boxes.boxes().first().title, u"提示"_s);
        QCOMPARE(boxes.boxes().first().icon, QMessageBox::Warning);
        QVERIFY(!visible(logo, "txtNewPwd"));
    }

    // While a login attempt runs, Login, F1 and Exit do nothing.
    void busyWhileLoggingIn()
    {
        QVERIFY(openLibrary(Engine::Sqlite));
        BoxRecorder boxes;
        auto logo = loginWindow();
        typeLogin(*logo, u"0001"_s, u"wrong"_s);
        int yields = 0;
        platform::ui::setDoEventsHook([&] {
            ++yields;
            QTest::keyClick(logo.get(), Qt::Key_F1);
            click(*logo, "lblExit");
            click(*logo, "cmdLogin");
        });
        click(*logo, "cmdLogin");
        QCOMPARE(yields, 1);
        QCOMPARE(boxes.texts(), QStringList{WrongPassword});
        QCOMPARE(LoginFixture::failureCount(u"0001"_s), 1);
        QVERIFY(m_windows->exits().isEmpty());
        QVERIFY(!visible(*logo, "txtNewPwd"));
    }

    // Exit asks first; OK ends the program, or during a repeated login only closes the window.
    // Esc and the close box do nothing.
    void exitLabel_data()
    {
        QTest::addColumn<bool>("reLogin");
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<QList<int>>("exits");
        QTest::newRow("Cancel") << false << true << false << QList<int>();
        QTest::newRow("OK") << false << false << true << QList<int>{0};
        QTest::newRow("OK, repeated login") << true << false << true << QList<int>();
    }
    void exitLabel()
    {
        QFETCH(bool, reLogin);
        QFETCH(bool, cancel);
        QFETCH(bool, closed);
        QFETCH(QList<int>, exits);
        QVERIFY(openLibrary(Engine::Sqlite));
        BoxRecorder boxes;
        boxes.answer({cancel ? BoxAnswer::Cancel : BoxAnswer::Ok});
        QPointer<frmTJLogo> logo = loginWindow(reLogin).release();
        QTest::keyClick(logo.data(), Qt::Key_Escape);
        QVERIFY(!logo->close());
        QVERIFY(logo->isVisible());

        click(*logo, "lblExit");
        QCOMPARE(boxes.texts(), QStringList{u"确定要退出登录吗？"_s});
        QCOMPARE(m_windows->exits(), exits);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(logo.isNull(), closed);
        QVERIFY(!g_bDialogOK);
        delete logo.data();
    }

    // A loader that fails ends the program with its message: no main window, no login.
    void failingLoaderEndsTheProgram_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("boxes");
        QTest::newRow("code tables") << u"carrier_code"_s << QStringList{ReportedFailure, StartFailed};
        QTest::newRow("choice lists, no message of its own") << u"tmp_itemlist"_s << QStringList{ReportedFailure};
        QTest::newRow("frequencies") << u"publ_freq"_s << QStringList{StartFailed};
    }
    void failingLoaderEndsTheProgram()
    {
        QFETCH(QString, table);
        QFETCH(QStringList, boxes);
        QVERIFY(connectDemoLibrary(Engine::Sqlite));
        BoxRecorder shown;
        auto logo = loginWindow();
        typeLogin(*logo, u"0001"_s, u"demo123"_s);
        {
            MissingTable missing(table);
            click(*logo, "cmdLogin");
        }
        QCOMPARE(shown.texts(), boxes);
        QCOMPARE(m_windows->exits(), QList<int>{1});
        QVERIFY(!g_bDialogOK);
        QVERIFY(!openWindow<frmMain>());
    }

    // The about box: its values, the agreement from it, and closing when another window is
    // clicked, but not while the agreement is up; the web page opens in the desktop's browser.
    void aboutBox()
    {
        g_arrSysPara = textTable({u"SYS_PARA_CODE"_s, u"SYS_PARA_VALUE"_s}, {{u"1"_s, u"演示大学图书馆"_s}});
        UrlRecorder urls;
        QDesktopServices::setUrlHandler(u"http"_s, &urls, "open");
        QPointer<frmTJLogo> logo = new frmTJLogo;
        logo->setAttribute(Qt::WA_DeleteOnClose);
        logo->SetMode(u"关于"_s);
        logo->show();
        QCOMPARE(control<QLabel>(*logo, "lblModule")->text(), u"ravstat-test"_s);
        QCOMPARE(control<QLabel>(*logo, "lblVersion")->text(), QStringLiteral(RAVSTAT_TEST_FULL_VERSION));
        QCOMPARE(control<QLabel>(*logo, "lblLib")->text(), u"演示大学图书馆"_s);
        QCOMPARE(logo->windowTitle(), u"演示大学图书馆"_s);
        QCOMPARE(control<QLabel>(*logo, "lblIssue")->text(), u"2018-05-02"_s);
        QVERIFY(!visible(*logo, "cboUser"));
        QVERIFY(!visible(*logo, "lblExit"));
        // the rights notice stands clear of the library's name below it, and whole in the box
        const QRect rights = control<QLabel>(*logo, "lblCopyRight")->geometry();
        const QRect library = control<QLabel>(*logo, "lblLib")->geometry();
        const int lineHeight = control<QLabel>(*logo, "lblLib")->fontMetrics().height();
        QVERIFY2(library.top() - rights.bottom() >= lineHeight / 2,
                 qPrintable(u"%1 px between them"_s.arg(library.top() - rights.bottom())));
        QVERIFY2(rights.right() < logo->width(), qPrintable(u"ends at %1 of %2"_s.arg(rights.right()).arg(logo->width())));

        click(*logo, "lblWebPage");
        QDesktopServices::unsetUrlHandler(u"http"_s);
        QCOMPARE(urls.urls, QList<QUrl>{QUrl(u"http://www.ravlen.com"_s)});

        bool viewerShown = false;
        QTimer::singleShot(0, logo, [&] {
            auto *viewer = qobject_cast<frmCommonView *>(QApplication::activeModalWidget());
            viewerShown = viewer != nullptr;
            QEvent lost(QEvent::ActivationChange);
            QCoreApplication::sendEvent(logo.data(), &lost);
            QVERIFY(logo && logo->isVisible());
            if (viewer)
                viewer->accept();
        });
        click(*logo, "lblViewLicense");
        QVERIFY(viewerShown);
        QVERIFY(logo && logo->isVisible());

        // the release notes of the program folder, with the signature they must carry
        QString notesFolder;
        QString notesSignature;
        QTimer::singleShot(0, logo, [&] {
            auto *notes = qobject_cast<frmLastUpdating *>(QApplication::activeModalWidget());
            if (!notes)
                return;
            notesFolder = notes->m_LoadPath;
            notesSignature = notes->m_Signature;
            QEvent lost(QEvent::ActivationChange);
            QCoreApplication::sendEvent(logo.data(), &lost);
            notes->reject();
        });
        click(*logo, "lblViewUpdate");
        QCOMPARE(notesFolder, g_arrPaths[0] + u"Update/统计"_s);
        QCOMPARE(notesSignature, platform::settings::getSetting(SETTING_UPDATE_SIGNATURE).toString());
        QVERIFY(logo && logo->isVisible());

        QWidget other;
        other.show();
        QApplication::setActiveWindow(logo);
        QApplication::setActiveWindow(&other);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!logo);
    }

    // The window takes the size of its picture, which grows with the screen's resolution.
    void pictureSize()
    {
        frmTJLogo logo;
        logo.show();
        QCOMPARE(logo.size(), QSize(411, 220));
        QCOMPARE(control<QLabel>(logo, "lblStatus")->geometry().bottom(), 220 - 3 - 1);
        QCOMPARE(shell::logoPictureTwips(15, 15), QSizeF(6165, 3300));
        QCOMPARE(shell::logoPictureTwips(12, 12), QSizeF(6165 * 15 / 12.0, 3300 * 15 / 12.0));
        QCOMPARE(logo.windowTitle(), u"Ravlen"_s + QStringLiteral(RAVSTAT_TEST_VERSION) + u"登录 - 统计"_s);
    }

private:
    // The login fixture's library with the question of Exit.
    bool openLibrary(Engine engine)
    {
        m_library = std::make_unique<LoginFixture>();
        return m_library->open(engine)
            && executeAll({u"insert into msg_mst (msg_id, msg_content) values ('QCM501', '确定要退出登录吗？')"_s})
            && LIB_LoadBaseData() == 0;
    }
};

RAVSTAT_TEST(TestLogin);
#include "tst_login.moc"
