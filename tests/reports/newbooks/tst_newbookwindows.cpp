// The new-book allocation windows and their title lists driven as a librarian uses them, on the
// library of NewBookFixture.h.

#include "NewBookFixture.h"

#include "platform/grid/GridView.h"
#include "platform/grid/SheetGrid.h"
#include "platform/ui/SaveFileDialog.h"
#include "reports/common/PeriodPanel.h"
#include "reports/common/ReportDialogs.h"
#include "reports/holdings/HoldingsDrillDown.h"
#include "reports/holdings/frmLocaStat.h"
#include "reports/holdings/frmAllLocaStat.h"
#include "reports/holdings/HoldingsPanel.h"
#include "reports/newbooks/NewBookList.h"
#include "reports/newbooks/NewBookPanel.h"
#include "reports/newbooks/NewBooksWindows.h"
#include "reports/newbooks/frmNewBookAllStat.h"
#include "reports/newbooks/frmNewBookLocaClsStat.h"
#include "shell/WindowRegistry.h"
#include "support/BoxRecorder.h"
#include "support/Pictures.h"
#include "support/TestMain.h"
#include "../ReportWindowSupport.h"
#include "../ScreenshotLibrary.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace reports::newbooks;
using ravstat::test::column;
using ravstat::test::Engine;
using ravstat::test::row;
using ravstat::test::rows;

namespace {

// The year of the panel moved down to 2025 with the spinner, as a user clicks it.
void chooseYear2025(NewBookPanel &panel)
{
    for (int position = panel.period->sbYear->value() + 1; panel.period->txtYear->text().left(4) > u"2025"_s; ++position)
        panel.period->sbYear->setValue(position);
    QCOMPARE(panel.period->txtYear->text(), u"2025年"_s);
}

// What a title list showed when it opened and after the steps given: the combo's text and the
// grid's rows (columns 1, 5, 6, 7 and the hidden record number).
struct ListView
{
    QString caption;
    QStringList labels;
    QList<QStringList> pages;
};

QStringList page(const NewBookList &list)
{
    QStringList lines{list.cobLoca->currentText()};
    for (const QStringList &r : rows(*list.spdNewBookLoca, 1, 8))
        lines << QStringList{r[0], r[4], r[5], r[6], r[7]}.join(u'|');
    return lines;
}

// Opens the lists through the program's opener; each list runs the steps and closes.
ListView openList(const std::function<void()> &open, const std::function<void(NewBookList &, ListView &)> &steps)
{
    ListView view;
    reports::setDialogRunner([&](QDialog &dialog) {
        auto *list = qobject_cast<NewBookList *>(&dialog);
        if (!list)
            return;
        view.caption = list->windowTitle();
        view.labels = {list->lblStatTime->text(), list->lblDocType->text()};
        view.pages << page(*list);
        steps(*list, view);
    });
    open();
    reports::setDialogRunner({});
    return view;
}

} // namespace

class tst_NewBookWindows final : public QObject
{
    Q_OBJECT

private slots:
    void init() { registerNewBooksWindows(); }
    void cleanup() { reports::holdings::setDrillDownOpener({}); }

    void registered()
    {
        for (const QString &name : {u"frmNewBookAllStat"_s, u"frmNewBookLocaClsStat"_s})
            QVERIFY(shell::registeredWindow(name) && shell::registeredWindow(name)->create);
    }

    // By location for 2025: every location by its code, the copies without one named, the
    // totals, the list of a row opened by its code, stepped past both ends, printed.
    void byLocation_data() { ravstat::test::addEngineRows(); }
    void byLocation()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectNewBookLibrary(engine));
        ravstat::test::BoxRecorder boxes;
        frmNewBookAllStat window;
        window.show();
        QVERIFY(!window.bookButton->isEnabled() && !window.printButton()->isEnabled());
        window.goButton()->click(); // the current year: nothing yet
        QCOMPARE(window.SpdNewBookAllotStat->maxRows(), 0);
        chooseYear2025(*window.panel);
        window.goButton()->click();
        platform::SheetGrid &grid = *window.SpdNewBookAllotStat;
        QCOMPARE(column(grid, 1), (QStringList{u"QQ99"_s, u"外文书库"_s, u"中文书库"_s, u"中文书库"_s, u"（无馆藏地）"_s, u"馆藏合计"_s}));
        QCOMPARE(row(grid, 3, 2, 4), (QStringList{u"2"_s, u"2"_s, u"30.50"_s}));
        QCOMPARE(row(grid, 6, 2, 4), (QStringList{u"5"_s, u"9"_s, u"102.50"_s}));
        QVERIFY(window.bookButton->isEnabled() && window.printButton()->isEnabled());
        QVERIFY(boxes.boxes().isEmpty());
        ravstat::test::savePicture(window, u"frmNewBookAllStat.png"_s);

        const QString print = ravstat::test::printToPdf(window.printButton());
        for (const QString &text : {u"新书分配统计"_s, u"统计时期 : 2025年"_s, u"102.50"_s, u"QQ99"_s, u"（无馆藏地）"_s})
            QVERIFY2(print.contains(text), qPrintable(text + u" in "_s + print));

        // The totals row opens nothing; the second "中文书库" opens ZW02's copies, then the steps.
        bool opened = false;
        openList([&] { emit grid.doubleClicked(1, 6); }, [&](NewBookList &, ListView &) { opened = true; });
        QVERIFY(!opened);
        const ListView view = openList([&] { emit grid.doubleClicked(1, 4); }, [](NewBookList &list, ListView &v) {
            list.goNext();
            v.pages << page(list);
            list.goNext(); // past the last entry: stays
            v.pages << page(list);
            list.goHome();
            list.goPrev(); // before the first: stays
            v.pages << page(list);
            list.goEnd();
            v.pages << page(list);
        });
        QCOMPARE(view.caption, u"新书馆藏分配统计-详细信息"_s);
        QCOMPARE(view.labels, (QStringList{u"[统计时间: 2025年]"_s, u"[文献类型: 全部]"_s}));
        QCOMPARE(view.pages.size(), 5);
        QCOMPARE(view.pages[0], (QStringList{u"中文书库"_s, u"三国演义|I242/1|1|5.00|N2"_s, u"种:1||||"_s}));
        const QStringList noLocation{u"（无馆藏地）"_s, u"计算机学报|O1/1|1|8.00|N4"_s, u"无号书||1|7.00|N5"_s,
                                     u"种:2||||"_s};
        QCOMPARE(view.pages[1], noLocation);
        QCOMPARE(view.pages[2], noLocation);
        QCOMPARE(view.pages[3], (QStringList{u"QQ99"_s, u"计算机学报|TP3/9|1|12.00|N4"_s, u"种:1||||"_s}));
        QCOMPARE(view.pages[4], noLocation);
        // the named row opens the copies without a location, not a location of that name
        const ListView unnamed = openList([&] { emit grid.doubleClicked(1, 5); }, [](NewBookList &, ListView &) {});
        QCOMPARE(unnamed.pages, QList<QStringList>{noLocation});
    }

    // Batches in place of the period: the picker, its refusal without a choice, a batch with
    // an apostrophe, and the period back after a change of the year.
    void batches_data() { ravstat::test::addEngineRows(); }
    void batches()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectNewBookLibrary(engine));
        ravstat::test::BoxRecorder boxes;
        frmNewBookAllStat window;
        window.show();
        NewBookPanel &panel = *window.panel;
        chooseYear2025(panel);
        panel.chkBatch->click();
        QVERIFY(panel.picBatch->isVisible());
        QVERIFY(!window.goButton()->isEnabled());
        QCOMPARE(panel.lstBatch->count(), 4);
        panel.cmdOk->click();
        QCOMPARE(boxes.texts(), QStringList{u"尚未选择批次!"_s});
        QVERIFY(panel.picBatch->isVisible());
        for (int i = 0; i < panel.lstBatch->count(); ++i)
            panel.lstBatch->item(i)->setSelected(panel.lstBatch->item(i)->text().contains(u'4')
                                                 || panel.lstBatch->item(i)->text() == u"B3"_s);
        panel.cmdOk->click();
        QVERIFY(!panel.picBatch->isVisible() && window.goButton()->isEnabled());
        window.goButton()->click();
        QCOMPARE(window.m_strSQLCond, u" AND indi_acct.move_batch IN ('B''4','B3')"_s);
        QCOMPARE(column(*window.SpdNewBookAllotStat, 1), (QStringList{u"QQ99"_s, u"外文书库"_s, u"中文书库"_s, u"（无馆藏地）"_s, u"馆藏合计"_s}));
        QCOMPARE(row(*window.SpdNewBookAllotStat, 5, 2, 4), (QStringList{u"3"_s, u"6"_s, u"60.00"_s}));
        const QString print = ravstat::test::printToPdf(window.printButton());
        QVERIFY2(print.contains(u"交接批次：'B''4','B3'"_s), qPrintable(print));

        // Unticking and ticking again keeps the selection without a new query; a new year
        // unticks the box and the next run counts by period.
        panel.chkBatch->click();
        panel.chkBatch->click();
        QCOMPARE(panel.lstBatch->selectedItems().size(), 2);
        panel.cmdCancel->click();
        QVERIFY(!panel.chkBatch->isChecked());
        panel.chkBatch->click();
        panel.cmdAll->click();
        panel.cmdOk->click();
        panel.period->sbYear->setValue(panel.period->sbYear->value() - 1); // 2026
        QVERIFY(!panel.chkBatch->isChecked() && !panel.batchesLoaded());
        QVERIFY(!window.bookButton->isEnabled());
        QVERIFY(panel.chosenBatches().isEmpty());
    }

    // By class: the classes of the window's own template, the copies without a call number and
    // the totals; the lists of a class and of those copies.
    void byClass_data() { ravstat::test::addEngineRows(); }
    void byClass()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectNewBookLibrary(engine));
        ravstat::test::BoxRecorder boxes;
        frmNewBookLocaClsStat window;
        window.show();
        QCOMPARE(window.cboTemplate->currentText(), u"测试模板"_s);
        platform::SheetGrid &grid = *window.spdNewBookLocaClsStat;
        QCOMPARE(column(grid, 1), (QStringList{u"文学"_s, u"工业技术"_s, u"法律"_s, u"未分配索书号"_s, u"馆藏合计"_s}));
        QCOMPARE(column(grid, 2), (QStringList{u"I"_s, u"TP~TP9"_s, u"K"_s, {}, {}}));
        chooseYear2025(*window.panel);
        window.goButton()->click();
        QCOMPARE(rows(grid, 3, 5), (QList<QStringList>{{u"2"_s, u"4"_s, u"45.50"_s},
                                                        {u"2"_s, u"3"_s, u"42.00"_s},
                                                        {u"0"_s, u"0"_s, u"0.00"_s},
                                                        {u"1"_s, u"1"_s, u"7.00"_s},
                                                        {u"5"_s, u"9"_s, u"102.50"_s}}));
        QVERIFY(boxes.boxes().isEmpty());
        ravstat::test::savePicture(window, u"frmNewBookLocaClsStat.png"_s);
        const QString print = ravstat::test::printToPdf(window.printButton());
        for (const QString &text : {u"入藏图书分布统计"_s, u"馆藏地：所有馆藏地"_s, u"45.50"_s})
            QVERIFY2(print.contains(text), qPrintable(text + u" in "_s + print));

        // Another template loaded since the run changes neither the list nor its classes.
        g_arrSubStatTbl = QueryResult();
        g_arrTplClsComp = QueryResult();
        const ListView view = openList([&] { emit grid.doubleClicked(1, 1); }, [](NewBookList &list, ListView &v) {
            list.goEnd();
            v.pages << page(list);
            QCOMPARE(g_lDrillRow, 4);
            list.goHome();
            list.goNext();
            list.goNext();
            v.pages << page(list);
        });
        QCOMPARE(view.caption, u"新书分配统计－按类详细"_s);
        QCOMPARE(view.labels[0], u"[统计时间: 2025年]"_s);
        QCOMPARE(view.pages[0], (QStringList{u"文学"_s, u"红楼梦|I242/1|2|20.00|N1"_s,
                                             u"三国演义|I242/1 ,I247/2|2|25.50|N2"_s, u"种:2||||"_s}));
        QCOMPARE(view.pages[1], (QStringList{u"未分配索书号"_s, u"无号书||1|7.00|N5"_s, u"种:1||||"_s}));
        QCOMPARE(view.pages[2], (QStringList{u"法律"_s, u"种:0||||"_s}));

        // The totals row and the headings open nothing.
        bool opened = false;
        openList([&] { emit grid.doubleClicked(1, 5); }, [&](NewBookList &, ListView &) { opened = true; });
        openList([&] { emit grid.doubleClicked(1, 0); }, [&](NewBookList &, ListView &) { opened = true; });
        QVERIFY(!opened);

        // Several locations, none picked yet: the message and no run; then the holdings
        // locations picked, and a later cancelled pick keeps them.
        const int several = window.cobLoca->count() - 1;
        window.chooseLocation(several);
        window.goButton()->click();
        QCOMPARE(boxes.texts(), QStringList{u"请选择馆藏地"_s});
        QString askedType;
        reports::setTypedLocationPicker([&](const QStringList &, const QString &operType) {
            askedType = operType;
            return std::optional<reports::PickedLocations>({{u"XW01"_s}, u"外文书库"_s});
        });
        window.chooseLocation(several);
        reports::setTypedLocationPicker([](const QStringList &, const QString &) { return std::nullopt; });
        window.chooseLocation(several);
        reports::setLocationPicker({});
        QCOMPARE(askedType, u"2"_s);
        window.goButton()->click();
        QCOMPARE(rows(grid, 3, 4), (QList<QStringList>{{u"1"_s, u"1"_s}, {u"1"_s, u"2"_s}, {u"0"_s, u"0"_s},
                                                        {u"0"_s, u"0"_s}, {u"2"_s, u"3"_s}}));
        QVERIFY(ravstat::test::printToPdf(window.printButton()).contains(u"馆藏地：外文书库"_s));
    }

    // The summary row of a list: titles, copies and the price in its shortest form.
    void summaryRow_data() { ravstat::test::addEngineRows(); }
    void summaryRow()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectNewBookLibrary(engine));
        reports::holdings::DrillDownRequest request{u"frmNewBookLoca"_s, u"sys"_s, 1, u"0"_s,
                                                    u" AND indi_acct.in_date >= '2025'"_s, u"不限"_s, u"[全部]"_s, {},
                                                    {{u"中文书库"_s, u"ZW01"_s, false}}, {}};
        NewBookList list(NewBookList::Kind::Location, request);
        QCOMPARE(list.windowTitle(), u"书目馆藏分布统计-详细信息"_s);
        QCOMPARE(list.lblDocType->text(), u"[文献类型: [全部]]"_s);
        QCOMPARE(row(*list.spdNewBookLoca, 4, 1, 3), (QStringList{u"种:3"_s, u"册：3"_s, u"价：33.5"_s}));
        QCOMPARE(list.TJ_GetMarcInfo(u"N2"_s), 2);
        QCOMPARE(list.TJ_GetMarcInfo(u"N4"_s), 0);
    }

    // A run grows the window in the client area to show its rows: 22 classes, the copies without
    // a call number and the totals make 24. Where the area is too low, the window fills its
    // height and no more.
    void runShowsEveryRow_data() { ravstat::test::addEngineRows(); }
    void runShowsEveryRow()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectNewBookLibrary(engine));
        QStringList classes;
        for (int i = 4; i <= 22; ++i) {
            const QString code = QString::number(i).rightJustified(2, u'0');
            classes << u"insert into stat_type_detl (stat_type_code, sub_stat_code, sub_stat_name, code_use_flag) "
                       u"values ('U001', '%1', '类目%1', '1')"_s.arg(code)
                    << u"insert into stat_cls_comp (stat_type_code, sub_stat_code, cls_id, comp_cls) "
                       u"values ('U001', '%1', '01', 'Z%1')"_s.arg(code);
        }
        QVERIFY(ravstat::test::executeAll(classes));
        ravstat::test::BoxRecorder boxes;
        for (const int areaHigh : {1000, 560}) {
            QMdiArea area;
            area.resize(1200, areaHigh);
            area.show();
            auto *window = new frmNewBookLocaClsStat;
            QMdiSubWindow *frame = area.addSubWindow(window);
            frame->show();
            QVERIFY(QTest::qWaitForWindowExposed(&area));
            const QSize opening = frame->size();
            chooseYear2025(*window->panel);
            window->goButton()->click();
            const platform::SheetGrid &grid = *window->spdNewBookLocaClsStat;
            QCOMPARE(grid.maxRows(), 24);
            QCOMPARE(grid.getText(1, 24), u"馆藏合计"_s);
            const QRect room = area.viewport()->rect();
            QVERIFY(room.contains(frame->geometry()));
            QVERIFY(frame->width() >= opening.width() && frame->height() > opening.height());
            const auto *view = grid.findChild<platform::GridView *>();
            if (areaHigh == 1000) {
                QTRY_COMPARE(view->verticalScrollBar()->maximum(), 0);
                QVERIFY(view->cellRect(24, 1).bottom() < view->viewport()->height());
            } else {
                QCOMPARE(frame->height(), room.height());
                QVERIFY(view->verticalScrollBar()->maximum() > 0);
            }
            QTRY_COMPARE(grid.lackingWidth(), 0);
        }
        QVERIFY(boxes.boxes().isEmpty());
    }

    // A list's columns are as wide as their texts, and the list grows to show them as far as the
    // screen has room.
    void listColumnsFitTheirTexts_data() { ravstat::test::addEngineRows(); }
    void listColumnsFitTheirTexts()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectNewBookLibrary(engine));
        QVERIFY(ravstat::test::executeAll(
            {u"insert into marc (marc_rec_no, doc_type_code, lang_code, m_title, m_author, m_publisher, m_isbn) "
             u"values ('N6', 'M', 'chi', '比较美洲文学史论：从殖民时代到二十一世纪', '张三丰 李四光 王五', "
             u"'中国社会科学出版社有限责任公司', '978-7-333-21456-7')"_s,
             u"insert into indi_acct (prop_no, marc_rec_no, call_no, price, in_date, dis_location, book_stat_code) "
             u"values ('P12', 'N6', 'I712.06/12', 88.5, '2025-07-01', 'ZW01', '41')"_s}));
        reports::holdings::DrillDownRequest request{u"frmNewBookLoca"_s, u"sys"_s, 1, u"0"_s,
                                                    u" AND indi_acct.in_date >= '2025'"_s, u"不限"_s, u"[全部]"_s, {},
                                                    {{u"中文书库"_s, u"ZW01"_s, false}}, {}};
        NewBookList list(NewBookList::Kind::Location, request);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        const platform::SheetGrid &grid = *list.spdNewBookLoca;
        QCOMPARE(grid.maxRows(), 5);
        QVERIFY(column(grid, 1).contains(u"比较美洲文学史论：从殖民时代到二十一世纪"_s));
        const auto *view = grid.findChild<platform::GridView *>();
        // the headings may be drawn bold, the cells in the grid's font
        QFont bold = grid.font();
        bold.setBold(true);
        for (int r = 0; r <= grid.maxRows(); ++r)
            for (int c = 1; c <= 7; ++c) {
                const QString text = grid.getText(c, r);
                const int needed = std::max(QFontMetrics(grid.font()).horizontalAdvance(text),
                                            r == 0 ? QFontMetrics(bold).horizontalAdvance(text) : 0);
                QVERIFY2(view->cellRect(r, c).width() > needed, qPrintable(text));
            }
        const QRect screen = list.screen()->availableGeometry();
        QVERIFY(screen.contains(list.frameGeometry()));
        QVERIFY(list.width() > 740);
        QTRY_VERIFY(grid.lackingWidth() == 0 || list.frameGeometry().width() == screen.width());
    }

    // The holdings distribution windows hand their rows with the codes they counted.
    void holdingsRows_data() { ravstat::test::addEngineRows(); }
    void holdingsRows()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectNewBookLibrary(engine));
        ravstat::test::BoxRecorder boxes;
        frmLocaStat window;
        window.show();
        window.panel->chkDate->setChecked(false);
        window.panel->chkAll->setChecked(true);
        window.goButton()->click();
        platform::SheetGrid &grid = *window.spdLocaStat;
        QCOMPARE(column(grid, 1), (QStringList{u"QQ99"_s, u"外文书库"_s, u"中文书库"_s, u"中文书库"_s, u"（无馆藏地）"_s, u"馆藏合计"_s}));
        const ListView view = openList([&] { emit grid.doubleClicked(1, 5); }, [](NewBookList &, ListView &) {});
        QCOMPARE(view.caption, u"书目馆藏分布统计-详细信息"_s);
        QCOMPARE(view.pages[0], (QStringList{u"（无馆藏地）"_s, u"计算机学报|O1/1|1|8.00|N4"_s, u"无号书||1|7.00|N5"_s,
                                             u"种:2||||"_s}));

        frmAllLocaStat classes;
        classes.show();
        classes.panel->chkDate->setChecked(false);
        classes.panel->chkAll->setChecked(true);
        classes.goButton()->click();
        const ListView byClass = openList([&] { emit classes.spdAllLocaStat->doubleClicked(1, 4); },
                                          [](NewBookList &, ListView &) {});
        QCOMPARE(byClass.caption, u"书目馆藏分类统计－按类详细"_s);
        QCOMPARE(byClass.pages[0], (QStringList{u"未分配索书号"_s, u"无号书||2|10.00|N5"_s, u"种:1||||"_s}));
        QVERIFY(boxes.boxes().isEmpty());
    }

    // Pictures of the four windows with a result on the demo library.
    void screenshots()
    {
        const QString folder = ravstat::test::screenshotFolder();
        if (folder.isEmpty())
            QSKIP("RAVSTAT_SCREENSHOT_DIR and RAVSTAT_SCREENSHOT_DSN not set");
        QVERIFY(ravstat::test::connectScreenshotLibrary());
        ravstat::test::BoxRecorder boxes;
        const auto shoot = [&](QWidget &window, const QString &name) {
            QTest::qWait(50); // the scroll bars of a filled grid come with the next layout pass
            QVERIFY(window.grab().save(QDir(folder).filePath(name + u".png"_s)));
        };
        const auto listShot = [&](const QString &name) {
            reports::setDialogRunner([&, name](QDialog &dialog) {
                dialog.resize(1100, 640);
                dialog.show();
                shoot(dialog, name);
            });
        };
        frmNewBookAllStat locations;
        locations.resize(1200, 760);
        locations.show();
        locations.goButton()->click();
        QVERIFY(boxes.boxes().isEmpty());
        QVERIFY(locations.SpdNewBookAllotStat->maxRows() > 1);
        shoot(locations, u"frmNewBookAllStat"_s);
        listShot(u"frmNewBookLoca"_s);
        emit locations.SpdNewBookAllotStat->doubleClicked(1, 1);

        frmNewBookLocaClsStat classes;
        classes.resize(1200, 760);
        classes.show();
        classes.goButton()->click();
        QVERIFY(boxes.boxes().isEmpty());
        shoot(classes, u"frmNewBookLocaClsStat"_s);
        listShot(u"frmNewBookCls"_s);
        emit classes.spdNewBookLocaClsStat->doubleClicked(1, 1);
        reports::setDialogRunner({});
    }

    // A list longer than the preview takes goes to the file dialog.
    void longList()
    {
        QVERIFY(ravstat::test::connectNewBookLibrary(Engine::Sqlite));
        QVERIFY(ravstat::test::executeAll(
            {u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000) "
             u"INSERT INTO marc (marc_rec_no, m_title) SELECT 'L' || i, 'T' || i FROM n"_s,
             u"INSERT INTO indi_acct (prop_no, marc_rec_no, price, dis_location) "
             u"SELECT 'C' || marc_rec_no, marc_rec_no, 1, 'BIG' FROM marc WHERE marc_rec_no LIKE 'L%'"_s}));
        reports::holdings::DrillDownRequest request{u"frmNewBookLoca"_s, u"sys"_s, 1, u"0"_s, {}, u"不限"_s,
                                                    u"全部"_s, {}, {{u"BIG"_s, u"BIG"_s, false}}, {}};
        NewBookList list(NewBookList::Kind::Location, request);
        // The first titles at once, without a summary; the rest once they are on the screen.
        QCOMPARE(list.spdNewBookLoca->maxRows(), reports::newbooks::kFirstTitles);
        QVERIFY(!list.isComplete());
        list.show();
        QTRY_VERIFY(list.isComplete());
        QCOMPARE(list.spdNewBookLoca->maxRows(), 100001);
        QCOMPARE(list.spdNewBookLoca->getText(1, 100000), u"T99999"_s);
        QCOMPARE(list.spdNewBookLoca->getText(1, 100001), u"种:100000"_s);
        QStringList asked;
        platform::ui::setSaveDialogResponder([&](const platform::ui::SaveDialogRequest &r) {
            asked << r.title;
            return platform::ui::SaveDialogAnswer{};
        });
        list.printAction->trigger();
        platform::ui::setSaveDialogResponder({});
        QCOMPARE(asked, QStringList{u"保存到文件..."_s});
    }
};

RAVSTAT_TEST(tst_NewBookWindows);
#include "tst_newbookwindows.moc"
