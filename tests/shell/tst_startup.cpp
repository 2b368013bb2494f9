// The start-up: the credentials of the command line, each failing step and its one message,
// and the way from the program folder to the open main window.

#include "NewsEngineStart.h"
#include "LoginTestSupport.h"

#include "../codes/CodesTestSupport.h"
#include "core/LibLog.h"
#include "core/LibLogin.h"
#include "core/LibWorker.h"
#include "core/clsMD5Chi.h"
#include "db/demo/DemoGenerator.h"
#include "platform/text/CodePage.h"
#include "shell/basMain.h"
#include "shell/frmNewsManager.h"
#include "support/BoxRecorder.h"
#include "support/HostileXml.h"
#include "support/SpecialFiles.h"
#include "support/TestMain.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QScreen>
#include <QTreeWidget>
#include <QWindow>

using namespace ravstat::test;
using namespace Qt::StringLiterals;

namespace {

const QString ConnectFailed = u"与数据库连接失败，启动失败！"_s;

// A program folder with its LOG folder and, for a DSN, the "ravlen.ini" that names it.
class ProgramFolder
{
public:
    explicit ProgramFolder(const QString &dsn = QString())
    {
        QDir(m_dir.path()).mkdir(u"LOG"_s);
        if (dsn.isNull())
            return;
        QFile ini(m_dir.filePath(u"ravlen.ini"_s));
        if (ini.open(QIODevice::WriteOnly))
            ini.write(("[LIB-DATA]\r\nLIB_SERVER=LIBDB\r\n[LIBDB]\r\nDSN=" + dsn.toUtf8() + "\r\n"));
    }
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};

void startUp(const ProgramFolder &folder, const QStringList &arguments, const QByteArray &input = {})
{
    QBuffer stdinput;
    stdinput.setData(input);
    stdinput.open(QIODevice::ReadOnly);
    Main({folder.path(), arguments, &stdinput});
}

} // namespace

class TestStartup : public QObject
{
    Q_OBJECT

    std::unique_ptr<WindowsFixture> m_windows;

private slots:
    void init()
    {
        m_windows = std::make_unique<WindowsFixture>();
        LIB_SetLoginWorkstationSource([] { return LoginWorkstation{QString(), u"TEST-HOST"_s, QString()}; });
    }
    void cleanup()
    {
        m_windows.reset();
        g_oraDatabase.reset();
        LIB_SetLoginWorkstationSource({});
    }

    // The worker part goes into the worker box as written; a password comes only from the input,
    // after the option, and only then does the login run at once.
    void commandLine_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("workerNo");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("logIn");
        QTest::addColumn<QString>("rest"); // what the command line holds afterwards
        QTest::newRow("empty") << QString() << QByteArray() << QString() << QString() << false << QString();
        QTest::newRow("no slash") << u"0001"_s << QByteArray() << u"0001"_s << QString() << false << QString();
        QTest::newRow("ends in a slash") << u"0001/"_s << QByteArray() << u"0001"_s << QString() << false << QString();
        QTest::newRow("a password after the slash is not taken")
            << u"0001/pa/ss"_s << QByteArray() << u"0001"_s << QString() << false << u"pa/ss"_s;
        QTest::newRow("long worker part unchanged")
            << u"ABCDEFG/x"_s << QByteArray() << u"ABCDEFG"_s << QString() << false << u"x"_s;
        QTest::newRow("blanks kept") << u" 0001 /x"_s << QByteArray() << u" 0001 "_s << QString() << false << u"x"_s;
        QTest::newRow("the input is not read without the option")
            << u"0001"_s << QByteArray("demo123\n") << u"0001"_s << QString() << false << QString();
        QTest::newRow("only -t") << u"-t"_s << QByteArray() << QString() << QString() << false << QString();
        QTest::newRow("-t and a worker") << u"-t 0001"_s << QByteArray() << u"0001"_s << QString() << false << QString();
        QTest::newRow("password on the input")
            << u"--password-stdin 0001"_s << QByteArray("demo123\n") << u"0001"_s << u"demo123"_s << true << QString();
        QTest::newRow("a slash in the password")
            << u"--password-stdin 0005"_s << QByteArray("pa/ss\n") << u"0005"_s << u"pa/ss"_s << true << QString();
        QTest::newRow("-t before the option")
            << u"-t --password-stdin 0001"_s << QByteArray("demo123") << u"0001"_s << u"demo123"_s << true << QString();
        QTest::newRow("the first slash of the worker separates")
            << u"--password-stdin 0001/x/y"_s << QByteArray("demo123\n") << u"0001"_s << u"demo123"_s << true << u"x/y"_s;
    }
    void commandLine()
    {
        QFETCH(QString, line);
        QFETCH(QByteArray, input);
        QFETCH(QString, workerNo);
        QFETCH(QString, password);
        QFETCH(bool, logIn);
        QFETCH(QString, rest);
        QBuffer stdinput(&input);
        QVERIFY(stdinput.open(QIODevice::ReadOnly));
        const shell::CommandLineLogin login = shell::commandLineLogin(line, stdinput);
        QCOMPARE(login.workerNo, workerNo);
        QCOMPARE(login.password, password);
        QCOMPARE(login.logIn, logIn);
        QCOMPARE(line, rest);
        if (!logIn)
            QCOMPARE(stdinput.pos(), 0);
    }

    // An option is never a worker number: the worker box stays empty, nothing is read from the
    // input, and the error names the option.
    void optionsAreNeverWorkers_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("option");
        QTest::newRow("option without worker") << u"--password-stdin"_s << u"--password-stdin needs"_s;
        QTest::newRow("-t and the option without worker") << u"-t --password-stdin"_s << u"--password-stdin needs"_s;
        QTest::newRow("two workers") << u"--password-stdin 0001 0002"_s << u"--password-stdin needs"_s;
        QTest::newRow("unknown option") << u"--help"_s << u"unknown option --help"_s;
        QTest::newRow("unknown option before a worker") << u"-x 0001/demo123"_s << u"unknown option -x"_s;
    }
    void optionsAreNeverWorkers()
    {
        QFETCH(QString, line);
        QFETCH(QString, option);
        QByteArray input("demo123\n");
        QBuffer stdinput(&input);
        QVERIFY(stdinput.open(QIODevice::ReadOnly));
        const shell::CommandLineLogin login = shell::commandLineLogin(line, stdinput);
        QCOMPARE(login.workerNo, QString());
        QCOMPARE(login.password, QString());
        QVERIFY(!login.logIn);
        QVERIFY2(login.error.startsWith(u"ravstat: "_s) && login.error.contains(option), qPrintable(login.error));
        QCOMPARE(line, QString());
        QCOMPARE(stdinput.pos(), 0);

        QCOMPARE(shell::commandLineLogin(line = u"--password-stdin 0001"_s, stdinput).error, QString());
    }

    // The login window opens in the middle of the screen's free area, lifted by the rule's 270
    // twips, once it has its size and frame.
    void loginWindowCentred()
    {
        const ProgramFolder folder(createDemoLibrary(Engine::Sqlite));
        BoxRecorder boxes;
        startUp(folder, {});
        frmTJLogo *logo = openWindow<frmTJLogo>();
        QVERIFY(logo);
        QTRY_VERIFY(logo->windowHandle() && logo->windowHandle()->isExposed());
        QCoreApplication::processEvents();
        const QRect screen = logo->screen()->availableGeometry();
        const QRect frame = logo->frameGeometry();
        QCOMPARE(frame.size(), QSize(411, 220));
        QCOMPARE(frame.topLeft(), QPoint(screen.left() + (screen.width() - 411) / 2,
                                         screen.top() + (screen.height() - 220) / 2 - 18));
        QVERIFY(boxes.texts().isEmpty());
    }

    // The start-up goes on to the login window as without a command line.
    void optionWithoutWorkerWaits()
    {
        const ProgramFolder folder(createDemoLibrary(Engine::Sqlite));
        BoxRecorder boxes;
        startUp(folder, {u"--password-stdin"_s}, "demo123\n");
        frmTJLogo *logo = openWindow<frmTJLogo>();
        QVERIFY(logo);
        QCOMPARE(logo->cboUser->currentText(), QString());
        QCOMPARE(logo->txtPwd->text(), QString());
        QCOMPARE(logo->lblStatus->text(), u"用户登录"_s);
        QVERIFY(boxes.texts().isEmpty());
        QVERIFY(m_windows->exits().isEmpty());
        QVERIFY(!openWindow<frmMain>());
    }

    // A step that fails ends the program after its one message; nothing else is tried. The log
    // names the Oracle-style number and what IT can act on, and never a password.
    void failingStartUp_data()
    {
        QTest::addColumn<QString>("dsn");
        QTest::addColumn<QString>("cause"); // in the line after the number; "<folder>" for the folder
        QTest::newRow("no ravlen.ini") << QString() << u"the configuration file \"<folder>/ravlen.ini\" does not exist"_s;
        QTest::newRow("no DSN") << u" "_s
                                << u"the configuration file \"<folder>/ravlen.ini\" names no database: the "
                                   "section that [LIB-DATA] LIB_SERVER names has no DSN"_s;
        QTest::newRow("missing database file")
            << u"sqlite:/nonexistent/ravstat/DAT/library.db"_s
            << u"the database file \"/nonexistent/ravstat/DAT/library.db\" does not exist"_s;
        QTest::newRow("server not reachable") << u"postgresql://127.0.0.1:1/library?connect_timeout=2"_s
                                              << u"connection to server at \"127.0.0.1\", port 1 failed: "_s;
        QTest::newRow("password in a URI that libpq repeats")
            << u"postgresql://reader:Secret-77@[::1/library"_s << u"postgresql://reader:********@[::1/library"_s;
    }
    void failingStartUp()
    {
        QFETCH(QString, dsn);
        QFETCH(QString, cause);
        const ProgramFolder folder(dsn);
        cause.replace(u"<folder>"_s, folder.path());
        LIB_SetLogClock([] { return QDateTime(QDate(2026, 3, 5), QTime(8, 9, 10)); });
        BoxRecorder boxes;
        StatusWatcher statuses;
        // what a start without a screen leaves behind while its message waits for OK
        const QString logPath = folder.path() + u"/LOG/2026-03-05_Log.log"_s;
        QString line;
        QString standardError;
        {
            StandardErrorCatcher caught;
            boxes.onShown([&] {
                QFile log(logPath);
                if (line.isNull() && log.open(QIODevice::ReadOnly))
                    line = QString::fromUtf8(log.readAll());
                standardError = caught.text();
            });
            startUp(folder, {u"--password-stdin"_s, u"0001"_s}, "demo123\n");
        }
        LIB_SetLogClock({});
        const QString number = u"2026-03-05 08:09:10;ORA-12154: TNS:could not resolve the connect identifier "
                               "specified; "_s;
        QVERIFY2(line.startsWith(number) && line.contains(cause) && line.endsWith(u"\r\n"_s)
                     && line.count(u'\n') == 1,
                 qPrintable(line));
        QVERIFY(!line.contains(u"Secret-77"_s) && !line.contains(u"demo123"_s));
        QVERIFY2(standardError.startsWith(u"ravstat: "_s + ConnectFailed + u" ORA-12154: "_s)
                     && standardError.contains(cause) && standardError.count(u'\n') == 1
                     && !standardError.contains(u"Secret-77"_s) && !standardError.contains(u"demo123"_s),
                 qPrintable(standardError));
        QCOMPARE(boxes.texts(), QStringList{ConnectFailed});
        QCOMPARE(m_windows->exits(), QList<int>{1});
        QCOMPARE(statuses.texts(), (QStringList{u"取系统环境变量..."_s, u"连接数据库..."_s}));
        frmTJLogo *logo = openWindow<frmTJLogo>();
        QVERIFY(logo);
        QVERIFY(!logo->cboUser->isVisible());
        QVERIFY(!openWindow<frmMain>());
    }

    // The credentials on the command line and the input log in at once, through every phase,
    // also with the stored digest that a sibling module hands on where the rule would refuse
    // the digest itself.
    void commandLineLogsIn_data()
    {
        QTest::addColumn<QString>("rule");
        QTest::addColumn<QByteArray>("input");
        QTest::newRow("password") << u"01106"_s << QByteArray("demo123\n");
        QTest::newRow("stored digest, both letter cases required")
            << u"11106"_s << clsMD5Chi().Md5_String_Calc(u"demo123"_s).toLatin1();
    }
    void commandLineLogsIn()
    {
        QFETCH(QString, rule);
        QFETCH(QByteArray, input);
        const ProgramFolder folder(
            createDemoLibrary(Engine::Sqlite, {u"update sys_comm_para set sys_para_value='%1' where sys_para_code='73'"_s.arg(rule)}));
        BoxRecorder boxes;
        StatusWatcher statuses;
        startUp(folder, {u"--password-stdin"_s, u"0001"_s}, input);
        QCOMPARE(boxes.texts(), QStringList());
        QCOMPARE(statuses.texts(),
                 (QStringList{u"取系统环境变量..."_s, u"连接数据库..."_s, u"初始化系统使用的基本数据..."_s,
                              u"用户登录"_s, u"正在登录..."_s, u"初始化统计模块的基本数据..."_s,
                              u"用户成功登录，正在初始化主窗体..."_s}));
        QCOMPARE(g_strWorkerNo, u"0001"_s);
        QVERIFY(openWindow<frmMain>());
        QVERIFY(!openWindow<frmTJLogo>());
        QVERIFY(m_windows->exits().isEmpty());
    }

    // A login from the command line that is refused says why on standard error and in the log
    // of the day, as a failed start-up does, besides its box; a password never reaches either.
    void commandLineRefusalWritten_data()
    {
        QTest::addColumn<QString>("worker");
        QTest::addColumn<QByteArray>("input");
        QTest::newRow("wrong password") << u"0001"_s << QByteArray("wrong99\n");
        QTest::newRow("no right to the statistics") << u"0008"_s << QByteArray("demo123\n");
    }
    void commandLineRefusalWritten()
    {
        QFETCH(QString, worker);
        QFETCH(QByteArray, input);
        const ProgramFolder folder(createDemoLibrary(Engine::Sqlite));
        LIB_SetLogClock([] { return QDateTime(QDate(2026, 3, 5), QTime(8, 9, 10)); });
        BoxRecorder boxes;
        QString said;
        {
            StandardErrorCatcher standardError;
            startUp(folder, {u"--password-stdin"_s, worker}, input);
            said = standardError.text();
        }
        LIB_SetLogClock({});
        QFile log(folder.path() + u"/LOG/2026-03-05_Log.log"_s);
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QString logged = platform::text::fromGbk(log.readAll());
        QCOMPARE(boxes.texts().size(), 1);
        const QString refusal = u"命令行登录被拒绝（工号 %1）："_s.arg(worker) + boxes.texts().constFirst();
        QCOMPARE(said, u"ravstat: "_s + refusal + u'\n');
        QVERIFY2(logged.contains(u"2026-03-05 08:09:10;"_s + refusal + u"\r\n"_s), qPrintable(logged));
        QVERIFY(!said.contains(QString::fromLatin1(input.trimmed())) && !logged.contains(QString::fromLatin1(input.trimmed())));
        frmTJLogo *logo = openWindow<frmTJLogo>();
        QVERIFY(logo);
        QVERIFY(!openWindow<frmMain>());

        // the same refusal typed into the window is told in its box only
        StandardErrorCatcher typedError;
        logo->txtPwd->clear();
        QTest::keyClicks(logo->txtPwd, QString::fromLatin1(input.trimmed()));
        QTest::keyClick(logo->txtPwd, Qt::Key_Return);
        QCOMPARE(boxes.texts().size(), 2);
        QCOMPARE(typedError.text(), QString());
    }

    // Description, theme and news files beyond the XML reader's bounds leave out their add-in,
    // theme and item: the program starts, and says on standard error which files it left out.
    void startsWithRefusedFilesInPlace()
    {
        const ProgramFolder folder(createDemoLibrary(Engine::Sqlite));
        const QList<std::pair<QString, QByteArray>> hostile{
            {u"addins/Deep/addin.xml"_s, nestedXml(30000)},
            {u"addins/Ent/addin.xml"_s, entityXml(4000, 347000)},
            {u"themes/vxui.ravlen.dc.deep.1/theme.xml"_s, "<Theme id=\"Deep\">" + nestedXml(30000) + "</Theme>"},
            {u"InfoCenter/News/N1/news.xml"_s, manyAttributesXml(60000)}};
        for (const auto &[name, bytes] : hostile) {
            const QString path = folder.path() + u'/' + name;
            QVERIFY(QDir().mkpath(QFileInfo(path).path()));
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        }
        StandardErrorCatcher standardError;
        BoxRecorder boxes;
        startUp(folder, {u"--password-stdin"_s, u"0001"_s}, "demo123\n");
        frmMain *main = openWindow<frmMain>();
        QVERIFY(main);
        QVERIFY(main->windowOpener().open(u"frmNewsManager"_s));
        QCOMPARE(boxes.texts(), QStringList());
        const QString said = standardError.text();
        for (const auto &[name, bytes] : hostile)
            QVERIFY2(said.contains(name), qPrintable(said));
    }

    // A "ravlen.ini" that is no regular file ends the start at once with the cause: the file
    // named on standard error, the failed connection's cause saying it was not read, and
    // nothing written into the current folder before the log folder is known.
    void refusedConfigurationFile_data() { addNoRegularFileKinds(false); }
    void refusedConfigurationFile()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        const ProgramFolder folder;
        const QString ini = folder.path() + u"/ravlen.ini"_s;
        QVERIFY(placeNoRegularFile(kind, ini));
        LIB_SetLogClock([] { return QDateTime(QDate(2026, 3, 5), QTime(8, 9, 10)); });
        const QStringList before = QDir::current().entryList(QDir::Files);
        BoxRecorder boxes;
        StandardErrorCatcher standardError;
        const bool returned =
            returnsWithin([&] { startUp(folder, {u"--password-stdin"_s, u"0001"_s}, "demo123\n"); }, {ini});
        LIB_SetLogClock({});
        QVERIFY2(returned, "the start waits for its configuration file");
        QCOMPARE(boxes.texts(), QStringList{ConnectFailed});
        QCOMPARE(m_windows->exits(), QList<int>{1});
        const QString said = standardError.text();
        const QString cause = u"the configuration file \"%1\" was not read: %2"_s.arg(ini, reason);
        QVERIFY2(said.startsWith(u"ravstat: 未读取文件 "_s + ini + u"："_s + reason + u'\n') && said.contains(cause),
                 qPrintable(said));
        QFile log(folder.path() + u"/LOG/2026-03-05_Log.log"_s);
        QVERIFY(log.open(QIODevice::ReadOnly));
        QVERIFY(platform::text::fromGbk(log.readAll()).contains(cause));
        QCOMPARE(QDir::current().entryList(QDir::Files), before);
    }

    // A web-page item whose page, and a day's log that, is a FIFO or a symlink out of its place
    // leave the program running: the news window lists the item without reading its page, and
    // once the item is shown standard error names the page and the log; the target of a
    // symlinked log is not written to.
    void startsWithSpecialPageAndLog_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("pageReason");
        QTest::addColumn<QString>("logReason");
        QTest::newRow("FIFOs") << u"fifo"_s << u"不是普通文件（管道）"_s << u"不是普通文件（管道）"_s;
        QTest::newRow("symlinks to /dev/zero") << u"zero"_s << u"不在文件夹 "_s << u"是符号链接"_s;
        QTest::newRow("symlinks to files") << u"file"_s << u"不在文件夹 "_s << u"是符号链接"_s;
    }
    void startsWithSpecialPageAndLog()
    {
        QFETCH(QString, kind);
        QFETCH(QString, pageReason);
        QFETCH(QString, logReason);
        const ProgramFolder folder(createDemoLibrary(Engine::Sqlite));
        const QString news = folder.path() + u"/InfoCenter/News/"_s;
        const QList<std::pair<QString, QString>> items{{u"T1"_s, u"T"_s}, {u"W1"_s, u"W"_s}};
        for (const auto &[id, type] : items) {
            QVERIFY(QDir().mkpath(news + id));
            QFile file(news + id + u"/news.xml"_s);
            const QByteArray xml = (u"<News><NewsID>"_s + id + u"</NewsID><subject>"_s + id + u"</subject><NEWSTYPE>"_s
                                    + type + u"</NEWSTYPE><Content>x</Content></News>"_s).toUtf8();
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(xml) == xml.size());
        }
        const QString page = news + u"W1/index.htm"_s;
        const QString log = folder.path() + u"/LOG/2026-03-05_Log.log"_s;
        const QString target = folder.path() + u"/kept.txt"_s;
        QFile kept(target);
        QVERIFY(kept.open(QIODevice::WriteOnly) && kept.write("kept") == 4);
        kept.close();
        for (const QString &path : {page, log}) {
            if (kind == u"fifo")
                QVERIFY(makeFifo(path));
            else
                QVERIFY(makeSymlink(kind == u"zero" ? u"/dev/zero"_s : target, path));
        }
        LIB_SetLogClock([] { return QDateTime(QDate(2026, 3, 5), QTime(8, 9, 10)); });
        StandardErrorCatcher standardError;
        BoxRecorder boxes;
        frmNewsManager *window = nullptr;
        const bool returned = returnsWithin(
            [&] {
                startUp(folder, {u"--password-stdin"_s, u"0001"_s}, "demo123\n");
                if (frmMain *main = openWindow<frmMain>(); main && main->windowOpener().open(u"frmNewsManager"_s))
                    window = openWindow<frmNewsManager>();
                if (!window)
                    return;
                auto *list = window->findChild<QTreeWidget *>(u"lvTree"_s);
                list->setCurrentItem(list->topLevelItem(1));
                [[maybe_unused]] const bool named = QTest::qWaitFor([&] { return standardError.text().contains(page); }, 10000);
            },
            {page, log});
        LIB_SetLogClock({});
        QVERIFY2(returned, "the program waits for the page or the log");
        QVERIFY(window);
        const QTreeWidget *tree = window->findChild<QTreeWidget *>(u"lvTree"_s);
        QVERIFY(tree);
        QStringList subjects;
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            subjects << tree->topLevelItem(i)->text(0);
        QCOMPARE(subjects, (QStringList{u"T1"_s, u"W1"_s}));
        QCOMPARE(boxes.texts(), QStringList());
        const QString said = standardError.text();
        QVERIFY2(said.contains(u"ravstat: 未读取文件 "_s + page + u"："_s + pageReason), qPrintable(said));
        QVERIFY2(said.contains(u"ravstat: 未写入日志文件 "_s + log + u"（"_s + logReason + u"）："_s), qPrintable(said));
        QFile written(target);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll(), QByteArray("kept"));
    }

    // A command line without the option fills the worker box and waits for the password.
    void commandLineWithoutPassword()
    {
        const ProgramFolder folder(createDemoLibrary(Engine::Sqlite));
        BoxRecorder boxes;
        startUp(folder, {u"0001/demo123"_s});
        frmTJLogo *logo = openWindow<frmTJLogo>();
        QVERIFY(logo);
        QCOMPARE(logo->cboUser->currentText(), u"0001"_s);
        QCOMPARE(logo->txtPwd->text(), QString());
        QCOMPARE(logo->focusWidget(), logo->txtPwd);
        QCOMPARE(logo->lblStatus->text(), u"用户登录"_s);
        QCOMPARE(logo->cursor().shape(), Qt::ArrowCursor);
        QVERIFY(boxes.texts().isEmpty());
        QVERIFY(!openWindow<frmMain>());

        QTest::keyClicks(logo->txtPwd, u"demo123"_s);
        QTest::keyClick(logo->txtPwd, Qt::Key_Return);
        frmMain *main = openWindow<frmMain>();
        QVERIFY(main);

        // the about command of the main window finds the login window in its about mode
        auto *about = qobject_cast<frmTJLogo *>(main->windowOpener().open(u"frmTJLogo"_s));
        QVERIFY(about);
        QCOMPARE(about->parentWidget(), main);
        QVERIFY(control<QLabel>(*about, "lblModule")->isVisible());
        QVERIFY(!about->cboUser->isVisible());
    }
};

RAVSTAT_TEST(TestStartup);
#include "tst_startup.moc"
