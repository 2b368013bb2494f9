// The publisher statistics window driven as a user would, on the library of
// PublisherFixture.h: the conditions, a run, the grid, the print and the long-list choice.

#include "PublisherFixture.h"

#include "../ReportWindowSupport.h"
#include "platform/grid/SheetGrid.h"
#include "print/PrintTable.h"
#include "print/frmFlexPrint.h"
#include "print/frmPrintExpSelect.h"
#include "reports/suggestions/frmPublStat.h"
#include "support/Pictures.h"
#include "support/TestMain.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

using namespace Qt::StringLiterals;
using ravstat::test::Engine;

// Takes one window through a chain of steps on each engine, where every step starts from the
// ticks, dates and texts the step before it left, so the order of blocks in run() matters. The
// long-list test needs no counting: it sizes the grid by hand and looks only at which dialog the
// print button opens. Both read what was printed from the shared g_lPrintRows, set to -1
// beforehand so that a value from an earlier print cannot pass.
class tst_PublStatWindow final : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs this with run() by name and repeats run() for each engine row added here.
    void run_data() { ravstat::test::addEngineRows(); }
    void run()
    {
        QFETCH(Engine, engine);
        // Has to come before the window is built, as the document types and vendors in its lists
        // come from this library.
        QVERIFY(ravstat::test::connectPublisherLibrary(engine));
        frmPublStat window;
        window.show();
        QCOMPARE(window.cboDocType().currentText(), u"中文图书"_s);
        QVERIFY(!window.cboCata().isEnabled());

        // a vendor fills its batches; ticking the batch dates narrows them
        window.cboPubl().setCurrentIndex(1);
        // The unrestricted entry plus B1 and B2; B3 belongs to the other vendor.
        QCOMPARE(window.cboCata().count(), 3);
        // The dates are set before the box is ticked, so the tick alone refills the list: B1 of
        // 2025-03-01 drops out, B2 of 2025-04-01 stays.
        window.DTPicker1(2).setDate(QDate(2025, 4, 1));
        window.DTPicker1(3).setDate(QDate(2025, 4, 30));
        window.chkCheckDate().click();
        QCOMPARE(window.cboCata().currentText(), u"<不限定验收批次>"_s);
        QCOMPARE(window.cboCata().itemText(1), u"B2"_s);
        QCOMPARE(window.cboCata().count(), 2);
        window.chkIndate().click(); // the two ranges exclude each other
        QVERIFY(!window.chkCheckDate().isChecked());
        window.cboPubl().setCurrentIndex(0);
        QVERIFY(!window.cboCata().isEnabled());

        // a reversed in-date range empties the grid and counts nothing
        window.DTPicker1(0).setDate(QDate(2025, 3, 31));
        window.DTPicker1(1).setDate(QDate(2025, 3, 1));
        window.goButton()->click();
        QCOMPARE(window.spdList().maxRows(), 0);

        window.DTPicker1(0).setDate(QDate(2025, 3, 1));
        window.DTPicker1(1).setDate(QDate(2025, 3, 31));
        // The first entry lifts the type restriction; without this 出版社D, whose only record has
        // type 02, would be absent below.
        window.cboDocType().setCurrentIndex(0);
        window.txtYearEnd().setText(u" 2020 "_s);
        window.goButton()->click();
        QCOMPARE(window.txtYearEnd().text(), u"2020"_s);
        const platform::SheetGrid &grid = window.spdList();
        QCOMPARE(grid.getText(0, 0), u"4"_s);
        // Five copies came in during March: C1, C2, C4, C5 and C6. 出版社A holds two of them, 2/5 =
        // 40.00%, and C1's two loans are 2 of 4, 50.00%. C2 has no net price, so the net sum is
        // 8.00. The total row leaves the shares and the loans per copy blank.
        QCOMPARE(ravstat::test::rows(grid, 1, 12),
                 (QList<QStringList>{
                     {u"出版社A"_s, u"1"_s, u"2"_s, u"20.00"_s, u"8.00"_s, u"40.00%"_s, u"2.00"_s, u"1"_s,
                      u"100.00%"_s, u"2"_s, u"50.00%"_s, u"1.00"_s},
                     {u"出版社B"_s, u"1"_s, u"1"_s, u"30.00"_s, u"25.00"_s, u"20.00%"_s, u"1.00"_s, u"0"_s,
                      u"0.00%"_s, u"0"_s, u"0.00%"_s, u"0.00"_s},
                     {u"出版社D"_s, u"1"_s, u"1"_s, u"7.00"_s, u"6.00"_s, u"20.00%"_s, u"1.00"_s, u"1"_s,
                      u"100.00%"_s, u"1"_s, u"25.00%"_s, u"1.00"_s},
                     {QString(), u"1"_s, u"1"_s, u"5.00"_s, u"4.00"_s, u"20.00%"_s, u"1.00"_s, u"1"_s, u"100.00%"_s,
                      u"1"_s, u"25.00%"_s, u"1.00"_s},
                     {u"合计"_s, u"4"_s, u"5"_s, u"62.00"_s, u"43.00"_s, QString(), u"1.25"_s, u"3"_s, u"75.00%"_s,
                      u"4"_s, QString(), QString()},
                 }));
        ravstat::test::savePicture(window, u"frmPublStat.png"_s);

        // the headings come from the run, whatever the panel says later
        window.chkIndate().click();
        window.txtYearEnd().clear();
        const QString page = ravstat::test::printToPdf(window.printButton());
        QVERIFY2(page.contains(u"出版社馆藏借阅统计"_s), qPrintable(page));
        QVERIFY2(page.contains(u"入藏日期：2025-03-01 至 2025-03-31"_s), qPrintable(page));
        QVERIFY2(page.contains(u"出版年: 至 2020"_s), qPrintable(page));
        QVERIFY2(page.contains(u"出版社B"_s), qPrintable(page));

        // no range: the heading says so
        window.goButton()->click();
        g_lPrintRows = -1;
        QStringList headings;
        // Queued before the click because the preview keeps the click from returning until it is
        // closed; the headings are read while it is open.
        QTimer::singleShot(0, [&headings] {
            for (int line = 0; line < 7; ++line)
                headings << frmFlexPrint::instance().lblInfo(line).toPlainText();
            frmFlexPrint::instance().close();
        });
        window.printButton()->click();
        QCOMPARE(headings.at(1), u"出版年:不限"_s);
        QCOMPARE(headings.at(3), u"入藏日期：不限"_s);
        // Four publisher groups and the total; 出版社C has a loan but no copy, so it gets no row.
        QCOMPARE(g_lPrintRows, 5);
        // The column index comes first, then the row.
        QCOMPARE(g_vPrintData(0, 1).toString(), QString()); // no row key
        QCOMPARE(g_vPrintData(1, 5).toString(), u"合计"_s);
    }

    // Up to 500 rows go to the preview; more ask first, and "退出" prints nothing.
    void longList()
    {
        QVERIFY(ravstat::test::connectPublisherLibrary(Engine::Sqlite));
        frmPublStat window;
        for (int rows : {500, 501}) {
            window.spdList().setMaxRows(rows);
            bool asked = false;
            g_lPrintRows = -1;
            // Fires inside the click below, while asked is still alive, and closes whichever
            // dialog came up so that the click can return.
            QTimer::singleShot(0, [&asked] {
                if (auto *choice = qobject_cast<frmPrintExpSelect *>(QApplication::activeModalWidget())) {
                    asked = true;
                    choice->cmdCancel()->click();
                } else {
                    frmFlexPrint::instance().close();
                }
            });
            window.printButton()->click();
            QCOMPARE(asked, rows == 501);
            // At 501 rows the -1 survives, which shows that leaving the choice handed nothing to
            // the print.
            QCOMPARE(g_lPrintRows, rows == 501 ? -1 : 500);
        }
    }
};

RAVSTAT_TEST(tst_PublStatWindow);
#include "tst_publstatwindow.moc"
