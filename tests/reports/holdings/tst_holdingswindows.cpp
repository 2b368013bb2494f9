// The holdings windows driven as a librarian uses them, on the collection of HoldingsFixture.h.

#include "HoldingsFixture.h"

#include "codes/basCodeFunc.h"
#include "platform/Twips.h"
#include "platform/grid/SheetGrid.h"
#include "reports/common/ReportDialogs.h"
#include "reports/common/ReportPrint.h"
#include "codes/basStatItems.h"
#include "reports/holdings/HoldingsDrillDown.h"
#include "reports/holdings/HoldingsPanel.h"
#include "reports/holdings/HoldingsWindows.h"
#include "reports/holdings/ListPicker.h"
#include "reports/holdings/FrmBookStat.h"
#include "reports/holdings/frmAllLocaStat.h"
#include "reports/holdings/frmBeLonings.h"
#include "reports/holdings/frmGotoStat.h"
#include "reports/holdings/frmLocaStat.h"
#include "shell/WindowRegistry.h"
#include "support/BoxRecorder.h"
#include "support/Pictures.h"
#include "support/TestMain.h"
#include "../ReportWindowSupport.h"
#include "../common/PrintCapture.h"
#include "../ScreenshotLibrary.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <cmath>

using namespace Qt::StringLiterals;
using namespace reports::holdings;
using ravstat::test::column;
using ravstat::test::Engine;
using ravstat::test::row;

namespace {

// Fills the shared code tables from which the windows take the names of codes. The tests call it
// after connecting and before building a window, and each call replaces whatever an earlier test
// left in the tables.
void loadCodes()
{
    using ravstat::test::textTable;
    // Column names come first, then one list per row in the same order. The names given here are
    // the ones the grids must show, so changing a text means changing the expected columns in the
    // tests below.
    g_arrLocationTbl = textTable({u"location"_s, u"location_name"_s}, {{u"ZW01"_s, u"中文书库"_s}, {u"XW01"_s, u"外文书库"_s}});
    g_arrOperLocation2 = g_arrLocationTbl;
    g_arrDocTypeTbl = textTable({u"doc_type_code"_s, u"doc_type_name"_s}, {{u"M"_s, u"图书"_s}, {u"J"_s, u"期刊"_s}});
    g_arrLanguageTbl = textTable({u"lang_code"_s, u"lang_name"_s}, {{u"CHI"_s, u"中文"_s}, {u"ENG"_s, u"英文"_s}});
}

} // namespace

// The window tests share a fixed order: connect to the library, load the code tables, call
// InitItemStatus where statuses are needed, then build the window, set its conditions and click
// "go". A slot with a matching _data slot runs once per engine row. The code tables, the hooks for
// drill-down and input, and the print capture are global, so they outlive a single slot.
class tst_HoldingsWindows final : public QObject
{
    Q_OBJECT

private slots:
    void registered()
    {
        registerHoldingsWindows();
        // The entry is tested before its create member is read, so a name that was not registered
        // fails the check instead of dereferencing a null pointer.
        for (const QString &name : {u"frmLocaStat"_s, u"frmAllLocaStat"_s, u"FrmBookStat"_s, u"frmGotoStat"_s, u"frmBeLonings"_s})
            QVERIFY(shell::registeredWindow(name) && shell::registeredWindow(name)->create);
    }

    // Resizing the window shares the grid's width less 750 twips out to equal columns, also
    // after a run has fitted them to their texts.
    void columnsOnResize()
    {
        QVERIFY(ravstat::test::connectHoldingsLibrary(Engine::Sqlite));
        loadCodes();
        frmLocaStat window;
        window.show();
        window.panel->chkDate->setChecked(false);
        // The run comes before the resize because it sets column widths of its own; the check
        // below then shows that the resize replaces them.
        window.goButton()->click();
        window.resize(window.width() + 400, window.height());
        platform::SheetGrid &grid = *window.spdLocaStat;
        QTRY_VERIFY(grid.width() > 0);
        // At 96 dpi a pixel is 15 twips: a grid of 1000 pixels gives 15000, less 750 leaves 14250,
        // and each of the 5 columns gets 2850. The tolerance of 30 twips is then two pixels, room
        // for widths rounded to whole pixels.
        const double expected = (platform::pixelsToTwips(grid.width(), &grid) - 750) / 5;
        for (int c = 1; c <= 5; ++c)
            QVERIFY2(std::abs(grid.colWidthToTwips(grid.colWidth(c)) - expected) < 30,
                     qPrintable(u"column %1: %2 twips, not %3"_s.arg(c).arg(grid.colWidthToTwips(grid.colWidth(c))).arg(expected)));
    }

    // By location over every copy, a drill-down handed to the seam with the run's texts, then
    // a second run that finds nothing and keeps the first result.
    void byLocation_data() { ravstat::test::addEngineRows(); }
    void byLocation()
    {
        // Reads the engine from the row that byLocation_data added, so all the expected values
        // below must hold on every engine listed there.
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectHoldingsLibrary(engine));
        loadCodes();
        ravstat::test::BoxRecorder boxes;
        QList<DrillDownRequest> opened;
        // Records each request instead of opening a window. The list is captured by reference,
        // which is why the opener is taken out again at the end of the test.
        setDrillDownOpener([&opened](const DrillDownRequest &request) { opened << request; });
        frmLocaStat window;
        window.show();
        QVERIFY(window.panel->chkDate->isChecked());
        window.panel->chkDate->setChecked(false);
        window.panel->chkAll->setChecked(true);
        // With every copy asked for, the choice of type has no effect, so ticking chkAll must also
        // disable it.
        QVERIFY(!window.panel->optType[0]->isEnabled());
        window.goButton()->click();
        // Copies without a location get a row of their own ahead of the total, so that the rows
        // account for every copy in the total.
        QCOMPARE(column(*window.spdLocaStat, 1), (QStringList{u"外文书库"_s, u"中文书库"_s, u"（无馆藏地）"_s, u"馆藏合计"_s}));
        // The arguments are row, first column and last column. Row 2 holds 5 of the 8 copies and
        // 68.00 of the 90.00, which leaves 3 copies and 22.00 to rows 1 and 3.
        QCOMPARE(row(*window.spdLocaStat, 4, 2, 5), (QStringList{u"5"_s, u"8"_s, u"90.00"_s, u"33.00"_s}));
        QCOMPARE(row(*window.spdLocaStat, 2, 2, 5), (QStringList{u"4"_s, u"5"_s, u"68.00"_s, u"33.00"_s}));
        QVERIFY(window.printButton()->isEnabled());
        ravstat::test::savePicture(window, u"frmLocaStat.png"_s);

        emit window.spdLocaStat->doubleClicked(1, 4); // the totals row
        QVERIFY(opened.isEmpty());
        // The signal carries the column first and then the row, so this is the second location,
        // and g_lDrillRow below must be 2.
        emit window.spdLocaStat->doubleClicked(1, 2);
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened[0].window, u"frmNewBookLoca"_s);
        QCOMPARE(g_lDrillRow, 2);
        QCOMPARE(opened[0].operMode, u"0"_s);
        QCOMPARE(opened[0].statText, u"不限"_s);
        // Three names for a grid of four rows: the totals row is not passed on as an entry.
        QCOMPARE(opened[0].entryNames(), (QStringList{u"外文书库"_s, u"中文书库"_s, u"（无馆藏地）"_s}));

        // Property numbers of unequal length: the message, focus, nothing queried.
        window.panel->chkProp->setChecked(true);
        // Lower case on purpose: the field must read "A1" after the click. Its 2 characters
        // against the 4 of "A100" are what makes the run stop with a message.
        window.panel->txtPropFrom->setText(u"a1"_s);
        window.panel->txtPropTo->setText(u"A100"_s);
        window.goButton()->click();
        // The recorder is not cleared within the test, so the sizes are running totals: 1 here,
        // then 2 and 3, each step adding exactly one message.
        QCOMPARE(boxes.boxes().size(), 1);
        QCOMPARE(window.panel->txtPropFrom->text(), u"A1"_s);

        // The property range has to go first, or its unequal lengths would stop the run again
        // before the dates were tried.
        window.panel->chkProp->setChecked(false);
        window.panel->chkDate->setChecked(true);
        window.panel->DTPicker1[0]->setDate(QDate(2030, 1, 1));
        window.panel->DTPicker1[1]->setDate(QDate(2030, 1, 2));
        window.goButton()->click();
        QCOMPARE(boxes.boxes().size(), 2); // ITJ006
        // Four rows are the three locations and the total of the first run; an emptied grid would
        // have fewer.
        QCOMPARE(window.spdLocaStat->maxRows(), 4);

        // The document-type picker: "go" off while it is open; Cancel unticks the box.
        window.panel->chkDocType->click();
        QVERIFY(!window.goButton()->isEnabled());
        // OK without a choice only brings the message; the picker can still be cancelled
        // afterwards.
        window.panel->picDocType->cmdOK->click();
        QCOMPARE(boxes.boxes().size(), 3); // nothing picked
        window.panel->picDocType->cmdCancel->click();
        QVERIFY(!window.panel->chkDocType->isChecked());
        QVERIFY(window.goButton()->isEnabled());
        setDrillDownOpener({});
    }

    // By class: the template's rows, the shares, the row of copies without a call number.
    void byClass_data() { ravstat::test::addEngineRows(); }
    void byClass()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectHoldingsLibrary(engine));
        loadCodes();
        ravstat::test::BoxRecorder boxes;
        frmAllLocaStat window;
        window.show();
        QCOMPARE(window.cboTemplate->count(), 2);
        // Checked before any run: the rows come from the template alone, with the row for copies
        // without a call number and the total added below its classes.
        QCOMPARE(column(*window.spdAllLocaStat, 1),
                 (QStringList{u"文学"_s, u"工业技术"_s, u"法律"_s, u"未分配索书号"_s, u"馆藏合计"_s}));
        window.panel->chkAll->setChecked(true);
        window.goButton()->click();
        // The last four cells are shares of the totals row, each column against its own total: 2
        // of 5 is 40.00%, 3 of 8 is 37.50%, 40.00 of 90.00 is 44.44% and 8.00 of 33.00 is 24.24%.
        QCOMPARE(row(*window.spdAllLocaStat, 1, 2, 10),
                 (QStringList{u"I"_s, u"2"_s, u"3"_s, u"40.00"_s, u"8.00"_s, u"40.00%"_s, u"37.50%"_s, u"44.44%"_s,
                              u"24.24%"_s}));
        // Still row 4 after the run, so a class of the template keeps its row even when the run
        // gives it nothing. The share is 1 of 5, or 20.00%.
        QCOMPARE(row(*window.spdAllLocaStat, 4, 3, 7), (QStringList{u"1"_s, u"2"_s, u"12.00"_s, u"0.00"_s, u"20.00%"_s}));
        // The total has no share of itself: its first percentage cell stays empty rather than
        // showing 100%.
        QCOMPARE(row(*window.spdAllLocaStat, 5, 3, 7), (QStringList{u"5"_s, u"8"_s, u"90.00"_s, u"33.00"_s, {}}));
        QVERIFY(boxes.boxes().isEmpty());
        QVERIFY(window.printButton()->isEnabled());
        ravstat::test::savePicture(window, u"frmAllLocaStat.png"_s);
    }

    // Item statuses: the empty layout of 23 statuses, then only those that occur, by code;
    // the location mode with "count/price" cells and a last row for the copies without a
    // location.
    void itemStatus_data() { ravstat::test::addEngineRows(); }
    void itemStatus()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectHoldingsLibrary(engine));
        loadCodes();
        // Must precede the window, whose empty layout takes its columns from the statuses loaded
        // here; 0 means they were loaded.
        QVERIFY(InitItemStatus() == 0);
        ravstat::test::BoxRecorder boxes;
        FrmBookStat window;
        window.show();
        // One column for the row names and 23 for the statuses. Row 0 is the heading row, so the
        // first status stands in column 2.
        QCOMPARE(window.spdBookStat->maxCols(), 24);
        QCOMPARE(window.spdBookStat->getText(2, 0), u"正常验收"_s);
        window.goButton()->click(); // today: nothing, the empty layout stays
        QCOMPARE(window.spdBookStat->maxCols(), 24);
        window.chkIndate->setChecked(false);
        window.goButton()->click();
        QCOMPARE(row(*window.spdBookStat, 0, 1, 6),
                 (QStringList{u"书刊状态"_s, u"丢失"_s, u"停借"_s, u"可借"_s, u"非可借"_s, u"阅览"_s}));
        // Row 1 counts copies and row 2 sums prices. The counts 1+1+4+1+1 make 8 and the sums
        // 10+12+38+0+30 make 90, the same totals the location and class windows show.
        QCOMPARE(row(*window.spdBookStat, 1, 2, 6), (QStringList{u"1"_s, u"1"_s, u"4"_s, u"1"_s, u"1"_s}));
        QCOMPARE(row(*window.spdBookStat, 2, 2, 6), (QStringList{u"10"_s, u"12"_s, u"38"_s, u"0"_s, u"30"_s}));
        // A sum of more than six digits shows in full, not rounded or with an exponent.
        QVERIFY(ravstat::test::executeAll({u"update indi_acct set price = 1234567.85 where prop_no = 'A0004'"_s}));
        // Column 6 counts a single copy, so its sum is that copy's new price alone and the
        // expected text needs no adding up.
        window.goButton()->click();
        QCOMPARE(window.spdBookStat->getText(6, 2), u"1234567.85"_s);
        window.chkLoca->setChecked(true);
        // Location mode gives each location its own row, so the choice of one location is
        // disabled.
        QVERIFY(!window.cobLoca->isEnabled());
        window.goButton()->click();
        QCOMPARE(column(*window.spdBookStat, 1), (QStringList{u"外文书库"_s, u"中文书库"_s, u"（无馆藏地）"_s}));
        // Only the count before the slash is compared; the sum in this cell is left unchecked.
        QCOMPARE(window.spdBookStat->getText(4, 2).section(u'/', 0, 0), u"4"_s);
        QCOMPARE(window.spdBookStat->getText(5, 1), QString());
        QCOMPARE(window.spdBookStat->getText(5, 2), QString());
        // The one copy in column 5 has no location, which is why that column is empty in rows 1
        // and 2. Its sum, 0 in the first layout, is left blank after the slash.
        QCOMPARE(row(*window.spdBookStat, 3, 2, 6), (QStringList{{}, {}, {}, u"1/"_s, {}}));
        // Covers the whole test, including the first run that found nothing: this window, unlike
        // the location window, reports that without a message.
        QVERIFY(boxes.boxes().isEmpty());
        ravstat::test::savePicture(window, u"FrmBookStat.png"_s);
    }

    // Transfers: the pairs with their total; reversed dates do nothing only while they limit.
    void transfers_data() { ravstat::test::addEngineRows(); }
    void transfers()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectHoldingsLibrary(engine));
        loadCodes();
        frmGotoStat window;
        window.show();
        window.DTPicker1[0]->setDate(QDate(2025, 4, 1));
        window.DTPicker1[1]->setDate(QDate(2025, 3, 1));
        window.goButton()->click();
        QCOMPARE(window.spdBookStat->maxRows(), 0);
        // The dates stay reversed; with the limit off they are not looked at, and the same click
        // now fills the grid.
        window.chkIndate->setChecked(false);
        window.goButton()->click();
        QCOMPARE(column(*window.spdBookStat, 1), (QStringList{u"外文书库"_s, u"中文书库"_s, u"合计"_s}));
        // The total leaves the second location empty, since it belongs to no single pair.
        QCOMPARE(row(*window.spdBookStat, 3, 1, 5), (QStringList{u"合计"_s, {}, u"4"_s, u"4"_s, u"52.00"_s}));
        QVERIFY(window.printButton()->isEnabled());
        ravstat::test::savePicture(window, u"frmGotoStat.png"_s);
    }

    // The print headings of the two dated windows name the run on show, not the conditions set
    // after it; the dates only while the run limited them.
    void datedPrints_data() { ravstat::test::addEngineRows(); }
    void datedPrints()
    {
        using ravstat::test::g_printedHeadings;
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectHoldingsLibrary(engine));
        loadCodes();
        QVERIFY(InitItemStatus() == 0);
        const QString made = u"制表日期："_s + QDate::currentDate().toString(u"yyyy-MM-dd"_s);
        // The date range in the headings uses the short form of the default locale, while the line
        // with the print date has a fixed yyyy-MM-dd. The literal 2025/3/1 further down relies on
        // a locale with that short form.
        const QString today = QLocale().toString(QDate::currentDate(), QLocale::ShortFormat);

        FrmBookStat statuses;
        statuses.show();
        // Called for its effect on g_printedHeadings; the returned rows are not needed. No run has
        // taken place yet, so the headings name the starting conditions.
        ravstat::test::printedRows(*statuses.printButton());
        QCOMPARE(g_printedHeadings.mid(0, 4), (QStringList{u"当前书刊状态统计"_s, u"馆藏地：所有馆藏地"_s,
                                                           u"入藏日期: 从 "_s + today + u" 到 "_s + today, made}));
        statuses.DTPicker1[0]->setDate(QDate(2025, 3, 1));
        statuses.DTPicker1[1]->setDate(QDate(2025, 3, 31));
        statuses.goButton()->click();
        // Unticked after the run without a new one: the headings must still give the March range,
        // because that is what the grid shows.
        statuses.chkIndate->setChecked(false);
        // Two printed rows, the counts and the price sums.
        QCOMPARE(ravstat::test::printedRows(*statuses.printButton()).size(), 2);
        QCOMPARE(g_lPrintCols, statuses.spdBookStat->maxCols());
        QCOMPARE(g_printedHeadings.mid(1, 2), (QStringList{u"馆藏地：所有馆藏地"_s, u"入藏日期: 从 2025/3/1 到 2025/3/31"_s}));
        statuses.chkLoca->setChecked(true);
        statuses.goButton()->click();
        ravstat::test::printedRows(*statuses.printButton());
        // This run was by location and without a date limit, so neither a single location nor a
        // range applies, and both lines stay in place as empty texts.
        QCOMPARE(g_printedHeadings.mid(1, 2), (QStringList{QString(), QString()}));

        frmGotoStat transfers;
        transfers.show();
        transfers.DTPicker1[0]->setDate(QDate(2025, 3, 1));
        transfers.DTPicker1[1]->setDate(QDate(2025, 3, 15));
        // Index 1 is 中文书库, as the heading below confirms; the source location is left at all.
        transfers.cobLocaNew->setCurrentIndex(1);
        transfers.goButton()->click();
        transfers.chkIndate->setChecked(false);
        // Cells are joined with "|", so the empty second location of the total shows as "||". The
        // limits leave 2 of the 4 transfers that the unlimited run in transfers() counts.
        QCOMPARE(ravstat::test::printedRows(*transfers.printButton()), (QStringList{u"外文书库|中文书库|2|2|22.00"_s, u"合计||2|2|22.00"_s}));
        // The whole list is compared, with its two empty lines at the end, so an added or dropped
        // heading fails as well as a changed one.
        QCOMPARE(g_printedHeadings, (QStringList{u"调拨统计"_s, u"馆藏地：所有馆藏地->中文书库"_s,
                                                 u"调拨日期: 从 2025/3/1 到 2025/3/15"_s, made,
                                                 reports::tableWorkerLine(), QString(), QString()}));
        // Only this second run takes up the limit unticked above, and so the date line is now
        // empty.
        transfers.goButton()->click();
        ravstat::test::printedRows(*transfers.printButton());
        QCOMPARE(g_printedHeadings.mid(1, 2), (QStringList{u"馆藏地：所有馆藏地->中文书库"_s, QString()}));
    }

    // Asset cards: the answer to the row limit checked, the cards numbered by their row, the
    // cards of copies without a call number after the class cards.
    void assetCards_data() { ravstat::test::addEngineRows(); }
    void assetCards()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectHoldingsLibrary(engine));
        loadCodes();
        QVERIFY(InitItemStatus() == 0);
        ravstat::test::BoxRecorder boxes;
        QString answer = u"abc"_s;
        // Stands in for the input dialog. It holds a reference to answer, so assigning a new text
        // below changes the next reply without installing the asker again.
        reports::setInputAsker([&answer](const QString &, const QString &) { return std::optional<QString>(answer); });
        frmBeLonings window;
        window.show();
        QCOMPARE(column(*window.spdStat, 1), (QStringList{u"文学"_s, u"工业技术"_s, u"法律"_s, u"未分配索书号"_s}));
        QVERIFY(!window.printButton()->isEnabled());
        // "abc" is no number, so the run ends with one message.
        window.goButton()->click();
        QCOMPARE(boxes.boxes().size(), 1);
        answer = u"10000"_s;
        window.goButton()->click();
        QCOMPARE(window.m_lMaxRows, 10000);
        // Before the run the template's classes were listed; now 法律 is gone, because a class
        // without copies gets no card. The class window keeps such a row.
        QCOMPARE(column(*window.spdStat, 1), (QStringList{u"文学"_s, u"工业技术"_s, u"未分配索书号"_s}));
        // Numbers are padded to ten digits and follow the rows actually filled, so the dropped
        // class leaves no gap.
        QCOMPARE(column(*window.spdStat, 3), (QStringList{u"0000000001"_s, u"0000000002"_s, u"0000000003"_s}));
        QCOMPARE(column(*window.spdStat, 5), (QStringList{u"3"_s, u"1"_s, u"2"_s}));
        QCOMPARE(column(*window.spdStat, 7), (QStringList{u"2025-03-01"_s, u"2025-03-05"_s, u"2025-03-05"_s}));
        QCOMPARE(window.spdStat->getText(2, 2), u"期刊"_s);
        QCOMPARE(window.spdStat->getText(20, 3), u"12"_s);
        QCOMPARE(window.spdStat->getText(12, 1), u"在用"_s);
        QVERIFY(window.printButton()->isEnabled());
        // Still the one message from "abc": the accepted run added none.
        QCOMPARE(boxes.boxes().size(), 1);
        ravstat::test::savePicture(window, u"frmBeLonings.png"_s);
        reports::setInputAsker({});
    }

    // With RAVSTAT_SCREENSHOT_DIR and RAVSTAT_SCREENSHOT_DSN (a demo library) set: every window
    // run on that library over all its copies, whatever their intake and date, grabbed as a PNG.
    void screenshots()
    {
        const QString folder = ravstat::test::screenshotFolder();
        if (folder.isEmpty())
            QSKIP("RAVSTAT_SCREENSHOT_DIR and RAVSTAT_SCREENSHOT_DSN not set");
        QVERIFY(ravstat::test::connectScreenshotLibrary());
        QCOMPARE(InitItemStatus(), 0);
        ravstat::test::BoxRecorder boxes;
        // A fixed reply keeps the asset card window from waiting for an input nobody would give.
        reports::setInputAsker([](const QString &, const QString &) { return std::optional<QString>(u"10000"_s); });
        // Shows a window, runs it and saves its picture. The conditions must be set before the
        // call, since the click on "go" happens in here. A failed QVERIFY returns only from this
        // lambda: the slot is marked as failed, but the next windows are still tried.
        const auto shoot = [&](reports::ReportFrame &window, const QString &name) {
            window.resize(1400, 820);
            window.show();
            window.goButton()->click();
            // The recorder is shared by all the windows, so one message makes this check fail for
            // every later window too, and the name printed first is the one to look at.
            QVERIFY2(boxes.boxes().isEmpty(), qPrintable(name));
            QTest::qWait(50); // the scroll bars of a filled grid come with the next layout pass
            QVERIFY(window.grab().save(QDir(folder).filePath(name + u".png"_s)));
        };
        frmLocaStat locations;
        locations.panel->chkAll->setChecked(true);
        locations.panel->chkDate->setChecked(false);
        shoot(locations, u"frmLocaStat"_s);
        frmAllLocaStat classes;
        classes.panel->chkAll->setChecked(true);
        classes.panel->chkDate->setChecked(false);
        shoot(classes, u"frmAllLocaStat"_s);
        FrmBookStat statuses;
        statuses.chkIndate->setChecked(false);
        shoot(statuses, u"FrmBookStat"_s);
        frmGotoStat transfers;
        transfers.chkIndate->setChecked(false);
        shoot(transfers, u"frmGotoStat"_s);
        // No conditions to set here; the row limit comes from the asker installed above.
        frmBeLonings cards;
        shoot(cards, u"frmBeLonings"_s);
        reports::setInputAsker({});
    }
};

// The class declares Q_OBJECT in a .cpp file, so the moc output has to be included here, after the
// class; without it the meta-object that Qt Test uses to find the slots would not be defined.
RAVSTAT_TEST(tst_HoldingsWindows);
#include "tst_holdingswindows.moc"
