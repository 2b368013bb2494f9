/*
 * Checks how the menu items that add-ins describe reach the command bars and what they run. One
 * test merges a single description into bars built without a window and compares the resulting
 * order key by key. The other opens the main window with two add-ins on disk, triggers their
 * commands, and closes it to see the marked add-in removed. AddinsFixture writes and loads the
 * add-ins and holds the log; the global g_oAddins lasts from the opening of the main window to its
 * close.
 */
#include "ShellFixture.h"
#include "addins/AddinsFixture.h"

#include "platform/commandbar/CommandBar.h"
#include "shell/BuildCommandBars.h"
#include "shell/CommandDispatch.h"
#include "shell/MergeAddinMenus.h"
#include "shell/frmMain.h"
#include "support/BoxRecorder.h"
#include "support/TestMain.h"

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

using namespace ravstat::test;
using namespace platform::commandbar;
using namespace Qt::StringLiterals;

namespace {

// A missing bar gives an empty list, so the comparison reports it instead of the test following a
// null pointer.
QStringList keysOf(const Bar *bar)
{
    QStringList keys;
    if (bar)
        for (const CommandItem *item : bar->items())
            keys.append(item->key());
    return keys;
}

// Extensions in this order: one naming a bar that a later one creates, the tool menu's, the
// menu path alone, a bar that does not exist, the created bar's and the main bar's.
const QString MenuAddin = uR"(<?xml version="1.0"?>
<addin id="menus">
  <Extension path="%frmMain%\%MainMenu%\mnuSub"><MenuItem id="early" label="Early"/></Extension>
  <Extension path="%frmMain%\%MainMenu%\mnuTool">
    <MenuItem id="addA" label="A" insertafter="mnuToolAddins" insertbefore="mnuFindText"/>
    <MenuItem id="addB" label="B" insertbefore="mnuToolTheme"/>
    <menuitem id="mnuSub" label="Sub" menu="TRUE"/>
    <MenuItem id="addA" label="second"/>
    <MenuItem id="mnuToolUpgrade" label="on no bar"/>
    <MenuItem id="mnuExit" label="a command"/>
    <MenuItem id="mnu715" label="a command without an item"/>
    <MenuItem id="" label="no id"/>
    <CommandItem id="cmd" label="other kind"/>
    <MenuItem id="addC" label="C" insertafter="mnuNoSuchItem"/>
  </Extension>
  <Extension path="%frmMain%\%MainMenu%"><MenuItem id="pathAlone"/></Extension>
  <Extension path="%frmMain%\%MainMenu%\mnuNoSuchBar"><MenuItem id="noBar"/></Extension>
  <Extension path="%frmMain%\%MainMenu%\mnuSub"><MenuItem id="inSub" label="In sub"/></Extension>
  <Extension path="%FRMMAIN%\%MAINMENU%\MenuMain"><MenuItem id="mnuAddinTop" label="Top"/></Extension>
</addin>
)"_s;

} // namespace

class TestAddinMenus : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_runtime;

private slots:
    // The main window's module socket lives apart from that of a running program.
    void initTestCase()
    {
        QApplication::setQuitOnLastWindowClosed(false);
        // The XDG rules want the runtime folder open to its owner alone, and Qt checks its
        // permissions. Both this and the variable must be set before the first main window is
        // made.
        QFile::setPermissions(m_runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                    | QFileDevice::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
    }

    void mergesMenuItems()
    {
        AddinsFixture fixture;
        fixture.install(u"menus"_s, MenuAddin, {});
        CommandBar cmdBar(CommandBar::Kind::MenuBar);
        CommandBar toolBar(CommandBar::Kind::ToolBar);
        BuildCommandBars(cmdBar, toolBar, {});
        const int itemsBefore = int(cmdBar.items().size());

        shell::MergeAddinMenus(cmdBar, fixture.load());
        // addB goes before mnuToolTheme. addA names two places and ends up after mnuToolAddins, so
        // insertafter wins over insertbefore. mnuSub names no place and addC an unknown one; both
        // go to the end. mnuToolUpgrade exists as an item but stays off the bar.
        QCOMPARE(keysOf(cmdBar.bar(u"mnuTool"_s)),
                 QStringList({u"mnuFindText"_s, u"mnuToolSeparator1"_s, u"addB"_s, u"mnuToolTheme"_s,
                              u"mnuToolAddins"_s, u"addA"_s, u"mnuToolSeparator2"_s, u"mnuToolNews"_s,
                              u"mnuSub"_s, u"addC"_s}));
        // The second addA is dropped and the first keeps its caption; likewise an add-in cannot
        // relabel the existing mnuExit.
        QCOMPARE(cmdBar.item(u"addA"_s)->caption(), u"A"_s);
        QCOMPARE(cmdBar.item(u"mnuExit"_s)->caption(), u"退出系统"_s);
        // None of these becomes an item: early comes before mnuSub has created its bar, cmd is not
        // a MenuItem, noBar and pathAlone name no existing bar, and mnu715 is the key of a
        // command.
        for (const QString &key : {u"early"_s, u"cmd"_s, u"noBar"_s, u"pathAlone"_s, u"mnu715"_s})
            QVERIFY2(!cmdBar.item(key), qPrintable(key));
        const CommandItem *sub = cmdBar.item(u"mnuSub"_s);
        // The description writes the element in lower case and the menu flag as TRUE, so neither
        // depends on case. An item with that flag brings a bar of its own key, which later
        // extensions can fill.
        QVERIFY(sub->dropDown());
        QCOMPARE(sub->dropDownBar(), cmdBar.bar(u"mnuSub"_s));
        QCOMPARE(keysOf(cmdBar.bar(u"mnuSub"_s)), QStringList{u"inSub"_s});
        QCOMPARE(keysOf(cmdBar.bar(u"MenuMain"_s)).last(), u"mnuAddinTop"_s);
        // The six new items are addA, addB, mnuSub, addC, inSub and mnuAddinTop.
        QCOMPARE(int(cmdBar.items().size()), itemsBefore + 6);
        // the unknown place is in the log
        QVERIFY2(fixture.log().texts().join(u'\n').contains(u"mnuNoSuchItem"_s),
                 qPrintable(fixture.log().texts().join(u'\n')));
    }

    // The main window loads the add-ins, runs their start-up commands and their items, goes on
    // after an add-in that fails, and removes the marked ones when it closes.
    void mainWindowRunsAddins()
    {
        // Locals are destroyed in reverse order, so after a check that returns early ShellFixture
        // deletes the remaining windows while the add-ins fixture still exists.
        AddinsFixture fixture;
        ShellFixture shellFixture;
        fixture.install(u"rec"_s,
                        recorderAddin(u"rec"_s, u"[Interface(Run,menu)]"_s,
                                      uR"(<Initialize><Process shortcut="[Interface(Run,%C001%)]" class="Recorder.Main"/></Initialize>
  <Extension path="%frmMain%\%Toolbar%\Standard"><CommandItem id="recTool" class="Recorder.Main" Shortcut="[Interface(Run,%OBJECT%tbToolBar)]"/></Extension>)"_s));
        // The same description with another class name and another library. It accounts for the
        // one failure box below, after which the start must go on.
        fixture.install(u"other"_s,
                        recorderAddin(u"other"_s, u"[Interface(Run)]"_s).replace(u"Recorder.Main"_s, u"Other.Main"_s),
                        OtherLibrary);
        BoxRecorder boxes;
        QPointer<frmMain> window = showMainWindow();
        QVERIFY(g_oAddins);
        QCOMPARE(boxes.texts(), QStringList{u"注册Recorder.so文件失败"_s});
        const cAddin *recorder = g_oAddins->addin(u"rec"_s);
        QVERIFY(recorder);
        // Only the start-up process has run so far. Its %C001% has become 0001, the worker number
        // that ShellFixture sets.
        QCOMPARE(callsOf(*recorder), QStringList{u"Run(0001)"_s});

        CommandItem *item = window->cmdBar().item(u"mnuRec"_s);
        QVERIFY(item);
        QVERIFY(keysOf(window->cmdBar().bar(u"mnuTool"_s)).contains(u"mnuRec"_s));
        // The menu item is triggered through its action and the toolbar item through the
        // dispatcher; together they add two calls to the one made at the start.
        item->action()->trigger();
        shell::dispatchToolbarCommand(*window, u"recTool"_s);
        // the other add-in's item of that key names a class that no library provides: nothing
        QCOMPARE(callsOf(*recorder),
                 QStringList({u"Run(0001)"_s, u"Run(-)"_s, u"Run(object:tbToolBar)"_s}));

        // Copied now, because closing the window destroys the collection and leaves the recorder
        // pointer dangling.
        const QString folder = recorder->AddinPath;
        g_oAddins->addin(u"rec"_s)->Status = cAddin::MarkedForRemoval;
        QVERIFY(window->close());
        QVERIFY(!g_oAddins);
        QVERIFY(!QFileInfo::exists(folder));
        QVERIFY(QFileInfo::exists(fixture.addinsFolder() + u"/other/addin.xml"_s));
        // Removal must also take back the registration of the class, not just delete the folder.
        QCOMPARE(RegisteredAddinLibrary(u"Recorder.Main"_s), QString());
    }
};

RAVSTAT_TEST(TestAddinMenus);
#include "tst_addinmenus.moc"
