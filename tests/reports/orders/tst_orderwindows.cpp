// The order statistics windows driven as a user would, on the order book of OrderFixture.h:
// the outline after a run, the toggle, the rows handed to the print and Cancel.

#include "OrderFixture.h"
#include "reports/common/PrintCapture.h"

#include "platform/grid/OutlineGrid.h"
#include "platform/ui/DoEvents.h"
#include "print/PrintTable.h"
#include "print/frmFlexPrint.h"
#include "reports/orders/frmOrderStat1.h"
#include "reports/orders/frmOrderStat2.h"
#include "reports/orders/frmOrderStat3.h"
#include "reports/orders/frmOrderStat4.h"
#include "reports/orders/frmOrderStat5.h"
#include "reports/orders/frmOrdArriStat.h"
#include "platform/settings/UserSettings.h"
#include "shell/frmShowRate.h"
#include "support/BoxRecorder.h"
#include "support/Pictures.h"
#include "support/TestMain.h"
#include "../ReportWindowSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <array>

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

// The visible rows of the grid, columns 1 to the last, each prefixed "+" for a subtotal row.
QStringList shownRows(const platform::OutlineGrid &grid)
{
    QStringList rows;
    for (int r = 1; r < grid.rows(); ++r) {
        if (grid.rowHidden(r))
            continue;
        QStringList cells;
        for (int c = 1; c < grid.cols(); ++c)
            cells << grid.textMatrix(r, c);
        rows << (grid.isSubtotal(r) ? u"+"_s : QString()) + cells.join(u'|');
    }
    return rows;
}

} // namespace

class tst_OrderWindows final : public QObject
{
    Q_OBJECT

private slots:
    // After a run only the vendor subtotals show, grouped by the vendor's name (P1 and P4
    // share one); the toggle opens every group; print hands over what shows.
    void vendorOutline_data() { ravstat::test::addEngineRows(); }
    void vendorOutline()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectOrderLibrary(engine));
        frmOrderStat1 window;
        window.show();
        QVERIFY(!window.button(u"print"_s).isEnabled());
        setPeriod(window, QDate(2025, 3, 1), QDate(2025, 3, 31));
        window.button(u"go"_s).click();
        const QStringList subtotals = {
            u"+P3||1||1||2|2.00|30.00|30.00"_s, // no entries: the "##" sum of column 4 shows empty
            u"+图书进出口||1|7|1||4|4.00|32.00|32.00"_s,
            u"+新华书店||2|7|4||7|1.75|87.49|67.00"_s,
        };
        QCOMPARE(shownRows(window.vsfOrd()), subtotals);
        QCOMPARE(window.lblSubtotal().text(), u"总计：征订14种， 订购6种，13套，码洋149.49元，预估实洋129.00元"_s);
        QVERIFY(window.button(u"print"_s).isEnabled());
        QCOMPARE(printedRows(window.button(u"print"_s)).size(), 3);
        QCOMPARE(frmFlexPrint::instance().m_strApp, QString()); // the closed preview cleared it

        window.button(u"book"_s).click();
        QCOMPARE(window.button(u"book"_s).text(), u"缩略<< "_s);
        const QStringList all = printedRows(window.button(u"print"_s));
        QCOMPARE(all.size(), 7);
        QCOMPARE(all.at(5), u"新华书店|2025-03-05 至 2025-04-10|C1|7|3|43%|6|2.00|77.50|62.00"_s);
        ravstat::test::savePicture(window, u"frmOrderStat1.png"_s);

        // a one-day period runs; a start after the end changes nothing
        setPeriod(window, QDate(2025, 3, 31), QDate(2025, 3, 31));
        window.button(u"go"_s).click();
        QCOMPARE(window.button(u"book"_s).text(), u"详细>> "_s);
        QCOMPARE(shownRows(window.vsfOrd()), (QStringList{subtotals[1]}));
        setPeriod(window, QDate(2025, 4, 1), QDate(2025, 3, 31));
        window.button(u"go"_s).click();
        QCOMPARE(shownRows(window.vsfOrd()), (QStringList{subtotals[1]}));
        // an empty period empties the grid, zeroes the totals and turns print off
        setPeriod(window, QDate(2024, 1, 1), QDate(2024, 1, 2));
        window.button(u"go"_s).click();
        QCOMPARE(window.vsfOrd().rows(), 1);
        QVERIFY(!window.button(u"print"_s).isEnabled());
        QCOMPARE(window.lblSubtotal().text(), u"总计：征订0种， 订购0种，0套，码洋0.00元，预估实洋0.00元"_s);
    }

    // Opening one group by hand hands over that group's rows under its subtotal alone.
    void subscriberGroupOpened_data() { ravstat::test::addEngineRows(); }
    void subscriberGroupOpened()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectOrderLibrary(engine));
        frmOrderStat4 window;
        window.show();
        setPeriod(window, QDate(2025, 3, 1), QDate(2025, 3, 31));
        window.button(u"go"_s).click();
        platform::OutlineGrid &grid = window.vsfOrd();
        QCOMPARE(shownRows(grid), (QStringList{u"+分馆|||2||2|4|2.00|55.00|50.00"_s,
                                               u"+总馆|||2||3|7|2.33|64.50|58.00"_s}));
        grid.model()->toggleGroup(1);
        const QStringList printed = printedRows(window.button(u"print"_s));
        QCOMPARE(printed.size(), 4);
        QCOMPARE(printed.at(1), u"分馆|购书经费|新华书店|C1|2025-03-05～2025-04-10|1|2|2.00|25.00|20.00"_s);
        QCOMPARE(printed.at(3), u"总馆|||2||3|7|2.33|64.50|58.00"_s);
        ravstat::test::savePicture(window, u"frmOrderStat4.png"_s);
    }

    // The class statistics: the main-class subtotals with the copy rate hidden; the toggle
    // shows it, and the print leaves the group's text out of the class-number rows.
    void classOutline_data() { ravstat::test::addEngineRows(); }
    void classOutline()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectOrderLibrary(engine));
        QVERIFY(ravstat::test::executeAll({u"insert into chilibclass values ('B', '哲学', 1)"_s,
                                           u"update order_record set kind_no = 'b12' where asord_no in ('A1', 'A2')"_s}));
        frmOrderStat2 window;
        window.show();
        setPeriod(window, QDate(2025, 3, 1), QDate(2025, 3, 31));
        window.button(u"go"_s).click();
        platform::OutlineGrid &grid = window.vsfOrd();
        QCOMPARE(shownRows(grid), (QStringList{u"+B 哲学|1|2|5||57.50"_s, u"+未分配类号|1|4|8||91.99"_s}));
        QVERIFY(grid.colHidden(5));
        // the titles stand as the copies do, not left as the vendor window's catalogue numbers
        QCOMPARE(grid.colAlignment(3), grid.colAlignment(4));
        QCOMPARE(window.lblSubtotal().text(), u"总计：6 种，13 套，149.49 元"_s);
        window.button(u"book"_s).click();
        QVERIFY(!grid.colHidden(5));
        const QStringList printed = printedRows(window.button(u"print"_s));
        QCOMPARE(printed.at(1), u"|B12|2|5|2.50|57.50"_s);
        QCOMPARE(printed.size(), 4);
        ravstat::test::savePicture(window, u"frmOrderStat2.png"_s);

        // with a catalogue chosen the dates are ignored
        window.cboPubl().setCurrentIndex(2);
        emit window.cboPubl().activated(2);
        window.cboCata().setCurrentIndex(1);
        QVERIFY(!window.dtpTime(0).isEnabled());
        setPeriod(window, QDate(2030, 1, 2), QDate(2030, 1, 1));
        window.button(u"go"_s).click();
        QCOMPARE(shownRows(grid), (QStringList{u"+未分配类号|1|1|4||32.00"_s}));
    }

    // The subscriber's lines: no toggle, every line in the grid and the print, the short dates
    // and the subscriber in the print headings; a failed query closes the window.
    void subscriberDetail_data() { ravstat::test::addEngineRows(); }
    void subscriberDetail()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectOrderLibrary(engine));
        QVERIFY(ravstat::test::executeAll(ravstat::test::detailRows()));
        QPointer<frmOrderStat5> window = new frmOrderStat5;
        window->show();
        QVERIFY(!window->findChild<QPushButton *>(u"book"_s));
        QVERIFY(!window->button(u"print"_s).isEnabled());
        QCOMPARE(window->lblSubtotal().text(), QString());
        QCOMPARE(window->cboLoca().currentText(), u"总馆"_s);
        QStringList funds;
        for (int i = 0; i < window->cboFund().count(); ++i)
            funds << window->cboFund().itemText(i);
        QCOMPARE(funds, (QStringList{u"<不限定经费来源>"_s, u"购书经费"_s, u"F2"_s}));

        setPeriod(*window, QDate(2025, 3, 1), QDate(2025, 3, 31));
        window->button(u"go"_s).click();
        const platform::OutlineGrid &grid = window->vsfOrd();
        QCOMPARE(grid.rows(), 5);
        QCOMPARE(grid.textMatrix(0, 0), u"4"_s);
        QCOMPARE(grid.textMatrix(4, 0), u"4"_s);
        QCOMPARE(window->lblSubtotal().text(), u" 总 计: 4 种, 8 套, 8 册, 总价 74.50元"_s);
        QVERIFY(window->button(u"print"_s).isEnabled());
        QVERIFY(window->cboLoca().isEnabled());
        ravstat::test::savePicture(*window, u"frmOrderStat5.png"_s);
        const QStringList printed = printedRows(window->button(u"print"_s));
        QCOMPARE(g_lPrintCols, 14);
        QCOMPARE(printed.size(), 4);
        QCOMPARE(printed.at(3), u"F2|图书进出口|C1|A6|||||||1|8.00|4|32.00"_s);
        const QLocale locale;
        QCOMPARE(g_printedHeadings.mid(0, 3),
                 (QStringList{u"订户订购明细"_s, u"起始日期："_s + locale.toString(QDate(2025, 3, 1), QLocale::ShortFormat),
                              u"截止日期："_s + locale.toString(QDate(2025, 3, 31), QLocale::ShortFormat)}));
        QCOMPARE(g_printedHeadings.at(5), u"订户：总馆"_s);

        // another subscriber and one of its funds
        window->cboLoca().setCurrentIndex(1);
        emit window->cboLoca().activated(1);
        QCOMPARE(window->cboFund().count(), 2);
        window->cboFund().setCurrentIndex(1);
        window->button(u"go"_s).click();
        QCOMPARE(grid.rows(), 3);
        QCOMPARE(window->lblSubtotal().text(), u" 总 计: 2 种, 5 套, 8 册, 总价 67.50元"_s);

        QVERIFY(ravstat::test::executeAll({u"drop table location_fund_detl"_s}));
        ravstat::test::BoxRecorder boxes;
        window->button(u"go"_s).click();
        QCOMPARE(boxes.boxes().size(), 1);
        QTRY_VERIFY(window.isNull());
    }

    // The arrival rate: the catalogues of the vendor's order dates, the order dates of the one
    // chosen and its latest as the assessment date; a run fills both grids, the lines not yet
    // arrived in red; a new vendor clears them and turns print off; the periods are kept.
    void arrivalRate_data() { ravstat::test::addEngineRows(); }
    void arrivalRate()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectOrderLibrary(engine));
        QVERIFY(ravstat::test::executeAll(ravstat::test::detailRows()));
        QTemporaryDir settings;
        platform::settings::setStoreFile(settings.filePath(u"settings.ini"_s));
        QPointer<frmOrdArriStat> window = new frmOrdArriStat;
        window->show();
        QCOMPARE(window->txtDays().text(), u"7,30,60,180"_s);
        const platform::OutlineGrid &rate = window->vsfStat();
        QCOMPARE(rate.cols(), 13);
        QCOMPARE(rate.textMatrix(0, 5), u"7天到书数"_s);
        QCOMPARE(rate.textMatrix(0, 12), u"180天到书率"_s);
        QVERIFY(!window->cmdPrint().isEnabled());

        window->dtpTime(0).setDate(QDate(2025, 3, 1));
        window->dtpTime(1).setDate(QDate(2025, 3, 31));
        QCOMPARE(window->cboCata().count(), 2);
        window->cboCata().setCurrentIndex(0);
        emit window->cboCata().activated(0);
        QCOMPARE(window->vsfOrderDate().rows(), 6);
        QCOMPARE(window->vsfOrderDate().textMatrix(1, 1), u"2025-04-10"_s);
        QCOMPARE(window->dtpSendDate().date(), QDate(2025, 4, 10));

        window->dtpSendDate().setDate(QDate(2025, 4, 3));
        window->cmdStat().click();
        const platform::OutlineGrid &list = window->vsfList();
        QCOMPARE(list.rows(), 6);
        QCOMPARE(list.textMatrix(0, 0), u"5"_s);
        QStringList rateRow;
        for (int c = 1; c < rate.cols(); ++c)
            rateRow << rate.textMatrix(1, c);
        QCOMPARE(rateRow.join(u'|'), u"C1|5|4|80.00%|2|40.00%|3|60.00%|3|60.00%|3|60.00%"_s);
        QCOMPARE(list.cellForeColor(1, 12), QColor(255, 0, 0));  // A1 sent
        QCOMPARE(list.cellForeColor(4, 1), QColor(255, 0, 0));   // A3 not sent, not arrived
        QVERIFY(list.cellForeColor(3, 1) != QColor(255, 0, 0)); // A2 accepted
        QVERIFY(window->cmdPrint().isEnabled());
        ravstat::test::savePicture(*window, u"frmOrdArriStat.png"_s);

        QStringList printed = printedRows(window->cmdPrintDetl());
        QCOMPARE(printed.size(), 5);
        QCOMPARE(g_vPrintData(0, 1).toString(), u"MA1"_s); // the record number as the row key
        QCOMPARE(g_printedHeadings.at(1), u"书商：新华书店 订购目录：C1 考核日期：2025-04-03"_s);
        printed = printedRows(window->cmdPrint());
        QCOMPARE(g_lPrintCols, 12);
        QCOMPARE(printed, (QStringList{rateRow.join(u'|')}));
        QCOMPARE(g_vPrintData(0, 1).toString(), QString());
        QCOMPARE(g_printedHeadings.at(0), u"订购到书率"_s);

        // a period that is no number is refused with a message; the result stays
        ravstat::test::BoxRecorder boxes;
        window->txtDays().setText(u"7,x"_s);
        window->cmdStat().click();
        QCOMPARE(boxes.boxes().size(), 1);
        QCOMPARE(rate.cols(), 13);
        QCOMPARE(list.rows(), 6);

        window->cboPubl().setCurrentIndex(1);
        emit window->cboPubl().activated(1);
        QCOMPARE(list.rows(), 1);
        QCOMPARE(rate.textMatrix(1, 1), QString());
        QVERIFY(!window->cmdPrint().isEnabled());
        QVERIFY(!window->cmdPrintDetl().isEnabled());

        // closing keeps the trimmed periods for the next opening
        window->txtDays().setText(u" 7，30 "_s);
        window->close();
        QTRY_VERIFY(window.isNull());
        frmOrdArriStat again;
        QCOMPARE(again.txtDays().text(), u"7，30"_s);
        QCOMPARE(again.vsfStat().cols(), 9);
        QCOMPARE(again.vsfStat().textMatrix(0, 7), u"30天到书数"_s);
        platform::settings::setStoreFile(QString());
    }

    // Two class numbers of one main class show the class text in one merged cell, the subtotal
    // row apart; the print dates are in the short form.
    void classMergedAndDated_data() { ravstat::test::addEngineRows(); }
    void classMergedAndDated()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectOrderLibrary(engine));
        QVERIFY(ravstat::test::executeAll({u"insert into chilibclass values ('B', '哲学', 1)"_s,
                                           u"update order_record set kind_no = 'B12' where asord_no = 'A1'"_s,
                                           u"update order_record set kind_no = 'B9' where asord_no = 'A7'"_s}));
        frmOrderStat2 window;
        window.show();
        setPeriod(window, QDate(2025, 3, 1), QDate(2025, 3, 31));
        window.button(u"go"_s).click();
        window.button(u"book"_s).click();
        const platform::OutlineGrid &grid = window.vsfOrd();
        QCOMPARE(shownRows(grid).mid(0, 3), (QStringList{u"+B 哲学|2|2|4||50.00"_s, u"B 哲学|B12|1|2|2.00|20.00"_s,
                                                         u"B 哲学|B9|1|2|2.00|30.00"_s}));
        std::vector<platform::GridBlock> blocks;
        grid.model()->mergeBlocks({1, 2, 3, 4, 5}, {1}, blocks);
        QCOMPARE(blocks.size(), std::size_t(1));
        QCOMPARE((std::array{blocks[0].row1, blocks[0].col1, blocks[0].row2, blocks[0].col2}), (std::array{2, 1, 3, 1}));
        ravstat::test::savePicture(window, u"frmOrderStat2-merged.png"_s);

        printedRows(window.button(u"print"_s));
        const QLocale locale;
        QCOMPARE(g_printedHeadings.mid(1, 2),
                 (QStringList{u"起始日期："_s + locale.toString(QDate(2025, 3, 1), QLocale::ShortFormat),
                              u"截止日期："_s + locale.toString(QDate(2025, 3, 31), QLocale::ShortFormat)}));
    }

    // The overdue run: the vendor subtotals with their rates and both total lines; a Cancel
    // during the next run shows the message and leaves that result as it was.
    void overdueAndCancel_data() { ravstat::test::addEngineRows(); }
    void overdueAndCancel()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectOrderLibrary(engine));
        frmOrderStat3 window;
        window.show();
        QCOMPARE(window.cboPubl().count(), 3);
        setPeriod(window, QDate(2025, 3, 1), QDate(2025, 3, 31));
        window.button(u"go"_s).click();
        // column 8 keeps the "#.##" of its sum, columns 9 and 10 are shown again as "0.00"
        const QStringList shown = {u"+P3||1|1||1|0.00%|30.|0.00|0.00"_s,
                                   u"+图书进出口||1|1|1||100.00%|32.|24.00|24.00"_s,
                                   u"+新华书店||2|4|2|1|50.00%|87.49|40.00|32.00"_s};
        QCOMPARE(shownRows(window.vsfOrd()), shown);
        QCOMPARE(window.vsfOrd().textMatrix(0, 0), u"4"_s);
        QCOMPARE(window.lblSum2().text(), u" 平均未到率: 50.00%"_s);
        ravstat::test::savePicture(window, u"frmOrderStat3.png"_s);

        int steps = 0;
        platform::ui::setDoEventsHook([&steps] {
            if (++steps == 2) {
                for (QWidget *w : QApplication::topLevelWidgets())
                    if (auto *rate = qobject_cast<frmShowRate *>(w); rate && rate->isVisible())
                        emit rate->CancelOper();
            }
        });
        ravstat::test::BoxRecorder boxes;
        window.cboPubl().setCurrentIndex(1);
        window.button(u"go"_s).click();
        platform::ui::setDoEventsHook({});
        QCOMPARE(boxes.boxes().size(), 1);
        QCOMPARE(boxes.boxes().at(0).text, u"用户已确认退出,您可以在适当时候执行统计操作!"_s);
        QVERIFY(window.isEnabled());
        QCOMPARE(shownRows(window.vsfOrd()), shown);
        QVERIFY(window.button(u"print"_s).isEnabled());
    }

    // The detail opens every group: the window grows to show the rows it adds as it grew for
    // the subtotals at the run, and no bar stays. Rows of 60 pixels make the detail taller
    // than the window opens, while the subtotals fit it.
    void detailGrowsToShowItsRows()
    {
        QVERIFY(ravstat::test::connectOrderLibrary(Engine::Sqlite));
        frmOrderStat3 window;
        window.vsfOrd().setRowHeightMin(900);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        setPeriod(window, QDate(2025, 3, 1), QDate(2025, 3, 31));
        window.button(u"go"_s).click();
        QCOMPARE(shownRows(window.vsfOrd()).size(), 3);
        QTRY_VERIFY(ravstat::test::everyRowShows(window.vsfOrd(), window.vsfOrd().rows() - 1));
        const int before = window.height();

        window.button(u"book"_s).click();
        QCOMPARE(shownRows(window.vsfOrd()).size(), 7);
        QVERIFY2(8 * 60 < window.screen()->availableGeometry().height() - 200, "the screen has room for the detail");
        QTRY_VERIFY(ravstat::test::everyRowShows(window.vsfOrd(), window.vsfOrd().rows() - 1));
        QVERIFY(window.height() > before);
        QVERIFY(ravstat::test::withinScreenHeight(window));
    }

    // The titles, authors and publishers show whole: the columns widen to their texts, for
    // which the window grows where the screen has room (the offscreen screen has none beside
    // this window), the grid scrolling beyond it.
    void arrivalTitlesShowWhole()
    {
        QVERIFY(ravstat::test::connectOrderLibrary(Engine::Sqlite));
        QVERIFY(ravstat::test::executeAll(ravstat::test::detailRows()));
        QVERIFY(ravstat::test::executeAll(
            {u"update marc set m_title = '数据结构与算法分析：面向对象的程序设计方法' where marc_rec_no = 'MA1'"_s,
             u"update marc set m_publisher = '高等教育出版社电子音像分社' where marc_rec_no = 'MA2'"_s}));
        QTemporaryDir settings;
        platform::settings::setStoreFile(settings.filePath(u"settings.ini"_s));
        frmOrdArriStat window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.dtpTime(0).setDate(QDate(2025, 3, 1));
        window.dtpTime(1).setDate(QDate(2025, 3, 31));
        window.cboCata().setCurrentIndex(0);
        emit window.cboCata().activated(0);
        window.dtpSendDate().setDate(QDate(2025, 4, 3));
        window.cmdStat().click();
        const platform::OutlineGrid &list = window.vsfList();
        QCOMPARE(list.rows(), 6);
        const QFontMetrics metrics(list.font());
        QStringList cut;
        for (int r = 1; r < list.rows(); ++r)
            for (int c : {8, 9, 10})
                if (metrics.horizontalAdvance(list.textMatrix(r, c)) > list.cellRect(r, c).width() - 4)
                    cut << list.textMatrix(r, c);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u", "_s)));
        QVERIFY(ravstat::test::withinScreenHeight(window));
        platform::settings::setStoreFile(QString());
    }
};

RAVSTAT_TEST(tst_OrderWindows);
#include "tst_orderwindows.moc"
