/*
 * Checks how one module of a program family finds, raises or starts another, how the worker's
 * credentials reach a started program, and how web pages and the upgrade program are opened. Shell
 * scripts stand in for the programs and record what they receive, so a test learns what was passed
 * by reading files. Hooks replace the browser, the message boxes and the file dialog, so no user
 * is needed. The socket directory is set once before any server exists; the program folder,
 * settings file and worker globals are set anew for each test, and the hooks are removed after it.
 */
#include "addins/mUtility.h"
#include "core/LibBaseData.h"
#include "core/LibConfig.h"
#include "core/LibWorker.h"
#include "platform/settings/UserSettings.h"
#include "platform/ui/MessageBox.h"
#include "shell/ModuleLaunch.h"
#include "shell/ModuleServer.h"
#include "shell/ModuleTitle.h"
#include "shell/SiblingModules.h"
#include "shell/mCommonPlus3.h"
#include "support/BoxRecorder.h"
#include "support/TestMain.h"
#include "support/TextTable.h"
#include "support/UrlRecorder.h"

#include <QBuffer>
#include <QDesktopServices>
#include <QFile>
#include <QLocalServer>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <memory>

using ravstat::test::UrlRecorder;
using namespace shell;
using namespace Qt::StringLiterals;

namespace {

// The blank and the ampersand would show up as a changed password if it were split or interpreted
// by a shell on its way to the program.
const QString Password = QStringLiteral("pa ss&word");

// A program of the family as a shell script: it writes its arguments, one a line, and its
// standard input next to itself.
QString writeModuleProgram(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    // The arguments are written under a ".part" name and renamed only after cat has reached the
    // end of its input. Once ".args" exists, both records are therefore complete, and a test that
    // waits for it can read ".stdin" at once.
    file.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.args.part\"\ncat > \"$0.stdin\"\n"
               "mv \"$0.args.part\" \"$0.args\"\n");
    // Closing writes out the buffered script. It must also come before the start, because Linux
    // refuses to execute a file that is still open for writing.
    file.close();
    file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    return path;
}

QString fileText(const QString &path)
{
    // A file that can't be opened gives a null string, which compares equal to an empty one, so a
    // missing record shows only where text is expected.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

class TestSiblings : public QObject
{
    Q_OBJECT

private slots:
    // The modules' sockets of these tests live apart from those of a running program.
    void initTestCase()
    {
        QVERIFY(m_runtime.isValid());
        // The XDG base directory specification requires that only the owner has access to the
        // runtime directory.
        QFile::setPermissions(m_runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                    | QFileDevice::ExeOwner);
        // This has to precede the first server name, since the names are built from the directory;
        // the next check confirms it.
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
        QVERIFY(moduleServerName(QStringLiteral("x")).startsWith(m_runtime.path()));
    }

    void init()
    {
        // Assigning the new folder deletes the previous test's folder with its scripts and
        // settings. Everything below that uses path() or the folder needs this step first.
        m_folder = std::make_unique<QTemporaryDir>();
        QVERIFY(m_folder->isValid());
        platform::settings::setStoreFile(path(QStringLiteral("ravstat.ini")));
        // The trailing slash counts: missingUpgraderIsChosen expects this exact string as the
        // folder in which the dialog opens.
        g_arrPaths[0] = m_folder->path() + u'/';
        g_strWorkerNo = QStringLiteral("0001");
        g_strWorkerPassword = Password;
        // Qt calls the handler by name, so UrlRecorder must keep a slot "open" that takes a QUrl.
        // The recorder lives through the whole run, hence the clearing of its list.
        QDesktopServices::setUrlHandler(QStringLiteral("http"), &m_urls, "open");
        m_urls.urls.clear();
    }
    void cleanup()
    {
        // Runs after a failed check too, so no hook reaches the next test. The responders may hold
        // references to local variables of the test that set them.
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
        platform::settings::setStoreFile(QString());
        platform::ui::setMessageBoxResponder({});
        setOpenFileDialogResponder({});
        g_arrSysPara = QueryResult();
    }

    void moduleTable_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("word");
        QTest::newRow("acquisitions") << QStringLiteral("mnuJumpCF") << QStringLiteral("采访");
        QTest::newRow("serials") << QStringLiteral("mnuJumpQK") << QStringLiteral("连续出版物");
        QTest::newRow("reading room") << QStringLiteral("mnuJumpLTYL") << QStringLiteral("流通阅览");
        QTest::newRow("this module") << QStringLiteral("mnuJumpTJ") << QStringLiteral("统计");
        // An empty word stands for a key that finds no module.
        QTest::newRow("not a module") << QStringLiteral("mnuJumpXX") << QString();
    }
    void moduleTable()
    {
        QFETCH(QString, key);
        QFETCH(QString, word);
        const SiblingModule *module = findSiblingModule(key);
        QCOMPARE(module ? module->word.toString() : QString(), word);
    }

    void programPaths()
    {
        const SiblingModule &cf = *findSiblingModule(u"mnuJumpCF");
        QCOMPARE(siblingProgramPath(cf), path(QStringLiteral("ravcf")));
        // A relative setting is resolved against the program folder, while the absolute one
        // further down is taken as it stands.
        platform::settings::saveSetting(QStringLiteral("Modules"), QStringLiteral("CF"),
                                        QStringLiteral("bin/acquisitions"));
        QCOMPARE(siblingProgramPath(cf), path(QStringLiteral("bin/acquisitions")));
        platform::settings::saveSetting(QStringLiteral("Modules"), QStringLiteral("CF"),
                                        QStringLiteral("/opt/ravlen/cf"));
        QCOMPARE(siblingProgramPath(cf), QStringLiteral("/opt/ravlen/cf"));
        // Without a program folder a bare name gives an empty path; it is not looked up in the
        // current folder.
        g_arrPaths[0].clear();
        platform::settings::saveSetting(QStringLiteral("Modules"), QStringLiteral("CF"),
                                        QStringLiteral("ravcf"));
        QCOMPARE(siblingProgramPath(cf), QString());
    }

    // A module of this version that runs is brought forward and nothing is started.
    void runningModuleIsRaised()
    {
        const QString program = writeModuleProgram(path(QStringLiteral("ravcf")));
        QWidget sibling;
        ModuleServer server(sibling, familyWindowTitle(u"采访"));
        QVERIFY(server.isListening());
        sibling.show();
        QWidget other;
        other.show();
        // Another window must be active first, or the later check could pass without the sibling
        // having been raised.
        QVERIFY(QTest::qWaitForWindowActive(&other));

        QCOMPARE(switchToModule(*findSiblingModule(u"mnuJumpCF")), ModuleSwitch::Raised);
        QTRY_COMPARE(QApplication::activeWindow(), &sibling);
        // The script creates ".stdin" before ".args" gets its final name, so this is the earlier
        // trace of an unwanted start.
        QVERIFY(!QFile::exists(program + QStringLiteral(".stdin")));
    }

    void thisModuleFindsItsOwnWindow()
    {
        QWidget main;
        ModuleServer server(main, familyWindowTitle(ModuleWord));
        main.showMinimized();
        QCOMPARE(switchToModule(*findSiblingModule(u"mnuJumpTJ")), ModuleSwitch::Raised);
        QTRY_VERIFY(!main.isMinimized());
    }

    // A module of another version is not found; the module's program is started for the
    // worker, whose password it reads from its input and never sees on its command line.
    void otherVersionIsStartedWithTheCredentials()
    {
        const QString program = writeModuleProgram(path(QStringLiteral("ravcf")));
        QWidget sibling;
        // The server name derives from the window title, so a sibling titled 99.0 listens under a
        // name that the switch does not ask for.
        ModuleServer server(sibling, ProductTitle + QStringLiteral("99.0 - 采访"));
        QCOMPARE(switchToModule(*findSiblingModule(u"mnuJumpCF")), ModuleSwitch::Started);
        QTRY_VERIFY(QFile::exists(program + QStringLiteral(".args")));
        QCOMPARE(fileText(program + QStringLiteral(".args")), QStringLiteral("--password-stdin\n0001\n"));
        QCOMPARE(fileText(program + QStringLiteral(".stdin")), Password + u'\n');
    }

    // A missing program starts nothing, and the user is told which program was looked for:
    // its path, or without a program folder its name.
    void missingProgramStartsNothing()
    {
        ravstat::test::BoxRecorder boxes;
        QCOMPARE(switchToModule(*findSiblingModule(u"mnuJumpBM")), ModuleSwitch::NotStarted);
        // Called directly, the start reports failure by its result alone: the list below holds
        // just the two messages of switchToModule.
        QVERIFY(!startWithPassword(QStringLiteral("ravbm"), {}, Password, LaunchWait::No));
        g_arrPaths[0].clear();
        QCOMPARE(switchToModule(*findSiblingModule(u"mnuJumpQK")), ModuleSwitch::NotStarted);
        QCOMPARE(boxes.texts(), (QStringList{u"不能切换到“编目”模块：没有找到可以启动的程序 "_s + path(u"ravbm"_s),
                                             u"不能切换到“连续出版物”模块：没有找到可以启动的程序 ravqk"_s}));
        QCOMPARE(boxes.boxes().first().icon, QMessageBox::Critical);
    }

    void moduleServer()
    {
        const QString title = ProductTitle + QStringLiteral("1.0 - 编目");
        // what a module that ended without closing left behind
        QFile stale(moduleServerName(title));
        // A plain file at the socket's path plays the leftover; the first server has to replace it
        // to be able to listen.
        QVERIFY(stale.open(QIODevice::WriteOnly));
        stale.close();
        QWidget first;
        ModuleServer server(first, title);
        QVERIFY(server.isListening());
        // a second instance of the module leaves the first to answer
        QWidget second;
        ModuleServer other(second, title);
        QVERIFY(!other.isListening());
        QVERIFY(raiseRunningModule(title));
    }

    void launchCredentials_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("workerNo");
        QTest::addColumn<QString>("password");
        const QStringList started{QStringLiteral("--password-stdin"), QStringLiteral("0002")};
        // Only the first line is the password: "abc 1&2\nrest\n" gives "abc 1&2", with blank and
        // ampersand kept and "rest" dropped.
        QTest::newRow("started by a module") << started << QByteArray("abc 1&2\nrest\n") << true
                                             << QStringLiteral("0002") << QStringLiteral("abc 1&2");
        QTest::newRow("input without line break")
            << started << QByteArray("密码") << true << QStringLiteral("0002") << QStringLiteral("密码");
        // An empty first line still counts as credentials, with an empty password; it differs from
        // finding none.
        QTest::newRow("empty password") << started << QByteArray("\n") << true
                                        << QStringLiteral("0002") << QString();
        QTest::newRow("worker/password") << QStringList{QStringLiteral("0002/abc")}
                                         << QByteArray() << false << QString() << QString();
        QTest::newRow("option without worker") << QStringList{QStringLiteral("--password-stdin")}
                                               << QByteArray("abc\n") << false << QString()
                                               << QString();
    }
    void launchCredentials()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, input);
        QFETCH(bool, found);
        QFETCH(QString, workerNo);
        QFETCH(QString, password);
        QBuffer buffer(&input);
        QVERIFY(buffer.open(QIODevice::ReadOnly));
        const auto credentials = readLaunchCredentials(arguments, buffer);
        QCOMPARE(credentials.has_value(), found);
        // Rows without credentials stop here, since an empty optional must not be dereferenced.
        if (credentials) {
            QCOMPARE(credentials->workerNo, workerNo);
            QCOMPARE(credentials->password, password);
        }
    }

    void webPages()
    {
        g_arrSysPara = ravstat::test::textTable(
            {QStringLiteral("SYS_PARA_CODE"), QStringLiteral("SYS_PARA_VALUE")},
            {{QStringLiteral("2"), QStringLiteral("http://lib.example.edu.cn:8080")}});
        // An unescaped ampersand would begin a new query parameter, so "A&B" has to arrive as
        // "A%26B".
        g_strWorkerNo = QStringLiteral("A&B");
        openOnlineManual();
        openMakerHomePage();
        openMakerUpdatePage();
        QCOMPARE(m_urls.urls, (QList<QUrl>{
                                  QUrl(QStringLiteral("http://lib.example.edu.cn:8080/manual/login.php?wkr_id=A%26B")),
                                  QUrl(QStringLiteral("http://www.ravlen.com")),
                                  QUrl(QStringLiteral("http://www.ravlen.com/update.php"))}));
        // "pa" begins the test password and occurs nowhere else in the expected address, so
        // finding it would mean that the password had leaked into the link.
        QVERIFY(!m_urls.urls.first().toString().contains(QStringLiteral("pa")));
    }

    // Without a web browser each page names its address in a message.
    void webPagesWithoutBrowser()
    {
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
        ravstat::test::BoxRecorder boxes;
        openMakerHomePage();
        openMakerUpdatePage();
        const QString missing = u"没有找到可以打开网页的浏览器，请在浏览器中打开这个地址：\n"_s;
        QCOMPARE(boxes.texts(), (QStringList{missing + u"http://www.ravlen.com"_s,
                                             missing + u"http://www.ravlen.com/update.php"_s}));
        QVERIFY(m_urls.urls.isEmpty());
    }

    // The upgrade program gets the worker, the module and the version; the call returns when
    // the program has ended.
    void upgraderIsStartedAndAwaited()
    {
        const QString program = writeModuleProgram(path(QStringLiteral("ravupgrade")));
        RunUpgrader(QStringLiteral("tj"), nullptr);
        // No waiting is needed, because the call returns after the script has ended. The patch
        // number is padded to four digits, so 7 would read 0007.
        QCOMPARE(fileText(program + QStringLiteral(".args")),
                 QStringLiteral("--password-stdin\n0001\neditions=tj:%1.%2.%3\n")
                     .arg(RAVSTAT_TEST_MAJOR)
                     .arg(RAVSTAT_TEST_MINOR)
                     .arg(RAVSTAT_TEST_PATCH, 4, 10, QLatin1Char('0')));
        QCOMPARE(fileText(program + QStringLiteral(".stdin")), Password + u'\n');
    }

    void missingUpgraderIsChosen_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("choose");
        QTest::addColumn<bool>("started");
        QTest::newRow("Yes, a program chosen") << int(QMessageBox::Yes) << true << true;
        QTest::newRow("Yes, the dialog cancelled") << int(QMessageBox::Yes) << false << false;
        QTest::newRow("No") << int(QMessageBox::No) << false << false;
        QTest::newRow("Cancel") << int(QMessageBox::Cancel) << false << false;
    }
    void missingUpgraderIsChosen()
    {
        QFETCH(int, answer);
        QFETCH(bool, choose);
        QFETCH(bool, started);

        // The script exists in every row, but not under the default name "ravupgrade", so the
        // question always comes up and the rows differ only in the answers.
        const QString chosen = writeModuleProgram(path(QStringLiteral("upgrade.exe")));
        QStringList questions;
        platform::ui::setMessageBoxResponder([&](QMessageBox &box) {
            questions << box.windowTitle() + u'|' + box.text();
            QCOMPARE(box.icon(), QMessageBox::Question);
            // The click answers the box in the user's place.
            box.button(QMessageBox::StandardButton(answer))->click();
        });
        QStringList dialogs;
        setOpenFileDialogResponder([&](const QString &title, const QString &filter, const QString &folder) {
            dialogs << title + u'|' + filter + u'|' + folder;
            return choose ? chosen : QString();
        });
        RunUpgrader(QStringLiteral("tj"), nullptr);

        QCOMPARE(questions, QStringList{QStringLiteral("提示|没有找到默认的智能升级程序，是否选择新的升级程序文件？")});
        const QStringList expectedDialogs{QStringLiteral("选择升级执行程序|执行程序(*.exe)|") + g_arrPaths[0]};
        // The dialog may open only after Yes; No and Cancel both end the matter at the question.
        QCOMPARE(dialogs, answer == QMessageBox::Yes ? expectedDialogs : QStringList());
        QCOMPARE(QFile::exists(chosen + QStringLiteral(".args")), started);
        // A chosen program is remembered in the settings; refusing or cancelling leaves the
        // setting empty.
        QCOMPARE(platform::settings::getSetting(SETTING_UPGRADE_PROGRAM).toString(),
                 choose ? chosen : QString());
    }

private:
    // Valid only once init has created the folder.
    QString path(const QString &name) const { return m_folder->filePath(name); }

    // Kept for the whole run, because its destructor deletes the directory that holds the sockets.
    QTemporaryDir m_runtime;
    std::unique_ptr<QTemporaryDir> m_folder; // a program folder of its own for each test
    UrlRecorder m_urls;
};

RAVSTAT_TEST(TestSiblings);
#include "tst_siblings.moc"
