// The old holdings list window driven as a user would, on the collection of OldListFixture.h:
// its panel, runs by title and by copy, the stops a run makes, Cancel midway, the print and
// the choice between printing and a file for a long list.

#include "OldListFixture.h"

#include "../ReportWindowSupport.h"
#include "codes/basStatItems.h"
#include "platform/grid/SheetGrid.h"
#include "platform/text/CodePage.h"
#include "platform/ui/DoEvents.h"
#include "platform/ui/SaveFileDialog.h"
#include "print/PrintTable.h"
#include "print/frmFlexPrint.h"
#include "print/frmPrintExpSelect.h"
#include "reports/holdingslists/HoldingsListWindows.h"
#include "reports/holdingslists/frmMarcDataOld.h"
#include "shell/WindowRegistry.h"
#include "shell/frmShowRate.h"
#include "support/BoxRecorder.h"
#include "support/Pictures.h"
#include "support/TestMain.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>

using namespace Qt::StringLiterals;
using ravstat::test::Engine;

namespace {

// Index 0 of DTPicker1 is the lower bound and index 1 the upper. The order of the two dates is not
// checked here, so a test can also set up a reversed range.
void setDates(frmMarcDataOld &w, QDate from, QDate to)
{
    w.DTPicker1[0]->setDate(from);
    w.DTPicker1[1]->setDate(to);
}

// Reads columns 1 to the given one of each grid row and sorts the rows as string lists, so the
// first column, here the record number, decides first. The fixed indexes used in the run test then
// hold whatever order the engine returns the titles in.
QList<QStringList> sortedRows(const platform::SheetGrid &grid, int to)
{
    QList<QStringList> rows = ravstat::test::rows(grid, 1, to);
    std::sort(rows.begin(), rows.end());
    return rows;
}

} // namespace

// Each test connects its own library and builds its own window, so no test relies on the rows or
// settings of the one before. The run and cancel tests repeat for each engine through their _data
// slots, whose names Qt Test pairs with the tests; panel and longList use SQLite alone.
class tst_OldHoldingsListWindow final : public QObject
{
    Q_OBJECT

private slots:
    void registered()
    {
        registerHoldingsListWindows();
        QVERIFY(shell::registeredWindow(u"frmMarcDataOld"_s) && shell::registeredWindow(u"frmMarcDataOld"_s)->create);
    }

    void panel()
    {
        QVERIFY(ravstat::test::connectOldListLibrary(Engine::Sqlite));
        InitItemStatus();
        frmMarcDataOld w;
        QCOMPARE(w.windowTitle(), u"老版馆藏清单"_s);
        QCOMPARE(w.cboType->currentText(), u"按种统计"_s);
        // The window is not shown in this test, so isVisible would be false for both grids.
        // isVisibleTo tells instead what would appear if the window were shown.
        QVERIFY(w.spdTJ->isVisibleTo(&w) || !w.spdLst->isVisibleTo(&w));
        QCOMPARE(w.spdTJ->maxCols(), 12);
        QCOMPARE(w.spdTJ->maxRows(), 0);
        // getText takes the column first and then the row; row 0 is the heading, which is there
        // even with no data rows.
        QCOMPARE(w.spdTJ->getText(2, 0), u"财产号区间"_s);
        QCOMPARE(w.cmbBookState->count(), 25);
        QCOMPARE(w.cboLocation->itemText(w.cboLocation->count() - 1), u"多选馆藏地"_s);
        QVERIFY(w.chkIndate->isChecked() && w.DTPicker1[0]->isEnabled());
        QCOMPARE(w.DTPicker1[1]->date(), QDate::currentDate());
        for (QLineEdit *box : {w.txtFrom, w.txtTo, w.txtPropFrom, w.txtPropTo, w.txtBarFrom, w.txtBarTo})
            QVERIFY(!box->isEnabled());
        QVERIFY(w.goButton()->isEnabled() && !w.printButton()->isEnabled());
        QVERIFY(w.chkStat->isChecked() && w.chkStat->isHidden());

        // "go" only while a range is ticked
        w.chkIndate->setChecked(false);
        QVERIFY(!w.goButton()->isEnabled() && !w.DTPicker1[0]->isEnabled());
        w.chkMarc->setChecked(true);
        QVERIFY(w.goButton()->isEnabled() && w.txtFrom->isEnabled());

        // record numbers take ten digits when the focus leaves
        w.txtFrom->setText(u" 123"_s);
        // setText does not emit editingFinished, so the signal is sent by hand to stand for the
        // focus leaving. The leading blank is dropped before the padding: " 123" becomes seven
        // zeros and 123.
        emit w.txtFrom->editingFinished();
        QCOMPARE(w.txtFrom->text(), u"0000000123"_s);

        // a mode change resets the property and in-date ranges, the print and the totals
        w.chkProp->setChecked(true);
        // Index 0 is the list by copy, with 18 columns against the 12 by title. The in-date box
        // was unticked above, so finding it ticked afterwards shows that the mode change set it
        // again.
        w.cboType->setCurrentIndex(0);
        QCOMPARE(w.spdLst->maxCols(), 18);
        QVERIFY(!w.chkProp->isChecked() && w.chkIndate->isChecked());
        QVERIFY(w.goButton()->isEnabled() && !w.printButton()->isEnabled());
        QCOMPARE(w.lblTotal->text(), u"总计:"_s);

        // a reversed date range does nothing, ticked or not
        setDates(w, QDate(2025, 3, 2), QDate(2025, 3, 1));
        w.chkIndate->setChecked(false);
        w.goButton()->click();
        // The start date is still empty, so the click did not get as far as storing the dates of
        // the range.
        QCOMPARE(w.m_strDateFrom, QString());
    }

    void run_data() { ravstat::test::addEngineRows(); }
    void run()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectOldListLibrary(engine));
        InitItemStatus();
        ravstat::test::BoxRecorder boxes;
        frmMarcDataOld w;
        w.resize(1200, 700);
        w.show();

        // bounds of two lengths are told, upper-cased, and nothing runs
        w.chkProp->setChecked(true);
        w.txtPropFrom->setText(u"a100"_s);
        w.txtPropTo->setText(u"A2000"_s);
        w.goButton()->click();
        // The refused run still leaves its mark on the box: A100 has four characters and A2000
        // five, yet the lower bound is already in capitals when the message comes.
        QCOMPARE(w.txtPropFrom->text(), u"A100"_s);
        QCOMPARE(boxes.boxes().last().text, u"财产号的起、止长度需要保持一致！"_s);
        QCOMPARE(w.lblTotal->text(), u"总计:"_s);
        // The unequal bounds are still in the boxes, so the range has to be unticked or the next
        // run would stop at the same message.
        w.chkProp->setChecked(false);

        // by title over the in-dates of 2024 and 2025: the copy without an in-date is out
        setDates(w, QDate(2024, 1, 1), QDate(2025, 12, 31));
        w.goButton()->click();
        QCOMPARE(w.spdTJ->maxRows(), 6);
        const QList<QStringList> rows = sortedRows(*w.spdTJ, 12);
        // Three consecutive property numbers are joined into one span, P012001 - P012003, which
        // agrees with the count of 3. Numbers with gaps between them are listed one by one with
        // commas, as in the row at index 4 below.
        QCOMPARE(rows.at(0), (QStringList{u"0000000001"_s, u"P012001 - P012003"_s, u"C1"_s, u"红楼梦"_s, u"作者1"_s,
                                          u"出版社1"_s, u"2001"_s, u"ISBN1"_s, u"3"_s, u"31"_s, u"已编"_s, u"0001"_s}));
        QCOMPARE(rows.at(3).mid(1, 2), (QStringList{u"Q9"_s, u"C4"_s}));
        QCOMPARE(rows.at(3).at(10), u"5"_s);
        QCOMPARE(rows.at(4).at(1), u"P001001 , P005002 , P009003"_s);
        QCOMPARE(w.lblTotal->text(), u"总计:(种)6(册)14 (价)161.00"_s);
        QVERIFY(w.printButton()->isEnabled() && w.exitButton()->isEnabled());
        // the run corrected the item in-dates first
        QueryResult item;
        QCOMPARE(LIB_DB_Select(u"select in_date from item where prop_no = 'P012001'"_s, item), 0);
        QCOMPARE(item.text(0, 2), u"2025-03-01"_s);
        if (engine == Engine::Sqlite)
            ravstat::test::savePicture(w, u"frmMarcDataOld.png"_s);

        // the print says "(在馆书目)" only for a list of the copies in the library; its layouts
        // are its own, apart from those of the newer holdings list
        QString app;
        // The timer is queued before the print starts and fires once the print runs an event loop.
        // The name is therefore read while the preview holds this report.
        QTimer::singleShot(0, [&app] { app = frmFlexPrint::instance().m_strApp; });
        QString page = ravstat::test::printToPdf(w.printButton(), 0);
        for (const QString &text : {u"馆藏清单(按种统计)"_s, u"馆藏地：所有馆藏地"_s, u"文献类型: [全部]"_s,
                                    u"总计:(种)6(册)14 (价)161.00"_s, u"P001001 , P005002 , P009003"_s})
            QVERIFY2(page.contains(text), qPrintable(text + u" not in: "_s + page));
        QVERIFY(!page.contains(u"在馆书目"_s));
        QCOMPARE(app, u"老版馆藏清单(按种统计)"_s);
        QCOMPARE(g_lPrintRows, 6);
        QCOMPARE(g_vPrintData(0, 1).toString(), g_vPrintData(1, 1).toString()); // the record number as row key

        w.cmbBookState->setCurrentIndex(1);
        w.cboType->setCurrentIndex(0);
        w.cboLocation->setCurrentIndex(1);
        w.goButton()->click();
        // in the library at 中文书库: lost and 33 out, P012003 and Q9 elsewhere
        QCOMPARE(w.spdLst->maxRows(), 9);
        QCOMPARE(w.lblTotal->text(), u"总计:(册)9 (价)84.00"_s);
        if (engine == Engine::Sqlite)
            ravstat::test::savePicture(w, u"frmMarcDataOld-copies.png"_s);
        page = ravstat::test::printToPdf(w.printButton(), 0);
        for (const QString &text : {u"馆藏清单(按册统计)(在馆书目)"_s, u"馆藏地：中文书库"_s,
                                    QString(u"制表日期："_s + QDate::currentDate().toString(u"yyyy-MM-dd"_s))})
            QVERIFY2(page.contains(text), qPrintable(text + u" not in: "_s + page));

        // the picked locations with none picked: told after the correction, nothing listed
        w.cboLocation->setCurrentIndex(w.cboLocation->count() - 1);
        w.goButton()->click();
        // The nine rows of the previous list are gone as well, so a run refused at this point does
        // not leave the old result standing.
        QCOMPARE(boxes.boxes().last().text, u"请选择馆藏地"_s);
        QCOMPARE(w.spdLst->maxRows(), 0);
        QVERIFY(w.printButton()->isEnabled() && w.exitButton()->isEnabled());
    }

    // Cancel on the progress window stops the reading; the rows so far stay, no totals.
    void cancel_data() { ravstat::test::addEngineRows(); }
    // The same run is made twice: first undisturbed, to fix the full result of 501 rows, then with
    // Cancel pressed from inside the reading loop. The smaller row count and the bare total can
    // then only come from the cancelled run.
    void cancel()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectOldListLibrary(engine));
        QVERIFY(ravstat::test::executeAll(ravstat::test::oldListLongRows()));
        InitItemStatus();
        ravstat::test::BoxRecorder boxes;
        frmMarcDataOld w;
        w.cboType->setCurrentIndex(0);
        setDates(w, QDate(2024, 1, 1), QDate(2025, 12, 31));
        w.goButton()->click();
        QCOMPARE(w.spdLst->maxRows(), 501);
        QCOMPARE(w.lblTotal->text(), u"总计:(册)501 (价)648.00"_s);

        int yields = 0;
        // The hook is called whenever the program yields to events. It lets three yields pass so
        // that reading is under way, and from the fourth on presses Cancel on a visible progress
        // window, which it looks up among the top-level widgets because the test holds no pointer
        // to it.
        platform::ui::setDoEventsHook([&yields] {
            if (++yields < 4)
                return;
            for (QWidget *top : QApplication::topLevelWidgets()) {
                if (auto *rate = qobject_cast<frmShowRate *>(top); rate && rate->isVisible())
                    rate->findChild<QPushButton *>(u"cmdCancel"_s)->click();
            }
        });
        w.goButton()->click();
        // The hook goes before the first check, because a failing check returns at once and would
        // leave a hook that refers to the local counter. It would also cancel the next run.
        platform::ui::setDoEventsHook({});
        // Proves that the run lasted long enough for Cancel to be tried.
        QVERIFY(yields >= 4);
        QCOMPARE(boxes.boxes().last().text, u"用户已确认退出,您可以在适当时候执行统计操作!"_s);
        QVERIFY(w.spdLst->maxRows() < 501);
        // Rows left after Cancel are required for SQLite only; with another engine the grid may be
        // empty here, and the loop below then checks nothing.
        if (engine == Engine::Sqlite)
            QVERIFY(w.spdLst->maxRows() > 0);
        // Grid rows count from 1. A filled third column in each one shows that stopping midway
        // leaves no blank rows at the end of the grid.
        for (int r = 1; r <= w.spdLst->maxRows(); ++r)
            QVERIFY(!w.spdLst->getText(3, r).isEmpty());
        QCOMPARE(w.lblTotal->text(), u"总计:"_s);
        QVERIFY(w.printButton()->isEnabled() && w.exitButton()->isEnabled() && w.isEnabled());

        // the next run reads the whole list again
        w.goButton()->click();
        QCOMPARE(w.spdLst->maxRows(), 501);
    }

    // 500 rows go to the preview; 501 ask first: a file, the print, or nothing.
    void longList()
    {
        QVERIFY(ravstat::test::connectOldListLibrary(Engine::Sqlite));
        QVERIFY(ravstat::test::executeAll(ravstat::test::oldListLongRows()));
        InitItemStatus();
        ravstat::test::BoxRecorder boxes;
        frmMarcDataOld w;
        w.cboType->setCurrentIndex(0);
        QTemporaryDir dir;
        const QString file = dir.filePath(u"list.txt"_s);
        // Answers the save dialog with the path in the temporary directory. The responder refers
        // to the local path, so it is cleared again before the test ends.
        platform::ui::setSaveDialogResponder([&file](const platform::ui::SaveDialogRequest &) {
            return platform::ui::SaveDialogAnswer{file, 1};
        });
        // Presses print, answers whatever window comes up and returns whether the choice window
        // appeared. The print row count is set to -1 first, so a value still at -1 afterwards
        // means that nothing was handed to the print.
        const auto printWith = [&w](QPushButton *(frmPrintExpSelect::*button)() const) {
            bool asked = false;
            g_lPrintRows = -1;
            // The click on print blocks while a modal window is open, so the answer has to be
            // queued beforehand; it then runs inside that window's event loop.
            QTimer::singleShot(0, [&asked, button] {
                if (auto *choice = qobject_cast<frmPrintExpSelect *>(QApplication::activeModalWidget())) {
                    asked = true;
                    // Choosing the print opens the preview, which blocks in turn, so its closing
                    // is queued before the button is pressed. After Cancel or a file no preview is
                    // active and the check makes this a no-op.
                    QTimer::singleShot(0, [] {
                        if (QApplication::activeModalWidget() == &frmFlexPrint::instance())
                            frmFlexPrint::instance().close();
                    });
                    (choice->*button)()->click();
                } else {
                    // No choice was offered, so the preview is already open and only needs
                    // closing.
                    frmFlexPrint::instance().close();
                }
            });
            w.printButton()->click();
            return asked;
        };
        setDates(w, QDate(2024, 1, 1), QDate(2025, 7, 1));
        // the first rows stand in the grid while the rest is read
        int shownEarly = 0;
        // Keeps the largest row count seen at any yield. As it equals FirstRowsShown, the grid did
        // not grow past the first rows while the program was still yielding, and the full 500 came
        // only afterwards.
        platform::ui::setDoEventsHook([&] { shownEarly = std::max(shownEarly, w.spdLst->maxRows()); });
        w.goButton()->click();
        platform::ui::setDoEventsHook({});
        QCOMPARE(shownEarly, reports::holdingslists::FirstRowsShown);
        QCOMPARE(w.spdLst->maxRows(), 500);
        QVERIFY(!printWith(&frmPrintExpSelect::cmdCancel));
        QCOMPARE(g_lPrintRows, 500);

        // One day more at the upper end adds one copy, taking the list from 500 to 501 and over
        // the limit.
        setDates(w, QDate(2024, 1, 1), QDate(2025, 7, 2));
        w.goButton()->click();
        QCOMPARE(w.spdLst->maxRows(), 501);
        QVERIFY(printWith(&frmPrintExpSelect::cmdCancel));
        QCOMPARE(g_lPrintRows, -1);
        // Has to come before the export below, which creates the file.
        QVERIFY(!QFile::exists(file));
        QVERIFY(printWith(&frmPrintExpSelect::cmdPrint));
        QCOMPARE(g_lPrintRows, 501);
        QVERIFY(printWith(&frmPrintExpSelect::cmdExp));
        QCOMPARE(g_lPrintRows, -1);
        platform::ui::setSaveDialogResponder({});
        QFile saved(file);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QStringList lines = platform::text::fromGbk(saved.readAll()).split(u"\r\n"_s, Qt::SkipEmptyParts);
        // The 501 copies and one heading line make 502; the empty piece after the last line break
        // is skipped.
        QCOMPARE(lines.size(), 502);
        QVERIFY2(lines.first().contains(u"财产号"_s), qPrintable(lines.first()));
        QCOMPARE(boxes.boxes().last().text, u"数据已成功保存!"_s);
    }
};

RAVSTAT_TEST(tst_OldHoldingsListWindow);
#include "tst_oldholdingslistwindow.moc"
