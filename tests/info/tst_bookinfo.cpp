// The book information window driven as a user would: opening it, the quick search of every
// kind, the search dialog and its hand-over, a close during a long fill, and the tab frame
// (dispatch, row count, date range, backup history). The statements of both searches are
// checked on their own for the cases that only show in the SQL text.

#include "BookInfoFixture.h"
#include "InfoPrintCapture.h"
#include "InfoTabShots.h"

#include "core/LibError.h"
#include "core/LibSession.h"
#include "info/AutoSearch.h"
#include "info/InfoGrid.h"
#include "info/book/BookInfoWindows.h"
#include "info/book/BookMarcText.h"
#include "info/book/BookSearch.h"
#include "info/book/BookTabs.h"
#include "info/book/frmBookInfo.h"
#include "info/book/frmMarcNoSeek.h"
#include "marc/BMBriefCache.h"
#include "marc/MarcFixture.h"
#include "shell/MainWindowSettings.h"
#include "platform/grid/GridView.h"
#include "platform/grid/OutlineGrid.h"
#include "platform/grid/VbColor.h"
#include "print/PrintTable.h"
#include "print/frmFlexPrint.h"
#include "reports/ScreenshotLibrary.h"
#include "shell/WindowRegistry.h"
#include "support/BoxRecorder.h"
#include "support/InfoGridRows.h"
#include "support/TestMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QStyle>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

using namespace Qt::StringLiterals;
using ravstat::test::BoxRecorder;
using ravstat::test::Engine;
using ravstat::test::rowTexts;
using info::book::BookSeekRow;

// Runs the book information window against a prepared library, with one data row per database
// engine for the tests that need a connection. open() connects that library and builds the window;
// quickSearch() and onDialog() then act on it as a user would, and the tests read the result back
// from the grids. A search fills the hit list, its first record fills the head of the window, and
// selectTab() loads a tab for that record. Globals such as g_strSQL, g_nAutoSearch and
// g_nBookSeekLoaded carry state between the window and the search dialog. The statement and MARC
// text tests need neither window nor connection.
Q_DECLARE_METATYPE(QList<BookSeekRow>)
using MarcFields = QList<QPair<QString, QString>>;

namespace {

// Route positions of the demo routes file.
constexpr int kTitle = 0, kIsbn = 3, kCallNo = 8, kPropNo = 9, kBarCode = 10;

// Column 11 of the hit list holds the record number; row 0 is the heading. The list is sorted
// because the order of the hits is not what these tests check.
QStringList listedRecords(const frmBookInfo &window)
{
    QStringList records;
    for (int r = 1; r < window.vsBookInfo->rows(); ++r)
        records << window.vsBookInfo->textMatrix(r, 11);
    records.sort();
    return records;
}

// listedRecords() returns a sorted list, so numbers given here must be in ascending order for a
// comparison to hold.
QStringList records(std::initializer_list<int> numbers)
{
    QStringList list;
    for (int n : numbers)
        list << ravstat::test::bookNo(n);
    return list;
}

// Records 1 to count in the form of bookNo(): the expected hits of the title searches, for example
// 25 for the common title prefix and 9 for the narrower one.
QStringList firstRecords(int count)
{
    QStringList list;
    for (int n = 1; n <= count; ++n)
        list << ravstat::test::bookNo(n);
    return list;
}

} // namespace

// Members are destroyed in reverse order, so the window goes before the log folder and the
// settings folder; cleanup() keeps the same order after each test.
class tst_BookInfo final : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_settings;
    std::unique_ptr<ravstat::test::LogFolder> m_folder;
    std::unique_ptr<frmBookInfo> m_window;

    // Drops the old window before the new library is connected, so no window outlives the
    // connection it was built on. Returns false when the library cannot be connected or the window
    // is not exposed in time; callers wrap it in QVERIFY.
    bool open(Engine engine)
    {
        m_window.reset();
        m_folder = std::make_unique<ravstat::test::LogFolder>();
        if (!ravstat::test::connectBookInfoLibrary(engine))
            return false;
        m_window = std::make_unique<frmBookInfo>();
        m_window->pInitialize();
        m_window->show();
        return QTest::qWaitForWindowExposed(m_window.get());
    }
    // Setting the index from code does not emit activated(), which Qt sends only for a user's
    // choice, so it is emitted by hand to let the window react to the new search type. Return in
    // the text box starts the search.
    void quickSearch(int route, const QString &text)
    {
        m_window->cboQuickSearch->setCurrentIndex(route);
        emit m_window->cboQuickSearch->activated(route);
        m_window->txtQuickSearch->setText(text);
        QTest::keyClick(m_window->txtQuickSearch, Qt::Key_Return);
    }
    // Runs the action on the search dialog once it is shown by the next cmdBookSeek_Click.
    void onDialog(std::function<void(frmMarcNoSeek &)> action)
    {
        // Must be called before cmdBookSeek_Click(): the zero timer fires in the event loop that
        // runs while the dialog is open. The action has to lead to the end of the dialog, because
        // the lines after the click run only then. A failing QVERIFY in here leaves the lambda,
        // not the test.
        QTimer::singleShot(0, this, [this, action] {
            QVERIFY(m_window->seekDialog && m_window->seekDialog->isVisible());
            action(*m_window->seekDialog);
        });
    }

private slots:
    void initTestCase()
    {
        // Window settings go to a file in a temporary folder, so a run neither reads nor changes
        // the user's own; cleanupTestCase() takes the redirection back.
        platform::settings::setStoreFile(m_settings.filePath(u"ravstat.ini"_s));
    }
    void cleanupTestCase() { platform::settings::setStoreFile(QString()); }
    // The limit in bytes for an indexed value. The statement tests rely on it: two-byte characters
    // are cut after 30.
    void init() { g_iIdxContMaxLen = 60; }
    void cleanup()
    {
        m_window.reset();
        m_folder.reset();
    }

    void registered()
    {
        // Registration has to come first, since the lookup by name finds only what has been
        // registered.
        registerBookInfoWindows();
        const shell::RegisteredWindow *window = shell::registeredWindow(u"frmBookInfo"_s);
        QVERIFY(window && window->create && window->prepare);
        QCOMPARE(window->placement, shell::WindowPlacement::Owned);
    }

    void opensEmptyWithTheStoredSearchType_data() { ravstat::test::addEngineRows(); }
    void opensEmptyWithTheStoredSearchType()
    {
        QFETCH(Engine, engine);
        // A settings file per engine: the test ends by storing a search type, and with a shared
        // file the second engine would not start with nothing stored.
        platform::settings::setStoreFile(m_settings.filePath(QString::fromLatin1(ravstat::test::engineName(engine)) + u".ini"_s));
        QVERIFY(open(engine));
        QCOMPARE(m_window->cboQuickSearch->currentIndex(), 9); // nothing stored
        QCOMPARE(m_window->cboQuickSearch->count(), 11);
        QCOMPARE(m_window->vsBookInfo->rows(), 1);
        QCOMPARE(m_window->vsBook->textMatrix(1, 2), QString());
        QCOMPARE(m_window->selectedTabKey(), u"BaseInfo"_s);
        QCOMPARE(m_window->tbsBookInfo->count(), 17);
        QCOMPARE(m_window->tbsBookInfo->tabText(16), u"物流情况"_s);
        QCOMPARE(m_window->vsInfo->rows(), 1);
        QCOMPARE(m_window->vsInfo->cols(), 15);
        // The top left cell carries the row count of a tab and stays empty when there are no rows;
        // many checks below read it.
        QCOMPARE(m_window->vsInfo->textMatrix(0, 0), QString());
        QCOMPARE(m_window->dtpFrom->date().daysTo(m_window->dtpTo->date()), 365);
        QVERIFY(m_window->onlySearchedCopy()); // property numbers: the copy filter is offered

        // A stored type outside the list must fall back to the first entry. pInitialize() reads
        // the setting again, and closing the window then writes back the corrected 0, not -3.
        platform::settings::saveSetting(SETTING_QUICK_LIST, -3);
        m_window->pInitialize();
        QCOMPARE(m_window->cboQuickSearch->currentIndex(), 0);
        QVERIFY(!m_window->onlySearchedCopy());
        m_window->close();
        QCOMPARE(platform::settings::getSetting(SETTING_QUICK_LIST).toInt(), 0);
    }

    void quickSearch_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<int>("route");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("hits");
        QTest::addColumn<QString>("boxAfter");
        QTest::addColumn<int>("messages");
        // boxAfter is the text expected in the search box afterwards, since only the bar code
        // search rewrites it: " s0029 " becomes "S0029", while " p0029 " stays as typed. messages
        // counts the boxes: a bar code of blanks gives none, an empty title gives one.
        const struct
        {
            const char *name;
            int route;
            QString typed;
            QStringList hits;
            QString boxAfter;
            int messages;
        } cases[] = {
            {"title prefix, lower case", kTitle, u"abc书名"_s, firstRecords(25), u"abc书名"_s, 0},
            {"title with a stop word", kTitle, u"the abc书名0"_s, firstRecords(9), u"the abc书名0"_s, 0},
            {"only stop words", kTitle, u"THE"_s, {}, u"THE"_s, 1},
            {"empty title", kTitle, QString(), {}, QString(), 1},
            {"ISBN-10 finds the 13-digit form", kIsbn, u"7040406641"_s, records({26}), u"7040406641"_s, 0},
            {"ISBN-13 finds the 10-digit form", kIsbn, u"9787111123456"_s, records({27}), u"9787111123456"_s, 0},
            {"call number with an apostrophe", kCallNo, u"i247'5"_s, records({28}), u"i247'5"_s, 0},
            {"property number, box kept as typed", kPropNo, u" p0029 "_s, records({29}), u" p0029 "_s, 0},
            {"bar code, box trimmed and upper-cased", kBarCode, u" s0029 "_s, records({29}), u"S0029"_s, 0},
            {"bar code, stored lower case not matched", kBarCode, u"s00301"_s, {}, u"S00301"_s, 1},
            {"bar code of blanks: nothing at all", kBarCode, u"   "_s, {}, u"   "_s, 0},
        };
        // Crosses the cases with the engines under test, so a row name tells both, and one engine
        // can fail without hiding the other.
        for (Engine engine : ravstat::test::testEngines()) {
            for (const auto &c : cases) {
                QTest::addRow("%s: %s", ravstat::test::engineName(engine), c.name)
                    << engine << c.route << c.typed << c.hits << c.boxAfter << c.messages;
            }
        }
    }
    void quickSearch()
    {
        QFETCH(Engine, engine);
        QFETCH(int, route);
        QFETCH(QString, typed);
        QFETCH(QStringList, hits);
        QFETCH(QString, boxAfter);
        QFETCH(int, messages);
        QVERIFY(open(engine));
        // Record 30 is put in the list first, so that a search without hits can be told from one
        // that clears the list.
        quickSearch(kPropNo, u"P0031"_s); // a list that a search without hits leaves alone
        QCOMPARE(listedRecords(*m_window), records({30}));

        BoxRecorder boxes;
        // A marker value: a search that reaches the database replaces the statement, so the marker
        // is still there only if no query was made.
        g_strSQL = u"untouched"_s;
        quickSearch(route, typed);
        QCOMPARE(boxes.boxes().size(), messages);
        if (messages > 0)
            QCOMPARE(boxes.texts().first(), u"没有找到符合条件的记录。"_s);
        QCOMPARE(m_window->txtQuickSearch->text(), boxAfter);
        if (hits.isEmpty()) {
            QCOMPARE(listedRecords(*m_window), records({30}));
            // Blank input and a title made only of stop words end before the database. The
            // unmatched bar code is left out of this check, because it does run a query and finds
            // nothing.
            if (typed.trimmed().isEmpty() || typed == u"THE"_s)
                QCOMPARE(g_strSQL, u"untouched"_s); // no query ran
            return;
        }
        QCOMPARE(listedRecords(*m_window), hits);
        QCOMPARE(m_window->vsBookInfo->textMatrix(1, 0), u"1"_s);
        QCOMPARE(m_window->selectedTabKey(), u"CallNoInfo"_s);
        // The order of the hits is not fixed by the test, so the expected title and call number
        // are derived from whichever record stands in row 1.
        const int first = m_window->vsBookInfo->textMatrix(1, 11).toInt();
        QCOMPARE(m_window->vsBook->textMatrix(1, 2), ravstat::test::bookTitle(first));
        QCOMPARE(m_window->vsBook->textMatrix(1, 5), u"中文图书"_s);
        QCOMPARE(m_window->vsBook->textMatrix(3, 5), u"中文"_s);
        QCOMPARE(m_window->vsBook->textMatrix(3, 8), u"TP3/%1"_s.arg(first));
        QCOMPARE(m_window->vsBook->textMatrix(5, 8), u"已编"_s);
        QCOMPARE(m_window->vsBookInfo->textMatrix(1, 8), u"CN"_s);
    }

    void searchTypeOffersTheCopyFilter_data() { ravstat::test::addEngineRows(); }
    void searchTypeOffersTheCopyFilter()
    {
        QFETCH(Engine, engine);
        QVERIFY(open(engine));
        // An empty caption marks a search type that offers no copy filter. Choosing the type is
        // enough to switch the filter; no search is run here.
        const std::pair<int, QString> types[] = {{kPropNo, u"仅显示本财产相关流通信息"_s},
                                                 {kBarCode, u"仅显示本条码相关流通信息"_s},
                                                 {kTitle, QString()}};
        for (const auto &[route, caption] : types) {
            m_window->cboQuickSearch->setCurrentIndex(route);
            emit m_window->cboQuickSearch->activated(route);
            QCOMPARE(m_window->onlySearchedCopy(), !caption.isEmpty());
            if (!caption.isEmpty())
                QCOMPARE(m_window->chkOnly->text(), caption);
        }
    }

    void searchDialogHandsOverItsHits_data() { ravstat::test::addEngineRows(); }
    void searchDialogHandsOverItsHits()
    {
        QFETCH(Engine, engine);
        QVERIFY(open(engine));
        BoxRecorder boxes;
        // The dialog takes over the current index and text when it opens, so neither an
        // activated() signal nor a quick search is needed first.
        m_window->cboQuickSearch->setCurrentIndex(kTitle);
        m_window->txtQuickSearch->setText(u"abc"_s);

        // the quick search's route and text are the first row; Enter there searches
        QPointer<frmMarcNoSeek> first;
        onDialog([&](frmMarcNoSeek &dialog) {
            first = &dialog;
            QCOMPARE(dialog.cboIndex[0]->currentIndex(), kTitle);
            QCOMPARE(dialog.cboIndex[4]->currentIndex(), 4);
            QCOMPARE(dialog.cboOperator[4]->currentText(), u"前方匹配"_s);
            QCOMPARE(dialog.txtValue[0]->text(), u"abc"_s);
            QTest::keyClick(dialog.txtValue[0], Qt::Key_Return);
        });
        m_window->cmdBookSeek_Click();
        // 1 means the dialog stays loaded after handing over its hits; after Cancel the counter is
        // back at 0.
        QCOMPARE(g_nBookSeekLoaded, qint16(1));
        QCOMPARE(listedRecords(*m_window), firstRecords(25));
        QCOMPARE(m_window->vsBookInfo->textMatrix(25, 0), u"25"_s);
        QCOMPARE(m_window->vsBook->textMatrix(1, 2), ravstat::test::bookTitle(m_window->vsBookInfo->textMatrix(1, 11).toInt()));
        QCOMPARE(m_window->selectedTabKey(), u"BaseInfo"_s);

        // the same text shows the same dialog with its rows and hits
        m_window->vsBookInfo->setRows(1);
        // The hit list was just emptied, so the 25 records checked after accept() must come from
        // the result the dialog kept, not from the earlier fill.
        onDialog([&](frmMarcNoSeek &dialog) {
            QCOMPARE(&dialog, first.data());
            QCOMPARE(dialog.varBookLst.recordCount(), 25);
            QCOMPARE(dialog.txtValue[0]->text(), u"abc"_s);
            dialog.accept();
        });
        m_window->cmdBookSeek_Click();
        QCOMPARE(listedRecords(*m_window), firstRecords(25));

        // another text loads it afresh; Cancel unloads it and keeps the list
        m_window->txtQuickSearch->setText(u"其他"_s);
        onDialog([&](frmMarcNoSeek &dialog) {
            QVERIFY(first.isNull());
            QCOMPARE(dialog.txtValue[0]->text(), u"其他"_s);
            QCOMPARE(dialog.varBookLst.recordCount(), 0);
            dialog.cmdCancel->click();
        });
        m_window->cmdBookSeek_Click();
        QCOMPARE(g_nBookSeekLoaded, qint16(0));
        // The hand-over flag must be down after Cancel; with it up the window would take the
        // dialog's empty result in place of its list.
        QVERIFY(!m_window->yesSel);
        QCOMPARE(listedRecords(*m_window), firstRecords(25));

        // a row on "<不定>" takes no part; no term at all is refused
        m_window->txtQuickSearch->clear();
        // The last entry of each route box is the one that takes its row out of the search.
        // activated() is emitted by hand again, because the dialog disables the operator box in
        // answer to it.
        onDialog([&](frmMarcNoSeek &dialog) {
            for (QComboBox *route : dialog.cboIndex) {
                route->setCurrentIndex(route->count() - 1);
                emit route->activated(route->count() - 1);
            }
            QVERIFY(!dialog.cboOperator[0]->isEnabled());
            dialog.cmdSearch->click();
        });
        m_window->cmdBookSeek_Click();
        QCOMPARE(boxes.texts(), QStringList{u"请输入检索条件！"_s});
        QCOMPARE(listedRecords(*m_window), firstRecords(25));
    }

    // After a reader look-up found several readers, the next dialog searches as it loads,
    // hands nothing over by itself and clears the flag; a dialog with no value searches not.
    void searchDialogSearchesAtOnceAfterSeveralReaders_data() { ravstat::test::addEngineRows(); }
    void searchDialogSearchesAtOnceAfterSeveralReaders()
    {
        QFETCH(Engine, engine);
        QVERIFY(open(engine));
        BoxRecorder boxes;
        m_window->cboQuickSearch->setCurrentIndex(kTitle);
        m_window->txtQuickSearch->setText(u"abc"_s);
        // The flag left by a reader look-up. The dialog uses it once: both parts of this test set
        // it to 1 and expect 0 afterwards, whether a search was possible or not.
        g_nAutoSearch = 1;
        onDialog([&](frmMarcNoSeek &dialog) {
            // The hits are there before any key is pressed, while yesSel is still down. Cancel
            // therefore leaves the window's own list empty, with its heading row alone.
            QCOMPARE(dialog.varBookLst.recordCount(), 25);
            QVERIFY(!m_window->yesSel);
            dialog.cmdCancel->click();
        });
        m_window->cmdBookSeek_Click();
        QCOMPARE(g_nAutoSearch, qint16(0));
        QCOMPARE(m_window->vsBookInfo->rows(), 1);

        // Without a value the dialog must not search, and must not complain either: the check at
        // the end allows no message box.
        m_window->txtQuickSearch->clear();
        g_nAutoSearch = 1;
        onDialog([&](frmMarcNoSeek &dialog) {
            QCOMPARE(dialog.varBookLst.recordCount(), 0);
            dialog.cmdCancel->click();
        });
        m_window->cmdBookSeek_Click();
        QCOMPARE(g_nAutoSearch, qint16(0));
        QVERIFY(boxes.texts().isEmpty());
    }

    void closingDuringAFillStopsIt_data() { ravstat::test::addEngineRows(); }
    void closingDuringAFillStopsIt()
    {
        QFETCH(Engine, engine);
        QVERIFY(open(engine));
        // Ownership passes from the unique_ptr to the window itself, which deletes itself on
        // closing; keeping both would delete it twice.
        frmBookInfo *window = m_window.release();
        window->setAttribute(Qt::WA_DeleteOnClose); // as the main window opens it
        const QPointer<frmBookInfo> alive(window);
        g_strSQL = u"SELECT marc_rec_no FROM marc"_s;
        // Loads by hand what a search would have loaded, the record numbers and the brief records,
        // so that frmBookInfoSet() below can be called directly.
        QCOMPARE(LIB_DB_Select(g_strSQL, g_arrBookList), 0);
        BM_LoadBriefRecords(g_strSQL);
        // Fires as soon as the fill lets events through, so the close arrives in the middle of the
        // loop.
        QTimer::singleShot(0, window, [window] { window->close(); });
        window->frmBookInfoSet();
        QVERIFY(alive); // never deleted inside its own loop
        // A complete list would have 31 rows, the heading and 30 records; fewer rows show that the
        // loop ended early. The deletion itself is waited for on the next line, since it needs the
        // event loop.
        QVERIFY(window->vsBookInfo->rows() < 31);
        QTRY_VERIFY(alive.isNull());
    }

    void tabsLoadForTheCurrentRecord_data() { ravstat::test::addEngineRows(); }
    void tabsLoadForTheCurrentRecord()
    {
        QFETCH(Engine, engine);
        QVERIFY(open(engine));
        // no record: headings alone
        m_window->selectTab(u"ReleInfo"_s);
        // A tab builds its headings even when no record is current, so its columns can be checked
        // without a search.
        QCOMPARE(m_window->vsInfo->cols(), 15);
        QCOMPARE(m_window->vsInfo->textMatrix(0, 8), u"姓名"_s);
        QCOMPARE(m_window->vsInfo->rows(), 1);

        quickSearch(kCallNo, u"I247"_s);
        QCOMPARE(listedRecords(*m_window), records({28}));
        m_window->selectTab(u"PregInfo"_s);
        // rowTexts() takes the first and the last column and joins the cells of a row with a bar,
        // one string per row below the heading.
        QCOMPARE(rowTexts(*m_window->vsInfo, 1, 2), (QStringList{u"TP3/28|中文借阅室"_s}));
        QCOMPARE(m_window->vsInfo->textMatrix(0, 0), u"1"_s);
        QCOMPARE(m_window->vsInfo->cellAlignment(1, 2), platform::GridAlignment::LeftCenter);
        // call numbers without copies: no row, and no count
        m_window->selectTab(u"BaseInfo"_s);
        // Record 28 has a call number but no copies. The tab must come out empty, and the count
        // left by the tab before it must be gone.
        QCOMPARE(m_window->vsInfo->rows(), 1);
        QCOMPARE(m_window->vsInfo->textMatrix(0, 0), QString());

        m_window->selectTab(u"MarcInfo"_s);
        // The MARC tab uses the text box in place of the grid, so exactly one of the two may be
        // visible.
        QVERIFY(m_window->txtMarc->isVisibleTo(m_window.get()));
        QVERIFY(!m_window->vsInfo->isVisibleTo(m_window.get()));
        QCOMPARE(m_window->tbsBookInfo->toolTip(), QString());
    }

    void callNumbersAndCopies_data() { ravstat::test::addEngineRows(); }
    void callNumbersAndCopies()
    {
        QFETCH(Engine, engine);
        QVERIFY(open(engine));
        quickSearch(kPropNo, u"p0030"_s);
        QCOMPARE(listedRecords(*m_window), records({29}));

        // the copies, sorted here by property number; the searched copy in blue
        QCOMPARE(m_window->selectedTabKey(), u"CallNoInfo"_s);
        QVERIFY(m_window->vsItemInfo->isVisibleTo(m_window.get()));
        // The column is hidden on screen but still filled, which is why its texts appear in the
        // expected rows and later in the printed list.
        QVERIFY(m_window->vsItemInfo->colHidden(5));
        QCOMPARE(m_window->vsItemInfo->textMatrix(0, 0), u"5"_s);
        QStringList copies = rowTexts(*m_window->vsItemInfo, 1, 20);
        QStringList expected{
            u"TP3/29|P0029|S00291|中文借阅室|中文借阅室|2020-|可借|借出|25.5|||||3|10|||||"_s,
            u"TP3/29|P0030|S00292|中文借阅室|中文借阅室|-|停借|在馆|10|||||1|2|||||"_s,
            u"TP3/29|P0032|S00293|东院|东院|-|丢失|在馆|10|||||0|4|||||"_s,
            u"TP3/29|P0033|S00294|东院|东院|-|丢失||10|||||0|0|||||"_s,
            u"TP3/29b|P0034|S00295|中文借阅室|中文借阅室|-1|阅览|在馆|10|||||5|5|||||"_s};
        // Both sides are sorted, so the comparison covers the content of the copies and not their
        // order in the grid.
        copies.sort();
        expected.sort();
        QCOMPARE(copies, expected);
        for (int r = 1; r < m_window->vsItemInfo->rows(); ++r) {
            const bool searched = m_window->vsItemInfo->textMatrix(r, 2) == u"P0030"_s;
            // colorToVb() gives the Visual Basic number of a colour, red in the lowest byte and
            // blue in the third: 16711680 is 255 * 65536, pure blue. Column 20 is checked to show
            // that the colour runs to the end of the row.
            QCOMPARE(platform::colorToVb(m_window->vsItemInfo->cellForeColor(r, 20)) == 16711680, searched);
        }
        // The filter was ticked by the property number search, so one click switches it off.
        m_window->chkOnly->click(); // untick: reloads without the blue
        for (int r = 1; r < m_window->vsItemInfo->rows(); ++r)
            QVERIFY(platform::colorToVb(m_window->vsItemInfo->cellForeColor(r, 1)) != 16711680);

        // per call number and room, the rates over the copies on the shelf
        m_window->optInfo[0]->click();
        QVERIFY(m_window->vsInfo->isVisibleTo(m_window.get()));
        QCOMPARE(m_window->vsInfo->textMatrix(0, 0), u"3"_s);
        // The two copies in the main room have 3 and 1, and 10 and 2, in the list above: sums 4
        // and 12. Over the 2 copies on the shelf that is 200% and 600%. The other room has two
        // copies but none on the shelf, so both rates stay empty instead of dividing by zero.
        QCOMPARE(rowTexts(*m_window->vsInfo, 1, 10),
                 (QStringList{u"TP3/29|东院|2|0|0|0|0|4||"_s, u"TP3/29|中文借阅室|2|2|1|1|4|12|200.00%|600.00%"_s,
                              u"TP3/29b|中文借阅室|1|1|0|0|5|5|500.00%|500.00%"_s}));

        // one row per call number; a lent copy still "41" counts as lendable and lent
        m_window->selectTab(u"BaseInfo"_s);
        QCOMPARE(rowTexts(*m_window->vsInfo, 1, 14),
                 (QStringList{u"TP3/29|外借|||3|2|1|1|0|0|0|0|0|0"_s, u"TP3/29b|09|||1|1|0|0|0|0|0|0|0|0"_s}));
        QCOMPARE(m_window->vsInfo->textMatrix(0, 0), u"2"_s);
    }

    void printsAllOrMarkedRows_data() { ravstat::test::addEngineRows(); }
    void printsAllOrMarkedRows()
    {
        QFETCH(Engine, engine);
        QVERIFY(open(engine));
        BoxRecorder boxes;
        ravstat::test::PrintedTab printed;
        // A reference into the capture, so after each print() it shows the headings of the latest
        // job.
        const QStringList &headings = printed.headings;
        const auto print = [&] {
            ravstat::test::printTab(*m_window->actPrint, printed);
            return printed.rows;
        };
        // No record is loaded, so the action must end before it asks which rows to print; a box
        // here would also use up an answer.
        m_window->actPrint->trigger();
        QCOMPARE(boxes.boxes().size(), 0); // nothing to print: nothing asked

        quickSearch(kCallNo, u"TP3/29"_s);
        m_window->selectTab(u"CallNoInfo"_s); // the copies in front
        const auto prop = [this](int row) { return m_window->vsItemInfo->textMatrix(row, 2); };
        QStringList all = print();
        // Five copies and the line of column headings.
        QCOMPARE(all.size(), 6);
        QVERIFY(all.first().startsWith(u"|索书号|财产号|条码号|馆藏地|当前所在地|"_s)); // the hidden column too
        QCOMPARE(headings.at(0), u"馆藏情况清单"_s);
        QVERIFY(headings.at(3).startsWith(u"制表日期："_s));
        QVERIFY(headings.at(4).startsWith(u"制表人："_s));
        QCOMPARE(boxes.texts().last(), u"点击确定打印全部记录，否则打印选中记录"_s);

        // Cancel in this box means "only the marked rows". The answer is set before the print
        // because the box opens and closes inside it.
        boxes.answer({ravstat::test::BoxAnswer::Cancel});
        QCOMPARE(print(), QStringList()); // nothing marked
        // Row 4 is marked before row 2 on purpose: the printout must follow the order of the grid,
        // not that of the clicks. A click in column 0 marks the row.
        QTest::mouseClick(m_window->vsItemInfo->viewport(), Qt::LeftButton, {}, m_window->vsItemInfo->cellRect(4, 0).center());
        QTest::mouseClick(m_window->vsItemInfo->viewport(), Qt::LeftButton, {}, m_window->vsItemInfo->cellRect(2, 0).center());
        boxes.answer({ravstat::test::BoxAnswer::Cancel});
        const QStringList marked = print();
        // The heading line and the two marked rows.
        QCOMPARE(marked.size(), 3);
        QCOMPARE(marked.at(0), all.at(0));
        QVERIFY(marked.at(1).startsWith(u"|TP3/29|"_s + prop(2) + u"|"_s)); // in grid order under the headings
        QVERIFY(marked.at(2).contains(u"|"_s + prop(4) + u"|"_s));

        // The title belongs to the tab in front, so the same action must print another one after
        // the switch.
        m_window->selectTab(u"LendHistory"_s);
        print();
        QCOMPARE(headings.at(0), u"借阅历史清单"_s);
    }

    void openLoans_data() { ravstat::test::addEngineRows(); }
    void openLoans()
    {
        QFETCH(Engine, engine);
        QVERIFY(open(engine));
        // The server's date as text. The due dates are compared with it and not with the clock of
        // the machine that runs the test.
        const QString today = LIB_GetSysVar(1).toString();
        quickSearch(kCallNo, u"TP3/29"_s);
        m_window->selectTab(u"LendInfo"_s);
        QCOMPARE(m_window->vsInfo->textMatrix(0, 0), u"4"_s);
        QCOMPARE(rowTexts(*m_window->vsInfo, 1, 9),
                 (QStringList{u"TP3/29b|P0034|S00295|中文借阅室|R002|李四|图书馆|职员|2025-01-04 10:00:00"_s,
                              u"TP3/29|P0032|S00293|东院|R001|张三|计算机系|学生|2025-01-03 10:00:00"_s,
                              u"TP3/29|P0030|S00292|中文借阅室|R002|李四|图书馆|职员|2025-01-02 10:00:00"_s,
                              u"TP3/29|P0029|S00291|中文借阅室|R001|张三|计算机系|学生|2025-01-01 10:00:00"_s}));
        QCOMPARE(m_window->vsInfo->textMatrix(3, 10), today);
        QCOMPARE(m_window->vsInfo->textMatrix(1, 18), u"B002"_s);
        // red: due yesterday by days, due today by hours with a date alone; black: due today by
        // days, and by the first rule for a rule that is not in the table
        QList<bool> red, yellow;
        // 255 is pure red in the Visual Basic order of bytes. The background is read in column 18,
        // the text colour in column 0, since the two marks are independent.
        for (int r = 1; r <= 4; ++r) {
            red << (platform::colorToVb(m_window->vsInfo->cellForeColor(r, 0)) == 255);
            yellow << (platform::colorToVb(m_window->vsInfo->cellBackColor(r, 18)) == 14680063);
        }
        QCOMPARE(red, (QList<bool>{false, true, false, true}));
        QCOMPARE(yellow, (QList<bool>{false, false, false, true}));

        // the searched copy alone while the window keeps to it
        quickSearch(kBarCode, u"s00291"_s);
        // A quick search brings its own tab to the front, so the loans must be selected again
        // before they are read.
        m_window->selectTab(u"LendInfo"_s);
        QCOMPARE(rowTexts(*m_window->vsInfo, 2, 2), QStringList{u"P0029"_s});
        m_window->chkOnly->click();
        // Unticking reloads the tab without the copy filter: the heading and the four loans of the
        // record.
        QCOMPARE(m_window->vsInfo->rows(), 5);
    }

    void chargesOnTheCopies_data() { ravstat::test::addEngineRows(); }
    void chargesOnTheCopies()
    {
        QFETCH(Engine, engine);
        QVERIFY(open(engine));
        // The tabs share this one grid, so the reference stays good while selectTab() refills it.
        const platform::OutlineGrid &grid = *m_window->vsInfo;
        // The first and the last column together show that a colour covers the whole row and not
        // just some cells.
        const auto fore = [&grid](int row) {
            return QList<int>{platform::colorToVb(grid.cellForeColor(row, 0)),
                              platform::colorToVb(grid.cellForeColor(row, grid.cols() - 1))};
        };
        const QString zhang = u"R001|张三|计算机系|学生"_s, li = u"R002|李四|图书馆|职员"_s;
        quickSearch(kCallNo, u"TP3/29"_s);

        // compensations oldest first, a reader without a row dropped; type 4 in red, an
        // unknown type as stored with the grid's colours
        m_window->selectTab(u"LostInfo"_s);
        QCOMPARE(grid.textMatrix(0, 0), u"3"_s);
        QCOMPARE(rowTexts(grid, 1, 9),
                 (QStringList{u"TP3/29|P0029|S00291|中文借阅室|"_s + li + u"|2024-04-01 10:00:00"_s,
                              u"TP3/29|P0032|S00293|东院|"_s + zhang + u"|2024-05-01 10:00:00"_s,
                              u"TP3/29b|P0034|S00295|中文借阅室|"_s + zhang + u"|2024-06-01 10:00:00"_s}));
        QCOMPARE(rowTexts(grid, 15, 19),
                 (QStringList{u"赔书预处理|0|W1||B002"_s, u"赔书|1|||B001"_s, u"9||||B001"_s}));
        QCOMPARE(fore(1), (QList<int>{255, 255}));
        // The second row is an ordinary compensation and the third has an unknown type; neither
        // may take over the red of the row above.
        QVERIFY(!fore(2).contains(255) && !fore(3).contains(255));

        // violations by call number and location code, coloured by their state; an unknown
        // code and state as stored
        m_window->selectTab(u"VoltInfo"_s);
        QCOMPARE(rowTexts(grid, 2, 10),
                 (QStringList{u"P0032|S00293|东院|"_s + li + u"|XX|2024-02-02 10:00:00"_s,
                              u"P0029|S00291|中文借阅室|"_s + zhang + u"|污损|2024-01-05 10:00:00"_s,
                              u"P0034|S00295|中文借阅室|"_s + zhang + u"|污损|2024-02-01 10:00:00"_s}));
        QCOMPARE(rowTexts(grid, 15, 18), (QStringList{u"9|||B002"_s, u"停借|||B001"_s, u"预约到书过期|||B001"_s}));
        QVERIFY(!fore(1).contains(255) && !fore(1).contains(8388608));
        QCOMPARE(fore(2), (QList<int>{255, 255}));
        QCOMPARE(fore(3), (QList<int>{8388608, 8388608}));

        // fines latest return first with the overdue time of their loan (a number column read
        // as 0 without one), its unit word, two decimals, the debt state in words
        m_window->selectTab(u"ExceedInfo"_s);
        QCOMPARE(rowTexts(grid, 2, 8), (QStringList{u"P0032|S00293|东院|"_s + zhang, u"P0030|S00292|中文借阅室|"_s + li,
                                                   u"P0029|S00291|中文借阅室|"_s + zhang}));
        QCOMPARE(rowTexts(grid, 9, 21),
                 (QStringList{u"2024-03-01 09:00:00|2024-04-02 10:00:00|2024-01-17|0|3.00|0.00||2024-05-01 08:00:00|未处理|||X|B001"_s,
                              u"2024-02-01 09:00:00|2024-02-05 10:00:00|2024-01-17|0小时|2.00|-2.00||2024-05-01 08:00:00|处理完毕|||H|B002"_s,
                              u"2024-01-01 09:00:00|2024-01-20 10:00:00|2024-01-17|3天|1.50|1.50||2024-05-01 08:00:00|处理完毕|||D|B001"_s}));
        QCOMPARE(fore(1), (QList<int>{255, 255}));
        QCOMPARE(fore(2), (QList<int>{0, 0}));
        QCOMPARE(fore(3), (QList<int>{0, 0}));
        // a negative paid amount on pink from column 1: the row is not marked
        QList<int> back;
        // Read from column 1 because the pink leaves column 0 out. Only the second fine, with
        // -2.00 paid, differs from white.
        for (int r = 1; r <= 3; ++r)
            back << platform::colorToVb(grid.cellBackColor(r, 1));
        QCOMPARE(back, (QList<int>{16777215, 14803455, 16777215}));
        QCOMPARE(platform::colorToVb(grid.cellBackColor(2, 21)), 14803455);
        QVERIFY(platform::colorToVb(grid.cellBackColor(2, 0)) != 14803455);
        // The pink is a background set by the tab, so it must not count as the user's row mark,
        // which would put the row into a partial printout.
        QVERIFY(!m_window->infoGrid().isMarked(2));

        // the searched copy alone, typed in lower case, on the compensation and fine tabs only
        quickSearch(kPropNo, u"p0032"_s);
        QVERIFY(m_window->chkOnly->isChecked());
        for (const QString &tab : {u"LostInfo"_s, u"ExceedInfo"_s, u"VoltInfo"_s}) {
            m_window->selectTab(tab);
            // The violations ignore the copy filter and keep their three rows; compensations and
            // fines shrink to the one row of the searched copy.
            QCOMPARE(rowTexts(grid, 2, 2).size(), tab == u"VoltInfo"_s ? 3 : 1);
            QVERIFY(rowTexts(grid, 2, 2).contains(u"P0032"_s));
        }
    }

    void reservationsAndDelegations_data() { ravstat::test::addEngineRows(); }
    void reservationsAndDelegations()
    {
        QFETCH(Engine, engine);
        QVERIFY(open(engine));
        const platform::OutlineGrid &grid = *m_window->vsInfo;
        const QString today = LIB_GetSysVar(1).toString();
        // Derived from the server's date, so that "today" and "yesterday" cannot disagree when the
        // local clock is on another day.
        const QString yesterday = QDate::fromString(today, u"yyyy-MM-dd"_s).addDays(-1).toString(u"yyyy-MM-dd"_s);
        // fore and back colours of column 1 of every row, and whether column 0 was left alone
        const auto colours = [&grid] {
            QStringList rows;
            for (int r = 1; r < grid.rows(); ++r) {
                rows << u"%1/%2"_s.arg(platform::colorToVb(grid.cellForeColor(r, 1)))
                            .arg(platform::colorToVb(grid.cellBackColor(r, 1)));
                // Adds a suffix when column 0 of a row has a colour of its own. The expected
                // strings below carry no suffix, so they also prove that the numbering column was
                // left alone.
                if (grid.cellForeColor(r, 0) != grid.cellForeColor(0, 0) && grid.cellForeColor(r, 0) != Qt::black)
                    rows.last() += u" col0"_s;
            }
            return rows;
        };
        const QString zhang = u"R001|张三|计算机系|学生"_s, li = u"R002|李四|图书馆|职员"_s;
        quickSearch(kCallNo, u"TP3/29"_s);

        // requests on the record's call numbers by date: pending past an empty or earlier
        // keep-until in red, kept until today black; an unknown state as stored, no back colour
        m_window->selectTab(u"PregInfo"_s);
        QCOMPARE(rowTexts(grid, 1, 14),
                 (QStringList{u"TP3/29|中文借阅室|2024-01-01 10:00:00||3|"_s + zhang + u"|1|东院||申请中|B001"_s,
                              u"TP3/29|中文借阅室|2024-01-02 10:00:00|"_s + today + u"|3|"_s + li + u"|1|东院||申请中|B002"_s,
                              u"TP3/29b|中文借阅室|2024-01-03 10:00:00|"_s + yesterday + u"|3|"_s + zhang +
                                  u"|1|东院||已到书|B001"_s,
                              u"TP3/29|中文借阅室|2024-01-04 10:00:00|"_s + yesterday + u"|3|"_s + li +
                                  u"|1|东院||4|B002"_s}));
        // In "255/16777215" the text is red on white. The third request is kept only until
        // yesterday as well, but its book has arrived, so it is not red and has a background of
        // its own.
        QCOMPARE(colours(), (QStringList{u"255/16777215"_s, u"0/16777215"_s, u"0/15780518"_s, u"0/16777215"_s}));

        // arrivals on the copies: kept until today with a time is not overdue
        m_window->selectTab(u"PregArri"_s);
        QCOMPARE(rowTexts(grid, 2, 2), (QStringList{u"P0029"_s, u"P0032"_s, u"P0034"_s}));
        QCOMPARE(rowTexts(grid, 9, 16),
                 (QStringList{u"2024-02-01 10:00:00||"_s + yesterday + u"|0|中文借阅室||待借|运送中"_s,
                              u"2024-02-02 10:00:00||"_s + today + u"10:00:00|0|中文借阅室||待借|已到馆"_s,
                              u"2024-02-03 10:00:00||"_s + yesterday + u"|0|中文借阅室||已取消|已到馆"_s}));
        // The first and the third arrival both lapsed yesterday; only the one still waiting to be
        // lent turns red, the cancelled one does not.
        QCOMPARE(colours(), (QStringList{u"255/16777215"_s, u"0/16777215"_s, u"0/15793151"_s}));

        // delegations, numbered
        m_window->selectTab(u"ReleInfo"_s);
        QCOMPARE(rowTexts(grid, 0, 13),
                 (QStringList{u"1|TP3/29|中文借阅室|2024-03-01 10:00:00|"_s + yesterday + u"|0|东院|"_s + zhang +
                                  u"|0||申请中"_s,
                              u"2|TP3/29b|中文借阅室|2024-03-02 10:00:00|"_s + yesterday + u"|0|中文借阅室|"_s + li +
                                  u"|0||未找到取消"_s}));
        // Both delegations lapsed yesterday, but the second is already closed as not found, so the
        // date no longer makes it red.
        QCOMPARE(colours(), (QStringList{u"255/16777215"_s, u"0/15793151"_s}));

        // their arrivals with the handling step; an unknown step and room as stored
        m_window->selectTab(u"ReleArri"_s);
        QCOMPARE(rowTexts(grid, 0, 2), (QStringList{u"1|TP3/29b|P0034"_s, u"2|TP3/29|P0030"_s}));
        QCOMPARE(rowTexts(grid, 9, 19), (QStringList{u"2024-03-04 10:00:00|||0|||||||9"_s,
                                                    u"2024-03-05 10:00:00|||0|2024-03-06 10:00:00||中文借阅室|东院|QQ99||借出"_s}));

        // the searched copy narrows the arrivals only
        quickSearch(kBarCode, u"s00292"_s);
        QVERIFY(m_window->chkOnly->isChecked());
        m_window->selectTab(u"ReleArri"_s);
        QCOMPARE(rowTexts(grid, 2, 2), QStringList{u"P0030"_s});
        m_window->selectTab(u"PregArri"_s);
        // The searched copy, P0030, is not among the three arrivals listed above, so the tab is
        // empty and shows no count.
        QCOMPARE(grid.rows(), 1);
        QCOMPARE(grid.textMatrix(0, 0), QString());
        m_window->selectTab(u"PregInfo"_s);
        // The heading and the four requests: they belong to call numbers and not to a copy, so the
        // filter does not apply.
        QCOMPARE(grid.rows(), 5);
    }

    void disposalsTransfersAndLogistics_data() { ravstat::test::addEngineRows(); }
    void disposalsTransfersAndLogistics()
    {
        QFETCH(Engine, engine);
        QVERIFY(open(engine));
        const platform::OutlineGrid &grid = *m_window->vsInfo;
        quickSearch(kCallNo, u"TP3/29"_s);

        // by room, type and batch state; a batch without a row drops its entries, unknown
        // types and states leave their cells empty, an empty batch state is finished
        m_window->selectTab(u"OperateInfo"_s);
        // The second and third entries belong to the same batch and share its state and date. The
        // third has an unknown type, and its type and state cells stay empty.
        QCOMPARE(rowTexts(grid, 1, 9), (QStringList{u"TP3/29|P0032|S00293|东院|书刊剔旧|D1|处理中|2024-05-01|丢失"_s,
                                                   u"TP3/29|P0029|S00291|中文借阅室|书刊修补|D2|处理结束|2024-05-01|可借"_s,
                                                   u"TP3/29b|P0034|S00295|中文借阅室||D2|处理结束|2024-05-01|"_s}));
        QCOMPARE(rowTexts(grid, 11, 13), (QStringList{u"废纸回收|W1|破损"_s, u"||"_s, u"||"_s}));

        // transfers by date, to their batch's room
        m_window->selectTab(u"AdjustInfo"_s);
        // A copy moved twice appears twice, the earlier date first. The second target has no name
        // on file, so its code is shown.
        QCOMPARE(rowTexts(grid, 1, 11), (QStringList{u"TP3/29|P0029|S00291|2024-06-01|G1|中文借阅室|东院|可借|丢失|W1|调往东院"_s,
                                                    u"TP3/29|P0029|S00291|2024-06-02|G2|中文借阅室|QQ99|可借|可借|W2|"_s}));

        // every batch entry of a copy, the latest sent first; campus codes as stored
        m_window->selectTab(u"Transport"_s);
        // Ordered by the date sent, here 5, 2 and 1 July, so the two entries of one copy need not
        // stand together.
        QCOMPARE(rowTexts(grid, 1, 14),
                 (QStringList{u"P0029|S00291|T1|已接收|2024-07-02|S1|中文借阅室|2024-07-03|R1|东院|C1|C2|新书上架物流|未完成"_s,
                              u"P0030|S00292|T2|已接收|2024-07-05|S1|中文借阅室||||C2|C1|9|已完成"_s,
                              u"P0030|S00292|T1|未接收|2024-07-01|S1|中文借阅室||||C1|C2|新书上架物流|未完成"_s}));
        m_window->selectTab(u"ArriInfo"_s);
        // None of this record's copies is in acceptance or processing. The positive case follows
        // with another record.
        QCOMPARE(grid.rows(), 1);

        // copies in acceptance or processing, without 15 and 16
        quickSearch(kCallNo, u"TP3/26"_s);
        m_window->selectTab(u"ArriInfo"_s);
        QCOMPARE(rowTexts(grid, 1, 14), (QStringList{u"TP3/26|P0043|BP0043|QQ99|-|正常验收||0||||2024-08-01||"_s,
                                                    u"TP3/26|P0041|BP0041|中文借阅室|2021-|典藏处理||0||||2024-08-01||"_s}));
    }

    void loanHistoryDatesAndBackup_data() { ravstat::test::addEngineRows(); }
    void loanHistoryDatesAndBackup()
    {
        QFETCH(Engine, engine);
        QVERIFY(open(engine));
        quickSearch(kCallNo, u"TP3/29"_s);
        m_window->selectTab(u"LendHistory"_s);
        QVERIFY(m_window->fraDate->isVisibleTo(m_window.get()));
        QCOMPARE(m_window->tbsBookInfo->toolTip(), u"按 Insert 键可显示借阅历史备份表中的借阅历史记录"_s);
        QCOMPARE(m_window->vsInfo->cols(), 28);
        QCOMPARE(m_window->vsInfo->textMatrix(0, 0), u"3"_s); // the loan not returned is not listed
        // Three returned loans of the record, one copy being listed twice. The row numbers used
        // below refer to this order.
        QCOMPARE(rowTexts(*m_window->vsInfo, 2, 2), (QStringList{u"P0030"_s, u"P0030"_s, u"P0029"_s}));
        QCOMPARE(m_window->vsInfo->textMatrix(3, 0), u"3"_s);
        QCOMPARE(m_window->vsInfo->textMatrix(3, 10), u"2024-01-20 10:00:00"_s);
        QCOMPARE(m_window->vsInfo->textMatrix(3, 19), u"东院"_s);
        QList<bool> red;
        for (int r = 1; r <= 3; ++r)
            red << (platform::colorToVb(m_window->vsInfo->cellForeColor(r, 5)) == 255);
        QCOMPARE(red, (QList<bool>{false, false, true})); // overdue texts "0", "0" (none) and "3"
        QCOMPARE(platform::colorToVb(m_window->vsInfo->cellBackColor(3, 1)), 14680063);

        // Applies a date range as the user would and returns the count and the numbers of the
        // visible rows, for example "2:2,3". Rows outside the range are hidden and not removed, so
        // a row keeps its number from one call to the next.
        const auto refresh = [this](int by, const QDate &from, const QDate &to) -> QString {
            m_window->cboLend->setCurrentIndex(by);
            m_window->dtpFrom->setDate(from);
            m_window->dtpTo->setDate(to);
            m_window->cmdRefresh->click();
            QStringList shown;
            for (int r = 1; r < m_window->vsInfo->rows(); ++r) {
                if (!m_window->vsInfo->rowHidden(r))
                    shown << QString::number(r);
            }
            return m_window->vsInfo->textMatrix(0, 0) + u":"_s + shown.join(u',');
        };
        // The choice in cboLend decides which date is compared: for the same range the first entry
        // keeps rows 2 and 3, the second keeps row 3 alone.
        QCOMPARE(refresh(0, QDate(2024, 1, 1), QDate(2024, 2, 1)), u"2:2,3"_s);
        QCOMPARE(refresh(1, QDate(2024, 1, 1), QDate(2024, 2, 1)), u"1:3"_s);
        // A range that ends before it begins matches nothing and is no error. The wide range on
        // the next line brings the hidden rows back.
        QCOMPARE(refresh(0, QDate(2024, 7, 1), QDate(2024, 1, 1)), u"0:"_s);
        QCOMPARE(refresh(0, QDate(2024, 1, 1), QDate(2024, 12, 31)), u"3:1,2,3"_s);

        // the backup appended once, its row without a return date too, dates as stored
        m_window->cmdBak->click();
        m_window->cmdBak->click();
        QTest::keyClick(m_window->tbsBookInfo, Qt::Key_Insert);
        QCOMPARE(m_window->vsInfo->rows(), 6);
        QCOMPARE(m_window->vsInfo->textMatrix(0, 0), u"5"_s);
        QCOMPARE(m_window->vsInfo->textMatrix(4, 0), u"4"_s);
        QCOMPARE(rowTexts(*m_window->vsInfo, 2, 2).mid(3), (QStringList{u"P0030"_s, u"P0029"_s}));
        QCOMPARE(m_window->vsInfo->textMatrix(5, 10), u"2019-05-0100:00:00"_s);
        QVERIFY(platform::colorToVb(m_window->vsInfo->cellForeColor(5, 5)) == 255);
        QCOMPARE(refresh(1, QDate(2019, 1, 1), QDate(2024, 12, 31)), u"4:1,2,3,5"_s); // no return date: hidden

        m_window->selectTab(u"LendHistory"_s);
        // Selecting the tab again loads it from the start, without the backup rows; after that
        // Insert may add them once more.
        QCOMPARE(m_window->vsInfo->rows(), 4);
        QTest::keyClick(m_window->tbsBookInfo, Qt::Key_Insert);
        QTest::keyClick(m_window->tbsBookInfo, Qt::Key_Insert);
        QCOMPARE(m_window->vsInfo->rows(), 6);
        m_window->selectTab(u"BaseInfo"_s);
        QTest::keyClick(m_window->tbsBookInfo, Qt::Key_Insert);
        // The heading and the two call numbers of the record: the key must add nothing on this
        // tab.
        QCOMPARE(m_window->vsInfo->rows(), 3); // Insert belongs to the loan history
    }

    // Field texts use "$" for the delimiter (shown as the given character).
    void marcText_data()
    {
        QTest::addColumn<MarcFields>("fields");
        QTest::addColumn<int>("shownAs");
        QTest::addColumn<QStringList>("lines");
        const QString latin1000(1000, u'a');
        const QString wide(502, QChar(0x4E66));
        // A control field has no indicators and gets four blanks after its tag. A data field shows
        // tag, blank, two indicators, blank and text, so "1 " before the first subfield gives "200
        // 1  $a".
        QTest::newRow("control and data fields")
            << MarcFields{{u"001"_s, u"0000000001"_s}, {u"005"_s, u"20240101"_s}, {u"010"_s, u"  $a7-04"_s},
                          {u"200"_s, u"1 $a书名$f作者"_s}}
            << 36
            << QStringList{u"001    0000000001"_s, u"005    20240101"_s, u"010    $a7-04"_s, u"200 1  $a书名$f作者"_s};
        QTest::newRow("009 has indicators") << MarcFields{{u"009"_s, u"xyrest"_s}} << 36
                                            << QStringList{u"009 xy rest"_s};
        QTest::newRow("indicators alone, and the field after it")
            << MarcFields{{u"300"_s, u"  "_s}, {u"330"_s, u"  $ax"_s}} << 36
            << QStringList{u"300    "_s, u"330    $ax"_s};
        // The literal is split after \x1f because a hexadecimal escape takes in every hex digit
        // that follows; joined, the "a" would become part of the character code.
        QTest::newRow("the delimiter kept by default") << MarcFields{{u"200"_s, u"1 $aX"_s}} << 31
                                                       << QStringList{u"200 1  \x1f" u"aX"_s};
        // The two indicators do not count towards the width: the value itself is exactly 1000 wide
        // and stays on one line.
        QTest::newRow("1000 wide: one line") << MarcFields{{u"330"_s, u"  "_s + latin1000}} << 36
                                             << QStringList{u"330    "_s + latin1000};
        // A line is closed by the character that takes it past 1000, so the 1001st still belongs
        // to the first line. Nothing is left to carry over, but the continuation line appears all
        // the same, as seven blanks.
        QTest::newRow("1001: a continuation line of blanks")
            << MarcFields{{u"330"_s, u"  "_s + latin1000 + u'b'}} << 36
            << QStringList{u"330    "_s + latin1000 + u'b', QString(7, u' ')};
        QTest::newRow("1002: one character carried over")
            << MarcFields{{u"330"_s, u"  "_s + latin1000 + u"bc"_s}} << 36
            << QStringList{u"330    "_s + latin1000 + u'b', QString(7, u' ') + u'c'};
        // A wide character counts as two: 500 of them make exactly 1000, the 501st goes past it
        // and closes the line, and the 502nd is carried over.
        QTest::newRow("502 wide characters: 501 and 1")
            << MarcFields{{u"330"_s, u"  "_s + wide}} << 36
            << QStringList{u"330    "_s + wide.left(501), QString(7, u' ') + wide.right(1)};
    }
    void marcText()
    {
        QFETCH(MarcFields, fields);
        QFETCH(int, shownAs);
        QFETCH(QStringList, lines);
        const MarcRecord record = ravstat::test::marcRecord(u"C"_s, fields);
        QString expected;
        // Each shown line ends in CR LF, the last one too. The dollar in the expected lines is
        // only a notation and is replaced by the character the row asks for.
        for (const QString &line : lines)
            expected += QString(line).replace(u'$', QChar(char16_t(shownAs))) + u"\r\n"_s;
        QCOMPARE(info::book::marcDisplayText(record, QChar(char16_t(shownAs))), expected);
    }

    // The configured code shows itself; a control code, the delimiter by default, shows "$".
    void shownDelimiter_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("field");
        QTest::newRow("the default") << 31 << u"010    $a978-7-04-040664-1$dCNY39.00"_s;
        QTest::newRow("another control code") << 0 << u"010    $a978-7-04-040664-1$dCNY39.00"_s;
        QTest::newRow("a visible choice") << 0x2021 << u"010    ‡a978-7-04-040664-1‡dCNY39.00"_s;
        QTest::newRow("the dollar itself") << 36 << u"010    $a978-7-04-040664-1$dCNY39.00"_s;
    }
    void shownDelimiter()
    {
        QFETCH(int, code);
        const MarcRecord record = ravstat::test::marcRecord(u"C"_s, {{u"010"_s, u"  $a978-7-04-040664-1$dCNY39.00"_s}});
        // chopped(2) removes the closing CR LF, so the data rows can hold the bare line. QTEST
        // compares it with the column "field".
        QTEST(info::book::marcDisplayText(record, info::book::shownSubfieldDelimiter(code)).chopped(2), "field");
    }

    // The bibliographic tab is in the user's font as every other tab; its wrapping stays with
    // it: the tab after it is unwrapped.
    void tabsKeepTheUserFont_data() { ravstat::test::addEngineRows(); }
    void tabsKeepTheUserFont()
    {
        QFETCH(Engine, engine);
        QVERIFY(open(engine));
        const platform::OutlineGrid &grid = *m_window->vsInfo;
        quickSearch(kCallNo, u"TP3/29"_s);
        // The font is taken from a tab without wrapping and serves as the reference for the tabs
        // that follow.
        m_window->selectTab(u"BaseInfo"_s);
        const QFont userFont = grid.font();
        QVERIFY(!grid.wordWrap());
        m_window->selectTab(u"Simple"_s);
        QCOMPARE(grid.font(), userFont);
        QVERIFY(grid.wordWrap());
        // the wrapped values end inside the cell area, also beside a vertical scroll bar
        const auto *view = grid.findChild<platform::GridView *>();
        const int scrollBar = grid.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &grid);
        // The right edge is compared with the viewport less the width of a scroll bar, whether or
        // not one is showing, so a long record that brings the bar up does not cover the text. Two
        // pixels are allowed for the cell border.
        QVERIFY2(view->cellRect(1, 2).right() < view->viewport()->width() - scrollBar + 2,
                 qPrintable(u"%1 of %2"_s.arg(view->cellRect(1, 2).right()).arg(view->viewport()->width())));
        for (const QString &key : {u"Transport"_s, u"LendInfo"_s}) {
            // Goes back to the wrapping tab before each key, so that both tabs are tested directly
            // after it; otherwise the second would only follow an unwrapped one.
            m_window->selectTab(u"Simple"_s);
            m_window->selectTab(key);
            QCOMPARE(grid.font(), userFont);
            QVERIFY(!grid.wordWrap());
        }
    }

    // The names of the labelled list stand at the top of their rows, beside the first line of
    // a wrapped value, and stay left; the other tabs keep their cells in the middle.
    void simpleNamesAtTheTop_data() { ravstat::test::addEngineRows(); }
    void simpleNamesAtTheTop()
    {
        QFETCH(Engine, engine);
        QVERIFY(open(engine));
        const platform::OutlineGrid &grid = *m_window->vsInfo;
        quickSearch(kCallNo, u"TP3/29"_s);
        m_window->selectTab(u"Simple"_s);
        QVERIFY(grid.rows() > 1);
        for (int r = 1; r < grid.rows(); ++r) {
            for (int c = 1; c <= 2; ++c) {
                // The alignment is read from the model because the wish to stand at the top
                // concerns what the view draws; both the name and the value column are checked.
                const auto role = Qt::Alignment(grid.model()->index(r, c).data(Qt::TextAlignmentRole).toInt());
                QCOMPARE(role, Qt::AlignLeft | Qt::AlignTop);
            }
        }
        m_window->selectTab(u"CallNoInfo"_s);
        // The same grid is reused, so the alignment at the top must not stay behind on the next
        // tab.
        QCOMPARE(grid.cellAlignment(1, 1), platform::GridAlignment::LeftCenter);
    }

    void simpleWithoutDisplayEntries_data() { ravstat::test::addEngineRows(); }
    void simpleWithoutDisplayEntries()
    {
        QFETCH(Engine, engine);
        QVERIFY(open(engine));
        quickSearch(kCallNo, u"TP3/7"_s);
        m_window->selectTab(u"Simple"_s);
        // Without display entries the tab still shows one row, a name made of the colon and blanks
        // alone with an empty value, and it counts as a row.
        QCOMPARE(rowTexts(*m_window->vsInfo, 1, 2), QStringList{u"：  |"_s});
        QCOMPARE(m_window->vsInfo->textMatrix(0, 0), u"1"_s);
        QCOMPARE(m_window->vsInfo->colWidth(1), 2500);
    }

    // Statements whose text matters: the joins of the dialog, the ISBN forms, the cut.
    void statements_data()
    {
        QTest::addColumn<QList<BookSeekRow>>("rows");
        QTest::addColumn<QString>("sql");
        // An index row gets its alias from its position, here idx0, while 91, 92 and 93 name their
        // own tables and aliases. The text is upper-cased, so "abc" is searched as 'ABC%'.
        QTest::newRow("index and call number")
            << QList<BookSeekRow>{{u"02"_s, 0, u"abc"_s}, {u"91"_s, 0, u"TP3"_s}}
            << u" SELECT DISTINCT idx0.marc_rec_no FROM  marc_idx idx0, call_no_lst idx91 WHERE (idx0.marc_idx_grp = "
               u"'02' AND  idx0.marc_idx_cont Like 'ABC%') AND  idx91.call_no Like 'TP3%' And  idx91.marc_rec_no = "
               u"idx0.marc_rec_no "_s;
        // The empty first row is skipped and no index table is joined. The apostrophe is doubled,
        // which keeps it inside the SQL literal.
        QTest::newRow("call numbers alone")
            << QList<BookSeekRow>{{}, {u"91"_s, 2, u"o'k"_s}}
            << u" SELECT DISTINCT idx91.marc_rec_no FROM call_no_lst idx91 WHERE  idx91.call_no = 'O''K' "_s;
        // The bar code stands in the first row, yet idx92 supplies the record number and idx93 is
        // joined to it: the order of the rows does not choose the leading table.
        QTest::newRow("property number leads, bar code joined")
            << QList<BookSeekRow>{{u"93"_s, 1, u"b1"_s}, {u"92"_s, 0, u"p1"_s}}
            << u" SELECT DISTINCT idx92.marc_rec_no FROM indi_acct idx92, indi_acct idx93 WHERE idx93.bar_code Like "
               u"'%B1%' AND idx92.prop_no Like 'P1%' AND  idx93.marc_rec_no = idx92.marc_rec_no "_s;
        // Rows 1 and 4 keep their positions in the aliases although rows 0, 2 and 3 are empty. The
        // record number is taken from the last index row and the earlier one is joined to it.
        QTest::newRow("index rows 1 and 4")
            << QList<BookSeekRow>{{}, {u"03"_s, 0, u"w"_s}, {}, {}, {u"11"_s, 2, u"2020"_s}}
            << u" SELECT DISTINCT idx4.marc_rec_no FROM  marc_idx idx1, marc_idx idx4 WHERE (idx1.marc_idx_grp = '03' "
               u"AND  idx1.marc_idx_cont Like 'W%') AND (idx4.marc_idx_grp = '11' AND  idx4.marc_idx_cont = '2020') "
               u"AND idx1.marc_rec_no = idx4.marc_rec_no "_s;
        // The second form is 978 and the first nine digits, 978704040664. The check digit differs
        // between the two ISBN lengths, so it is dropped and the comparison must be by prefix.
        QTest::newRow("ISBN-10 by prefix, both forms")
            << QList<BookSeekRow>{{u"05"_s, 0, u"7040406641"_s}}
            << u" SELECT DISTINCT idx0.marc_rec_no FROM  marc_idx idx0 WHERE (idx0.marc_idx_grp = '05' AND  "
               u"(idx0.marc_idx_cont Like '7040406641%' OR idx0.marc_idx_cont Like '978704040664%')) "_s;
        // An exact search cannot use the other form, since that is known only up to its check
        // digit.
        QTest::newRow("ISBN exact: the value only")
            << QList<BookSeekRow>{{u"05"_s, 2, u"7040406641"_s}}
            << u" SELECT DISTINCT idx0.marc_rec_no FROM  marc_idx idx0 WHERE (idx0.marc_idx_grp = '05' AND  "
               u"idx0.marc_idx_cont = '7040406641') "_s;
        const QString wide(40, QChar(0x4E66)); // 80 bytes
        // Forty characters of two bytes each are 80 bytes; the limit of 60 set in init() leaves 30
        // of them, followed by the wildcard.
        QTest::newRow("over 60 bytes is cut")
            << QList<BookSeekRow>{{u"09"_s, 0, wide}}
            << u" SELECT DISTINCT idx0.marc_rec_no FROM  marc_idx idx0 WHERE (idx0.marc_idx_grp = '09' AND  "
               u"idx0.marc_idx_cont Like '"_s + wide.left(30) + u"%') "_s;
        // A text of blanks counts as no value, so nothing is left to search for and no statement
        // comes out; the dialog answers that case with its request for a condition.
        QTest::newRow("no term") << QList<BookSeekRow>{{u"02"_s, 0, u"  "_s}, {}} << QString();
    }
    void statements()
    {
        QFETCH(QList<BookSeekRow>, rows);
        QFETCH(QString, sql);
        QCOMPARE(info::book::bookSeekStatement(rows), sql);
    }

    void quickSearchStatements()
    {
        // 31 wide characters and a letter are 63 bytes. The cut at 60 falls between characters and
        // leaves 30 of them, so both the last wide one and the letter go.
        const QString wide = QString(31, QChar(0x4E66)) + u"X"_s;
        QCOMPARE(info::book::quickSearchStatement(u"09"_s, wide),
                 u"SELECT distinct marc_rec_no FROM marc_idx WHERE marc_idx_grp = '09' AND  marc_idx_cont LIKE '"_s +
                     wide.left(30) + u"%'"_s);
        // The hyphens stay as typed. For the shorter form "978-" is taken off the front and the
        // check digit off the end, which leaves 7-04-040664- as the prefix.
        QCOMPARE(info::book::quickSearchStatement(u"05"_s, u"978-7-04-040664-1"_s),
                 u"SELECT distinct marc_rec_no FROM marc_idx WHERE marc_idx_grp = '05' AND  ( marc_idx_cont LIKE "
                 u"'978-7-04-040664-1%' OR marc_idx_cont LIKE '7-04-040664-%')"_s);
    }

    // With RAVSTAT_SCREENSHOT_DIR and RAVSTAT_SCREENSHOT_DSN set: the demo's showcase record on
    // the bibliographic, logistics and MARC tabs, on that library.
    void screenshots()
    {
        const QString folder = ravstat::test::screenshotFolder();
        if (folder.isEmpty())
            QSKIP("no screenshot folder or library");
        // open() is not used here, because it would connect the prepared test library; the
        // pictures are taken on the library named by the environment.
        m_folder = std::make_unique<ravstat::test::LogFolder>();
        const QString config = LIB_GetSysVar(17).toString();
        const QString demoFiles = qEnvironmentVariable("RAVSTAT_SOURCE_DIR") + u"/db/demo/files/"_s;
        QVERIFY(QDir().mkpath(config));
        // QFile::copy() does not overwrite, so a file already standing in the folder would make
        // this step fail.
        for (const QString &name : {u"BM_MarcIDX.ini"_s, u"MarcInfo.ini"_s})
            QVERIFY(QFile::copy(demoFiles + name, config + name));
        QVERIFY(ravstat::test::connectScreenshotLibrary());
        QCOMPARE(BM_InitMarcIdxPara(), 0);
        g_nBmSubIdRep = qint16(SETTING_BM_SUBID_REP.defaultValue.toInt());
        m_window = std::make_unique<frmBookInfo>();
        m_window->pInitialize();
        QVERIFY(ravstat::test::showForPictures(*m_window));
        // The same route as a user's bar code search. It makes the showcase record current, which
        // the pictures of the four tabs depend on.
        quickSearch(kBarCode, u"S000000"_s);
        QVERIFY(ravstat::test::grabInfoTabs(*m_window, {u"BaseInfo"_s, u"Simple"_s, u"Transport"_s, u"MarcInfo"_s},
                                            folder));
    }
};

RAVSTAT_TEST(tst_BookInfo);
#include "tst_bookinfo.moc"
