// The fund windows driven as a user would, on the book of FundFixture.h: a run, regrouping,
// the fund panel, the invoice search and what each hands to the print.

#include "FundFixture.h"
#include "reports/common/PrintCapture.h"

#include "platform/Twips.h"
#include "platform/grid/GridView.h"
#include "platform/grid/OutlineGrid.h"
#include "print/PrintTable.h"
#include "print/frmFlexPrint.h"
#include "reports/common/PeriodPanel.h"
#include "reports/common/ReportDialogs.h"
#include "reports/funds/frmFundStat1.h"
#include "reports/funds/frmFundStat2.h"
#include "reports/funds/frmInvoBatchSch.h"
#include "support/BoxRecorder.h"
#include "support/Pictures.h"
#include "support/TestMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

using namespace Qt::StringLiterals;
using ravstat::test::Engine;
using ravstat::test::g_printedHeadings;
using ravstat::test::printedRows;

namespace {

void setPeriod(reports::OrderOutlineFrame &window, const QDate &from, const QDate &to)
{
    window.dtpTime(0).setDate(from);
    window.dtpTime(1).setDate(to);
}

// Columns 1 to `last` of the grid's data rows, "+" before a bold row.
QStringList shownRows(const platform::OutlineGrid &grid, int last)
{
    QStringList rows;
    for (int r = 1; r < grid.rows(); ++r) {
        QStringList cells;
        for (int c = 1; c <= last; ++c)
            cells << grid.textMatrix(r, c);
        rows << (grid.cellFont(r, 1).bold() ? u"+"_s : QString()) + cells.join(u'|');
    }
    return rows;
}

void choose(QComboBox &box, int index)
{
    box.setCurrentIndex(index);
    emit box.activated(index);
}

} // namespace

class tst_FundWindows final : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { reports::setDialogRunner({}); }

    // Before a run the headings stand whole on one line each.
    void headingsWholeBeforeARun()
    {
        QVERIFY(ravstat::test::connectFundLibrary(Engine::Sqlite));
        frmFundStat1 window;
        const platform::OutlineGrid &grid = window.vsfOrd();
        for (int col = 0; col < grid.cols(); ++col) {
            const QString heading = grid.textMatrix(0, col);
            const int room = platform::twipsToPixels(grid.colWidth(col), &grid) - 6; // the cell's margins
            QVERIFY2(QFontMetrics(grid.cellFont(0, col), &grid).horizontalAdvance(heading) <= room, qPrintable(heading));
        }
    }

    // A run groups by subscriber under bold subtotal rows; regrouping by fund swaps the
    // columns without a query, none keeps the order without subtotals; print follows.
    void fundArrivals_data() { ravstat::test::addEngineRows(); }
    void fundArrivals()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectFundLibrary(engine));
        QPointer<frmFundStat1> window = new frmFundStat1;
        window->show();
        QVERIFY(!window->button(u"print"_s).isEnabled());
        QCOMPARE(window->cboFund().count(), 3); // every fund source
        setPeriod(*window, QDate(2025, 3, 1), QDate(2025, 3, 31));
        window->button(u"go"_s).click();
        const platform::OutlineGrid &grid = window->vsfOrd();
        QCOMPARE(shownRows(grid, 3), (QStringList{u"+分馆|3|3"_s, u"分馆|捐赠基金|1"_s, u"分馆|购书经费|1"_s,
                                                  u"分馆|购书经费|1"_s, u"+总馆|2|4"_s, u"总馆|购书经费|3"_s,
                                                  u"总馆|购书经费|1"_s}));
        QCOMPARE(window->lblSubtotal().text(), u" 总 计: 7 种, 14 册, 码洋 104.50元, 实洋 56.00元"_s);
        QCOMPARE(window->lblSum2().text(), u" 平均复本率: 2.00 本/种, 平均码洋:7.46 元/册, 平均实洋:4.00 元/册"_s);
        QVERIFY(!grid.colHidden(9));
        QCOMPARE(grid.cellAlignment(2, 6), platform::GridAlignment::RightCenter);
        ravstat::test::savePicture(*window, u"frmFundStat1.png"_s);

        // the database is not read again: a table dropped now changes nothing
        QVERIFY(ravstat::test::executeAll({u"drop table sub_acct"_s}));
        choose(window->cboGroup(), 1);
        QCOMPARE(grid.textMatrix(0, 1), u"经费项目"_s);
        QCOMPARE(shownRows(grid, 8).at(2), u"+购书经费|4|6|13|2.17|74.50|32.00|"_s);
        const QStringList printed = printedRows(window->button(u"print"_s), 0);
        QCOMPARE(printed.at(0), u"经费项目|订户|到书种数|到书册数|复本率|码洋|实洋|经费结余金额|说明"_s);
        QCOMPARE(printed.at(4), u"购书经费|分馆|1|1|1.00|12.00|0.00|-50.25|"_s);
        QCOMPARE(printed.size(), 8);
        QCOMPARE(g_printedHeadings.at(1), u"起始日期：2025-03-01  截至日期: 2025-03-31"_s);
        QCOMPARE(g_printedHeadings.at(2), u"总账类目: <不限定类目>"_s);
        QCOMPARE(g_printedHeadings.at(6), window->lblSum2().text());
        choose(window->cboGroup(), 2);
        QCOMPARE(grid.rows(), 6);
        QCOMPARE(window->lblSubtotal().text(), u" 总 计: 7 种, 14 册, 码洋 104.50元, 实洋 56.00元"_s);

        // a failed run closes the window, and leaves nothing that looks counted
        ravstat::test::BoxRecorder boxes;
        window->button(u"go"_s).click();
        QCOMPARE(boxes.boxes().size(), 1);
        QTRY_VERIFY(window.isNull());
    }

    // A run grows the window in the client area to show its rows: 12 subscribers, each a
    // subtotal row of the collapsed outline, where the window opens with room for five.
    void runShowsEveryRow_data() { ravstat::test::addEngineRows(); }
    void runShowsEveryRow()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectFundLibrary(engine));
        QStringList sql;
        QList<QStringList> names{{u"L1"_s, u"总馆"_s}, {u"L2"_s, u"分馆"_s}};
        for (int i = 3; i <= 12; ++i) {
            const QString n = QString::number(i);
            sql << u"insert into location_sort (location, oper_type, sequence) values ('L%1', '0', %1)"_s.arg(n)
                << u"insert into indi_acct (prop_no, marc_rec_no, price, real_price, chk_batch_no, asord_no, "
                   u"location, fund_src_code) values ('D%1', 'M1', 10, 8, 'B1', 'Q%1', 'L%1', 'F1')"_s.arg(n)
                << u"insert into order_check (chk_batch_no, asord_no) values ('B1', 'Q%1')"_s.arg(n);
            names << QStringList{u"L"_s + n, u"分馆"_s + n};
        }
        QVERIFY(ravstat::test::executeAll(sql));
        g_arrLocationTbl = ravstat::test::textTable({u"location"_s, u"location_name"_s}, names);
        g_arrOperLocation1 = g_arrLocationTbl;
        QMdiArea area;
        area.resize(1200, 1000);
        area.show();
        auto *window = new frmFundStat1;
        QMdiSubWindow *frame = area.addSubWindow(window);
        frame->show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        const QSize opening = frame->size();
        setPeriod(*window, QDate(2025, 3, 1), QDate(2025, 3, 31));
        window->button(u"go"_s).click();
        const platform::OutlineGrid &grid = window->vsfOrd();
        int subtotals = 0;
        for (const QString &line : shownRows(grid, 1))
            subtotals += line.startsWith(u'+') ? 1 : 0;
        QCOMPARE(subtotals, 12);
        QVERIFY(area.viewport()->rect().contains(frame->geometry()));
        QVERIFY(frame->width() >= opening.width() && frame->height() > opening.height());
        const auto *view = grid.findChild<platform::GridView *>();
        QTRY_COMPARE(view->verticalScrollBar()->maximum(), 0);
        QCOMPARE(grid.lackingWidth(), 0);
    }

    // Without gift rows the note column is hidden and not printed; one subscriber's rows stay
    // in code order without subtotals.
    void fundArrivalsWithoutGifts_data() { ravstat::test::addEngineRows(); }
    void fundArrivalsWithoutGifts()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectFundLibrary(engine));
        frmFundStat1 window;
        window.show();
        choose(window.cboLoca(), 1);
        QCOMPARE(window.cboFund().count(), 3); // 总馆 has accounts of F1 and F2
        window.cboClassType().setCurrentIndex(2);
        setPeriod(window, QDate(2025, 3, 31), QDate(2025, 3, 31));
        window.button(u"go"_s).click();
        QCOMPARE(shownRows(window.vsfOrd(), 8), QStringList{u"总馆|购书经费|1|1|1.00|-5.00|-4.00|1200.50"_s});
        QVERIFY(window.vsfOrd().colHidden(9));
        QCOMPARE(window.lblSubtotal().text(), u" 总 计: 1 种, 1 册, 码洋 -5.00元, 实洋 -4.00元"_s);
        const QStringList printed = printedRows(window.button(u"print"_s), 0);
        QCOMPARE(g_lPrintCols, 8);
        QCOMPARE(printed.at(0), u"订户|经费项目|到书种数|到书册数|复本率|码洋|实洋|经费结余金额"_s);
        // a start after the end changes nothing
        setPeriod(window, QDate(2025, 4, 1), QDate(2025, 3, 31));
        window.button(u"go"_s).click();
        QCOMPARE(window.vsfOrd().rows(), 2);
    }

    // The detail: the arrival count in the heading cell, the gift rows unnumbered, the fund
    // panel restricting the run, the MARC number as each printed row's key.
    void fundDetail_data() { ravstat::test::addEngineRows(); }
    void fundDetail()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectFundLibrary(engine));
        QPointer<frmFundStat2> window = new frmFundStat2;
        window->show();
        setPeriod(*window, QDate(2025, 3, 1), QDate(2025, 3, 31));
        window->button(u"go"_s).click();
        const platform::OutlineGrid &grid = window->vsfOrd();
        QCOMPARE(grid.rows(), 8);
        QCOMPARE(grid.textMatrix(0, 0), u"5"_s);
        QCOMPARE(grid.textMatrix(6, 0), QString());
        QCOMPARE(grid.textMatrix(1, 4), u"数据结构"_s);
        QCOMPARE(window->lblSubtotal().text(), u" 总 计: 7 种, 14 册, 码洋 104.50元, 实洋 56.00元"_s);
        ravstat::test::savePicture(*window, u"frmFundStat2.png"_s);
        const QStringList printed = printedRows(window->button(u"print"_s), 0, 0);
        QCOMPARE(g_lPrintCols, 12);
        QCOMPARE(printed.at(1),
                 u"M1|总馆|购书经费|O1|数据结构|严蔚敏|9787302147510|清华大学出版社|2|10.00|20.00|16.00|新华书店"_s);
        QCOMPARE(g_printedHeadings.at(6), window->lblSubtotal().text());

        // the panel: a fund chosen restricts the run; Cancel leaves it
        window->chkFund().click();
        QVERIFY(window->picBatch().isVisible());
        QVERIFY(!window->button(u"go"_s).isEnabled());
        QCOMPARE(window->lstFund().count(), 2);
        ravstat::test::BoxRecorder boxes;
        window->panelButton(u"cmdOk"_s).click();
        QCOMPARE(boxes.texts(), QStringList{u"尚未选择经费项目!"_s});
        QVERIFY(window->picBatch().isVisible());
        window->lstFund().item(1)->setSelected(true);
        window->panelButton(u"cmdOk"_s).click();
        QVERIFY(!window->picBatch().isVisible());
        QVERIFY(window->chkFund().isChecked());
        window->button(u"go"_s).click();
        QCOMPARE(grid.rows(), 2);
        QCOMPARE(grid.textMatrix(1, 2), u"捐赠基金"_s);
        // another condition drops the restriction
        choose(window->cboClassType(), 0);
        QVERIFY(!window->chkFund().isChecked());
        window->button(u"go"_s).click();
        QCOMPARE(grid.rows(), 8);

        // 998 funds are selected at once, 999 are refused
        QStringList more;
        for (int i = 1; i <= 996; ++i)
            more << u"insert into fund_src_code values ('X%1', 'X%1', '1')"_s.arg(i, 3, 10, QLatin1Char('0'));
        QVERIFY(ravstat::test::executeAll(more));
        window->chkFund().click();
        QCOMPARE(window->lstFund().count(), 998);
        window->panelButton(u"cmdAll"_s).click();
        QCOMPARE(window->lstFund().selectedItems().size(), 998);
        window->panelButton(u"cmdCancel"_s).click();
        QVERIFY(!window->chkFund().isChecked());
        QVERIFY(ravstat::test::executeAll({u"insert into fund_src_code values ('X999', 'X999', '1')"_s}));
        choose(window->cboLoca(), 0);
        window->chkFund().click();
        QCOMPARE(window->lstFund().count(), 999);
        window->panelButton(u"cmdNone"_s).click();
        window->panelButton(u"cmdAll"_s).click();
        QCOMPARE(boxes.texts().mid(1), QStringList{u"超过最大选择!"_s});
        QVERIFY(window->lstFund().selectedItems().isEmpty());
        window->panelButton(u"cmdCancel"_s).click();

        QVERIFY(ravstat::test::executeAll({u"drop table bk_prsn_exch_lst"_s}));
        window->button(u"go"_s).click();
        QCOMPARE(boxes.boxes().size(), 3);
        QTRY_VERIFY(window.isNull());
    }

    // The invoice search: a year's links by invoice, merged and totalled once per invoice; a
    // batch; an empty search clears rows and total; the print's headings and rows.
    void invoiceSearch_data() { ravstat::test::addEngineRows(); }
    void invoiceSearch()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectFundLibrary(engine));
        frmInvoBatchSch window;
        window.show();
        QVERIFY(window.printButton()->isEnabled());
        // the year at load, stepped back to 2025
        reports::PeriodPanel &period = window.period();
        const int back = QDate::currentDate().year() - 2025;
        for (int position = 1; position <= back; ++position)
            period.stepYear(position);
        QCOMPARE(period.txtYear->text(), u"2025年"_s);
        choose(window.cboChose(), 1);
        QCOMPARE(window.cboText().count(), 4); // B1 B2 B3 B4
        choose(window.cboChose(), 0);
        window.goButton()->click();
        const platform::OutlineGrid &grid = window.vsfShow();
        QCOMPARE(grid.rows(), 7);
        QCOMPARE(grid.textMatrix(2, 1), u"I1"_s);
        QCOMPARE(grid.textMatrix(3, 1), u"I1"_s);
        QCOMPARE(grid.textMatrix(6, 3), u"-20.00"_s);
        QCOMPARE(window.Label3().text(), u"发票总金额：200.50"_s);
        ravstat::test::savePicture(window, u"frmInvoBatchSch.png"_s);

        window.cboText().setEditText(u" B1 "_s);
        choose(window.cboChose(), 1);
        window.cboText().setEditText(u" B1 "_s);
        window.goButton()->click();
        QCOMPARE(grid.rows(), 3);
        QCOMPARE(window.Label3().text(), u"发票总金额：150.50"_s);
        const QStringList printed = printedRows(*window.printButton(), 0);
        QCOMPARE(printed, (QStringList{u"发票号|验收批次号|金额|发票日期|工作人员|操作时间"_s,
                                       u"I1|B1|100.00|2025-03-05|W1|2025-03-05 09:00"_s,
                                       u"I2|B1|50.50|2025-03-31 16:30:00|W2|2025-03-31 16:30:00 09:00"_s}));
        QCOMPARE(g_printedHeadings.mid(0, 3),
                 (QStringList{u"验收批次发票查询"_s, u"发票日期 : 2025年"_s, u"验收批次号：B1"_s}));

        window.cboText().setEditText(u"B9"_s);
        window.goButton()->click();
        QCOMPARE(grid.rows(), 1);
        QCOMPARE(window.Label3().text(), u"发票总金额："_s);

        // a span taken from a cancelled dialog ends on a day with a timed invoice
        window.cboText().setEditText(QString());
        reports::setDialogRunner([](QDialog &dialog) {
            dialog.findChild<QDateEdit *>(u"DTPicker1(0)"_s)->setDate(QDate(2025, 3, 6));
            dialog.findChild<QDateEdit *>(u"DTPicker1(1)"_s)->setDate(QDate(2025, 3, 31));
            dialog.findChild<QPushButton *>(u"cmdCancel"_s)->click();
        });
        period.chooseStatType(2);
        window.goButton()->click();
        QCOMPARE(grid.rows(), 3);
        QCOMPARE(window.Label3().text(), u"发票总金额：30.50"_s);
    }
};

RAVSTAT_TEST(tst_FundWindows);
#include "tst_fundwindows.moc"
