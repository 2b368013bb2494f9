/*
 * Checks the main window from loading to closing: stored settings, theme, frame parts, log entries
 * and the question asked on exit. A new ShellFixture surrounds each test run, and the settings
 * tests write into its ini file before they build a window. Tests of construction keep the window
 * on the stack, while closing tests hold a self-deleting one through a QPointer. Those closing
 * tests script the answer through BoxRecorder, close, and then run the pending deletions before
 * they look at the pointer.
 */
#include "ShellFixture.h"

#include "core/LibSession.h"
#include "core/LibUserFont.h"
#include "core/LibConfig.h"
#include "shell/MainWindowSettings.h"
#include "shell/MainWindowThemes.h"
#include "shell/frmMain.h"
#include "support/BoxRecorder.h"
#include "support/SessionFixture.h"
#include "support/TestMain.h"

#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QSettings>
#include <QTest>
#include <QToolBar>

using namespace ravstat::test;
using namespace Qt::StringLiterals;

namespace {

// Objects released with deleteLater() live until their DeferredDelete event is delivered, which
// normally takes a running event loop. The null receiver delivers it for objects of this thread at
// once, so a QPointer checked afterwards tells whether the window is really gone.
void processDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The window's entries of the business log, as "worker computer location module flag".
QStringList openCloseEntries(Database &db)
{
    const auto rows = db.createDynaset(
        u"select wkr_no, computer, location_name, marc_rec_no, prop_no, cert_id, data1, data2, data3 "
        "from log_detl where log_type = '60042'"_s);
    // A failed query yields the server's error text as the only entry, so the comparison in the
    // test fails and prints the reason.
    if (!rows)
        return {db.lastServerErrText()};
    QStringList entries;
    for (rows->moveFirst(); !rows->isEof(); rows->moveNext()) {
        QStringList values;
        // The bound 9 must match the number of columns selected above. Nulls become "-" so that
        // later values keep their position in the joined line.
        for (int i = 0; i < 9; ++i)
            values.append(rows->value(i).isNull() ? u"-"_s : rows->value(i).toString());
        entries.append(values.join(u' '));
    }
    return entries;
}

// A window of the program beside the main window, closed with it.
class SideWindow final : public QWidget
{
public:
    // Qt::Window makes this a top-level window even with an owner, which still deletes it as its
    // child.
    explicit SideWindow(QWidget *owner)
        : QWidget(owner, Qt::Window)
    {
        setAttribute(Qt::WA_DeleteOnClose);
    }
};

} // namespace

class TestFrmMain : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<ShellFixture> m_fixture;

private slots:
    void initTestCase()
    {
        // The tests close the last visible window repeatedly, and by default Qt would answer that
        // by quitting the application.
        QApplication::setQuitOnLastWindowClosed(false);
    }
    void init() { m_fixture = std::make_unique<ShellFixture>(); }
    void cleanup()
    {
        // The fixture is destroyed while the session's database object still exists; dropping that
        // afterwards keeps a connection from reaching the next run.
        m_fixture.reset();
        g_oraDatabase.reset();
    }

    void settings_data()
    {
        QTest::addColumn<QStringList>("stored"); // "key=value" in section Settings
        QTest::addColumn<QRect>("geometry");     // pixels at 96 dots per inch
        QTest::addColumn<QString>("styleId");
        QTest::addColumn<QString>("fontName");
        QTest::addColumn<QString>("fontSize");
        QTest::addColumn<bool>("fontBold");
        QTest::addColumn<int>("subfieldCode");
        // 1000 twips are 66.7 pixels, 6500 twips 433.3
        QTest::newRow("first start, nothing stored")
            << QStringList() << QRect(67, 67, 433, 433) << u"DefaultTheme"_s << u"宋体"_s << u"9"_s
            << false << 31;
        // At 96 dpi a pixel is 15 twips, so 1500, 3000, 9000 and 6000 become 100, 200, 600 and
        // 400.
        QTest::newRow("everything stored")
            << QStringList{u"MainLeft=1500"_s, u"MainTop=3000"_s, u"MainWidth=9000"_s,
                           u"MainHeight=6000"_s, u"StyleID=Blue"_s, u"FontName=黑体"_s,
                           u"FontSize=10.5"_s, u"FontBold=true"_s, u"BM_SUBID_REP=36"_s}
            << QRect(100, 200, 600, 400) << u"Blue"_s << u"黑体"_s << u"10.5"_s << true << 36;
        // Covers text, an empty value and 70000, which does not fit into 16 bits. MainTop and
        // MainHeight are absent here, so broken and missing entries are mixed in one geometry.
        QTest::newRow("no numbers, or too large, take the defaults")
            << QStringList{u"MainLeft=left"_s, u"MainWidth="_s, u"BM_SUBID_REP=70000"_s}
            << QRect(67, 67, 433, 433) << u"DefaultTheme"_s << u"宋体"_s << u"9"_s << false << 31;
    }
    void settings()
    {
        QFETCH(QStringList, stored);
        QFETCH(QRect, geometry);
        {
            // The inner block ends the QSettings object, whose destructor writes the file, before
            // the window is built and reads it.
            QSettings store(m_fixture->settingsFile(), QSettings::IniFormat);
            // Only the first "=" separates key and value; "MainWidth=" therefore stores an empty
            // string.
            for (const QString &entry : stored)
                store.setValue(u"Settings/"_s + entry.section(u'=', 0, 0), entry.section(u'=', 1));
        }
        frmMain window;
        QCOMPARE(window.geometry(), geometry);
        QTEST(g_strStyleID, "styleId");
        QTEST(g_strFontName, "fontName");
        QTEST(g_strFontSize, "fontSize");
        QTEST(g_bFontBold, "fontBold");
        QTEST(int(g_nBmSubIdRep), "subfieldCode");
        // the main window never writes them
        QCOMPARE(QSettings(m_fixture->settingsFile(), QSettings::IniFormat).allKeys().size(),
                 stored.size());
    }

    // The user's theme restyles the main window while it loads.
    void appliesTheUsersTheme()
    {
        // The name is stored in lower case, yet BlueTheme is expected below, so the lookup must
        // ignore case and leave the theme's own spelling in g_strStyleID.
        QSettings(m_fixture->settingsFile(), QSettings::IniFormat)
            .setValue(u"Settings/StyleID"_s, u"bluetheme"_s);
        const QString programFolder = g_arrPaths[0];
        g_arrPaths[0] = qEnvironmentVariable("RAVSTAT_SOURCE_DIR") + u"/db/demo/files/"_s;
        {
            frmMain window;
            // Restored before the checks, because a failing QCOMPARE returns from the function at
            // once and would leave the changed path behind.
            g_arrPaths[0] = programFolder;
            QCOMPARE(g_strStyleID, u"BlueTheme"_s);
            QCOMPARE(window.mdiArea()->background().color(), QColor(58, 110, 165));
        }
        // Runs after the inner block has destroyed the window, so no window of this test is still
        // using the themes.
        ReleaseMainWindowThemes();
    }

    // It opens maximised; restored, it stands where the settings say.
    void opensMaximised()
    {
        QPointer<frmMain> window = showMainWindow();
        QVERIFY(window->isMaximized());
        QVERIFY(window->testAttribute(Qt::WA_DeleteOnClose));
        window->showNormal();
        // The window system may apply the restored geometry later, so the position is polled; the
        // size is compared once it has arrived.
        QTRY_COMPARE(window->pos(), QPoint(67, 67));
        QCOMPARE(window->size(), QSize(433, 433));
    }

    void frame()
    {
        frmMain window;
        QCOMPARE(window.windowTitle(), u"Ravlen" RAVSTAT_TEST_VERSION " - 统计"_s);
        QCOMPARE(window.statusPanel1()->text(), u"演示大学图书馆 - 0001"_s);
        QCOMPARE(window.menuBar(), window.cmdBar().widget());
        QCOMPARE(window.centralWidget(), window.mdiArea());
        QCOMPARE(window.findChildren<QToolBar *>(), QList<QToolBar *>{
                     static_cast<QToolBar *>(window.tbToolBar().widget())});
        for (QWidget *strip : {window.cmdBar().widget(), window.tbToolBar().widget()}) {
            QCOMPARE(strip->font().family(), u"宋体"_s);
            QCOMPARE(strip->font().pointSize(), 9);
        }
        QVERIFY(window.cmdBar().item(u"mnuExit"_s));
        QVERIFY(window.tbToolBar().item(u"MarcData"_s));
    }

    // One entry at the opening and one at the closing; Cancel keeps everything and writes none.
    void businessLog_data() { addEngineRows(); }
    void businessLog()
    {
        QFETCH(Engine, engine);
        QVERIFY(connectFreshLibrary(engine));
        // Worker 0001, computer DEMO-PC and location 01 are followed by three nulls, then data1
        // 统计, a null data2 and data3 0.
        const QString entry = u"0001 DEMO-PC 01 - - - 统计 - 0"_s;

        BoxRecorder boxes;
        QPointer<frmMain> window = showMainWindow();
        QCOMPARE(openCloseEntries(*g_oraDatabase), QStringList{entry});
        QVERIFY(window->sessionTimers().tmLink.isActive()); // the keep-alive runs from the load on

        boxes.answer({BoxAnswer::Cancel});
        QVERIFY(!window->close());
        processDeletes();
        // Had the cancelled close scheduled a deletion, processDeletes() would have cleared this
        // pointer.
        QVERIFY(window);
        QVERIFY(window->isVisible());
        QCOMPARE(boxes.boxes().size(), 1);
        QCOMPARE(boxes.boxes().at(0).text, ExitQuestion);
        QCOMPARE(boxes.boxes().at(0).title, u"演示大学图书馆"_s);
        QVERIFY(boxes.boxes().at(0).okCancel);
        QVERIFY(boxes.boxes().at(0).cancelIsDefault);
        QCOMPARE(openCloseEntries(*g_oraDatabase), QStringList{entry});
        QVERIFY(window->sessionTimers().tmLink.isActive());

        boxes.answer({BoxAnswer::Ok});
        QVERIFY(window->close());
        // Must come before processDeletes(): the closed window is still allocated here and its
        // timer can be read.
        QVERIFY(!window->sessionTimers().tmLink.isActive()); // no query after the closing
        processDeletes();
        QVERIFY(!window);
        // Opening and closing write identical text, so the unordered query cannot disturb this
        // comparison.
        QCOMPARE(openCloseEntries(*g_oraDatabase), (QStringList{entry, entry}));
    }

    // The exit command leads into the same closing; Cancel keeps the program running.
    void exitCommand()
    {
        BoxRecorder boxes;
        QPointer<frmMain> window = showMainWindow();
        boxes.answer({BoxAnswer::Cancel});
        window->cmdBar().item(u"mnuExit"_s)->action()->trigger();
        processDeletes();
        QVERIFY(window);
        QVERIFY(window->isVisible());

        boxes.answer({BoxAnswer::Ok});
        window->cmdBar().item(u"mnuExit"_s)->action()->trigger();
        processDeletes();
        QVERIFY(!window);
        QCOMPARE(boxes.texts(), (QStringList{ExitQuestion, ExitQuestion}));
    }

    // Report windows inside the frame, windows it owns and windows of their own all close
    // with it, after the question; Cancel leaves every one of them open.
    void closingClosesEveryWindow()
    {
        BoxRecorder boxes;
        QPointer<frmMain> window = showMainWindow();
        QPointer<QWidget> child = new QWidget;
        child->setAttribute(Qt::WA_DeleteOnClose);
        window->mdiArea()->addSubWindow(child)->show();
        QPointer<QWidget> owned = new SideWindow(window);
        owned->show();
        // Without an owner, no parent's destruction can remove this window; the main window's
        // closing has to reach it.
        QPointer<QWidget> free = new SideWindow(nullptr);
        free->show();
        // Never shown, so it is left out of the visibility check and only its deletion is tested.
        QPointer<QWidget> hidden = new SideWindow(window);

        boxes.answer({BoxAnswer::Cancel});
        QVERIFY(!window->close());
        processDeletes();
        QVERIFY(child && owned && free && hidden);
        QVERIFY(child->isVisible() && owned->isVisible() && free->isVisible());

        boxes.answer({BoxAnswer::Ok});
        QVERIFY(window->close());
        processDeletes();
        QVERIFY(!window);
        QVERIFY(!child);
        QVERIFY(!owned);
        QVERIFY(!free);
        QVERIFY(!hidden);
        // One question for each of the two close attempts: the other windows add none of their
        // own.
        QCOMPARE(boxes.boxes().size(), 2);
    }
};

RAVSTAT_TEST(TestFrmMain);
#include "tst_frmmain.moc"
