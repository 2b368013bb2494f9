// The circulation statistic windows driven as a librarian uses them, on the hand-counted
// library of CirculationFixture.h: conditions set, a run, the grid read, a print to PDF.

#include "CirculationFixture.h"

#include "codes/basCodeFunc.h"
#include "codes/pickers/frmMultiSelectLoca.h"
#include "core/LibDialog.h"
#include "platform/grid/GridView.h"
#include "platform/grid/SheetGrid.h"
#include "platform/print/PrintDialogs.h"
#include "print/frmFlexPrint.h"
#include "reports/circulation/CirculationWindows.h"
#include "reports/circulation/FrmBookTop.h"
#include "reports/circulation/FrmBookTopYL.h"
#include "reports/circulation/FrmLendRate.h"
#include "reports/circulation/frmPregClsStat.h"
#include "reports/circulation/frmPregTop.h"
#include "reports/common/ConditionPanel.h"
#include "reports/common/ReportDialogWiring.h"
#include "reports/common/ReportDialogs.h"
#include "shell/WindowRegistry.h"
#include "support/BoxRecorder.h"
#include "support/TestMain.h"
#include "../ReportWindowSupport.h"
#include "../ScreenshotLibrary.h"
#include "support/TextTable.h"
#include "templates/frmTmpSetTemplate.h"
#include "../../pickers/PickerFixture.h"
#include "../../platform/print/PdfText.h"
#include "../../templates/GridUser.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QHelpEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolTip>

using namespace Qt::StringLiterals;
using ravstat::test::Engine;

namespace {

// The year box stepped back to 2024 with the lower arrow.
void chooseYear2024(reports::ConditionPanel &panel)
{
    // The value is the number of years to go back, so with the clock in 2026 the box is set to 1
    // and then to 2. Going one step at a time raises the change signal at each step, as the arrow
    // would. In 2024 itself the loop does nothing and the year shown is already right.
    for (int step = 1; step <= QDate::currentDate().year() - 2024; ++step)
        panel.sbYear->setValue(step);
}

using ravstat::test::column;
using ravstat::test::printToPdf;
using ravstat::test::row;

} // namespace

// The tests with a _data method run once per engine row and connect the hand-counted library anew,
// so the figures below can be literal. The windows get their dialogs through process-wide hooks
// set in the reports namespace, which is why a test may install its own and cleanup() takes them
// out again.
class tst_CirculationWindows final : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this after each data row, also when a check has failed and returned early. The
    // hooks hold lambdas that capture locals of the test by reference, so they must not outlive
    // it.
    void cleanup()
    {
        // An empty hook is also a starting condition: severalLocationsUnpicked() depends on having
        // no location picker installed when it first chooses several locations.
        reports::setInputAsker({});
        reports::setLocationPicker({});
        reports::setAdhocTemplateSource({});
        reports::setDialogRunner({});
        UnloadTmpSetTemplate();
    }

    // "[自定义]" opens the ad-hoc template dialog of the program: Cancel keeps the template the
    // window had, OK counts by the dialog's rows, and a later Cancel keeps that ad-hoc template.
    void adhocTemplate_data() { ravstat::test::addEngineRows(); }
    // Three visits to the dialog on one window: Cancel, OK with typed rows, Cancel again. The
    // ranking is run after the second and third, which shows that the template counted by is the
    // one the combo box names.
    void adhocTemplate()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectCirculationLibrary(engine));
        // The scheme table is a global, filled by hand with a single scheme, 01 on field 690,
        // before the window and the dialog are made.
        g_arrClsSchemeTbl = ravstat::test::textTable({u"CLS_ID"_s, u"CLS_NAME"_s, u"MARC_FIELD"_s},
                                                      {{u"01"_s, u"中图法"_s, u"690"_s}});
        // Installs the program's own dialogs behind the hooks; without it, choosing the last entry
        // would not reach frmTmpSetTemplate.
        reports::registerReportDialogs();
        FrmBookTop window;
        window.show();
        reports::ConditionPanel &panel = *window.panel();
        chooseYear2024(panel);
        // The ad-hoc entry is the last one of the list, after the stored templates, so its index
        // is derived from the count and its text checked before use.
        const int adhoc = panel.cboTemplate->count() - 1;
        QCOMPARE(panel.cboTemplate->itemText(adhoc), u"[自定义]"_s);
        // The user acts in the dialog once it is up; a dialog left open is cancelled.
        const auto chooseAdhoc = [&](const std::function<void(frmTmpSetTemplate &)> &user) {
            bool opened = false;
            // Queued before chooseTemplate(), because that call does not return while the dialog
            // is up. The zero timer then fires inside the dialog's own event loop, where the form
            // can be operated.
            QTimer::singleShot(0, [&] {
                frmTmpSetTemplate &form = TmpSetTemplateForm();
                opened = QTest::qWaitForWindowExposed(&form);
                user(form);
                // Ends the modal loop if the user's steps left the form open; otherwise
                // chooseTemplate() would not return and the test would hang.
                if (form.isVisible())
                    form.cmdCancel->click();
            });
            panel.chooseTemplate(adhoc);
            return opened;
        };

        // Nothing ad-hoc has been chosen yet, so Cancel must bring the combo box back from the
        // last entry to the stored template, with its code U001 intact.
        QVERIFY(chooseAdhoc([](frmTmpSetTemplate &form) { form.cmdCancel->click(); }));
        QCOMPARE(panel.cboTemplate->currentText(), u"测试模板"_s);
        QCOMPARE(panel.templateSets().code, u"U001"_s);

        // 文学 by I of the scheme, and the total row of the dialog, which names no scheme and
        // so matches no copy: only the two titles of I are ranked.
        QVERIFY(chooseAdhoc([](frmTmpSetTemplate &form) {
            using ravstat::test::typeInto;
            // The arguments run column, row, text: the class name goes to column 1 of row 1, its
            // class numbers to column 3, and the total row's numbers to column 3 of row 2.
            typeInto(*form.spdTmpSetTemplate, 1, 1, u"文学"_s);
            typeInto(*form.spdTmpSetTemplate, 3, 1, u"I"_s);
            typeInto(*form.spdTmpSetTemplate, 3, 2, u"I,K"_s);
            form.cmdOk->click();
        }));
        QCOMPARE(panel.cboTemplate->currentText(), u"[自定义]"_s);
        // The typed class and the total row both count as classes, hence 2, although the total
        // contributes no line to the ranking below.
        QCOMPARE(panel.templateSets().classCount(), 2);
        QCOMPARE(panel.templateSets().className(1), u"文学"_s);
        // Presses the run button before reading, so a comparison sees a fresh count by the present
        // template and not rows left in the grid. Columns 1, 3 and 10 are the class, the title and
        // the number of loans.
        const auto ranking = [&] {
            window.goButton()->click();
            return QList<QStringList>{column(*window.spdBook, 1), column(*window.spdBook, 3),
                                      column(*window.spdBook, 10)};
        };
        // A class name stands on the first line of its group and the cells under it are empty, so
        // the second line of 文学 has no name.
        const QList<QStringList> expected{{u"文学"_s, {}}, {u"红楼梦"_s, u"三国演义"_s}, {u"3"_s, u"2"_s}};
        QCOMPARE(ranking(), expected);

        // Cancel now keeps the ad-hoc template chosen before.
        QVERIFY(chooseAdhoc([](frmTmpSetTemplate &form) { form.cmdCancel->click(); }));
        QCOMPARE(panel.cboTemplate->currentText(), u"[自定义]"_s);
        QCOMPARE(ranking(), expected);
    }

    // The lending ranking: a run, another N from the held ranking, a stale result after a
    // change of the ranking kind, and the print of the rows shown.
    void bookTop_data() { ravstat::test::addEngineRows(); }
    // The steps build on one another: the seven rows of the first run are what the refused answers
    // must leave alone, and the six rows of N = 2 are what the stale result must leave alone.
    void bookTop()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectCirculationLibrary(engine));
        ravstat::test::BoxRecorder boxes;
        FrmBookTop window;
        window.show();
        reports::ConditionPanel &panel = *window.panel();
        QCOMPARE(panel.cboTemplate->currentText(), u"测试模板"_s);
        // Printing is off until a run has given rows; the same button is checked again after the
        // run.
        QVERIFY(!window.printButton()->isEnabled());
        chooseYear2024(panel);
        QCOMPARE(window.LblTime->text(), u"2024年"_s);
        QCOMPARE(window.LblCount->text(), u"选择前 10 种书"_s);

        window.goButton()->click();
        // Seven lines for five titles: 文学 has 2, 综合 3 and 工业技术 2. 红楼梦 and 三国演义 fall in both 文学 and
        // 综合 and are ranked in each, so adding up the column would count their loans twice.
        QCOMPARE(column(*window.spdBook, 1),
                 (QStringList{u"文学"_s, {}, u"综合"_s, {}, {}, u"工业技术"_s, {}}));
        QCOMPARE(column(*window.spdBook, 3), (QStringList{u"红楼梦"_s, u"三国演义"_s, u"红楼梦"_s, u"三国演义"_s,
                                                          u"中国大百科全书"_s, u"C程序设计"_s, u"Java编程思想"_s}));
        QCOMPARE(column(*window.spdBook, 10), (QStringList{u"3"_s, u"2"_s, u"3"_s, u"2"_s, u"2"_s, u"2"_s, u"1"_s}));
        // Columns 8 to 12 of the second line. The ratio in column 11 is column 10 divided by
        // column 9, here 2 / 3 = 0.67 to two places.
        QCOMPARE(row(*window.spdBook, 2, 8, 12), (QStringList{u"I242/2"_s, u"3"_s, u"2"_s, u"0.67"_s, u"R2"_s}));
        QVERIFY(window.printButton()->isEnabled());

        // N typed in the input box: refused answers change nothing, -2.5 gives 2.
        const int custom = window.Cmbcount->count() - 1;
        QString answer;
        QString prompt;
        // The asker captures answer by reference, so the lines below change what is "typed"
        // without installing it again, and it keeps the prompt for a later check.
        reports::setInputAsker([&](const QString &asked, const QString &) {
            prompt = asked;
            return std::optional<QString>(answer);
        });
        for (const QString &typed : {u"abc"_s, u"12345"_s, u"0"_s}) {
            answer = typed;
            window.Cmbcount->setCurrentIndex(custom);
            // setCurrentIndex() does not emit activated(), which Qt keeps for a choice by the
            // user, so the signal is sent by hand.
            emit window.Cmbcount->activated(custom);
            QCOMPARE(window.spdBook->maxRows(), 7);
        }
        QCOMPARE(prompt, u"请输入将要显示的图书排行榜的前n条记录.\n 如: 10,13,45,100 等数字"_s);
        // Three refusals but two boxes: "abc" is reported as incorrect and "12345" as too large,
        // while "0" is turned down without a message.
        QCOMPARE(boxes.boxes().size(), 2);
        QVERIFY(boxes.boxes().at(0).text.contains(u"条件输入不正确"_s));
        QVERIFY(boxes.boxes().at(1).text.contains(u"条件输入过大"_s));
        answer = u"-2.5"_s;
        // The sign and the fraction are dropped, so -2.5 becomes 2. N applies within a class: 综合
        // loses its third title, 中国大百科全书, and the lines go from 7 to 2 + 2 + 2 = 6. No run is
        // made; the held ranking is cut anew.
        emit window.Cmbcount->activated(custom);
        QCOMPARE(window.LblCount->text(), u"选择前 2 种书"_s);
        QCOMPARE(column(*window.spdBook, 3), (QStringList{u"红楼梦"_s, u"三国演义"_s, u"红楼梦"_s, u"三国演义"_s,
                                                          u"C程序设计"_s, u"Java编程思想"_s}));

        // Another ranking kind makes the result stale: a new N no longer shows it again.
        window.cboCondition->setCurrentIndex(1);
        emit window.cboCondition->activated(1);
        window.Cmbcount->setCurrentIndex(0);
        emit window.Cmbcount->activated(0);
        // Still the six lines of N = 2. Had the held ranking been used for the new N, the grid
        // would have been filled again under a ranking kind it was not counted by.
        QCOMPARE(window.spdBook->maxRows(), 6);
        window.goButton()->click();
        // Index 3 is the fourth line, which held 三国演义 under the first kind, so a different title
        // here proves that the run used the new one.
        QCOMPARE(column(*window.spdBook, 3).at(3), u"中国大百科全书"_s);

        const QString pdf = printToPdf(window.printButton());
        // The printed heading must carry the conditions of the run, and a failure shows the whole
        // text read from the PDF.
        for (const QString &text : {u"图书借阅排行榜"_s, u"统计时期： 2024年"_s, u"馆藏地： 所有馆藏地"_s,
                                    u"分类模板：测试模板"_s, u"红楼梦"_s, u"借阅比率"_s, u"制表人：0001"_s})
            QVERIFY2(pdf.contains(text), qPrintable(text + u"\n"_s + pdf));
    }

    // At the full width of the client area, a long title, author and publisher give way to the
    // figures the ranking is read for: 借阅次数 and 借阅比率 end in the view, after another N
    // too, only those three texts are cut, and a cut title shows whole as its cell's tooltip.
    void bookTopFiguresInView_data() { ravstat::test::addEngineRows(); }
    void bookTopFiguresInView()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectCirculationLibrary(engine));
        // 6 × 11 = 66 characters, far more than a title column can show beside the figures in a
        // 1280-pixel area.
        const QString title = QStringList(6, u"红楼梦脂砚斋重评石头记"_s).join(QString());
        const QString publisher = QStringList(5, u"人民文学出版社"_s).join(QString());
        const QString author = QStringList(6, u"曹雪芹高鹗著"_s).join(QString());
        // The long texts are spread over two records, title and author on R1 and publisher on R2,
        // and written before the run because the grid is filled from the database.
        QVERIFY(ravstat::test::executeAll(
            {u"update marc set m_title = '%1', m_author = '%2' where marc_rec_no = 'R1'"_s.arg(title, author),
             u"update marc set m_publisher = '%1' where marc_rec_no = 'R2'"_s.arg(publisher)}));
        ravstat::test::BoxRecorder boxes;
        QMdiArea area;
        area.resize(1280, 900);
        area.show();
        // Made with new because the MDI area takes the window over and deletes it along with its
        // subwindow.
        auto *window = new FrmBookTop;
        area.addSubWindow(window)->showMaximized();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        chooseYear2024(*window->panel());
        window->goButton()->click();
        const platform::SheetGrid &grid = *window->spdBook;
        // The cell keeps the whole title; the shortening is a matter of drawing, which is what
        // lets the tooltip show it in full.
        QCOMPARE(column(grid, 3).first(), title);
        const auto *view = grid.findChild<platform::GridView *>();
        // Text for a failed check, giving the measured edge, the width of the view and the
        // distance left to scroll.
        const auto figuresEnd = [&] {
            return u"借阅比率 ends at %1 of %2 px, %3 px to scroll"_s.arg(view->cellRect(1, 11).right())
                .arg(view->viewport()->width())
                .arg(view->horizontalScrollBar()->maximum());
        };
        // Both figure columns are measured on the first line: 10 must end before 11 begins, 11
        // must end inside the viewport, and there must be nothing to scroll to sideways.
        const auto figuresShow = [&] {
            return view->cellRect(1, 10).right() < view->cellRect(1, 11).left()
                && view->cellRect(1, 11).right() < view->viewport()->width() && view->horizontalScrollBar()->maximum() == 0;
        };
        // Polled, since the maximized size and the column widths may settle only as events are
        // handled.
        QTRY_VERIFY2(figuresShow(), qPrintable(figuresEnd()));
        QStringList cutColumns;
        // An entry begins with its column number, followed by a comma, so the first section is
        // enough to tell which columns were cut, however many lines are affected.
        for (const QString &cell : ravstat::test::cutCells(grid))
            cutColumns << cell.section(u',', 0, 0);
        cutColumns.removeDuplicates();
        QCOMPARE(cutColumns, (QStringList{u"3"_s, u"4"_s, u"5"_s}));

        // Sends the help event straight to the viewport at the middle of the cell, so the tooltip
        // depends neither on the mouse pointer nor on the hover delay.
        const auto tipOver = [view](int row, int col) {
            const QPoint at = view->cellRect(row, col).center();
            QHelpEvent help(QEvent::ToolTip, at, view->viewport()->mapToGlobal(at));
            QCoreApplication::sendEvent(view->viewport(), &help);
        };
        tipOver(1, 3);
        QTRY_COMPARE(QToolTip::text(), title);
        tipOver(1, 6); // the year is whole
        // Polled because Qt takes a tooltip down after a short delay, and the title's text can
        // still be there just after the event.
        QTRY_VERIFY(QToolTip::text().isEmpty());

        window->Cmbcount->setCurrentIndex(1);
        emit window->Cmbcount->activated(1);
        // Another N fills the grid again, so the widths have to be fitted a second time.
        QTRY_VERIFY2(figuresShow(), qPrintable(figuresEnd()));
        QVERIFY(boxes.boxes().isEmpty());
    }

    // Several locations chosen but none picked: the message, and the grid as it was.
    void severalLocationsUnpicked_data() { ravstat::test::addEngineRows(); }
    void severalLocationsUnpicked()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectCirculationLibrary(engine));
        ravstat::test::BoxRecorder boxes;
        frmPregTop window(0);
        reports::ConditionPanel &panel = *window.panel();
        chooseYear2024(panel);
        window.goButton()->click();
        // The run over all locations gives five lines, the state the refused run further down must
        // leave in place.
        QCOMPARE(column(*window.spdBook, 9), (QStringList{u"3"_s, u"1"_s, u"3"_s, u"1"_s, u"2"_s}));
        const int several = panel.cobLoca->count() - 1;
        // No picker is installed, so the choice yields no locations. The label stays as it was,
        // but the run is refused with a message instead of quietly counting all locations.
        panel.chooseLocation(several);
        QCOMPARE(window.LblLocation->text(), u"所有馆藏地"_s);
        window.goButton()->click();
        QCOMPARE(boxes.boxes().size(), 1);
        QCOMPARE(boxes.boxes().at(0).text, u"请选择馆藏地"_s);
        QCOMPARE(window.spdBook->maxRows(), 5);

        // Answers with a location when the preset is empty and with a cancel otherwise, so the
        // pick succeeds only if the failed attempt above left nothing preset.
        reports::setLocationPicker([](const QStringList &preset) {
            return preset.isEmpty() ? std::optional<reports::PickedLocations>({{u"XW01"_s}, u"西文书库"_s})
                                    : std::nullopt;
        });
        panel.chooseLocation(several);
        QCOMPARE(window.LblLocation->text(), u"西文书库"_s);
        window.goButton()->click();
        // Three lines for two titles, since 三国演义 is ranked in two classes.
        QCOMPARE(column(*window.spdBook, 3), (QStringList{u"三国演义"_s, u"三国演义"_s, u"C程序设计"_s}));
    }

    // Several locations picked in the program's dialog of the circulation locations: OK gives
    // the run its codes and the label their names; Cancel, with the earlier pick ticked, keeps it.
    void severalLocationsPicked_data() { ravstat::test::addEngineRows(); }
    void severalLocationsPicked()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectCirculationLibrary(engine));
        // Both locations used here are put into a group and given a place in the sort table before
        // the picker is opened.
        QVERIFY(ravstat::test::executeAll({u"insert into loca_group values ('G1', '书库', '1')"_s,
                                           u"update location_lst set group_id = 'G1', loca_use = '1'"_s,
                                           u"insert into location_sort values ('XW01', '3', 1)"_s,
                                           u"insert into location_sort values ('ZW01', '3', 2)"_s}));
        ravstat::test::PickerSettings settings;
        reports::registerReportDialogs();
        QStringList ticked;
        std::function<void(frmMultiSelectLoca &)> user;
        // Set after the registration, so this runner is the one in force. It runs the real dialog
        // but acts in it through user, which the test replaces between the two visits. The cast
        // holds because the location picker is the one dialog this test opens.
        reports::setDialogRunner([&](QDialog &dialog) {
            auto &picker = static_cast<frmMultiSelectLoca &>(dialog);
            // Queued before exec() so that it fires inside the dialog's loop. The ticks are read
            // before user acts, so ticked holds what the dialog was opened with, not what was
            // chosen in it.
            QTimer::singleShot(0, &dialog, [&] {
                ticked = ravstat::test::tickedLocations(*picker.trvLoca);
                user(picker);
            });
            dialog.exec();
        });
        frmPregTop window(0);
        reports::ConditionPanel &panel = *window.panel();
        chooseYear2024(panel);
        const int several = panel.cobLoca->count() - 1;

        user = [](frmMultiSelectLoca &picker) {
            // The tree's node key is the location code with an L in front: XW01 is found as LXW01.
            ravstat::test::toggleNode(*picker.trvLoca, u"LXW01"_s);
            QTest::keyClick(&picker, Qt::Key_Return);
        };
        panel.chooseLocation(several);
        QVERIFY(ticked.isEmpty());
        QCOMPARE(window.LblLocation->text(), u"西文书库"_s);
        window.goButton()->click();
        const QStringList westernTitles{u"三国演义"_s, u"三国演义"_s, u"C程序设计"_s};
        QCOMPARE(column(*window.spdBook, 3), westernTitles);

        user = [](frmMultiSelectLoca &picker) { QTest::keyClick(&picker, Qt::Key_Escape); };
        panel.chooseLocation(several);
        // The earlier pick came back into the dialog as its preset, and Escape then left it in
        // force for the next run.
        QCOMPARE(ticked, QStringList{u"LXW01"_s});
        QVERIFY(!g_bDialogOK);
        QCOMPARE(window.LblLocation->text(), u"西文书库"_s);
        window.goButton()->click();
        QCOMPARE(column(*window.spdBook, 3), westernTitles);
    }

    // Requests, arrivals, lent and the two shares per class in the template's order, and the
    // total, which is not the sum of the classes.
    void requestStatistics_data() { ravstat::test::addEngineRows(); }
    void requestStatistics()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectCirculationLibrary(engine));
        frmPregClsStat window(0);
        QCOMPARE(window.windowTitle(), u"预约图书分类统计"_s);
        chooseYear2024(*window.panel());
        // The classes and the total line already stand in the grid before a run; the run fills in
        // their figures.
        QCOMPARE(column(*window.spdPreg, 1), (QStringList{u"文学"_s, u"工业技术"_s, u"法律"_s, u"综合"_s, u"馆藏合计"_s}));
        window.goButton()->click();
        const platform::SheetGrid &grid = *window.spdPreg;
        // Columns 3 to 5 are requests, arrivals and lent. The shares divide lent by each of the
        // other two: 1 / 4 = 25.00% and 1 / 2 = 50.00%.
        QCOMPARE(row(grid, 1, 2, 7), (QStringList{u"I"_s, u"4"_s, u"2"_s, u"1"_s, u"25.00%"_s, u"50.00%"_s}));
        // A class without requests shows "-" for both shares, as there is nothing to divide by.
        QCOMPARE(row(grid, 3, 3, 7), (QStringList{u"0"_s, u"0"_s, u"0"_s, u"-"_s, u"-"_s}));
        QCOMPARE(row(grid, 4, 2, 7), (QStringList{u"I,Z"_s, u"4"_s, u"2"_s, u"1"_s, u"25.00%"_s, u"50.00%"_s}));
        // 文学 and 综合 both count the requests for I, so their 4 + 4 alone would pass the total of 7.
        // The shares come from the total's own figures: 3 / 7 = 42.86% and 3 / 4 = 75.00%.
        QCOMPARE(row(grid, 5, 3, 7), (QStringList{u"7"_s, u"4"_s, u"3"_s, u"42.86%"_s, u"75.00%"_s}));
        QVERIFY(window.printButton()->isEnabled());
        // The preview names the report, as the other reports' do.
        QCOMPARE(ravstat::test::previewTitle(window.printButton()), u"打印预览－预约图书分类统计"_s);
    }

    // The ratio is checked before the corrective update writes anything; then the run counts.
    void lendRate_data() { ravstat::test::addEngineRows(); }
    // The run changes stored data: it corrects accession dates before it counts. Copy C7 serves as
    // the witness, its date being read after the refused run and again after the accepted one.
    void lendRate()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectCirculationLibrary(engine));
        ravstat::test::BoxRecorder boxes;
        FrmLendRate window;
        window.dtpInDate[0]->setDate(QDate(2024, 1, 1));
        window.dtpInDate[1]->setDate(QDate(2024, 1, 31));
        window.dtpLendDate[0]->setDate(QDate(2024, 1, 1));
        window.dtpLendDate[1]->setDate(QDate(2024, 12, 31));
        window.txtValue->setText(u"abc"_s);
        window.goButton()->click();
        QCOMPARE(boxes.boxes().size(), 1);
        QCOMPARE(boxes.boxes().at(0).text, u"请输入正确的借阅比率"_s);
        QCOMPARE(LIB_DB_Select(u"select in_date from item where prop_no = 'C7'"_s, g_arrResult), 0);
        // The date is still the original one, so the bad ratio stopped the run before the update.
        // A check made later would leave the library altered by a run that gave no result.
        QCOMPARE(g_arrResult.text(0, 2), u"2024-04-01"_s);

        window.txtValue->setText(u"1.2"_s);
        window.goButton()->click();
        QCOMPARE(column(*window.spdBook, 1), (QStringList{u"文学"_s, u"综合"_s, u"工业技术"_s}));
        // The ratio is 3 / 2 = 1.50, which passes the limit of 1.2.
        QCOMPARE(row(*window.spdBook, 1, 8, 13), (QStringList{u"I242/1"_s, u"1"_s, u"2"_s, u"3"_s, u"1.50"_s, u"R1"_s}));
        QCOMPARE(LIB_DB_Select(u"select in_date from item where prop_no = 'C7'"_s, g_arrResult), 0);
        // The update has moved C7 from April to 25 January, inside the accession range set above,
        // so the correction has to come before the count.
        QCOMPARE(g_arrResult.text(0, 2), u"2024-01-25"_s);

        window.chkNull->setChecked(true);
        // With this box ticked the ratio plays no part, so the limits and their comparison are
        // switched off together.
        QVERIFY(!window.CobChose->isEnabled() && !window.txtValue->isEnabled() && !window.TxtValue2->isEnabled());
        const QString pdf = printToPdf(window.printButton());
        for (const QString &text : {u"文献借阅率统计"_s, u"入藏时间 2024-01-01 到 2024-01-31"_s, u"红楼梦"_s})
            QVERIFY2(pdf.contains(text), qPrintable(text + u"\n"_s + pdf));
        // The heading wraps before the date's label, not between the label and the date.
        const QString date = u"制表日期："_s + LIB_GetSysVar(1).toString();
        // Label and date are looked for as one string; a line break between them would split it
        // and fail the check.
        QVERIFY2(pdf.contains(date), qPrintable(date + u"\n"_s + pdf));
    }

    // The reading-room ranking, its own window without an owner.
    void readingRanking_data() { ravstat::test::addEngineRows(); }
    void readingRanking()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectCirculationLibrary(engine));
        FrmBookTopYL window;
        chooseYear2024(*window.panel());
        window.goButton()->click();
        QCOMPARE(column(*window.spdBook, 3), (QStringList{u"红楼梦"_s, u"中国大百科全书"_s, u"红楼梦"_s, u"C程序设计"_s}));
        // Counts fall within a class, not down the whole grid: the rise from 2 to 3 on the second
        // line is where the next class starts.
        QCOMPARE(column(*window.spdBook, 10), (QStringList{u"2"_s, u"3"_s, u"2"_s, u"1"_s}));
    }

    // Each window is registered under the name its menu key opens.
    void registration()
    {
        registerCirculationWindows();
        for (const QString &name : {u"FrmBookTop"_s, u"FrmLendRate"_s, u"FrmBookTopYL"_s})
            QVERIFY(shell::registeredWindow(name) && shell::registeredWindow(name)->create);
        // The pointer is used without a test of its own because the loop above has already
        // established that the name is registered.
        QCOMPARE(shell::registeredWindow(u"FrmBookTopYL"_s)->placement, shell::WindowPlacement::Free);
        // These two windows take a mode in their constructor, so they are registered with
        // createForMode in place of create.
        for (const QString &name : {u"frmPregTop"_s, u"frmPregClsStat"_s})
            QVERIFY(shell::registeredWindow(name) && shell::registeredWindow(name)->createForMode);
    }

    // With RAVSTAT_SCREENSHOT_DIR and RAVSTAT_SCREENSHOT_DSN (a demo library) set: every window
    // run on that library over the year of its newest loan, grabbed as a PNG.
    void screenshots()
    {
        const QString folder = ravstat::test::screenshotFolder();
        if (folder.isEmpty())
            QSKIP("RAVSTAT_SCREENSHOT_DIR and RAVSTAT_SCREENSHOT_DSN not set");
        QVERIFY(ravstat::test::connectScreenshotLibrary());
        QCOMPARE(LIB_DB_Select(u"select max(substr(lend_date,1,4)) from lend_hist"_s, g_arrResult), 0);
        const int year = g_arrResult.text(0, 2).toInt();
        // The panel may be null, as for FrmLendRate, which has date boxes of its own. A failed
        // QVERIFY in here returns from the lambda alone, so the failure is recorded and the
        // remaining windows are still shot.
        const auto shoot = [&](reports::ReportFrame &window, const QString &name, reports::ConditionPanel *panel) {
            window.resize(1400, 820);
            window.show();
            if (panel && panel->sbYear) {
                for (int step = 1; step <= QDate::currentDate().year() - year; ++step)
                    panel->sbYear->setValue(step);
            }
            window.goButton()->click();
            QVERIFY(window.grab().save(QDir(folder).filePath(name + u".png"_s)));
        };
        FrmBookTop lending;
        shoot(lending, u"FrmBookTop"_s, lending.panel());
        frmPregTop reservations(0);
        shoot(reservations, u"frmPregTop"_s, reservations.panel());
        frmPregClsStat statistics(1);
        shoot(statistics, u"frmPregClsStat"_s, statistics.panel());
        FrmBookTopYL reading;
        shoot(reading, u"FrmBookTopYL"_s, reading.panel());
        FrmLendRate rate;
        // Accessions reach back five years while loans cover just the newest one: for 2024, copies
        // taken in from 2019-01-01 to 2024-12-31.
        rate.dtpInDate[0]->setDate(QDate(year - 5, 1, 1));
        rate.dtpInDate[1]->setDate(QDate(year, 12, 31));
        rate.dtpLendDate[0]->setDate(QDate(year, 1, 1));
        rate.dtpLendDate[1]->setDate(QDate(year, 12, 31));
        // Must be a number, since the run answers anything else with a message box instead of a
        // result.
        rate.txtValue->setText(u"1"_s);
        shoot(rate, u"FrmLendRate"_s, nullptr);
    }
};

// The class with Q_OBJECT is defined in this source file, so the moc output has to be included
// after it.
RAVSTAT_TEST(tst_CirculationWindows);
#include "tst_circulationwindows.moc"
