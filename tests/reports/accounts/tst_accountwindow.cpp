// The property-account window driven as a user would, on the batches of AccountFixture.h:
// a search, batches ticked or selected, the lists handed to the preview and printed to PDF.

#include "AccountFixture.h"

#include "platform/grid/SheetGrid.h"
#include "print/PrintTable.h"
#include "print/frmFlexPrint.h"
#include "reports/accounts/AccountWindows.h"
#include "reports/accounts/frmCheckAcct.h"
#include "shell/WindowRegistry.h"
#include "support/BoxRecorder.h"
#include "support/Pictures.h"
#include "support/TestMain.h"
#include "../ReportWindowSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

using namespace Qt::StringLiterals;
using ravstat::test::Engine;

namespace {

// The heading lines of the last preview, and its rows (print columns 1 to the last).
QStringList g_headings;

QStringList printedRows(frmCheckAcct &window)
{
    // The row count is cleared first, so a click that prints nothing gives an empty list and not
    // the rows of the preview before.
    g_lPrintRows = 0;
    g_headings.clear();
    // The timer is set before the click because the click returns only when the preview is closed.
    // It fires while the preview is open, copies the seven heading lines, which match info[0] to
    // info[6] of the sheet, and closes it.
    QTimer::singleShot(0, [] {
        for (int line = 0; line < 7; ++line)
            g_headings << frmFlexPrint::instance().lblInfo(line).toPlainText();
        frmFlexPrint::instance().close();
    });
    window.cmdSave().click();
    QStringList rows;
    for (int r = 1; r <= g_lPrintRows; ++r) {
        QStringList cells;
        // The print data is addressed by column first, then row, both counted from 1.
        for (int c = 1; c <= g_lPrintCols; ++c)
            cells << g_vPrintData(c, r).toString();
        rows << cells.join(u'|');
    }
    return rows;
}

void search(frmCheckAcct &window)
{
    // Both dates are set so that the result does not depend on what the window starts with; the
    // period covers all four batches of the fixture.
    window.dtpCheckDate(0).setDate(QDate(2025, 5, 1));
    window.dtpCheckDate(1).setDate(QDate(2025, 6, 30));
    window.cmdOK().click();
}

} // namespace

class tst_AccountWindow final : public QObject
{
    Q_OBJECT

private slots:
    void registered()
    {
        registerAccountWindows();
        QVERIFY(shell::registeredWindow(u"frmCheckAcct"_s) && shell::registeredWindow(u"frmCheckAcct"_s)->create);
    }

    void ticks_data() { ravstat::test::addEngineRows(); }
    void ticks()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectAccountLibrary(engine));
        ravstat::test::BoxRecorder boxes;
        frmCheckAcct window;
        // The vendor table holds only P1, so one further entry stands in the list. The class list
        // likewise has an entry before C1, which puts C2 at index 2.
        QCOMPARE(window.cboPubl().count(), 2);
        QCOMPARE(window.cboClassType().itemText(2), u"中文期刊"_s);
        search(window);
        platform::SheetGrid &grid = window.spdPrintInfo();
        QCOMPARE(ravstat::test::column(grid, 2), (QStringList{u"B1"_s, u"B2"_s, u"B3"_s, u"B4"_s}));
        QCOMPARE(ravstat::test::row(grid, 2, 3, 6),
                 (QStringList{u"S001"_s, u"P9"_s, u"2025-05-12"_s, u"2025-05-12 : INV3 : ￥15.00"_s}));

        // Nothing ticked: nothing happens.
        g_lPrintRows = 0;
        // The count was set to 0 just before, so it would show any printing. The click must not
        // leave a transaction open either.
        window.cmdSave().click();
        QCOMPARE(g_lPrintRows, 0);
        QVERIFY(window.chosenBatches().isEmpty());
        QVERIFY(!g_oraDatabase->inTransaction());

        // Column 1 holds the tick as "1" or "0"; the grid takes the column before the row, so
        // these two lines tick B1 and B2.
        grid.setText(1, 1, u"1"_s);
        grid.setText(1, 2, u"1"_s);
        const QStringList summary = printedRows(window);
        QCOMPARE(summary.size(), 2);
        QVERIFY(summary.at(0).startsWith(u"B2|2025-05-12|S001|P9|"_s));
        // The caption follows the order of the grid, B1 before B2, while the printed rows follow
        // the serial number. A vendor missing from the table is named by its code.
        QCOMPARE(g_headings.at(3), u"验收批次：新华书店 B1、P9 B2"_s);
        QCOMPARE(g_headings.at(5), u"  本次统计共计：2批，2种，5册。"_s);
        QVERIFY(!g_oraDatabase->inTransaction());

        // The individual register by title, then over a range: unequal lengths are refused.
        window.optType(1).click();
        // A child of a window that is not shown always reports itself invisible, so the box has to
        // be visible only when the window is.
        QVERIFY(window.chkKind().isVisible() || !window.isVisible());
        window.chkKind().setChecked(true);
        QCOMPARE(printedRows(window).size(), 5);
        window.chkBetween().click();
        QVERIFY(!window.cmdSelect().isEnabled());
        window.txtFrom().setText(u"A00101"_s);
        // A0999 has five characters and A00101 six. The blanks around the next value are dropped
        // before the lengths are compared, so " A00999 " passes.
        window.txtTo().setText(u"A0999"_s);
        window.cmdSave().click();
        QCOMPARE(boxes.texts(), QStringList{u"财产号的起、止长度必须保持一致！"_s});
        window.txtTo().setText(u" A00999 "_s);
        window.cboDocType().setCurrentIndex(2); // 中文期刊
        QCOMPARE(printedRows(window), QStringList{u"2025-05-10|A00999|读者|读者杂志社|读者出版集团||2025|10.00|10.00|8.00|1"_s});
        QCOMPARE(g_headings.at(3), QString());

        // Back to the summary: the range frame goes, the ticked batches print.
        window.optType(0).click();
        QVERIFY(window.cmdSelect().isEnabled());
        QVERIFY(!window.fraPropno().isVisible());
        // The ticks on B1 and B2 outlast the switch to the range and back, so the same two batches
        // print without being ticked again.
        QCOMPARE(printedRows(window).size(), 2);

        const QString pdf = ravstat::test::printToPdf(&window.cmdSave(), 0);
        for (const QString &text : {u"总括登录帐"_s, u"S001"_s, u"80.00"_s})
            QVERIFY2(pdf.contains(text), qPrintable(text + u"\n"_s + pdf));
    }

    // In multi-select mode the selected rows print and the ticks are gone; "全选" and
    // "全不选" follow the mode.
    void multiSelect_data() { ravstat::test::addEngineRows(); }
    void multiSelect()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectAccountLibrary(engine));
        frmCheckAcct window;
        search(window);
        platform::SheetGrid &grid = window.spdPrintInfo();
        window.cmdSelAll().click();
        QCOMPARE(ravstat::test::column(grid, 1), QStringList(4, u"1"_s));
        QCOMPARE(window.cmdSelAll().text(), u"全不选"_s);
        window.cmdSelAll().click();
        QCOMPARE(ravstat::test::column(grid, 1), QStringList(4, u"0"_s));
        // A tick is set by hand just before the mode changes, to show that the change clears it to
        // "0" and that B4 cannot slip into the selection.
        grid.setText(1, 4, u"1"_s);
        window.cmdSelect().click();
        QVERIFY(window.multiSelect());
        QCOMPARE(grid.getText(1, 4), u"0"_s);
        grid.setRowSelected(1, true);
        grid.setRowSelected(3, true);
        window.optType(2).click();
        const QStringList rows = printedRows(window);
        QCOMPARE(rows.size(), 3); // B1's two items and B3's correction
        QCOMPARE(g_headings.at(3), u"验收批次：新华书店 B1、新华书店 B3"_s);
        // The volumes are 6 + 1 + 1 = 8 and the list amount is 7.50 + 2.10 - 2.00 = 7.60. Net is
        // 6.00 + 1.68 - 2.00 = 5.68, and 5.68 / 7.60 gives 0.7474.
        QCOMPARE(g_headings.at(6), u"本批清单共 8 册，码洋价:7.60 元， 实洋价:5.68 元,实际折扣率:0.7474"_s);
    }

    // The window with a search result, and the preview of the summary register, as pictures.
    void pictures()
    {
        QVERIFY(ravstat::test::connectAccountLibrary(Engine::Sqlite));
        frmCheckAcct window;
        window.show();
        search(window);
        window.spdPrintInfo().setText(1, 1, u"1"_s);
        window.spdPrintInfo().setText(1, 2, u"1"_s);
        QVERIFY(!ravstat::test::savePicture(window, u"frmCheckAcct.png"_s).isEmpty());
        QString saved;
        // As in printedRows, the timer must be set before the click. It may fire before the
        // preview is on screen, so it waits for that, and it closes the preview at the end so that
        // the click can return.
        QTimer::singleShot(0, [&saved] {
            frmFlexPrint &preview = frmFlexPrint::instance();
            QTRY_VERIFY(preview.isVisible());
            if (preview.width() < 200) // the offscreen platform gives a maximised window no size
                preview.resize(1400, 800);
            saved = ravstat::test::savePicture(preview, u"frmCheckAcct-summary.png"_s);
            preview.close();
        });
        ravstat::test::BoxRecorder boxes;
        window.cmdSave().click();
        // Any message during the print would be recorded here. The file name is checked only after
        // the click, when the timer has filled it in.
        QCOMPARE(boxes.texts(), QStringList());
        QVERIFY(!saved.isEmpty());
    }
};

RAVSTAT_TEST(tst_AccountWindow);
#include "tst_accountwindow.moc"
