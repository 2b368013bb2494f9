/*
 * Runs the start-up in a fixed order: register the windows, show the login window, read the
 * configuration, connect the database, load the base data, start the updater, then hand over to
 * the login. A negative return code from one of the three middle steps reports the failure and
 * exits with code 1, so the later steps can count on the earlier ones. The command line is looked
 * at last, when the login window is ready to take a worker number or to log in at once.
 */
#include "shell/basMain.h"

#include "core/LibBaseData.h"
#include "core/LibConfig.h"
#include "core/LibError.h"
#include "core/LibLinks.h"
#include "core/LibLog.h"
#include "core/LibMessage.h"
#include "core/LibQuery.h"
#include "core/LibSession.h"
#include "core/LibText.h"
#include "core/LibWorkstation.h"
#include "platform/ui/DoEvents.h"
#include "shell/ModuleLaunch.h"
#include "shell/TemplateWindows.h"
#include "shell/PickerWindows.h"
#include "shell/ToolWindows.h"
#include "shell/WindowRegistry.h"
#include "shell/frmTJLogo.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace shell {

// Strips the terminal switch, then lets readLaunchCredentials look for credentials before the
// plain form is tried. For "-t W12/abc" without launch credentials, the switch goes, workerNo
// becomes "W12", commandLine keeps "abc" and logIn stays false.
CommandLineLogin commandLineLogin(QString &commandLine, QIODevice &input)
{
    // The option must be followed by blanks or the end of the text, so a longer word such as
    // "-test" is not cut.
    static const QRegularExpression terminalOption(u"^[ \t]*-t(?:[ \t]+|$)"_s);
    commandLine.remove(terminalOption);
    const QStringList words = LIB_SplitCommandLine(commandLine).mid(1);
    const std::optional<LaunchCredentials> launch = readLaunchCredentials(words, input);
    CommandLineLogin login;
    if (!launch && !words.isEmpty() && words.first().startsWith(u'-')) {
        login.error = words.first() == PasswordStdinOption
            ? u"ravstat: %1 needs exactly one worker number after it (the password comes on "
              "standard input); the login window asks for the worker and the password"_s.arg(words.first())
            : u"ravstat: unknown option %1; the login window asks for the worker and the password"_s.arg(
                  words.first());
        // The caller's text is emptied too, so that a refused option is not left there as the rest
        // of a login.
        commandLine.clear();
        return login;
    }
    if (launch)
        commandLine = launch->workerNo;
    login.workerNo = LIB_SplitFirst(commandLine, u"/"_s);
    if (launch) {
        login.password = launch->password;
        login.logIn = true;
    }
    return login;
}

} // namespace shell

namespace {

void startupFailed(const QString &message)
{
    LIB_WriteStartupFailure(message);
    LIB_MsgBox(message);
}

// The about command of the main window shows the login window in its about mode.
void registerAboutBox()
{
    shell::registerWindow(
        u"frmTJLogo"_s, shell::WindowPlacement::Owned, [] { return new frmTJLogo; },
        [](QWidget &window, frmMain &) { static_cast<frmTJLogo &>(window).SetMode(u"关于"_s); });
}

} // namespace

void Main()
{
    // standard input that cannot be read gives an empty password
    QFile input;
    // The QFile has to outlive the call below, because StartupSource holds just a pointer to it.
    input.open(stdin, QIODevice::ReadOnly);
    Main({QCoreApplication::applicationDirPath(), QCoreApplication::arguments().mid(1), &input});
}

void Main(const shell::StartupSource &source)
{
    registerAboutBox();
    registerTemplateWindows();
    registerPickerWindows();
    registerToolWindows();

    // The window deletes itself on closing, and the login may close it. The QPointer then becomes
    // null, which the last test of this function relies on.
    QPointer<frmTJLogo> logo = new frmTJLogo;
    logo->setAttribute(Qt::WA_DeleteOnClose);
    logo->show();
    logo->setCursor(Qt::WaitCursor);
    // Lets the window paint itself before the steps below keep the event loop waiting.
    platform::ui::doEvents();

    logo->ShowStatus(u"取系统环境变量..."_s);
    g_nRetCode = qint16(LIB_ReadIniFile(source.programFolder));
    if (g_nRetCode < 0) {
        startupFailed(u"系统环境出错，启动失败！"_s);
        LIB_Exit(1);
        return;
    }
    logo->ShowStatus(u"连接数据库..."_s);
    g_nRetCode = qint16(LIB_DB_Connect());
    if (g_nRetCode < 0) {
        LIB_ShowError();
        LIB_Exit(1);
        return;
    }
    logo->ShowStatus(u"初始化系统使用的基本数据..."_s);
    g_nRetCode = qint16(LIB_LoadBaseData());
    if (g_nRetCode < 0) {
        startupFailed(u"系统初始化出错，启动失败！"_s);
        LIB_Exit(1);
        return;
    }
    LIB_StartUpdater();
    logo->ShowStatus(u"用户登录"_s);
    logo->SetMode(u"登录"_s);

    g_strCommandLine = source.arguments.join(u' ');
    // commandLineLogin takes the input by reference, so a null input skips the command line
    // altogether.
    if (!g_strCommandLine.isEmpty() && source.input) {
        const shell::CommandLineLogin login = shell::commandLineLogin(g_strCommandLine, *source.input);
        if (!login.error.isEmpty()) {
            // the login window waits as without a command line
            std::fprintf(stderr, "%s\n", login.error.toLocal8Bit().constData());
        } else if (login.logIn) {
            // The worker and the password have to be in place before the login runs, as if the
            // user had typed them and pressed the button.
            logo->cboUser->setEditText(login.workerNo);
            logo->SetCommandLinePassword(login.password);
            logo->cmdLogin_Click();
        } else {
            logo->cboUser->setEditText(login.workerNo);
            logo->txtPwd->setFocus();
        }
    }
    if (logo && logo->isVisible())
        logo->unsetCursor();
}
