// The acceptance windows driven as a user would, on the book of AcceptanceFixture.h.

#include "AcceptanceFixture.h"

#include "platform/grid/OutlineGrid.h"
#include "print/PrintTable.h"
#include "print/frmFlexPrint.h"
#include "reports/acceptance/frmCheckStat1.h"
#include "reports/acceptance/frmCheckStat2.h"
#include "platform/grid/SheetGrid.h"
#include "reports/common/ReportDialogs.h"
#include "../ScreenshotLibrary.h"
#include "support/BoxRecorder.h"
#include "support/TextTable.h"
#include "support/Pictures.h"
#include "support/TestMain.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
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

// Columns 1 to 8 of every row of the class grid.
QStringList shownRows(const platform::SheetGrid &grid)
{
    QStringList rows;
    for (int r = 1; r <= grid.maxRows(); ++r) {
        QStringList cells;
        for (int c = 1; c <= 8; ++c)
            cells << grid.getText(c, r);
        rows << cells.join(u'|');
    }
    return rows;
}

// The seven heading lines of the preview the click opens.
QStringList printedHeadings(QPushButton &print)
{
    QStringList headings;
    QTimer::singleShot(0, [&headings] {
        for (int line = 0; line < 7; ++line)
            headings << frmFlexPrint::instance().lblInfo(line).toPlainText();
        frmFlexPrint::instance().close();
    });
    print.click();
    return headings;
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

    // The supplier picks the batches; a batch replaces the dates (reversed ones too) and the
    // print says "不限" for them; the class rows, "未分配索书号" and the total as counted;
    // reversed dates without a batch do nothing; a template pick empties the figures.
    void arrivalsByClass_data() { ravstat::test::addEngineRows(); }
    void arrivalsByClass()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectAcceptanceLibrary(engine));
        g_arrWorkerPublTbl = ravstat::test::textTable({u"publ_code"_s, u"publ_name"_s},
                                                      {{u"P1"_s, u"新华书店"_s}, {u"P4"_s, u"P4"_s}});
        frmCheckStat2 window;
        window.show();
        QPushButton &go = *window.goButton();
        QPushButton &print = *window.printButton();
        QVERIFY(!print.isEnabled());
        QCOMPARE(window.cboTemplate->count(), 2);
        QCOMPARE(window.cboTemplate->itemText(1), u"[自定义]"_s);
        QVERIFY(!window.cboCata->isEnabled());
        const platform::SheetGrid &grid = *window.spdOrd;
        QCOMPARE(shownRows(grid),
                 (QStringList{u"文学|I||||||"_s, u"工业技术|TP~TP9||||||"_s, u"文学与计算机|I2,TP3||||||"_s,
                              u"政治|D||||||"_s, u"未分配索书号|||||||"_s, u"总计|||||||"_s}));

        window.DTPicker1[0]->setDate(QDate(2025, 3, 1));
        window.DTPicker1[1]->setDate(QDate(2025, 3, 31));
        window.choosePublisher(1);
        QCOMPARE(window.cboCata->count(), 3); // "<不限定验收批次>", B1, B2
        QVERIFY(window.DTPicker1[0]->isEnabled());
        go.click();
        const QStringList supplierRows{u"文学|I|1|3|3.00|30.00|1|1.00"_s,        u"工业技术|TP~TP9|1|1|1.00|25.50|0|0.00"_s,
                                       u"文学与计算机|I2,TP3|2|4|2.00|55.50|1|0.50"_s, u"政治|D|0|0|0.00|0.00|0|0.00"_s,
                                       u"未分配索书号||0|0|0.00|0.00||0.00"_s,     u"总计||2|4|2.00|55.50|1|0.50"_s};
        QCOMPARE(shownRows(grid), supplierRows);
        QVERIFY(print.isEnabled());

        // without a batch, reversed dates do nothing
        window.DTPicker1[0]->setDate(QDate(2025, 4, 1));
        go.click();
        QCOMPARE(shownRows(grid), supplierRows);

        window.cboCata->setCurrentIndex(1); // B1
        window.chooseBatch();
        QVERIFY(!window.DTPicker1[0]->isEnabled());
        go.click();
        QCOMPARE(shownRows(grid).value(0), u"文学|I|1|2|2.00|20.00|1|1.00"_s);
        QCOMPARE(shownRows(grid).value(5), u"总计||2|3|1.50|45.50|1|0.50"_s);
        ravstat::test::savePicture(window, u"frmCheckStat2.png"_s);

        window.choosePublisher(0);
        QVERIFY(!window.cboCata->isEnabled());
        QVERIFY(window.DTPicker1[0]->isEnabled());
        // the print follows the run, not the conditions changed since
        const QStringList headings = printedHeadings(print);
        QCOMPARE(g_lPrintRows, 6);
        QCOMPARE(g_vPrintData(3, 0).toString(), u"到书种"_s);
        QCOMPARE(g_vPrintData(6, 6).toString(), u"45.50"_s);
        QCOMPARE(headings.value(0), u"到书分类外借比例统计"_s);
        QCOMPARE(headings.value(1), u"起始日期：  不限"_s);
        QCOMPARE(headings.value(5), u"书商：新华书店   分类模板：测试模板"_s);
        QCOMPARE(headings.value(6), u"批次号：B1  总账类目：<不限定类目>"_s);

        window.chooseTemplate(0);
        QCOMPARE(grid.getText(3, 1), QString());
        QVERIFY(print.isEnabled());

        // "[自定义]": a Cancel keeps the rows; a template without classes lays out only the
        // two closing rows and its run stops with one message
        reports::setAdhocTemplateSource([] { return std::nullopt; });
        window.chooseTemplate(1);
        QCOMPARE(grid.maxRows(), 6);
        reports::setAdhocTemplateSource([] { return std::optional(reports::TemplateSets{u"[自定义]"_s}); });
        window.chooseTemplate(1);
        reports::setAdhocTemplateSource({});
        QCOMPARE(shownRows(grid), (QStringList{u"未分配索书号|||||||"_s, u"总计|||||||"_s}));
        window.DTPicker1[0]->setDate(QDate(2025, 3, 1));
        ravstat::test::BoxRecorder boxes;
        go.click();
        QCOMPARE(boxes.texts(), QStringList{u"分类模板中没有任何分类，无法统计。"_s});
        QCOMPARE(shownRows(grid), (QStringList{u"未分配索书号|||||||"_s, u"总计|||||||"_s}));
    }

    // With RAVSTAT_SCREENSHOT_DIR and RAVSTAT_SCREENSHOT_DSN set: both windows with the last
    // year's batches of that library.
    void screenshots()
    {
        const QString folder = ravstat::test::screenshotFolder();
        if (folder.isEmpty())
            QSKIP("no screenshot folder or library");
        QVERIFY(ravstat::test::connectScreenshotLibrary());
        ravstat::test::BoxRecorder boxes;
        const QDate to = QDate::currentDate();
        const QDate from = to.addYears(-1);
        const auto save = [&](QWidget &window, const QString &name) {
            window.resize(1200, 650);
            window.show();
            QTest::qWait(50);
            QVERIFY(window.grab().save(QDir(folder).filePath(name + u".png"_s)));
        };
        frmCheckStat1 sources;
        sources.dtpTime(0).setDate(from);
        sources.dtpTime(1).setDate(to);
        sources.button(u"go"_s).click();
        save(sources, u"frmCheckStat1"_s);
        frmCheckStat2 arrivals;
        arrivals.DTPicker1[0]->setDate(from);
        arrivals.DTPicker1[1]->setDate(to);
        arrivals.goButton()->click();
        save(arrivals, u"frmCheckStat2"_s);
        QCOMPARE(boxes.texts(), QStringList());
    }
};

RAVSTAT_TEST(tst_AcceptanceWindows);
#include "tst_acceptancewindows.moc"
