// The collection growth window driven as a librarian uses it, on the library of
// GrowthFixture.h.

#include "GrowthFixture.h"

#include "platform/grid/SheetGrid.h"
#include "reports/common/ReportDialogs.h"
#include "reports/newbooks/NewBooksWindows.h"
#include "reports/newbooks/frmStoreRate.h"
#include "shell/WindowRegistry.h"
#include "support/BoxRecorder.h"
#include "support/Catalogue.h"
#include "support/LogFolder.h"
#include "support/Pictures.h"
#include "support/TestMain.h"
#include "../ReportWindowSupport.h"
#include "../ScreenshotLibrary.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using ravstat::test::column;
using ravstat::test::Engine;
using ravstat::test::row;

namespace {

// The window of a registered name, as the main window's command creates it.
std::unique_ptr<frmStoreRate> openWindow(const QString &name)
{
    const shell::RegisteredWindow *registered = shell::registeredWindow(name);
    if (!registered || !registered->create)
        return {};
    return std::unique_ptr<frmStoreRate>(qobject_cast<frmStoreRate *>(registered->create()));
}

// The year moved down to 2024 with the spinner, as a user clicks it.
void chooseYear2024(frmStoreRate &window)
{
    for (int position = window.sbYear->value() + 1; window.txtYear->text().left(4) > u"2024"_s; ++position)
        window.sbYear->setValue(position);
    QCOMPARE(window.txtYear->text(), u"2024年"_s);
}

const QStringList kNothing{u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s,
                           u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"-"_s, u"0"_s, u"0"_s};

} // namespace

class tst_GrowthWindow final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        ravstat::test::loadCommonCatalogue();
        registerNewBooksWindows();
    }
    void cleanup() { reports::setAdhocTemplateSource({}); }

    // The accession records for 2024 by class; the print of the run; a template without
    // classes refused without touching the result; an ad-hoc template cancelled and chosen.
    void accessions_data() { ravstat::test::addEngineRows(); }
    void accessions()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectGrowthLibrary(engine));
        ravstat::test::LogFolder log;
        ravstat::test::BoxRecorder boxes;
        const std::unique_ptr<frmStoreRate> window = openWindow(u"frmStoreRate"_s);
        QVERIFY(window);
        window->resize(1300, 600);
        window->show();
        QCOMPARE(window->m_type, u"dc"_s);
        QCOMPARE(window->windowTitle(), u"馆藏增长年度统计"_s);
        QVERIFY(!window->printButton()->isEnabled());
        QCOMPARE(window->cboTemplate->count(), 3);
        QCOMPARE(window->cboTemplate->itemText(2), u"[自定义]"_s);
        platform::SheetGrid &grid = *window->spdStoreRate;
        QCOMPARE(grid.maxCols(), 19);
        QCOMPARE(column(grid, 1), (QStringList{u"文学"_s, u"工业技术"_s, u"法律"_s, u"综合"_s, u"未分配索书号"_s}));
        QCOMPARE(column(grid, 2), (QStringList{u"I;H"_s, u"TP~TP9"_s, u"K"_s, u"O"_s, {}}));

        chooseYear2024(*window);
        window->goButton()->click();
        QVERIFY(boxes.boxes().isEmpty());
        QCOMPARE(row(grid, 1, 3, 19), (QStringList{u"1"_s, u"0"_s, u"1"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s,
                                                   u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"2"_s, u"3"_s, u"66.67%"_s, u"5"_s,
                                                   u"1"_s}));
        QCOMPARE(row(grid, 2, 14, 19), (QStringList{u"1"_s, u"2"_s, u"1"_s, u"200.00%"_s, u"3"_s, u"1"_s}));
        QCOMPARE(row(grid, 3, 3, 19), kNothing);
        QCOMPARE(row(grid, 4, 15, 19), (QStringList{u"1"_s, u"0"_s, u"-"_s, u"1"_s, u"0"_s}));
        QCOMPARE(row(grid, 5, 9, 19), (QStringList{u"1"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"1"_s, u"1"_s,
                                                   u"100.00%"_s, u"2"_s, u"1"_s}));
        QVERIFY(window->printButton()->isEnabled());
        ravstat::test::savePicture(*window, u"frmStoreRate.png"_s);

        // One location and document type: the heading lines are the run's.
        window->cobLoca->setCurrentIndex(window->cobLoca->findText(u"中文书库"_s));
        window->cboDocType->setCurrentIndex(window->cboDocType->findText(u"图书"_s));
        window->goButton()->click();
        QCOMPARE(row(grid, 1, 15, 19), (QStringList{u"2"_s, u"2"_s, u"100.00%"_s, u"4"_s, u"1"_s}));
        QCOMPARE(row(grid, 4, 15, 19), (QStringList{u"0"_s, u"0"_s, u"-"_s, u"0"_s, u"0"_s}));
        QCOMPARE(row(grid, 5, 15, 19), (QStringList{u"1"_s, u"0"_s, u"-"_s, u"1"_s, u"0"_s}));
        window->cobLoca->setCurrentIndex(0);
        const QString print = ravstat::test::printToPdf(window->printButton(), 0);
        for (const QString &text : {u"馆藏增长年度统计"_s, u"入藏时间：2024年"_s, u"馆藏地：中文书库"_s,
                                    u"文献类型：图书"_s, u"分类模板：增长模板"_s, u"原馆藏册数"_s, u"未分配索书号"_s})
            QVERIFY2(print.contains(text), qPrintable(text + u" in "_s + print));

        // A template without classes: one row, the general message on a run, nothing counted.
        window->chooseTemplate(1);
        QCOMPARE(column(grid, 1), QStringList{u"未分配索书号"_s});
        QVERIFY(!window->printButton()->isEnabled());
        window->goButton()->click();
        QCOMPARE(boxes.texts(), QStringList{u"程序运行出错，详细信息已写入日志文件。"_s});
        QCOMPARE(row(grid, 1, 3, 19), QStringList(17));
        QVERIFY(!window->printButton()->isEnabled());

        // The ad-hoc template: a cancelled dialog keeps the rows; one class over two rows shows
        // and counts the ranges of both.
        reports::setAdhocTemplateSource([] { return std::optional<reports::TemplateSets>(); });
        window->chooseTemplate(2);
        QCOMPARE(column(grid, 1), QStringList{u"未分配索书号"_s});
        reports::setAdhocTemplateSource([] {
            reports::TemplateSets sets;
            sets.classes = ravstat::test::textTable({u"SUB_STAT_CODE"_s, u"SUB_STAT_NAME"_s}, {{u"01"_s, u"自定"_s}});
            sets.ranges = ravstat::test::textTable({u"SUB_STAT_CODE"_s, u"CLS_ID"_s, u"COMP_CLS"_s},
                                                   {{u"01"_s, u"01"_s, u"I"_s}, {u"01"_s, u"01"_s, u"TP"_s}});
            return std::optional<reports::TemplateSets>(sets);
        });
        window->chooseTemplate(2);
        QCOMPARE(column(grid, 2), (QStringList{u"I;TP"_s, {}}));
        window->goButton()->click();
        QCOMPARE(row(grid, 1, 15, 19), (QStringList{u"4"_s, u"4"_s, u"100.00%"_s, u"8"_s, u"2"_s}));
    }

    // The window of the key without a menu item counts the circulation records, after their
    // in-dates have been brought in line with the accession records.
    void items_data() { ravstat::test::addEngineRows(); }
    void items()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectGrowthLibrary(engine));
        ravstat::test::LogFolder log;
        ravstat::test::BoxRecorder boxes;
        const std::unique_ptr<frmStoreRate> window = openWindow(u"frmStoreRate.lt"_s);
        QVERIFY(window);
        window->show();
        QCOMPARE(window->m_type, u"lt"_s);
        QCOMPARE(window->windowTitle(), u"文献更新指数分析"_s);
        chooseYear2024(*window);
        window->goButton()->click();
        QVERIFY(boxes.boxes().isEmpty());
        platform::SheetGrid &grid = *window->spdStoreRate;
        QCOMPARE(row(grid, 1, 3, 4), (QStringList{u"1"_s, u"1"_s}));
        QCOMPARE(row(grid, 1, 15, 19), (QStringList{u"2"_s, u"0"_s, u"-"_s, u"2"_s, u"0"_s}));
        QCOMPARE(row(grid, 2, 15, 19), (QStringList{u"1"_s, u"1"_s, u"100.00%"_s, u"2"_s, u"1"_s}));
        QCOMPARE(row(grid, 5, 15, 19), (QStringList{u"1"_s, u"0"_s, u"-"_s, u"1"_s, u"1"_s}));
        QCOMPARE(log.texts(), QStringList{u"item.in_date A01: 2023-01-15 -> 2024-01-15"_s});
        QVERIFY(ravstat::test::printToPdf(window->printButton(), 0).contains(u"文献更新指数分析"_s));
    }

    // Pictures of both modes with a result on the demo library.
    void screenshots()
    {
        const QString folder = ravstat::test::screenshotFolder();
        if (folder.isEmpty())
            QSKIP("RAVSTAT_SCREENSHOT_DIR and RAVSTAT_SCREENSHOT_DSN not set");
        QVERIFY(ravstat::test::connectScreenshotLibrary());
        ravstat::test::BoxRecorder boxes;
        for (const QString &name : {u"frmStoreRate"_s, u"frmStoreRate.lt"_s}) {
            const std::unique_ptr<frmStoreRate> window = openWindow(name);
            QVERIFY(window);
            window->resize(1400, 640);
            window->show();
            window->sbYear->setValue(1); // last year: a whole year of intake
            window->goButton()->click();
            QVERIFY(boxes.boxes().isEmpty());
            QTest::qWait(50); // the scroll bars of a filled grid come with the next layout pass
            QVERIFY(window->grab().save(QDir(folder).filePath(name + u".png"_s)));
        }
    }
};

RAVSTAT_TEST(tst_GrowthWindow);
#include "tst_growthwindow.moc"
