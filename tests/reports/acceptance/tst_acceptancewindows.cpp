// The acceptance windows driven as a user would, on the book of AcceptanceFixture.h.

#include "AcceptanceFixture.h"

#include "platform/grid/OutlineGrid.h"
#include "print/PrintTable.h"
#include "print/frmFlexPrint.h"
#include "reports/acceptance/frmCheckStat1.h"
#include "support/Pictures.h"
#include "support/TestMain.h"

#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

using namespace Qt::StringLiterals;
using ravstat::test::Engine;

namespace {

QStringList shownRows(const platform::OutlineGrid &grid)
{
    QStringList rows;
    for (int r = 1; r < grid.rows(); ++r) {
        QStringList cells;
        for (int c = 1; c <= 5; ++c)
            cells << grid.textMatrix(r, c);
        rows << cells.join(u'|');
    }
    return rows;
}

} // namespace

class tst_AcceptanceWindows final : public QObject
{
    Q_OBJECT

private slots:
    // A run per supplier with its total row; reversed dates do nothing; the print carries the
    // run's dates and category, the total row included.
    void supplierSources_data() { ravstat::test::addEngineRows(); }
    void supplierSources()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectAcceptanceLibrary(engine));
        frmCheckStat1 window;
        window.show();
        QPushButton &go = window.button(u"go"_s);
        QPushButton &print = window.button(u"print"_s);
        QVERIFY(!print.isEnabled());
        QCOMPARE(window.cboClassType().count(), 3);

        window.dtpTime(0).setDate(QDate(2025, 3, 1));
        window.dtpTime(1).setDate(QDate(2025, 3, 31));
        window.cboClassType().setCurrentIndex(1);
        go.click();
        const platform::OutlineGrid &grid = window.vsfOrd();
        const QStringList shown = {u"新华书店|1|2|5|45.50"_s, u"外文书店|1|||"_s, u"P4|1|1|6|15.00"_s,
                                   u"总计 3|3|3|11|60.50"_s};
        QCOMPARE(shownRows(grid), shown);
        QVERIFY(grid.cellFont(4, 1).bold());
        QVERIFY(print.isEnabled());
        ravstat::test::savePicture(window, u"frmCheckStat1.png"_s);

        // the first date after the second: nothing happens
        window.dtpTime(0).setDate(QDate(2025, 4, 1));
        go.click();
        QCOMPARE(shownRows(grid), shown);

        window.cboClassType().setCurrentIndex(0);
        QStringList headings;
        g_lPrintRows = -1;
        QTimer::singleShot(0, [&headings] {
            for (int line = 0; line < 7; ++line)
                headings << frmFlexPrint::instance().lblInfo(line).toPlainText();
            frmFlexPrint::instance().close();
        });
        print.click();
        QCOMPARE(g_lPrintRows, 4);
        QCOMPARE(g_vPrintData(1, 0).toString(), u"书商"_s);
        QCOMPARE(g_vPrintData(5, 4).toString(), u"60.50"_s);
        QCOMPARE(headings.at(0), u"图书来源统计"_s);
        QCOMPARE(headings.at(1), u"起始日期："_s + QLocale().toString(QDate(2025, 3, 1), QLocale::ShortFormat));
        QCOMPARE(headings.at(5), u"总帐类目：中文图书"_s);

        // a period without batches: only the heading row, print off
        window.dtpTime(0).setDate(QDate(2024, 1, 1));
        window.dtpTime(1).setDate(QDate(2024, 1, 31));
        go.click();
        QCOMPARE(grid.rows(), 1);
        QVERIFY(!print.isEnabled());
    }
};

RAVSTAT_TEST(tst_AcceptanceWindows);
#include "tst_acceptancewindows.moc"
