// The purchase-suggestion windows driven as a librarian uses them on the library of
// SuggestionFixture.h: conditions set, a run, the grids read, the prints read back from PDF.

#include "SuggestionFixture.h"

#include "../ReportWindowSupport.h"
#include "../ScreenshotLibrary.h"
#include "platform/grid/SheetGrid.h"
#include "reports/common/PeriodPanel.h"
#include "reports/common/ReportDialogs.h"
#include "reports/suggestions/SuggestionWindows.h"
#include "reports/suggestions/frmBookSuggest.h"
#include "reports/suggestions/frmReadsuggest.h"
#include "reports/suggestions/frmSuggestClsStat.h"
#include "shell/WindowRegistry.h"
#include "support/BoxRecorder.h"
#include "support/TestMain.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

using namespace Qt::StringLiterals;
using ravstat::test::Engine;
using ravstat::test::printToPdf;
using ravstat::test::rows;

namespace {

// The scroll bar holds how many years to go back from the current one. In 2026, reaching 2024 sets
// the values 1 and then 2, so each step raises its own value change, as clicks on the arrow would.
// The bar has to start at 0, and a year that is not in the past sets nothing.
void stepDownTo(QScrollBar *spinner, int year)
{
    for (int step = 1; step <= QDate::currentDate().year() - year; ++step)
        spinner->setValue(step);
}

// The two-date dialog answered with January 2024 and the button given.
void answerJanuary(const char *button)
{
    // The runner stays installed until another answerJanuary() call or cleanup() replaces it. The
    // lambda copies only the pointer in button, so callers must pass a string that outlives the
    // runner, such as a literal.
    reports::setDialogRunner([=](QDialog &dialog) {
        // Both dates are filled in even when the button is cmdCancel, so a cancelled dialog holds
        // a complete January that the window must still ignore.
        dialog.findChild<QDateEdit *>(u"DTPicker1(0)"_s)->setDate(QDate(2024, 1, 1));
        dialog.findChild<QDateEdit *>(u"DTPicker1(1)"_s)->setDate(QDate(2024, 1, 31));
        dialog.findChild<QPushButton *>(QLatin1StringView(button))->click();
    });
}

} // namespace

// Each test connects its own library and builds its windows on the stack. The tests with a _data
// slot run once for each row that addEngineRows() adds. Clicks and direct calls stand in for the
// user, while input boxes and dialogs are answered by installed callbacks.
class tst_SuggestionWindows final : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this after each test run, passed or failed. It is needed because the asker
    // installed in titles() refers to local variables of that function, and must not be called
    // once they are gone.
    void cleanup()
    {
        reports::setInputAsker({});
        reports::setDialogRunner({});
    }

    void registered()
    {
        registerSuggestionWindows();
        // The enum values are compared as int so that a mismatch is reported with both numbers.
        for (const QString &name : {u"frmReadsuggest"_s, u"frmBookSuggest"_s, u"frmSuggestClsStat"_s})
            QCOMPARE(int(shell::registeredWindow(name)->placement), int(shell::WindowPlacement::MdiChild));
    }

    // The year's ranking with its tie, the first reader's suggestions, a click on another,
    // both prints, a stale ranking, a span confirmed in another window that this one does not
    // use, and a filter that leaves nobody.
    void readers_data() { ravstat::test::addEngineRows(); }
    void readers()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectSuggestionLibrary(engine));
        frmReadsuggest window;
        QVERIFY(window.loadLists());
        QCOMPARE(window.cobClass->count(), 3);
        QCOMPARE(window.LblCount->text(), u"选择前 10位读者"_s);
        QVERIFY(!window.printButton()->isEnabled() && !window.lendButton()->isEnabled());
        stepDownTo(window.panel->sbYear, 2024);
        window.goButton()->click();
        // R2 and R3 have two suggestions each and share rank 2. The last two columns are the count
        // and the rank.
        QCOMPARE(rows(*window.spdReader, 1, 8),
                 (QList<QStringList>{{u"甲"_s, u"R1"_s, u"BR1"_s, u"本科生"_s, u"单位D1"_s, u"G1"_s, u"5"_s, u"1"_s},
                                     {u"乙"_s, u"R2"_s, u"BR2"_s, u"本科生"_s, u"单位D1"_s, u"G1"_s, u"2"_s, u"2"_s},
                                     {u"丙"_s, u"R3"_s, u"BR3"_s, u"研究生"_s, u"单位D2"_s, u"G2"_s, u"2"_s, u"2"_s}}));
        // No reader has been clicked yet: the run itself fills the lower grid with the five
        // suggestions of R1, the first row, in date order.
        QCOMPARE(ravstat::test::column(*window.spdLend, 5), (QStringList{u"O1"_s, u"O2"_s, u"O1"_s, u"O2"_s, u"O3"_s}));
        // Hidden columns keep their text, so the rows() call below still reads the name and the
        // reader type from columns 1 and 3.
        QVERIFY(window.spdLend->colHidden(1) && window.spdLend->colHidden(3) && !window.spdLend->colHidden(4));
        window.clickReader(3);
        QCOMPARE(rows(*window.spdLend, 1, 6),
                 (QList<QStringList>{{u"丙"_s, u"R3"_s, u"研究生"_s, u"2024-01-15 09:00:00"_s, QString(), u"诗集"_s},
                                     {u"丙"_s, u"R3"_s, u"研究生"_s, u"2024-05-01 09:00:00"_s, u"O4"_s, u"西文书"_s}}));

        const QString ranking = printToPdf(window.printButton());
        QVERIFY2(ranking.contains(u"读者荐购排行榜"_s) && ranking.contains(u"统计时期 : 2024年"_s) && ranking.contains(u"丙"_s),
                 qPrintable(ranking));
        // The lower grid still shows R3 from the click above, so the print must name that reader
        // and not the first one of the ranking.
        const QString detail = printToPdf(window.lendButton());
        QVERIFY2(detail.contains(u"读者荐购排行榜 － 荐购信息"_s) && detail.contains(u"读者证件号: R3"_s)
                     && detail.contains(u"研究生"_s) && detail.contains(u"ISBN-诗集"_s),
                 qPrintable(detail));

        // Another window's confirmed span is not this window's: a span whose own dialog was
        // cancelled runs nothing.
        frmBookSuggest other;
        answerJanuary("cmdOk");
        other.panel->chooseStatType(2);
        answerJanuary("cmdCancel");
        window.panel->chooseStatType(2);
        // Choosing another period type has made the ranking stale, so this click must do nothing:
        // no certificate id is held, and the two rows of R3 stay in the lower grid.
        window.clickReader(1);
        QCOMPARE(window.certId(), QString());
        QCOMPARE(window.spdLend->maxRows(), 2);
        window.goButton()->click();
        // Had the span confirmed in the other window leaked into this one, the run would list the
        // three readers of January.
        QCOMPARE(window.spdReader->maxRows(), 0);
        answerJanuary("cmdOk");
        window.panel->chooseStatType(2);
        window.goButton()->click();
        // The January counts are smaller than the year's: R1 drops from 5 to 3 without the
        // suggestions of 1 February and 1 March, and R3 from 2 to 1 without that of 1 May.
        QCOMPARE(ravstat::test::column(*window.spdReader, 7), (QStringList{u"3"_s, u"2"_s, u"1"_s}));

        // R1 and R2 are 本科生 of G1 and R3 is 研究生 of G2, so any type other than 本科生 combined with G1
        // matches none of them. Both grids must then be emptied, with nothing left from the run
        // before.
        window.cobRedrType->setCurrentIndex(2);
        window.cobClass->setCurrentText(u"G1"_s);
        window.goButton()->click();
        QCOMPARE(window.spdReader->maxRows(), 0);
        QCOMPARE(window.spdLend->maxRows(), 0);
    }

    // Titles cut at N among ties, the readers of an order number under both its titles, a
    // title without an order number, typed counts, a stale ranking and the print.
    void titles_data() { ravstat::test::addEngineRows(); }
    void titles()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectSuggestionLibrary(engine));
        ravstat::test::BoxRecorder boxes;
        frmBookSuggest window;
        QCOMPARE(window.LblCount->text(), u"选择前 10 种书"_s);
        QVERIFY(window.spdBook->colHidden(7));
        stepDownTo(window.panel->sbYear, 2024);

        QStringList prompts;
        QString answer = u"3"_s;
        // answer and prompts are captured by reference: assigning answer later changes the next
        // reply without installing a new asker. Only the first line of each prompt is kept.
        reports::setInputAsker([&](const QString &prompt, const QString &) {
            prompts << prompt.section(u'\n', 0, 0);
            return std::optional<QString>(answer);
        });
        // The last entry of the list is the one that asks for a typed count.
        window.chooseCount(window.Cmbcount->count() - 1);
        QCOMPARE(window.LblCount->text(), u"选择前 3 种书"_s);
        window.goButton()->click();
        QCOMPARE(rows(*window.spdBook, 1, 7),
                 (QList<QStringList>{{u"红楼梦"_s, u"曹雪芹"_s, u"出版社"_s, u"2020"_s, u"ISBN-红楼梦"_s, u"4"_s, u"O2"_s},
                                     {u"数据库"_s, u"张三"_s, u"出版社"_s, u"2020"_s, u"ISBN-数据库"_s, u"2"_s, u"O1"_s},
                                     {u"数据库"_s, u"张叁"_s, u"出版社"_s, u"2020"_s, u"ISBN-数据库"_s, u"1"_s, u"O1"_s}}));
        // Row 3 is the title under 张叁, suggested once, yet three readers appear: the lookup goes
        // by order number O1, which the title under 张三 shares.
        window.clickTitle(3);
        QCOMPARE(ravstat::test::column(*window.spdReader, 2), (QStringList{u"R1"_s, u"R2"_s, u"R1"_s}));
        QCOMPARE(ravstat::test::row(*window.spdReader, 2, 3, 6), (QStringList{u"本科生"_s, u"单位D1"_s, u"数学系"_s, u"G1"_s}));

        // The sign of a typed number is dropped, so -20 becomes 20. Text that is no number brings
        // the message and leaves the count at 20.
        answer = u"-20"_s;
        window.chooseCount(window.Cmbcount->count() - 1);
        QCOMPARE(window.LblCount->text(), u"选择前 20 种书"_s);
        answer = u"abc"_s;
        window.chooseCount(window.Cmbcount->count() - 1);
        QCOMPARE(window.topCount(), 20);
        QVERIFY(window.goButton()->isEnabled());
        QCOMPARE(boxes.texts(), QStringList{u"条件输入不正确！"_s});
        // Three choices gave three prompts, so the refused text did not make the window ask again
        // by itself.
        QCOMPARE(prompts, (QStringList{u"请输入将要统计的图书种数"_s, u"请输入将要显示的图书排行榜的前n条记录."_s,
                                       u"请输入将要显示的图书排行榜的前n条记录."_s}));
        window.goButton()->click();
        // A count of 20 exceeds the titles there are, so all six of 2024 are listed.
        QCOMPARE(window.spdBook->maxRows(), 6);
        // The title without an order number: no detail, the grid keeps the readers shown.
        QCOMPARE(window.spdBook->getText(1, 6), u"诗集"_s);
        window.clickTitle(6);
        QCOMPARE(window.spdReader->maxRows(), 3);

        const QString print = printToPdf(window.printButton());
        // O4 is an order number, and its column 7 is hidden on screen; the print carries it all
        // the same.
        QVERIFY2(print.contains(u"图书荐购排行榜"_s) && print.contains(u"统计时期： 2024年"_s) && print.contains(u"O4"_s),
                 qPrintable(print));

        // A count of 0 is taken, the label stays; the next run shows nothing.
        answer = u"0"_s;
        window.chooseCount(window.Cmbcount->count() - 1);
        QCOMPARE(window.LblCount->text(), u"选择前 20 种书"_s);
        window.goButton()->click();
        QCOMPARE(window.spdBook->maxRows(), 0);

        window.chooseCount(0);
        window.goButton()->click();
        // Moving one year further back without a new run makes the ranking stale, so the click on
        // row 1 must leave the readers' grid as it is.
        window.panel->stepYear(window.panel->sbYear->value() + 1);
        QVERIFY(!window.queried());
        window.clickTitle(1);
        QCOMPARE(window.spdReader->maxRows(), 3);
    }

    // A title suggested by more readers than the readers' grid opens for: the window grows as
    // the title is clicked and the grid takes the height gained, the ranking keeping its own.
    void suggestersGrowTheWindow()
    {
        QVERIFY(ravstat::test::connectSuggestionLibrary(Engine::Sqlite));
        QStringList more;
        // The added rows repeat all six values of the fixture's title, so they raise its count
        // from 4 to 16 and do not form a second title. The days run from 10 to 21, which keeps the
        // date text at two digits.
        for (int n = 0; n < 12; ++n)
            more << u"insert into suggest (serial, cert_id, sug_date, asord_no, m_title, m_author, m_publisher,"
                    u" m_pub_year, m_isbn, marc_type) values (%1, 'R2', '2024-03-%2 09:00:00', 'O2', '红楼梦', '曹雪芹',"
                    u" '出版社', '2020', 'ISBN-红楼梦', 'C')"_s.arg(100 + n)
                        .arg(10 + n);
        QVERIFY(ravstat::test::executeAll(more));
        frmBookSuggest window;
        stepDownTo(window.panel->sbYear, 2024);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.goButton()->click();
        QCOMPARE(window.spdBook->getText(1, 1), u"红楼梦"_s);
        // The heights are taken after the run and before the click, so any growth measured below
        // comes from the click alone.
        const int ranking = window.spdBook->height();
        const int before = window.height();

        window.clickTitle(1);
        // the three of the fixture (X9 is no reader) and the twelve added
        QCOMPARE(window.spdReader->maxRows(), 15);
        // This check polls, because a resized layout settles only as events are processed; the
        // plain height checks have to come after it.
        QTRY_VERIFY(ravstat::test::everyRowShows(*window.spdReader));
        QVERIFY(window.height() > before);
        QCOMPARE(window.spdBook->height(), ranking);
        QVERIFY(ravstat::test::withinScreenHeight(window));
    }

    // The classes of the window's template with their shares, the kind "读者推荐" without class
    // shares, and the print.
    void classes_data() { ravstat::test::addEngineRows(); }
    void classes()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectSuggestionLibrary(engine));
        frmSuggestClsStat window;
        QCOMPARE(window.cboTemplate->itemText(0), u"测试模板"_s);
        QCOMPARE(ravstat::test::column(*window.spdList, 1), (QStringList{u"计算机"_s, u"文学"_s, u"计算机与文学"_s, u"总计"_s}));
        QCOMPARE(window.spdList->getText(2, 3), u"TP3,I2"_s);
        QVERIFY(!window.printButton()->isEnabled());
        window.DTPicker1[0]->setDate(QDate(2024, 1, 1));
        window.DTPicker1[1]->setDate(QDate(2024, 1, 31));
        window.goButton()->click();
        // Column 5 is the class's share of all titles, 1 of 4 being 25.00%. The shares add up to
        // 150% because the third class overlaps the other two. Columns 7 and 9 divide by the
        // titles of the same row: in the total, 3 of 4 gives 75.00%.
        QCOMPARE(rows(*window.spdList, 3, 9),
                 (QList<QStringList>{{u"1"_s, u"3"_s, u"25.00%"_s, u"1"_s, u"100.00%"_s, u"1"_s, u"100.00%"_s},
                                     {u"2"_s, u"3"_s, u"50.00%"_s, u"2"_s, u"100.00%"_s, u"2"_s, u"100.00%"_s},
                                     {u"3"_s, u"6"_s, u"75.00%"_s, u"3"_s, u"100.00%"_s, u"3"_s, u"100.00%"_s},
                                     {u"4"_s, u"7"_s, QString(), u"3"_s, u"75.00%"_s, u"3"_s, u"75.00%"_s}}));

        window.cboSuggType->setCurrentIndex(2);
        window.goButton()->click();
        // With three titles in all, the shares are 1 of 3 and 2 of 3. The ordered and accessioned
        // rates stay empty in the class rows, and only the total shows them, 2 of 3 being 66.67%.
        QCOMPARE(rows(*window.spdList, 3, 9),
                 (QList<QStringList>{{u"1"_s, u"3"_s, u"33.33%"_s, u"1"_s, QString(), u"1"_s, QString()},
                                     {u"1"_s, u"1"_s, u"33.33%"_s, u"1"_s, QString(), u"1"_s, QString()},
                                     {u"2"_s, u"4"_s, u"66.67%"_s, u"2"_s, QString(), u"2"_s, QString()},
                                     {u"3"_s, u"5"_s, QString(), u"2"_s, u"66.67%"_s, u"2"_s, u"66.67%"_s}}));

        // The document type is changed after the run and not counted again. The print must still
        // say 全部, the condition its figures were counted under.
        window.optMarcType[2]->setChecked(true);
        const QString print = printToPdf(window.printButton());
        QVERIFY2(print.contains(u"荐购分类统计"_s) && print.contains(u"统计时期 : 2024-01-01到2024-01-31"_s)
                     && print.contains(u"文献类型: 全部"_s) && print.contains(u"荐购方式：读者推荐"_s)
                     && print.contains(u"分类模板： 测试模板"_s) && print.contains(u"66.67%"_s),
                 qPrintable(print));
    }

    void screenshots()
    {
        const QString folder = ravstat::test::screenshotFolder();
        if (folder.isEmpty())
            QSKIP("RAVSTAT_SCREENSHOT_DIR and RAVSTAT_SCREENSHOT_DSN not set");
        QVERIFY(ravstat::test::connectScreenshotLibrary());
        QCOMPARE(LIB_DB_Select(u"select max(substr(sug_date,1,4)) from suggest"_s, g_arrResult), 0);
        // Records start at row 2 of a QueryResult, so this reads the first field of the only
        // record: the latest year with a suggestion.
        const int year = g_arrResult.text(0, 2).toInt();
        // A failing QVERIFY inside the lambda returns from the lambda only; the failure is
        // recorded, but the test goes on with the next window.
        const auto shoot = [&](reports::ReportFrame &window, const QString &name) {
            window.resize(1400, 860);
            window.show();
            window.goButton()->click();
            QVERIFY(window.grab().save(QDir(folder).filePath(name + u".png"_s)));
        };
        frmReadsuggest readers;
        QVERIFY(readers.loadLists());
        stepDownTo(readers.panel->sbYear, year);
        shoot(readers, u"frmReadsuggest"_s);
        frmBookSuggest titles;
        stepDownTo(titles.panel->sbYear, year);
        // This window does not go through shoot(), since a title must be clicked between the run
        // and the picture. The click can make the window grow, so the size is set after it.
        titles.show();
        titles.goButton()->click();
        titles.clickTitle(1);
        titles.resize(1400, 860);
        QVERIFY(titles.grab().save(QDir(folder).filePath(u"frmBookSuggest.png"_s)));
        frmSuggestClsStat classes;
        classes.DTPicker1[0]->setDate(QDate(year, 1, 1));
        classes.DTPicker1[1]->setDate(QDate(year, 12, 31));
        shoot(classes, u"frmSuggestClsStat"_s);
    }
};

// The class declares Q_OBJECT in a source file, so the moc include after this line is needed for
// its slots to be found and the program to link.
RAVSTAT_TEST(tst_SuggestionWindows);
#include "tst_suggestionwindows.moc"
