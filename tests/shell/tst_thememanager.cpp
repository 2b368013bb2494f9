/*
 * Drives the theme manager window against a throwaway program folder and checks what the tree, the
 * buttons, the message boxes and the disk show afterwards. Before each test, two demo themes are
 * copied into that folder, loaded into the global theme list and shown in a fresh window, so a
 * test may delete or install without touching the source tree. Tests call the window's own
 * methods; the open-file dialog is answered with m_chosen and message boxes are recorded instead
 * of waiting for a user. The theme list, the style ID and the program path are globals, so setup
 * and teardown order matters.
 */
#include "../platform/zip/ZipFixture.h"
#include "ManagerTestSupport.h"
#include "ShellFixture.h"
#include "addins/mUtility.h"
#include "core/LibConfig.h"
#include "shell/CommandDispatch.h"
#include "shell/MainWindowSettings.h"
#include "shell/MainWindowThemes.h"
#include "shell/ToolWindows.h"
#include "shell/frmMain.h"
#include "shell/frmThemeManager.h"
#include "support/BoxRecorder.h"
#include "support/HostileXml.h"
#include "support/TestMain.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

using namespace ravstat::test;
using ziptest::ZipItem;

// Lets a list of zip items travel in a QVariant, which is how the data table of the refusal test
// stores its rows.
Q_DECLARE_METATYPE(QList<ZipItem>)

namespace {

// These are folder names below the themes folder. The theme list is keyed by other strings,
// BlueTheme and DefaultTheme, so the two kinds must not be mixed.
const QString Blue = u"vxui.ravlen.dc.blue.1"_qs;
const QString Default = u"vxui.ravlen.dc.default.1"_qs;

QByteArray themeXml(const QString &id, const QString &name = u"新主题"_qs)
{
    return (u"<Theme id=\""_qs + id + u"\" name=\""_qs + name + u"\" version=\"2.0\"/>"_qs).toUtf8();
}

} // namespace

class TestThemeManager : public QObject
{
    Q_OBJECT

    std::unique_ptr<ShellFixture> m_fixture;
    // Answers queued here are used up by the next boxes. The uninstall and install tests rely on a
    // box without a queued answer being accepted.
    std::unique_ptr<BoxRecorder> m_boxes;
    std::unique_ptr<QTemporaryDir> m_program;
    std::unique_ptr<frmThemeManager> m_window;
    // The path the open-file dialog hands back. It is read when the dialog is asked for, so set it
    // before calling InstallTheme.
    QString m_chosen;

    QString themesFolder() const { return m_program->filePath(u"themes"_qs); }
    QString programFolder() const { return m_program->path() + u'/'; }
    // Looked up by object name on each call, so it follows m_window when that is rebuilt for the
    // next test.
    QTreeWidget &tree() const { return *m_window->findChild<QTreeWidget *>(u"tvTree"_qs); }
    bool enabled(const QString &key) const { return m_window->findChild<QAction *>(key)->isEnabled(); }
    // Writes the zip straight into the program folder, beside the themes folder; checks that
    // compare the files there have to allow for it.
    QString package(const QString &name, const QList<ZipItem> &items)
    {
        const QString path = m_program->filePath(name);
        // QVERIFY returns without a value and cannot be used in a function that returns a path, so
        // a failed write ends the run instead.
        if (!ziptest::writeZip(path, items))
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }
    // Selects a node as a user's click would. Setting the current item does not emit itemClicked,
    // so the signal is emitted by hand for handlers that listen to it.
    void selectNode(const QString &text)
    {
        // Matches by prefix because the theme in use carries a suffix after its name: "经典灰" has to
        // find "经典灰(当前应用主题)".
        const QList<QTreeWidgetItem *> found = tree().findItems(text, Qt::MatchStartsWith);
        QVERIFY(!found.isEmpty());
        tree().setCurrentItem(found.first());
        emit tree().itemClicked(found.first(), 0);
    }

private slots:
    void init()
    {
        m_fixture = std::make_unique<ShellFixture>();
        m_boxes = std::make_unique<BoxRecorder>();
        m_program = std::make_unique<QTemporaryDir>();
        // The environment variable must point at the source tree, or the demo folders are not
        // found.
        const QString demo = qEnvironmentVariable("RAVSTAT_SOURCE_DIR") + u"/db/demo/files/themes/"_qs;
        for (const QString &theme : {Blue, Default}) {
            QVERIFY(QDir().mkpath(themesFolder() + u'/' + theme));
            // Takes plain files only; a subfolder in a demo theme would not be copied.
            for (const QString &file : QDir(demo + theme).entryList(QDir::Files))
                QVERIFY(QFile::copy(demo + theme + u'/' + file, themesFolder() + u'/' + theme + u'/' + file));
        }
        // Makes DefaultTheme the theme in use, so BlueTheme is the one that can be applied or
        // uninstalled at the start of each test.
        g_strStyleID = u"DefaultTheme"_qs;
        LoadMainWindowThemes(programFolder());
        setOpenFileDialogResponder([this](const QString &, const QString &, const QString &) { return m_chosen; });
        m_window = std::make_unique<frmThemeManager>();
        // The tree is a snapshot of the theme list. Tests that change the list directly call this
        // again before looking at the nodes or buttons.
        m_window->LoadThemeTree();
    }
    void cleanup()
    {
        // The window goes first, while the themes and the folder it was built from still exist.
        m_window.reset();
        // The responder captures this test object, so it is taken out again after each test.
        setOpenFileDialogResponder({});
        ReleaseMainWindowThemes();
        m_boxes.reset();
        m_program.reset();
        m_fixture.reset();
    }

    void opensFromTheToolMenuWithItsTreeLoaded()
    {
        // Keeps Qt from quitting the application when the last window closes, as this test opens
        // and closes a real main window.
        QApplication::setQuitOnLastWindowClosed(false);
        registerToolWindows();
        // the main window loads the themes of its program folder again
        const QString programFolderBefore = g_arrPaths[0];
        g_arrPaths[0] = programFolder();
        frmMain main;
        main.show();
        shell::dispatchMenuCommand(main, u"mnuToolTheme"_qs);
        auto *opened = main.findChild<frmThemeManager *>();
        QVERIFY(opened && opened->isVisible());
        auto *openedTree = opened->findChild<QTreeWidget *>(u"tvTree"_qs);
        QCOMPARE(nodeTexts(*openedTree), QStringList({u"湖蓝"_qs, u"经典灰(当前应用主题)"_qs}));
        // Loading selects the first node, whichever theme is in use.
        QCOMPARE(openedTree->currentItem(), openedTree->topLevelItem(0));

        // a second opening brings the same window forward with its tree read again
        g_oThemes->Themes().Remove(u"BlueTheme"_qs);
        // Only the list entry was removed and the blue folder is still on disk, so the shorter
        // tree shows that reopening reads the list and not the folder.
        shell::dispatchMenuCommand(main, u"mnuToolTheme"_qs);
        QCOMPARE(main.findChildren<frmThemeManager *>().size(), 1);
        QCOMPARE(nodeTexts(*openedTree), QStringList({u"经典灰(当前应用主题)"_qs}));
        g_arrPaths[0] = programFolderBefore;
    }

    void buttonsFollowTheSelectedTheme()
    {
        QCOMPARE(tree().topLevelItemCount(), 2);
        // the first node (another theme) is selected
        QVERIFY(enabled(u"UnInstall"_qs) && enabled(u"Apply"_qs) && enabled(u"Install"_qs));
        QVERIFY(!enabled(u"Upgrade"_qs)); // the blue theme names no address
        QCOMPARE(m_window->findChild<QLabel *>(u"lblVersion"_qs)->text(), u"1.0"_qs);
        // The theme in use can be neither uninstalled nor applied again.
        selectNode(u"经典灰"_qs);
        QVERIFY(!enabled(u"UnInstall"_qs) && !enabled(u"Apply"_qs));

        // one theme left: never uninstalled, also when it is not the one in use
        g_oThemes->Themes().Remove(u"DefaultTheme"_qs);
        m_window->LoadThemeTree();
        QVERIFY(!enabled(u"UnInstall"_qs) && enabled(u"Apply"_qs));
        // Called directly, past the disabled button: the method itself must keep the last theme,
        // since an unanswered box would count as consent.
        m_window->UninstallTheme();
        QVERIFY(QFileInfo(themesFolder() + u'/' + Blue).isDir());

        // With no themes at all, installing is the one action left, so the user can still get out
        // of the empty state.
        g_oThemes->Themes().Clear();
        m_window->LoadThemeTree();
        QVERIFY(!enabled(u"UnInstall"_qs) && !enabled(u"Apply"_qs) && !enabled(u"Upgrade"_qs));
        QVERIFY(enabled(u"Install"_qs));
    }

    void appliesTheSelectedThemeAtOnce()
    {
        // A bare widget with this object name takes the place of an open report. It is shown
        // before the theme is applied, so the colour check proves that windows already open change
        // too.
        QWidget report;
        report.setObjectName(u"frmCheckStat1"_qs);
        report.show();
        selectNode(u"湖蓝"_qs);
        m_window->ApplySelectedTheme();
        QCOMPARE(g_strStyleID, u"BlueTheme"_qs);
        QCOMPARE(g_oCurrentTheme->ID, u"BlueTheme"_qs);
        QCOMPARE(report.palette().color(QPalette::Window), QColor(220, 235, 250));
        // The mark moves from one node to the other, while the order and the selection stay as
        // they were.
        QCOMPARE(nodeTexts(tree()), QStringList({u"湖蓝(当前应用主题)"_qs, u"经典灰"_qs}));
        QCOMPARE(tree().currentItem(), tree().topLevelItem(0));
        QVERIFY(!enabled(u"Apply"_qs));
    }

    void uninstallsOnlyTheThemesOwnFolder()
    {
        // the theme in use is refused
        selectNode(u"经典灰"_qs);
        m_window->UninstallTheme();
        QCOMPARE(m_boxes->texts(), QStringList({u"不能卸载当前应用主题！"_qs}));
        QVERIFY(QFileInfo(themesFolder() + u'/' + Default).isDir());

        selectNode(u"湖蓝"_qs);
        // Cancelling the confirmation must leave the folder alone; the second call below has no
        // queued answer and goes through.
        m_boxes->answer({BoxAnswer::Cancel});
        m_window->UninstallTheme();
        QVERIFY(QFileInfo(themesFolder() + u'/' + Blue).isDir());

        m_window->UninstallTheme();
        QCOMPARE(m_boxes->boxes().constLast().title, u"卸载 湖蓝"_qs);
        QCOMPARE(m_boxes->boxes().constLast().text, u"您确定要卸载界面主题 湖蓝 吗？"_qs);
        QVERIFY(!QFileInfo::exists(themesFolder() + u'/' + Blue));
        // Looks for a file inside the other theme, so a removal that reached the parent folder or
        // emptied its neighbour would be noticed.
        QVERIFY(QFileInfo(themesFolder() + u'/' + Default + u"/theme.xml"_qs).isFile());
        QCOMPARE(nodeTexts(tree()), QStringList({u"经典灰(当前应用主题)"_qs}));
    }

    void installsAPackageAfterTheUserConfirms()
    {
        // One package may hold several themes, each in its own top folder. Both are named in a
        // single box, and files beside a description are installed with it.
        const QString path = package(u"two.vtz"_qs, {{"vxui.ravlen.dc.red.1/theme.xml", themeXml(u"RedTheme"_qs, u"红"_qs)},
                                                     {"vxui.ravlen.dc.red.1/readme.txt", "r"},
                                                     {"vxui.ravlen.dc.sea.1/theme.xml", themeXml(u"SeaTheme"_qs, u"海"_qs)}});
        m_chosen = path;
        m_boxes->answer({BoxAnswer::Cancel});
        m_window->InstallTheme();
        QCOMPARE(m_boxes->boxes().size(), 1);
        QCOMPARE(m_boxes->boxes()[0].title, u"演示大学图书馆"_qs);
        QVERIFY(m_boxes->boxes()[0].text.startsWith(u"是否确定从 "_qs + path + u" 中安装界面主题？"_qs));
        QVERIFY(m_boxes->boxes()[0].text.contains(u"红（标识 RedTheme，版本 2.0）"_qs));
        QVERIFY(m_boxes->boxes()[0].text.contains(u"海（标识 SeaTheme"_qs));
        // After a cancel the themes folder holds just the two demo themes, and the next line
        // checks that no unpacking folder is left beside it.
        QCOMPARE(QDir(themesFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList({Blue, Default}));
        QCOMPARE(QDir(m_program->path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList({u"themes"_qs}));

        m_window->InstallTheme();
        QCOMPARE(nodeTexts(tree()), QStringList({u"湖蓝"_qs, u"经典灰(当前应用主题)"_qs, u"红"_qs, u"海"_qs}));
        // The last theme installed becomes the selected one.
        QCOMPARE(tree().currentItem()->text(0), u"海"_qs);
        // The stored path ends with a slash, so file names can be appended to it directly.
        QCOMPARE(g_oThemes->Themes().Item(u"RedTheme"_qs)->ThemePath,
                 themesFolder() + u"/vxui.ravlen.dc.red.1/"_qs);
        QVERIFY(QFileInfo(themesFolder() + u"/vxui.ravlen.dc.red.1/readme.txt"_qs).isFile());
        // nothing is left beside the themes folder
        QCOMPARE(QDir(m_program->path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList({u"themes"_qs}));
    }

    void installsTheDemoPackageAndAppliesItAtOnce()
    {
        const QString source = qEnvironmentVariable("RAVSTAT_SOURCE_DIR") + u"/db/demo/files/packages/theme/"_qs;
        m_chosen = package(u"SpringTheme.vtz"_qs, packageItemsBelow(source));
        QWidget report;
        report.setObjectName(u"frmCheckStat1"_qs);
        report.show();
        m_window->InstallTheme();
        QCOMPARE(tree().currentItem()->text(0), u"春绿"_qs);
        // its own green preview and icon, not those of another theme
        const QColor green(76, 140, 90);
        QCOMPARE(g_oThemes->Themes().Item(u"SpringTheme"_qs)->DemoPic.toImage().pixelColor(0, 0), green);
        QCOMPARE(g_oThemes->Themes().Item(u"SpringTheme"_qs)->DemoIcon.toImage().pixelColor(0, 0), green);
        m_window->ApplySelectedTheme();
        QCOMPARE(g_strStyleID, u"SpringTheme"_qs);
        QCOMPARE(report.palette().color(QPalette::Window), QColor(226, 242, 226));
        // the list stays on the theme just applied
        QCOMPARE(tree().currentItem()->text(0), u"春绿(当前应用主题)"_qs);
        QVERIFY(!enabled(u"Apply"_qs));
    }

    // Each row pairs a package with a fragment of the expected message, not the whole text. Where
    // a row tests folders or structure, it uses an ID that is not installed, so the ID cannot be
    // the reason for the refusal.
    void refusesPackagesThatWouldNotInstallCleanly_data()
    {
        QTest::addColumn<QList<ZipItem>>("items");
        QTest::addColumn<QString>("message");
        const QByteArray fresh = themeXml(u"FreshTheme"_qs);
        QTest::newRow("no description") << QList<ZipItem>{{"vxui.ravlen.dc.x.1/readme.txt", "x"}}
                                        << u"界面主题文件无效！"_qs;
        QTest::newRow("description at the top")
            << QList<ZipItem>{{"theme.xml", fresh}} << u"不在自己的文件夹内"_qs;
        QTest::newRow("description one folder too deep")
            << QList<ZipItem>{{"vxui.ravlen.dc.x.1/inner/theme.xml", fresh}} << u"须直接在一个文件夹内"_qs;
        // The installed ID is BlueTheme, so this row also shows that IDs are compared without
        // regard to case.
        QTest::newRow("an installed ID")
            << QList<ZipItem>{{"vxui.ravlen.dc.copy.1/theme.xml", themeXml(u"bluetheme"_qs)}}
            << u"已安装标识为“bluetheme”的主题"_qs;
        QTest::newRow("an installed folder")
            << QList<ZipItem>{{(Blue + u"/theme.xml"_qs).toUtf8(), fresh}} << u"已有名为“"_qs + Blue;
        // The folder name decides which system a theme belongs to: the third part is tj here,
        // while the accepted ones have dc.
        QTest::newRow("another module's theme")
            << QList<ZipItem>{{"vxui.ravlen.tj.x.1/theme.xml", fresh}} << u"不是本系统的界面主题"_qs;
        QTest::newRow("no ID") << QList<ZipItem>{{"vxui.ravlen.dc.x.1/theme.xml", "<Theme name=\"x\"/>"}}
                               << u"没有主题标识"_qs;
        // 300 nested elements pass the limit of 256. The parser's reason, with its line, must
        // follow the general message.
        QTest::newRow("nested too deep, with the reason")
            << QList<ZipItem>{{"vxui.ravlen.dc.x.1/theme.xml", "<Theme id=\"x\"><a>" + nestedXml(300) + "</a></Theme>"}}
            << u"没有主题标识\n第1行：元素嵌套超过256层"_qs;
        QTest::newRow("one ID twice")
            << QList<ZipItem>{{"vxui.ravlen.dc.a.1/theme.xml", fresh}, {"vxui.ravlen.dc.b.1/theme.xml", fresh}}
            << u"两个标识为“FreshTheme”"_qs;
        // The first ".." leaves the theme's folder and the second leaves the package root, so the
        // entry would land outside the unpacking folder.
        QTest::newRow("an entry outside")
            << QList<ZipItem>{{"vxui.ravlen.dc.x.1/theme.xml", fresh}, {"vxui.ravlen.dc.x.1/../../evil.txt", "e"}}
            << u"evil.txt"_qs;
        // 200 times 1048576 is 209715200 bytes, well over the limit of 67108864, although zeros
        // make a small zip file.
        QTest::newRow("200 entries of 1 MiB zeros")
            << ziptest::zerosBesideDescription("vxui.ravlen.dc.x.1/theme.xml", fresh, 200) << u"解压后总计超过 67108864 字节"_qs;
    }
    void refusesPackagesThatWouldNotInstallCleanly()
    {
        QFETCH(QList<ZipItem>, items);
        QFETCH(QString, message);
        // Taken before the package is written, so bad.vtz has to be removed from the later
        // snapshot before both are compared, names and contents.
        const QMap<QString, QByteArray> before = filesBelow(m_program->path());
        m_chosen = package(u"bad.vtz"_qs, items);
        m_window->InstallTheme();
        QCOMPARE(m_boxes->boxes().size(), 1);
        QCOMPARE(m_boxes->boxes()[0].title, u"错误提示"_qs);
        QVERIFY2(m_boxes->boxes()[0].text.contains(message), qPrintable(m_boxes->boxes()[0].text));
        QCOMPARE(nodeTexts(tree()), QStringList({u"湖蓝"_qs, u"经典灰(当前应用主题)"_qs}));
        QMap<QString, QByteArray> after = filesBelow(m_program->path());
        after.remove(u"bad.vtz"_qs);
        QCOMPARE(after, before);
        // The snapshots hold files only; an empty folder left behind would show up just here.
        QCOMPARE(QDir(m_program->path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList({u"themes"_qs}));
    }

    // A file that is not a zip gets the same message as a zip without a theme description, and no
    // second box.
    void aTextFileIsNoPackage()
    {
        m_chosen = m_program->filePath(u"notes.vtz"_qs);
        QFile text(m_chosen);
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("just some text\n");
        text.close();
        m_window->InstallTheme();
        QCOMPARE(m_boxes->texts(), QStringList({u"界面主题文件无效！"_qs}));
    }
};

RAVSTAT_TEST(TestThemeManager);
#include "tst_thememanager.moc"
