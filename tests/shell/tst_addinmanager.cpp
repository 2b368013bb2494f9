/*
 * Drives the add-in manager window over a real folder tree in a temporary directory, from the
 * listed add-in through removal marks and installs to refused packages. Each test starts with one
 * installed add-in, loaded from disk into the global g_oAddins, which the window shows and
 * changes. Packages are zip files written on the spot and handed over by a responder in place of
 * the open-file dialog; message boxes are recorded and answered by BoxRecorder. The tests then
 * compare the tree, the details, the boxes and the files on disk. Because the collection, the
 * responder and the program path are global, init and cleanup must set and drop them in matching
 * order.
 */
#include "../platform/zip/ZipFixture.h"
#include "ManagerTestSupport.h"
#include "ShellFixture.h"
#include "addins/cAddinsCollection.h"
#include "addins/mUtility.h"
#include "core/LibConfig.h"
#include "shell/CommandDispatch.h"
#include "shell/ModuleTitle.h"
#include "shell/ToolWindows.h"
#include "shell/frmAddinManager.h"
#include "shell/frmMain.h"
#include "support/BoxRecorder.h"
#include "support/HostileXml.h"
#include "support/LogFolder.h"
#include "support/TestMain.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

using namespace ravstat::test;
using ziptest::ZipItem;

// QTest keeps each cell of a data table in a QVariant, so the type of the "items" column has to be
// declared before the table uses it.
Q_DECLARE_METATYPE(QList<ZipItem>)

namespace {

// The arguments go into the XML unescaped, so they must already be valid there; extra becomes the
// child elements. No encoding is declared, which XML reads as the UTF-8 written here.
QByteArray addinXml(const QString &id, const QString &name, const QString &extra = {})
{
    return (u"<Addin id=\""_qs + id + u"\" name=\""_qs + name + u"\" version=\"1.2\" provider=\"演示公司\""
            u" description=\"一个演示插件\">"_qs + extra + u"</Addin>"_qs).toUtf8();
}

// The details an add-in shows once it is installed but not yet running. The title is asked from
// the shell, so the expected text follows a change of the module's title.
QString startText()
{
    return u"此插件将在您下次运行 ["_qs + shell::familyWindowTitle(shell::ModuleWord) + u"] 时启用"_qs;
}

} // namespace

class TestAddinManager : public QObject
{
    Q_OBJECT

    std::unique_ptr<ShellFixture> m_fixture;
    std::unique_ptr<BoxRecorder> m_boxes;
    // Plays the program's folder: the installed add-ins are below "addins" in it, and the package
    // to install lies beside that folder.
    std::unique_ptr<QTemporaryDir> m_program;
    std::unique_ptr<frmAddinManager> m_window;
    // What the open-file responder returns. It is read when the window asks, so a test sets it
    // before calling InstallAddinPackage.
    QString m_chosen;

    QString addinsFolder() const { return m_program->filePath(u"addins"_qs); }
    // The helpers find controls by object name and use the result unchecked, so a control renamed
    // in the window brings the test down here instead of failing a comparison.
    QTreeWidget &tree() const { return *m_window->findChild<QTreeWidget *>(u"tvTree"_qs); }
    QString details() const { return m_window->findChild<QLabel *>(u"lblDesc"_qs)->text(); }
    bool enabled(const QString &key) const { return m_window->findChild<QAction *>(key)->isEnabled(); }
    // Writes the one package of a test, replacing an earlier one of the same path. A failed write
    // ends the run with qFatal, since QVERIFY returns without a value and cannot stand in a
    // function that returns a path.
    QString package(const QList<ZipItem> &items)
    {
        const QString path = m_program->filePath(u"package.vpz"_qs);
        QFile::remove(path);
        if (!ziptest::writeZip(path, items))
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }
    // Puts an add-in on disk as if it had been installed before. A failing QVERIFY leaves only
    // this function, but called from init it still keeps QTest from running the test itself.
    void installed(const QString &folder, const QByteArray &description)
    {
        QVERIFY(QDir().mkpath(addinsFolder() + u'/' + folder));
        QFile file(addinsFolder() + u'/' + folder + u"/addin.xml"_qs);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(description);
    }

private slots:
    // The order counts: the description must be on disk before LoadAddins reads the folder, and
    // the collection must be loaded before LoadAddinTree shows it.
    void init()
    {
        m_fixture = std::make_unique<ShellFixture>();
        m_boxes = std::make_unique<BoxRecorder>();
        m_program = std::make_unique<QTemporaryDir>();
        // Among the descriptions written here this is the one with an Option element; the tests
        // expect the Option action enabled for it and disabled for a freshly installed add-in.
        installed(u"Loaded"_qs, addinXml(u"Loaded.Addin"_qs, u"已装插件"_qs,
                                         u"<Option shortcut=\"[Interface(Options)]\" class=\"Loaded.Main\"/>"_qs));
        g_oAddins = std::make_unique<cAddinsCollection>();
        g_oAddins->ConfigFile = u"addin.xml"_qs;
        g_oAddins->LoadAddins(addinsFolder());
        setOpenFileDialogResponder([this](const QString &, const QString &, const QString &) { return m_chosen; });
        m_window = std::make_unique<frmAddinManager>();
        m_window->LoadAddinTree();
    }
    // Takes everything down in the reverse order of init: the window goes before the collection it
    // shows, and the responder, which captures this object, is dropped as well. The fixture goes
    // last, because its destructor deletes windows that are still open. After the main-window test
    // some of this may already be gone; reset on an empty pointer does nothing.
    void cleanup()
    {
        m_window.reset();
        setOpenFileDialogResponder({});
        g_oAddins.reset();
        m_boxes.reset();
        m_program.reset();
        m_fixture.reset();
    }

    void opensFromTheToolMenuWithItsTreeLoaded()
    {
        // Without this, closing the main window as the last one would ask the application to quit
        // while more tests are to run.
        QApplication::setQuitOnLastWindowClosed(false);
        registerToolWindows();
        const QString programFolderBefore = g_arrPaths[0];
        // The program folder is a global path that ends in a slash; the old value is kept and put
        // back once the main window is gone.
        g_arrPaths[0] = m_program->path() + u'/';
        {
            // The block ends the main window's life before the path is restored, and its child
            // windows go with it.
            frmMain main;
            main.show();
            shell::dispatchMenuCommand(main, u"mnuToolAddins"_qs);
            auto *opened = main.findChild<frmAddinManager *>();
            QVERIFY(opened && opened->isVisible());
            QCOMPARE(nodeTexts(*opened->findChild<QTreeWidget *>(u"tvTree"_qs)), QStringList({u"已装插件"_qs}));
            main.close();
        }
        g_arrPaths[0] = programFolderBefore;
    }

    // Removal happens in two steps: the user's consent only sets the status, and the files stay
    // for the close of the program to delete.
    void showsTheLoadedAddinAndMarksItForRemoval()
    {
        QCOMPARE(nodeTexts(tree()), QStringList({u"已装插件"_qs}));
        QCOMPARE(details(), u"一个演示插件"_qs);
        QCOMPARE(m_window->findChild<QLabel *>(u"lblProvider"_qs)->text(), u"演示公司"_qs);
        QVERIFY(enabled(u"UnInstall"_qs) && enabled(u"Option"_qs) && !enabled(u"Upgrade"_qs));

        // Just one Cancel is queued. The first call uses it up and leaves the add-in Loaded; the
        // second finds no answer waiting, and the recorder lets the question pass.
        m_boxes->answer({BoxAnswer::Cancel});
        m_window->UninstallSelectedAddin();
        QCOMPARE(g_oAddins->addin(u"Loaded.Addin"_qs)->Status, cAddin::Loaded);

        m_window->UninstallSelectedAddin();
        QCOMPARE(m_boxes->boxes().constLast().title, u"卸载 已装插件"_qs);
        QCOMPARE(g_oAddins->addin(u"Loaded.Addin"_qs)->Status, cAddin::MarkedForRemoval);
        const QString removal = u"此插件将在您关闭 ["_qs + shell::familyWindowTitle(shell::ModuleWord) + u"] 时卸载"_qs;
        QCOMPARE(details(), removal);
        QVERIFY(!enabled(u"UnInstall"_qs) && !enabled(u"Option"_qs));
        // the folder stays until the close
        QVERIFY(QFileInfo(addinsFolder() + u"/Loaded/addin.xml"_qs).isFile());
        // Builds the tree anew from the collection. The same text must come back, so it has to
        // follow from the add-in's status and not from what the old node held.
        m_window->LoadAddinTree();
        QCOMPARE(details(), removal);
    }

    void withoutAddinsOnlyInstallWorks()
    {
        // The window from init has already filled its tree, so a second one is opened on the
        // emptied collection.
        g_oAddins->Clear();
        frmAddinManager empty;
        empty.LoadAddinTree();
        QCOMPARE(empty.findChild<QTreeWidget *>(u"tvTree"_qs)->topLevelItemCount(), 0);
        for (const QString &key : {u"UnInstall"_qs, u"Upgrade"_qs, u"Option"_qs})
            QVERIFY(!empty.findChild<QAction *>(key)->isEnabled());
        QVERIFY(empty.findChild<QAction *>(u"Install"_qs)->isEnabled());
    }

    void installsAPackageForTheNextStart()
    {
        const QByteArray imports = addinXml(u"Sea.Addin"_qs, u"海"_qs,
                                            u"<Runtime><Import assembly=\"Sea.so\" class=\"Sea.Main\"/></Runtime>"_qs);
        // One package with two add-ins, of which Sea imports a library. Sea.so is plain text, so
        // it could not be loaded if the install tried to.
        m_chosen = package({{"Red/addin.xml", addinXml(u"Red.Addin"_qs, u"红"_qs)},
                            {"Sea/addin.xml", imports},
                            {"Sea/Sea.so", "not run at install"}});
        // The first attempt is cancelled at the question, which must leave the folder with Loaded
        // alone; the second, with no answer queued, installs.
        m_boxes->answer({BoxAnswer::Cancel});
        m_window->InstallAddinPackage();
        QCOMPARE(m_boxes->boxes().size(), 1);
        QCOMPARE(m_boxes->boxes()[0].title, u"演示大学图书馆"_qs);
        const QString question = m_boxes->boxes()[0].text;
        QVERIFY(question.startsWith(u"是否确定从"_qs + m_chosen + u"中安装插件？"_qs));
        QVERIFY2(question.contains(u"海（标识 Sea.Addin，提供者 演示公司，程序库 Sea.so）"_qs), qPrintable(question));
        QCOMPARE(QDir(addinsFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList({u"Loaded"_qs}));

        m_window->InstallAddinPackage();
        // New add-ins follow the loaded one in the tree, and the last of the package becomes the
        // current node.
        QCOMPARE(nodeTexts(tree()), QStringList({u"已装插件"_qs, u"红"_qs, u"海"_qs}));
        QCOMPARE(tree().currentItem()->text(0), u"海"_qs);
        QCOMPARE(details(), startText());
        QVERIFY(enabled(u"UnInstall"_qs) && !enabled(u"Option"_qs));
        // The ID is looked up in lower case although the description says Sea.Addin, so IDs must
        // compare without regard to case.
        QCOMPARE(g_oAddins->addin(u"sea.addin"_qs)->Status, cAddin::InstalledThisRun);
        // Sea's description names an import, yet no assembly is held: an add-in installed in this
        // run waits for the next start.
        QVERIFY(g_oAddins->addin(u"sea.addin"_qs)->Assemblys().empty());
        QCOMPARE(QDir(addinsFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
                 QStringList({u"Loaded"_qs, u"Red"_qs, u"Sea"_qs}));
        // Only "addins" may be left as a folder, so a folder used for unpacking must be gone
        // again.
        QCOMPARE(QDir(m_program->path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList({u"addins"_qs}));

        // the next start loads them
        cAddinsCollection next;
        // A fresh collection on the same folder does what the next start of the program would.
        next.ConfigFile = u"addin.xml"_qs;
        next.LoadAddins(addinsFolder());
        QVERIFY(next.addin(u"Red.Addin"_qs));
    }

    void installsTheDemoPackage()
    {
        // The package is zipped from the demo files in the source tree, so RAVSTAT_SOURCE_DIR must
        // be set for this test to find them.
        m_chosen = package(packageItemsBelow(qEnvironmentVariable("RAVSTAT_SOURCE_DIR")
                                             + u"/db/demo/files/packages/addin"_qs));
        m_window->InstallAddinPackage();
        QCOMPARE(tree().currentItem()->text(0), u"借还台便笺"_qs);
        QCOMPARE(details(), startText());
        cAddinsCollection next;
        next.ConfigFile = u"addin.xml"_qs;
        next.LoadAddins(addinsFolder());
        QVERIFY(next.addin(u"RavstatDeskNotes"_qs));
        QVERIFY(!next.addin(u"RavstatDeskNotes"_qs)->DemoIcon.isNull());
    }

    void refusesPackagesThatWouldNotInstallCleanly_data()
    {
        QTest::addColumn<QList<ZipItem>>("items");
        QTest::addColumn<QString>("message");
        // A valid description with an unused ID. Rows built on it are refused for where it lies or
        // what lies beside it, not for its content.
        const QByteArray fresh = addinXml(u"Fresh.Addin"_qs, u"新"_qs);
        QTest::newRow("no description") << QList<ZipItem>{{"Fresh/readme.txt", "x"}} << u"插件文件无效！"_qs;
        // An empty list tells the test to write a plain text file in place of a zip.
        QTest::newRow("a text file") << QList<ZipItem>{} << u"插件文件无效！"_qs;
        QTest::newRow("description in other case")
            << QList<ZipItem>{{"Fresh/ADDIN.XML", fresh}} << u"须名为addin.xml"_qs;
        QTest::newRow("description at the top") << QList<ZipItem>{{"addin.xml", fresh}} << u"不在自己的文件夹内"_qs;
        QTest::newRow("description at the top, behind ./")
            << QList<ZipItem>{{"./addin.xml", fresh}} << u"不在自己的文件夹内"_qs;
        QTest::newRow("description one folder too deep")
            << QList<ZipItem>{{"Pack/Fresh/addin.xml", fresh}} << u"须直接在一个文件夹内"_qs;
        // Only the ID clashes, and only when case is ignored; the folder Copy is new. The next row
        // turns this round, with a new ID in a folder that differs from Loaded by case.
        QTest::newRow("an installed ID in other case")
            << QList<ZipItem>{{"Copy/addin.xml", addinXml(u"LOADED.ADDIN"_qs, u"复本"_qs)}}
            << u"已安装标识为“LOADED.ADDIN”的插件"_qs;
        QTest::newRow("an installed folder") << QList<ZipItem>{{"loaded/addin.xml", fresh}} << u"已有名为“loaded”"_qs;
        QTest::newRow("not well formed") << QList<ZipItem>{{"Fresh/addin.xml", "<Addin id='x'><a></Addin>"}}
                                         << u"无法读取"_qs;
        QTest::newRow("nested 30,000 deep")
            << QList<ZipItem>{{"Fresh/addin.xml", ravstat::test::nestedXml(30000)}} << u"无法读取"_qs;
        QTest::newRow("an absolute entry")
            << QList<ZipItem>{{"Fresh/addin.xml", fresh}, {"/tmp/evil.txt", "e"}} << u"evil.txt"_qs;
        // The path steps into Fresh, back out of it, and then once more, which ends above the
        // folder being unpacked.
        QTest::newRow("an entry outside")
            << QList<ZipItem>{{"Fresh/addin.xml", fresh}, {"Fresh/../../evil.txt", "e"}} << u"evil.txt"_qs;
        // 200 entries of 1,048,576 bytes make 209,715,200, well over the limit of 67,108,864 (64
        // MiB), though zeros pack into a small file.
        QTest::newRow("200 entries of 1 MiB zeros")
            << ziptest::zerosBesideDescription("Fresh/addin.xml", fresh, 200) << u"解压后总计超过 67108864 字节"_qs;
    }
    void refusesPackagesThatWouldNotInstallCleanly()
    {
        QFETCH(QList<ZipItem>, items);
        QFETCH(QString, message);
        // Taken before the package is written, so package.vpz has to be removed from the later
        // listing before the two are compared.
        const QMap<QString, QByteArray> before = filesBelow(m_program->path());
        if (items.isEmpty()) {
            m_chosen = m_program->filePath(u"package.vpz"_qs);
            QFile text(m_chosen);
            QVERIFY(text.open(QIODevice::WriteOnly));
            text.write("just some text\n");
        } else {
            m_chosen = package(items);
        }
        m_window->InstallAddinPackage();
        // A single box, the error, means that the refusal comes before the question whether to
        // install.
        QCOMPARE(m_boxes->boxes().size(), 1);
        QCOMPARE(m_boxes->boxes()[0].title, u"错误提示"_qs);
        QVERIFY2(m_boxes->boxes()[0].text.contains(message), qPrintable(m_boxes->boxes()[0].text));
        QCOMPARE(nodeTexts(tree()), QStringList({u"已装插件"_qs}));
        QMap<QString, QByteArray> after = filesBelow(m_program->path());
        after.remove(u"package.vpz"_qs);
        QCOMPARE(after, before);
        // The comparison above covers files and their contents; an empty folder left behind would
        // show only here.
        QCOMPARE(QDir(m_program->path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList({u"addins"_qs}));
        QVERIFY(!QFileInfo::exists(u"/tmp/evil.txt"_qs));
    }

    // The box gives the reason the reader refused the description for, and the log names the
    // description by the package, not by its unpacked copy that is gone.
    void aRefusedDescriptionIsNamedWithItsReason()
    {
        const auto pathsBefore = g_arrPaths;
        // Declared before LogFolder, so the paths are restored after the log folder is gone, and
        // also when a check returns early.
        const auto restorePaths = qScopeGuard([&pathsBefore] { g_arrPaths = pathsBefore; });
        LogFolder log;
        // The document type stands on the first line, which is the line that both expected
        // messages name.
        m_chosen = package({{"Ent/addin.xml", "<!DOCTYPE Addin>\n<Addin id=\"Ent\" name=\"实体\"/>"}});
        m_window->InstallAddinPackage();
        QCOMPARE(m_boxes->texts(),
                 QStringList({u"不能安装该插件：\n文件夹“Ent”中的插件描述无法读取或没有插件标识\n第1行：含有文档类型定义"_qs}));
        QCOMPARE(log.texts(), QStringList({u"未读取文件 "_qs + m_chosen + u" 中的 Ent/addin.xml：第1行：含有文档类型定义"_qs}));
    }
};

RAVSTAT_TEST(TestAddinManager);
#include "tst_addinmanager.moc"
