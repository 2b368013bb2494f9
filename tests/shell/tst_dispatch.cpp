/*
 * Sends menu and toolbar keys to a real main window and checks which window opens, where it is
 * placed, and which keys are handed on to the add-ins. Created registers factories under the names
 * of the report windows; they build FakeWindow objects and keep a list of them, from which the
 * tests read what a command loaded. init() builds the fixture, the message box recorder and the
 * main window anew for each test, and cleanup() takes them down in reverse. Keys for the add-ins
 * are caught by an executor that a test installs, and closing a window needs processDeletes()
 * before its disappearance can be checked.
 */
#include "NewsEngineStart.h"
#include "ShellFixture.h"

#include "shell/CommandDispatch.h"
#include "shell/ModuleServer.h"
#include "shell/ModuleTitle.h"
#include "shell/WindowRegistry.h"
#include "shell/frmMain.h"
#include "shell/frmTJLogo.h"
#include "support/BoxRecorder.h"
#include "support/TestMain.h"
#include "support/UrlRecorder.h"

#include <QAction>
#include <QDesktopServices>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStatusBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <QTimer>
#include <QUrl>

using namespace ravstat::test;
using namespace Qt::StringLiterals;
using shell::WindowPlacement;

// Lets the placement be a column of the data tables below.
Q_DECLARE_METATYPE(shell::WindowPlacement)

namespace {

// Until the windows closed and their frames are deleted.
void processDeletes()
{
    // Delivers the pending deleteLater() calls of all objects without running an event loop. It
    // goes round three times because deleting one object can post the deletion of another, as with
    // a window and its frame.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A report window that remembers which window class it stands for.
class FakeWindow final : public QWidget
{
public:
    FakeWindow(const QString &name, qint16 intFrmType)
        : m_name(name)
        , m_intFrmType(intFrmType)
    {
        setWindowTitle(name);
    }
    QString name() const { return m_name; }
    qint16 intFrmType() const { return m_intFrmType; }

private:
    QString m_name;
    // The mode the registry passed to the factory; 0 for windows made through
    // Created::registerWindow(), whose factories take no mode.
    qint16 m_intFrmType;
};

// The windows that the registered factories created, in order.
class Created
{
public:
    // The factory handed to the shell captures this object, so the Created must stay at its
    // address as long as the registration can be used. A later registration under the same name is
    // expected to take effect, as the data rows register one name with different placements.
    void registerWindow(const QString &name, WindowPlacement placement,
                        shell::WindowPreparer prepare = {})
    {
        shell::registerWindow(
            name, placement,
            [this, name] {
                // The raw pointer goes to the shell, which shows and deletes the window; the list
                // here merely observes it.
                auto *window = new FakeWindow(name, 0);
                m_windows.append(window);
                return window;
            },
            std::move(prepare));
    }
    void registerModeWindow(const QString &name)
    {
        shell::registerModeWindow(name, [this, name](qint16 intFrmType) {
            auto *window = new FakeWindow(name, intFrmType);
            m_windows.append(window);
            return window;
        });
    }
    // Counts windows ever loaded, closed ones included, so a second load of the same name shows as
    // a higher count.
    qsizetype count() const { return m_windows.size(); }
    FakeWindow *at(qsizetype i) const { return m_windows.at(i); }
    // A window deleted meanwhile keeps its place in the list as <unloaded>, so a comparison also
    // notices a window that was opened and lost again.
    QStringList names() const
    {
        QStringList list;
        for (const QPointer<FakeWindow> &window : m_windows)
            list.append(window ? window->name() : u"<unloaded>"_s);
        return list;
    }

private:
    // QPointer turns null when its window is deleted. Entries are not removed, which keeps the
    // indexes passed to at() stable through a test.
    QList<QPointer<FakeWindow>> m_windows;
};

// Gives null for a window that has no parent or whose parent is not an MDI frame, which is how the
// tests tell a child window from a top-level one.
QMdiSubWindow *frameOf(QWidget *window)
{
    return qobject_cast<QMdiSubWindow *>(window->parentWidget());
}

} // namespace

class TestDispatch : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<ShellFixture> m_fixture;
    std::unique_ptr<BoxRecorder> m_boxes;
    std::unique_ptr<frmMain> m_main;
    Created m_created;
    QTemporaryDir m_runtime;

    // Takes the path of a menu choice. Toolbar keys have a dispatcher of their own, so a key such
    // as MarcData means something different there.
    void dispatch(const QString &key) { shell::dispatchMenuCommand(*m_main, key); }

private slots:
    // The module sockets of these tests live apart from those of a running program.
    void initTestCase()
    {
        // cleanup() destroys the main window after each test. Qt would otherwise take the closing
        // of the last window as a request to quit and could end the event loops of later tests.
        QApplication::setQuitOnLastWindowClosed(false);
        QVERIFY(m_runtime.isValid());
        // A directory named by XDG_RUNTIME_DIR has to belong to the user with access for nobody
        // else, mode 0700, which these three owner bits make up.
        QFile::setPermissions(m_runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                    | QFileDevice::ExeOwner);
        // Set before init() builds the first main window, since the main window answers on the
        // module's socket.
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
    }
    void init()
    {
        m_fixture = std::make_unique<ShellFixture>();
        m_boxes = std::make_unique<BoxRecorder>();
        // Replaces the list but not the object: factories registered by an earlier test still
        // point to this m_created and add to the fresh list.
        m_created = Created();
        m_main = std::make_unique<frmMain>();
        m_main->show();
        // A 1 left over from an earlier test would make the main window take that mode's report as
        // open, and the command would do nothing.
        g_nPregWinOpen = {};
    }
    void cleanup()
    {
        // The main window goes first, while the recorder and the fixture still exist, and the
        // deletions it leaves pending are carried out before those two are released.
        m_main.reset();
        processDeletes();
        m_boxes.reset();
        m_fixture.reset();
        // The executors installed by the tests capture a local list by reference. Clearing here
        // also covers a test that stopped early at a failed check, before it reached its own
        // reset.
        shell::setExtensionItemExecutor({});
    }

    // Every key of the menu bar that opens a window opens the window of its command.
    void windowOfEachKey_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("window");
        // Key and window name need not match: mnuJobDetail2 opens frmJobDetail while mnuJobDetail
        // opens frmJobDetail2. mnuLT134 expects frmStoreRate.lt, a registration separate from the
        // frmStoreRate of mnuFrmStoreRate. Both Frm and frm occur as prefixes.
        const char16_t *const rows[][2] = {
            {u"mnuNationManager", u"frmStatSet"},       {u"mnuSysJobStat", u"frmJob"},
            {u"mnuSysToolWorker", u"frmWorker"},        {u"mnuJobDetail2", u"frmJobDetail"},
            {u"mnuJobDetail", u"frmJobDetail2"},        {u"mnuLogSearch", u"frmLogSearch"},
            {u"mnuLogStat", u"frmLogStat"},             {u"mnuRedrInfo", u"frmRedrInfo"},
            {u"mnuBookInfo", u"frmBookInfo"},           {u"mnuSqlReport", u"frmSqlReport"},
            {u"mnuAccountStat", u"frmAccountStat"},     {u"mnuFeeRecord", u"frmLocBor"},
            {u"mnuLT18", u"frmDistWork"},               {u"mnuLT1443", u"frmRedrLendCount"},
            {u"mnuLT1532", u"FrmBookTop"},              {u"mnuLT1536", u"FrmBookTopYL"},
            {u"mnuLT1537", u"frmBookSuggest"},          {u"mnuLT1541", u"FrmRedrTop"},
            {u"mnuLT1545", u"frmRedrCountYL"},          {u"mnuLT1547", u"FrmRedrOrderTop"},
            {u"mnuLT1548", u"FrmRedrrelegateTop"},      {u"mnuLT1549", u"frmReadsuggest"},
            {u"mnuRedrCreditTop", u"frmRedrCreditTop"}, {u"mnuLT19", u"FrmLendRate"},
            {u"mnuLocaStatIII", u"frmLocaStatIII"},     {u"mnuLT131", u"frmDocUseRate"},
            {u"mnuLT1351", u"frmDocCycle"},             {u"mnuLT1352", u"frmLendCycle"},
            {u"mnuLT141", u"frmReaderRise"},            {u"mnuLT142", u"frmRedrCount"},
            {u"mnuLT143", u"frmRedrMember"},            {u"mnuLT1441", u"frmRedrUnit"},
            {u"mnuLT1442", u"frmRedrGroup"},            {u"mnuLT151", u"frmLostCom"},
            {u"mnuLT152", u"frmExceedFine"},            {u"mnu701", u"frmCheckAcct"},
            {u"mnu704", u"frmOrderStat1"},              {u"mnuLocaOrderStat", u"frmOrderStat4"},
            {u"mnuLocaOrderDetail", u"frmOrderStat5"},  {u"mnu705", u"frmOrderStat2"},
            {u"mnu712", u"frmOrderStat3"},              {u"mnuOrdArriStat", u"frmOrdArriStat"},
            {u"mnu707", u"frmCheckStat1"},              {u"mnu711", u"frmFundStat1"},
            {u"mnu714", u"frmFundStat2"},               {u"mnu713", u"frmCheckStat2"},
            {u"mnu715", u"frmInvoBatchSch"},            {u"mnuPrintAcct", u"frmPrintAcct"},
            {u"mnuPublStat", u"frmPublStat"},           {u"mnuSuggestClsStat", u"frmSuggestClsStat"},
            {u"mnuMarcLangCountry", u"frmMarcLang"},    {u"mnuMarcSum", u"frmMarcSum"},
            {u"mnuDocInStat", u"frmMarcInDate"},        {u"mnuNewBookAllotStat", u"frmNewBookAllStat"},
            {u"mnuStoreClassStat", u"frmNewBookLocaClsStat"},
            {u"mnuFrmBookArrival", u"frmInTakeDetail"}, {u"mnuFrmStoreRate", u"frmStoreRate"},
            {u"mnuLT134", u"frmStoreRate.lt"},
            {u"mnuLocaStat", u"frmLocaStat"},           {u"mnuLocaStatII", u"frmAllLocaStat"},
            {u"mnuFrmBookState", u"FrmBookStat"},       {u"mnuMarcData", u"frmMarcData"},
            {u"mnuMarcDataOld", u"frmMarcDataOld"},     {u"mnuGotoStat", u"frmGotoStat"},
            {u"mnuBeLonings", u"frmBeLonings"},         {u"mnuStatLoca", u"frmStatLoca"},
            {u"mnuStatLocaAll", u"frmStatLocaAll"},     {u"mnuStatSort", u"frmStatSort"},
            {u"mnuStatOther", u"frmStatOther"},         {u"mnuStatArrival", u"frmStatArrival"},
            {u"mnuFindText", u"frmFindText"},           {u"mnuToolTheme", u"frmThemeManager"},
            {u"mnuToolAddins", u"frmAddinManager"},     {u"mnuToolNews", u"frmNewsManager"},
            {u"mnuHelpAbout", u"frmTJLogo"},
        };
        for (const auto &row : rows) {
            const QString key = QString::fromUtf16(row[0]);
            // The key doubles as the row's tag, so a failure names the menu item. The temporary
            // byte array lives until the end of the statement, long enough for newRow() to copy
            // the tag.
            QTest::newRow(key.toUtf8().constData()) << key << QString::fromUtf16(row[1]);
        }
    }
    void windowOfEachKey()
    {
        QFETCH(QString, key);
        QFETCH(QString, window);
        m_created.registerWindow(window, WindowPlacement::MdiChild);
        // a neighbour of another name must not be the one that opens
        m_created.registerWindow(window + u"X"_s, WindowPlacement::MdiChild);
        dispatch(key);
        // Comparing the whole list rejects a missing window, the neighbour and a second window
        // alike.
        QCOMPARE(m_created.names(), QStringList{window});
        QCOMPARE(m_main->mdiArea()->activeSubWindow(), frameOf(m_created.at(0)));
    }

    // The first command loads the window and shows it where it belongs; the second brings
    // the same window forward, without loading it again.
    void oneInstance_data()
    {
        QTest::addColumn<WindowPlacement>("placement");
        QTest::newRow("child of the main window") << WindowPlacement::MdiChild;
        QTest::newRow("owned by the main window") << WindowPlacement::Owned;
        QTest::newRow("without owner") << WindowPlacement::Free;
    }
    void oneInstance()
    {
        QFETCH(WindowPlacement, placement);
        m_created.registerWindow(u"frmOrderStat1"_s, placement);
        m_created.registerWindow(u"frmOrderStat2"_s, placement);

        dispatch(u"mnu704"_s);
        QCOMPARE(m_created.count(), 1);
        FakeWindow *first = m_created.at(0);
        QVERIFY(first->isVisible());
        switch (placement) {
        case WindowPlacement::MdiChild:
            QVERIFY(frameOf(first));
            QCOMPARE(frameOf(first)->mdiArea(), m_main->mdiArea());
            break;
        case WindowPlacement::Owned:
            QVERIFY(first->isWindow());
            QCOMPARE(first->parentWidget(), m_main.get());
            // the window system learns the owner of a dialog only, and keeps it in front
            QCOMPARE(first->windowType(), Qt::Dialog);
            // Checked on the native window handles, because a parentWidget() alone does not show
            // that the window system was told of the owner.
            QCOMPARE(first->windowHandle()->transientParent(), m_main->windowHandle());
            QVERIFY(first->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
            break;
        case WindowPlacement::Free:
            QVERIFY(first->isWindow());
            QCOMPARE(first->parentWidget(), nullptr);
            break;
        }

        // Puts another window in front, so that the repeated first command has something to bring
        // its window forward from. The count goes 1, 2 and stays 2.
        dispatch(u"mnu705"_s);
        QCOMPARE(m_created.count(), 2);
        dispatch(u"mnu704"_s);
        QCOMPARE(m_created.count(), 2);
        QVERIFY(first->isVisible());
        // The MDI area activates a child at once, but the activation of a top-level window comes
        // back from the window system later, hence the waiting comparison in the other branch.
        if (placement == WindowPlacement::MdiChild)
            QCOMPARE(m_main->mdiArea()->activeSubWindow(), frameOf(first));
        else
            QTRY_COMPARE(QApplication::activeWindow(), first);
    }

    // A child window keeps the size it gave itself as it loaded and stands in the middle of the
    // client area; one larger than the area fills it from its corner.
    void childWindowsCentred_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("smaller than the area") << QSize(400, 300);
        QTest::newRow("larger than the area") << QSize(3000, 2000);
    }
    void childWindowsCentred()
    {
        QFETCH(QSize, size);
        // Fixes the client area between the two sizes of the table: 400 x 300 fits inside it and
        // 3000 x 2000 does not.
        m_main->resize(1000, 750);
        // This factory bypasses Created, so the window is found through the MDI area's list and
        // not through m_created.
        shell::registerWindow(u"frmOrderStat1"_s, WindowPlacement::MdiChild, [size] {
            auto *window = new QWidget;
            window->resize(size);
            return window;
        });
        dispatch(u"mnu704"_s);
        QMdiArea *area = m_main->mdiArea();
        QCOMPARE(area->subWindowList().size(), 1);
        const QMdiSubWindow *frame = area->subWindowList().first();
        // Frames are children of the viewport, so its rectangle and their geometry share one
        // coordinate system.
        const QRect client = area->viewport()->rect();
        if (size.width() < client.width()) {
            // The inner widget is measured, not the frame, because the frame adds its title bar
            // and borders to the size.
            QCOMPARE(frame->widget()->size(), size);
            // One pixel of tolerance covers rounding. A frame 409 wide in an area 1000 wide leaves
            // 591, so its left edge is 295 or 296 and its centre 499 or 500, against 499 for the
            // area.
            QVERIFY(qAbs(frame->geometry().center().x() - client.center().x()) <= 1);
            QVERIFY(qAbs(frame->geometry().center().y() - client.center().y()) <= 1);
        } else {
            QCOMPARE(frame->geometry(), client);
        }
    }

    // A window that the user closed is loaded afresh by the next command.
    void closedWindowLoadsAfresh_data()
    {
        QTest::addColumn<WindowPlacement>("placement");
        QTest::addColumn<bool>("closeFrame"); // the MDI frame's close box, else the window itself
        QTest::newRow("child, its frame closed") << WindowPlacement::MdiChild << true;
        QTest::newRow("child, closed itself") << WindowPlacement::MdiChild << false;
        QTest::newRow("owned") << WindowPlacement::Owned << false;
        QTest::newRow("without owner") << WindowPlacement::Free << false;
    }
    void closedWindowLoadsAfresh()
    {
        QFETCH(WindowPlacement, placement);
        QFETCH(bool, closeFrame);
        m_created.registerWindow(u"frmMarcData"_s, placement);
        dispatch(u"mnuMarcData"_s);
        // A QPointer, so that the deletion of the window can be observed below without touching
        // freed memory.
        QPointer<FakeWindow> first = m_created.at(0);
        if (closeFrame)
            frameOf(first)->close();
        else
            first->close();
        // Closing posts the deletion instead of doing it, so without this step the window would
        // still exist at the next check.
        processDeletes();
        QVERIFY(!first);
        // The frame has to go as well, also in the row where the child closed itself and its frame
        // was not asked to.
        QVERIFY(m_main->mdiArea()->subWindowList().isEmpty());

        dispatch(u"mnuMarcData"_s);
        QCOMPARE(m_created.count(), 2);
        QVERIFY(m_created.at(1)->isVisible());
        QCOMPARE(m_main->mdiArea()->subWindowList().size(),
                 placement == WindowPlacement::MdiChild ? 1 : 0);
    }

    // The set-up before showing runs at every command, on the same window.
    void preparedAtEveryCommand()
    {
        QList<QWidget *> prepared;
        m_created.registerWindow(u"frmBookInfo"_s, WindowPlacement::Owned,
                                 [&prepared](QWidget &window, frmMain &main) {
                                     prepared.append(&window);
                                     // Reads the number at the time of the command. It changes
                                     // between the two commands, so the title at the end proves
                                     // that the second run happened after the change.
                                     window.setWindowTitle(u"书刊信息查询"_s + main.m_strBookMarcNo);
                                 });
        dispatch(u"mnuBookInfo"_s);
        m_main->m_strBookMarcNo = u"0000000042"_s;
        dispatch(u"mnuBookInfo"_s);
        QCOMPARE(m_created.count(), 1);
        // The same pointer twice: two preparations, one window.
        QCOMPARE(prepared, (QList<QWidget *>{m_created.at(0), m_created.at(0)}));
        QCOMPARE(m_created.at(0)->windowTitle(), u"书刊信息查询0000000042"_s);
    }

    void focusAfterShowing()
    {
        m_created.registerWindow(u"frmOrdArriStat"_s, WindowPlacement::MdiChild);
        // While no window of the program is active, QApplication::focusWidget() is null, so the
        // focus check needs an active main window first.
        QVERIFY(QTest::qWaitForWindowActive(m_main.get()));
        dispatch(u"mnuOrdArriStat"_s);
        QTRY_COMPARE(QApplication::focusWidget(), m_created.at(0));
    }

    // Ctrl+F, the one shortcut of the menus, opens the find window.
    void findShortcut()
    {
        m_created.registerWindow(u"frmFindText"_s, WindowPlacement::Owned);
        // Qt matches a window's shortcuts only while that window is active, so the key press has
        // to wait for this.
        QVERIFY(QTest::qWaitForWindowActive(m_main.get()));
        QTest::keyClick(m_main.get(), Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(m_created.names(), QStringList{u"frmFindText"_s});
        QCOMPARE(m_created.at(0)->parentWidget(), m_main.get());
    }

    // One window per mode; choosing a mode whose window is open does nothing, not even
    // bring it forward.
    void perModeWindows()
    {
        m_created.registerModeWindow(u"frmPregTop"_s);
        m_created.registerModeWindow(u"frmPregClsStat"_s);
        QMdiArea *area = m_main->mdiArea();

        dispatch(u"mnuLT1533"_s);
        QCOMPARE(m_created.count(), 1);
        QCOMPARE(m_created.at(0)->intFrmType(), 0);
        // The four entries stand for mnuLT1533, mnuLT1534, mnuLT20 and mnuLT21, the first two
        // being modes 0 and 1 of frmPregTop. An entry is 1 while its window is open.
        QCOMPARE(g_nPregWinOpen, (std::array<qint16, 4>{1, 0, 0, 0}));

        dispatch(u"mnuLT1534"_s);
        QCOMPARE(m_created.count(), 2);
        QCOMPARE(m_created.at(1)->intFrmType(), 1);
        QCOMPARE(area->activeSubWindow(), frameOf(m_created.at(1)));

        // The mode 0 window is open but behind. The count stays 2 and the mode 1 window stays
        // active, unlike the ordinary reports in oneInstance(), which come forward.
        dispatch(u"mnuLT1533"_s);
        QCOMPARE(m_created.count(), 2);
        QCOMPARE(area->activeSubWindow(), frameOf(m_created.at(1)));

        dispatch(u"mnuLT20"_s);
        dispatch(u"mnuLT21"_s);
        QCOMPARE(m_created.names(), (QStringList{u"frmPregTop"_s, u"frmPregTop"_s,
                                                 u"frmPregClsStat"_s, u"frmPregClsStat"_s}));
        QCOMPARE(m_created.at(3)->intFrmType(), 1);
        QCOMPARE(g_nPregWinOpen, (std::array<qint16, 4>{1, 1, 1, 1}));
        QCOMPARE(area->subWindowList().size(), 4);

        frameOf(m_created.at(0))->close();
        processDeletes();
        // Closing frees the entry of that one mode, which lets the next command load it again. The
        // count then reaches 5 although four windows are open, because the list keeps the closed
        // one.
        QCOMPARE(g_nPregWinOpen, (std::array<qint16, 4>{0, 1, 1, 1}));
        dispatch(u"mnuLT1533"_s);
        QCOMPARE(m_created.count(), 5);
        QCOMPARE(m_created.at(4)->intFrmType(), 0);
        QCOMPARE(g_nPregWinOpen, (std::array<qint16, 4>{1, 1, 1, 1}));
    }

    // Keys that the main window does not know go to the add-ins, compared exactly; known
    // keys never do, also those whose window or command does not exist yet.
    void addInDispatch_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("toAddIns");
        QTest::newRow("an add-in's id") << u"myAddinItem"_s << true;
        // Differs from the exit key in case alone. Since keys are compared exactly it goes to the
        // add-ins, and the main window has to be visible afterwards.
        QTest::newRow("a key in another letter case") << u"mnuexit"_s << true;
        QTest::newRow("an item that opens a drop-down") << u"mnuSystemSet"_s << true;
        QTest::newRow("a toolbar key") << u"MarcData"_s << true;
        QTest::newRow("a report whose window does not exist yet") << u"mnuLT1532"_s << false;
        QTest::newRow("a per-mode report not registered") << u"mnuLT1533"_s << false;
        QTest::newRow("the feedback item") << u"mnuToolFeedback"_s << false;
        QTest::newRow("a module switch") << u"mnuJumpTJ"_s << false;
    }
    void addInDispatch()
    {
        QFETCH(QString, key);
        QFETCH(bool, toAddIns);
        // as before their windows are registered
        shell::registerWindow(u"FrmBookTop"_s, WindowPlacement::MdiChild, {});
        // An empty factory stands for a name without a window. The keys of these two names are
        // still known to the main window, so they open nothing and are not passed on.
        shell::registerModeWindow(u"frmPregTop"_s, {});
        QStringList calls;
        shell::setExtensionItemExecutor(
            [&calls](const QString &path, const QString &kind, const QString &id) {
                calls.append(path + u'|' + kind + u'|' + id);
            });
        dispatch(key);
        // For myAddinItem the recorded call reads %frmMain%\%MainMenu%|MenuItem|myAddinItem: the
        // place of the menu, the kind of item and the unchanged key.
        QCOMPARE(calls, toAddIns ? QStringList{u"%frmMain%\\%MainMenu%|MenuItem|"_s + key}
                                 : QStringList());
        QVERIFY(m_main->isVisible());
        QVERIFY(m_main->mdiArea()->subWindowList().isEmpty());
        QVERIFY(m_boxes->boxes().isEmpty());

        // Repeats the command with no executor installed: a key meant for the add-ins must then
        // pass without effect.
        shell::setExtensionItemExecutor({});
        dispatch(key);
        QVERIFY(m_main->isVisible());
    }

    // The six buttons of the toolbar, clicked as the user does, open the windows of their
    // menu items, the reader ranking included, found by the names they are registered under.
    void toolbarButtons_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("window");
        QTest::newRow("NationManager") << u"NationManager"_s << u"frmStatSet"_s;
        QTest::newRow("SysJobStat") << u"SysJobStat"_s << u"frmJob"_s;
        QTest::newRow("FeeRecord") << u"FeeRecord"_s << u"frmLocBor"_s;
        // The number is not that of the menu: this window is opened by mnuLT1541 there, so a
        // toolbar key cannot be had by dropping the mnu prefix.
        QTest::newRow("LT1531") << u"LT1531"_s << u"FrmRedrTop"_s;
        QTest::newRow("LT1532") << u"LT1532"_s << u"FrmBookTop"_s;
        QTest::newRow("MarcData") << u"MarcData"_s << u"frmMarcData"_s;
    }
    void toolbarButtons()
    {
        QFETCH(QString, key);
        QFETCH(QString, window);
        QStringList calls;
        // Installed to prove the opposite of toolbarOtherKeys(): a known button's key must not
        // reach the add-ins, so the list has to stay empty.
        shell::setExtensionItemExecutor(
            [&calls](const QString &path, const QString &kind, const QString &id) {
                calls.append(path + u'|' + kind + u'|' + id);
            });
        platform::commandbar::CommandItem *button = m_main->tbToolBar().item(key);
        QVERIFY(button);
        m_created.registerWindow(window, WindowPlacement::MdiChild);
        m_created.registerWindow(window + u"X"_s, WindowPlacement::MdiChild);
        // trigger() sends the same signal as a click, so the connection from the button to the
        // dispatcher is tested along with the key.
        button->action()->trigger();
        QCOMPARE(m_created.names(), QStringList{window});
        QCOMPARE(m_main->mdiArea()->activeSubWindow(), frameOf(m_created.at(0)));
        QVERIFY(calls.isEmpty());
        QVERIFY(m_boxes->boxes().isEmpty());
    }

    // Any other toolbar key, its buttons' keys in another letter case and the menu's keys
    // included, goes to the add-ins' toolbar commands.
    void toolbarOtherKeys()
    {
        // These are the windows that would open if marcdata were matched without regard to case,
        // or if mnuNationManager were treated as a menu key. Registering them makes such a mix-up
        // visible in m_created.
        m_created.registerWindow(u"frmMarcData"_s, WindowPlacement::MdiChild);
        m_created.registerWindow(u"frmStatSet"_s, WindowPlacement::MdiChild);
        QStringList calls;
        shell::setExtensionItemExecutor(
            [&calls](const QString &path, const QString &kind, const QString &id) {
                calls.append(path + u'|' + kind + u'|' + id);
            });
        const QStringList keys{u"marcdata"_s, u"mnuNationManager"_s, u"myAddinButton"_s,
                               u"Split1"_s};
        for (const QString &key : keys)
            shell::dispatchToolbarCommand(*m_main, key);
        QStringList expected;
        for (const QString &key : keys)
            expected.append(u"%frmMain%\\%Toolbar%\\Standard|CommandItem|"_s + key);
        // The calls must come in the order of the keys, one for each, under the path of the
        // Standard toolbar and with the kind CommandItem in place of MenuItem.
        QCOMPARE(calls, expected);
        QVERIFY(m_created.names().isEmpty());

        shell::setExtensionItemExecutor({});
        shell::dispatchToolbarCommand(*m_main, u"myAddinButton"_s);
        QVERIFY(m_main->isVisible());
    }

    // Each choice flips the bar and sets the item's check mark to match.
    void toggles_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("toolBar"); // else the status bar
        QTest::newRow("toolbar") << u"mnuWinTool"_s << true;
        QTest::newRow("status bar") << u"mnuWinStat"_s << false;
    }
    void toggles()
    {
        QFETCH(QString, key);
        QFETCH(bool, toolBar);
        QWidget *strip = toolBar ? m_main->tbToolBar().widget() : m_main->statusBar();
        platform::commandbar::CommandItem *item = m_main->cmdBar().item(key);
        // The bar that is not being switched, watched so that a key acting on both bars is
        // noticed.
        QWidget *other = toolBar ? m_main->statusBar() : m_main->tbToolBar().widget();
        QVERIFY(strip->isVisible());
        QVERIFY(item->checked());

        // chosen from the menu, as the user does
        item->action()->trigger();
        // isHidden() is true for a widget hidden itself, whereas isVisible() is also false when
        // merely its parent is not shown.
        QVERIFY(strip->isHidden());
        QVERIFY(!item->checked());
        // The mark is read both from the command item and from the QAction behind it, so the two
        // cannot drift apart unnoticed.
        QVERIFY(!item->action()->isChecked());
        QVERIFY(other->isVisible());

        item->action()->trigger();
        QVERIFY(strip->isVisible());
        QVERIFY(item->checked());
        QVERIFY(item->action()->isChecked());
    }

    void arrangements()
    {
        for (const QString &name : {u"frmOrderStat1"_s, u"frmOrderStat2"_s, u"frmOrderStat3"_s})
            m_created.registerWindow(name, WindowPlacement::MdiChild);
        QMdiArea *area = m_main->mdiArea();
        m_main->resize(800, 600);
        // with no child window nothing happens
        for (const QString &key : {u"mnuWinLayer"_s, u"mnuWinHor"_s, u"mnuWinVert"_s})
            dispatch(key);

        dispatch(u"mnu704"_s);
        dispatch(u"mnu705"_s);
        dispatch(u"mnu712"_s);
        const QRect client = area->viewport()->rect();
        // The tiling goes by stacking order, so the window opened last takes the first place and
        // the order here is the reverse of the commands above.
        const QList<QMdiSubWindow *> frames{frameOf(m_created.at(2)), frameOf(m_created.at(1)),
                                            frameOf(m_created.at(0))}; // the front one first

        // Integer division leaves a remainder unused: an area 500 high gives three windows of 166
        // at 0, 166 and 332, with 2 pixels free at the bottom.
        dispatch(u"mnuWinHor"_s);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(frames.at(i)->geometry(),
                     QRect(0, i * (client.height() / 3), client.width(), client.height() / 3));
        dispatch(u"mnuWinVert"_s);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(frames.at(i)->geometry(),
                     QRect(i * (client.width() / 3), 0, client.width() / 3, client.height()));
        dispatch(u"mnuWinLayer"_s);
        // Checks that the cascade moves the front two windows apart, without fixing the offset
        // between them.
        QVERIFY(frames.at(0)->geometry().topLeft() != frames.at(1)->geometry().topLeft());
        QCOMPARE(area->subWindowList().size(), 3);

        // a minimised window keeps its place; the others tile above its row
        frames.at(2)->showMinimized();
        const QRect minimised = frames.at(2)->geometry();
        dispatch(u"mnuWinVert"_s);
        // The room above the minimised window's row. The width is now shared by the two windows
        // left, so the division is by 2 and not by 3.
        const int height = client.height() - minimised.height();
        QCOMPARE(frames.at(0)->geometry(), QRect(0, 0, client.width() / 2, height));
        QCOMPARE(frames.at(1)->geometry(), QRect(client.width() / 2, 0, client.width() / 2, height));
        QCOMPARE(frames.at(2)->geometry(), minimised);
    }

    // The web pages open in the desktop's browser; the main window answers its own module's
    // socket, so that the module switch finds it.
    void onlineAndModuleCommands()
    {
        UrlRecorder urls;
        // Sends http addresses to the recorder's open slot, so that no browser starts during the
        // test.
        QDesktopServices::setUrlHandler(u"http"_s, &urls, "open");
        // The value of parameter 2 is the base of the third address expected below, to which the
        // command adds a path and the worker number 0001.
        g_arrSysPara = textTable({u"SYS_PARA_CODE"_s, u"SYS_PARA_VALUE"_s},
                                 {{u"1"_s, u"演示大学图书馆"_s}, {u"2"_s, u"http://lib.example.edu.cn"_s}});
        dispatch(u"mnuOnlineWeb"_s);
        dispatch(u"mnuLastUpdating"_s);
        dispatch(u"mnuOnlineEnter"_s);
        // Done before the comparison, because a failing QCOMPARE leaves the function and would
        // keep a handler that points to the destroyed recorder.
        QDesktopServices::unsetUrlHandler(u"http"_s);
        QCOMPARE(urls.urls, (QList<QUrl>{QUrl(u"http://www.ravlen.com"_s),
                                         QUrl(u"http://www.ravlen.com/update.php"_s),
                                         QUrl(u"http://lib.example.edu.cn/manual/login.php?wkr_id=0001"_s)}));

        // Succeeds when a running module answers under that title; here it is this test's own main
        // window.
        QVERIFY(shell::raiseRunningModule(shell::familyWindowTitle(shell::ModuleWord)));
        dispatch(u"mnuJumpTJ"_s);
        QVERIFY(m_main->isVisible());
        QVERIFY(m_boxes->boxes().isEmpty());
    }

    // The re-login command shows the login window in its re-login mode over the main window;
    // its Exit goes back to the main window.
    void reLoginCommand()
    {
        // Queued before the command, because dispatch() does not return until the login window is
        // gone.
        m_boxes->answer({BoxAnswer::Ok});
        QString status;
        // Runs inside the event loop of the modal login window. If another window is modal, status
        // stays empty and the comparison below fails.
        QTimer::singleShot(0, m_main.get(), [&status] {
            auto *logo = qobject_cast<frmTJLogo *>(QApplication::activeModalWidget());
            if (!logo)
                return;
            status = logo->findChild<QLabel *>(u"lblStatus"_s)->text();
            QTest::mouseClick(logo->findChild<QPushButton *>(u"lblExit"_s), Qt::LeftButton);
        });
        dispatch(u"mnuReLogin"_s);
        QCOMPARE(status, u"用户重新登录"_s);
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(m_main->isVisible());
        // Leaving the login window through Exit keeps the worker who was logged in.
        QCOMPARE(g_strWorkerNo, u"0001"_s);
    }

    void helpContents()
    {
        // Twice, because the message has to appear at each command and not just at the first.
        for (int i = 0; i < 2; ++i)
            dispatch(u"mnuHelpContents"_s);
        QCOMPARE(m_boxes->boxes().size(), 2);
        for (const ShownBox &box : m_boxes->boxes()) {
            QCOMPARE(box.text, u"无法显示帮助目录，该工程没有相关联的帮助。"_s);
            QCOMPARE(box.title, m_main->windowTitle());
            QCOMPARE(box.icon, QMessageBox::Information);
            QVERIFY(!box.okCancel);
        }
    }
};

RAVSTAT_TEST(TestDispatch);
#include "tst_dispatch.moc"
