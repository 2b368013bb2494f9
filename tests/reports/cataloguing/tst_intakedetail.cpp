// The intake detail on a small register counted by hand, period 2026-03-01 to 2026-03-31:
//
//   copy    rec doc call    bar   price  in_date     wkr  held accept move
//   P00101  R1  M   TP311   B101  20.5   2026-03-01  0001 L1   C1     M1
//   P00102  R1  M   TP311   B102  20.5   2026-03-01  0001 L1   C1     M1
//   P00103  R1  M   TP311   B103  20.25  2026-03-02  0001 L1   C1     M1
//   P00201  R2  M   I247.5  B201  10     2026-03-02  0002 L2   -      M2
//   P00202  R2  M   I247.5  B202  10     2026-03-02  0002 L2   -      M2
//   P00204  R2  M   I247.5  B204  10     2026-03-02  0002 L2   -      M2
//   P00001  R3  J   -       X1    -      2026-03-05  0003 L1   C2     M3
//   P00002  R3  J   -       X2    -      2026-03-05  0003 L1   C2     M3
//   P01003  R3  J   -       X3    -      2026-03-05  0003 L1   C2     M3
//   P00401  R4  M   TP312   B401  5      2026-04-01  0001 L1   C1     M4   (after the period)
//
// L1 一库, L2 二库; in the period 3 titles, 9 copies, 91.25 in prices.

#include "codes/basCodeFunc.h"
#include "core/LibQuery.h"
#include "platform/grid/OutlineGrid.h"
#include "print/PrintTable.h"
#include "print/frmFlexPrint.h"
#include "print/frmPrintExpSelect.h"
#include "reports/cataloguing/IntakeCounting.h"
#include "reports/cataloguing/IntakeWindow.h"
#include "support/BoxRecorder.h"
#include "support/SessionFixture.h"
#include "support/TestMain.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

using namespace Qt::StringLiterals;
using namespace reports::cataloguing;
using ravstat::test::Engine;

namespace {

QString literal(const QString &value)
{
    return value == u"-"_s ? u"null"_s : u'\'' + value + u'\'';
}

bool connectLibrary(Engine engine)
{
    if (!ravstat::test::connectFreshLibrary(engine))
        return false;
    QStringList sql;
    for (const QString &line : {u"R1|M|题名一|作者一"_s, u"R2|M|题名二|作者二"_s, u"R3|J|期刊三|编者三"_s,
                                u"R4|M|题名四|作者四"_s}) {
        const QStringList f = line.split(u'|');
        sql << u"insert into marc (marc_rec_no, doc_type_code, m_title, m_author, m_publisher, m_pub_year, m_isbn) "
               u"values ('%1', '%2', '%3', '%4', '出版社', '2025', '978-7')"_s.arg(f[0], f[1], f[2], f[3]);
    }
    const QStringList copies{
        u"P00101|R1|TP311|B101|20.5|2026-03-01|0001|L1|C1|M1"_s, u"P00102|R1|TP311|B102|20.5|2026-03-01|0001|L1|C1|M1"_s,
        u"P00103|R1|TP311|B103|20.25|2026-03-02|0001|L1|C1|M1"_s, u"P00201|R2|I247.5|B201|10|2026-03-02|0002|L2|-|M2"_s,
        u"P00202|R2|I247.5|B202|10|2026-03-02|0002|L2|-|M2"_s,   u"P00204|R2|I247.5|B204|10|2026-03-02|0002|L2|-|M2"_s,
        u"P00001|R3|-|X1|-|2026-03-05|0003|L1|C2|M3"_s,          u"P00002|R3|-|X2|-|2026-03-05|0003|L1|C2|M3"_s,
        u"P01003|R3|-|X3|-|2026-03-05|0003|L1|C2|M3"_s,          u"P00401|R4|TP312|B401|5|2026-04-01|0001|L1|C1|M4"_s};
    for (const QString &line : copies) {
        const QStringList f = line.split(u'|');
        sql << u"insert into indi_acct (prop_no, marc_rec_no, call_no, bar_code, price, in_date, resp_wkr, location, "
               u"dis_location, chk_batch_no, move_batch) values ('%1', '%2', %3, '%4', %5, '%6', '%7', 'L1', '%8', %9, '%10')"_s
                   .arg(f[0], f[1], literal(f[2]), f[3], f[4] == u"-"_s ? u"null"_s : f[4], f[5], f[6], f[7],
                        literal(f[8]), f[9]);
    }
    for (const QString &worker : {u"0001"_s, u"0002"_s, u"0003"_s})
        sql << u"insert into lib_worker (wkr_no, wkr_flag) values ('%1', '1')"_s.arg(worker);
    sql << u"insert into location_lst (location, location_name, loca_use) values ('L1', '一库', '1')"_s
        << u"insert into location_lst (location, location_name, loca_use) values ('L2', '二库', '1')"_s
        << u"insert into doc_type_code (doc_type_code, doc_type_name) values ('M', '图书')"_s
        << u"insert into doc_type_code (doc_type_code, doc_type_name) values ('J', '期刊')"_s;
    if (!ravstat::test::executeAll(sql))
        return false;
    return LIB_DB_Select(u"select location, location_name from location_lst order by location"_s, g_arrLocationTbl) == 0
        && LIB_DB_Select(u"select location, location_name from location_lst order by location"_s, g_arrOperLocation2) == 0
        && LIB_DB_Select(u"select doc_type_code, doc_type_name from doc_type_code order by doc_type_code"_s,
                         g_arrDocTypeTbl) == 0;
}

IntakeConditions march()
{
    IntakeConditions c;
    c.from = u"2026-03-01"_s;
    c.to = u"2026-03-31"_s;
    return c;
}

// The grid's data rows, the chosen columns joined by "|".
QStringList gridRows(const platform::OutlineGrid &grid, const QList<int> &cols)
{
    QStringList rows;
    for (int r = 1; r < grid.rows(); ++r) {
        QStringList cells;
        for (int c : cols)
            cells << grid.textMatrix(r, c);
        rows << cells.join(u'|');
    }
    return rows;
}

// Answers the next modal dialog by rejecting it (the location picker's Cancel).
void rejectNextDialog()
{
    QTimer::singleShot(0, [] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            dialog->reject();
    });
}

void setPeriod(frmMarcInDate &window)
{
    window.DTPicker1[0]->setDate(QDate(2026, 3, 1));
    window.DTPicker1[1]->setDate(QDate(2026, 3, 31));
}

} // namespace

class tst_IntakeDetail final : public QObject
{
    Q_OBJECT

private slots:
    // Each condition alone, counted over the fixture: titles and copies.
    void conditions_data() { ravstat::test::addEngineRows(); }
    void conditions()
    {
        QFETCH(Engine, engine);
        QVERIFY(connectLibrary(engine));
        struct Case
        {
            const char *name;
            std::function<void(IntakeConditions &)> set;
            double titles, copies, price;
        };
        const QList<Case> cases{
            {"period alone", [](IntakeConditions &) {}, 3, 9, 91.25},
            {"document type", [](IntakeConditions &c) { c.docType = u"J"_s; }, 1, 3, 0},
            {"one location", [](IntakeConditions &c) { c.locations = IntakeLocations::One; c.location = u"L2"_s; }, 1, 3, 30},
            {"picked locations", [](IntakeConditions &c) { c.locations = IntakeLocations::Picked; c.pickedCodes = u"'L1'"_s; },
             2, 6, 61.25},
            {"worker", [](IntakeConditions &c) { c.worker = u"0002"_s; }, 1, 3, 30},
            {"batches", [](IntakeConditions &c) { c.batches = {u"M1"_s, u"M3"_s}; }, 2, 6, 61.25},
            {"classes", [](IntakeConditions &c) { c.callNo = u"TP3~TP5"_s; }, 1, 3, 61.25},
            {"new cataloguing", [](IntakeConditions &c) { c.way = CataloguingWay::New; }, 2, 6, 61.25},
            {"retrospective", [](IntakeConditions &c) { c.way = CataloguingWay::Retrospective; }, 1, 3, 30},
            {"one day", [](IntakeConditions &c) { c.from = c.to = u"2026-03-02"_s; }, 2, 4, 50.25},
        };
        for (const Case &test : cases) {
            IntakeConditions c = march();
            test.set(c);
            for (IntakeLayout layout : {IntakeLayout::PerCopy, IntakeLayout::PerTitle}) {
                const std::optional<QString> condition = intakeCondition(c, layout);
                QVERIFY2(condition, test.name);
                IntakeTotals totals;
                if (layout == IntakeLayout::PerCopy) {
                    QList<QStringList> rows;
                    QCOMPARE(listIntakeCopies(*condition, rows, totals), 0);
                    QCOMPARE(rows.size(), qsizetype(test.copies));
                } else {
                    IntakeTitleList titles;
                    QCOMPARE(listIntakeTitles(*condition, titles, totals), 0);
                }
                QVERIFY2(totals.titles == test.titles && totals.copies == test.copies
                             && qFuzzyCompare(totals.price + 1, test.price + 1),
                         test.name);
            }
        }
        // The period alone as the per-copy run spells it; no pick at all refuses.
        QCOMPARE(*intakeCondition(march(), IntakeLayout::PerCopy),
                 u"  AND   indi_acct.in_date >= '2026-03-01'  AND   indi_acct.in_date <='2026-03-31'"_s);
        IntakeConditions none = march();
        none.locations = IntakeLocations::Picked;
        QVERIFY(!intakeCondition(none, IntakeLayout::PerTitle));
        QVERIFY(!intakeBatchSql(none));
    }

    void ranges_data()
    {
        QTest::addColumn<QString>("lowest");
        QTest::addColumn<QString>("highest");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("quick"); // "?" when the numbers must be read
        QTest::newRow("one copy") << u"A101"_s << u"A101"_s << 1 << u"A101"_s;
        QTest::newRow("five in a row") << u"A101"_s << u"A105"_s << 5 << u"A101 - A105"_s;
        QTest::newRow("a gap") << u"A101"_s << u"A104"_s << 3 << u"?"_s;
        QTest::newRow("last three digits fit, the rest not") << u"P00001"_s << u"P01003"_s << 3 << u"?"_s;
        QTest::newRow("other prefixes") << u"A998"_s << u"B001"_s << 4 << u"?"_s;
        QTest::newRow("digits only") << u"12"_s << u"13"_s << 2 << u"12 - 13"_s;
        QTest::newRow("no digits") << u"AB"_s << u"AC"_s << 2 << u"?"_s;
    }
    void ranges()
    {
        QFETCH(QString, lowest);
        QFETCH(QString, highest);
        QFETCH(int, count);
        QFETCH(QString, quick);
        QCOMPARE(quickNumberRange(lowest, highest, count).value_or(u"?"_s), quick);
    }

    // The date pickers keep the width of a date, however wide the choice frames below them.
    void datePickersKeepTheirWidth()
    {
        QVERIFY(connectLibrary(Engine::Sqlite));
        frmMarcInDate window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        for (QDateEdit *picker : window.DTPicker1)
            QVERIFY2(picker->width() <= picker->sizeHint().width() * 3 / 2,
                     qPrintable(u"%1 px for a date of %2"_s.arg(picker->width()).arg(picker->sizeHint().width())));
    }

    void totalsLine()
    {
        QCOMPARE(intakeTotalsLine({3, 5, 120.5}), u"合计： 3 种， 5 册， 总价 120.5元"_s);
        QCOMPARE(intakeTotalsLine({3, 5, 120}), u"合计： 3 种， 5 册， 总价 120元"_s);
        QCOMPARE(intakeTotalsLine({1, 1, 0.1 + 0.2}), u"合计： 1 种， 1 册， 总价 0.3元"_s);
    }

    // The per-title list as a user runs it: two dates of one title in two rows, ranges quick
    // and folded (a null call number too), the lower-case class box, the worker column, the
    // print hand-over keyed by the record number.
    void perTitle_data() { ravstat::test::addEngineRows(); }
    void perTitle()
    {
        QFETCH(Engine, engine);
        QVERIFY(connectLibrary(engine));
        ravstat::test::BoxRecorder boxes;
        frmMarcInDate window;
        window.show();
        QCOMPARE(window.cboWorker->count(), 4);
        QCOMPARE(window.cboLocation->count(), 4);
        setPeriod(window);
        window.cboType->setCurrentIndex(1);
        QCOMPARE(window.vsfDetail->cols(), 12);
        window.cmdStat->click();
        const QList<int> cols{0, 1, 2, 3, 8, 9, 10, 11, 12, 13};
        QCOMPARE(gridRows(*window.vsfDetail, cols),
                 (QStringList{u"2026-03-01|TP311|一库|题名一|41|2|0001|R1|P00101 - P00102|B101 - B102"_s,
                              u"2026-03-02|TP311|一库|题名一|20.25|1|0001|R1|P00103|B103"_s,
                              u"2026-03-02|I247.5|二库|题名二|30|3|0002|R2|P00201 ～ P00202 , P00204|B201 ～ B202 , B204"_s,
                              u"2026-03-05||一库|期刊三|0|3|0003|R3|P00001 ～ P00002 , P01003|X1 - X3"_s}));
        QCOMPARE(window.lblSum->text(), u"合计： 3 种， 9 册， 总价 91.25元"_s);
        QVERIFY(!window.vsfDetail->colHidden(10));

        // Print: row keys from the record number column, the heading lines of the run.
        QStringList headings;
        QTimer::singleShot(0, [&headings] {
            frmFlexPrint &preview = frmFlexPrint::instance();
            for (int line = 0; line < 7; ++line)
                headings << preview.lblInfo(line).toPlainText();
            preview.close();
        });
        window.cmdPrint->click();
        QCOMPARE(g_lPrintRows, 4);
        QCOMPARE(g_lPrintCols, 14);
        QCOMPARE(g_vPrintData(0, 3).toString(), u"R2"_s);
        QCOMPARE(g_vPrintData(4, 0).toString(), u"题名"_s);
        QCOMPARE(headings, (QStringList{u"文献资源入藏明细 "_s, u"起始日期： 2026-03-01"_s, u"截至日期： 2026-03-31"_s,
                                        u"文献类型:  [全部]"_s, u"馆藏地：所有馆藏地"_s,
                                        u"合计： 3 种， 9 册， 总价 91.25元"_s, QString()}));

        // A worker hides the worker column; the class box is normalised.
        window.cboWorker->setCurrentIndex(window.cboWorker->findText(u"0001"_s));
        window.txtCallNo->setText(u"  tp3~tp5 "_s);
        window.cmdStat->click();
        QCOMPARE(window.txtCallNo->text(), u"TP3~TP5"_s);
        QCOMPARE(window.vsfDetail->rows(), 3);
        QVERIFY(window.vsfDetail->colHidden(10));
        QCOMPARE(window.lblSum->text(), u"合计： 1 种， 3 册， 总价 61.25元"_s);

        // Nothing in the period: the heading row alone and no totals line.
        window.DTPicker1[0]->setDate(QDate(2025, 1, 1));
        window.DTPicker1[1]->setDate(QDate(2025, 1, 2));
        window.cmdStat->click();
        QCOMPARE(window.vsfDetail->rows(), 1);
        QCOMPARE(window.vsfDetail->textMatrix(0, 11), u"Marc记录号"_s);
        QVERIFY(window.lblSum->text().isEmpty());
        // A reversed period does nothing.
        window.DTPicker1[0]->setDate(QDate(2025, 1, 3));
        window.cmdStat->click();
        QVERIFY(window.lblSum->text().isEmpty());
        QVERIFY(boxes.boxes().isEmpty());
    }

    // The per-copy list grouped by location, then by date, then totals only; a worker
    // disables the grouping by worker.
    void perCopyGrouping_data() { ravstat::test::addEngineRows(); }
    void perCopyGrouping()
    {
        QFETCH(Engine, engine);
        QVERIFY(connectLibrary(engine));
        frmMarcInDate window;
        setPeriod(window);
        window.optTotal[2]->setChecked(true);
        window.cmdStat->click();
        platform::OutlineGrid &grid = *window.vsfDetail;
        QCOMPARE(grid.cols(), 20);
        QCOMPARE(grid.rows(), 1 + 9 + 2);
        // copies of one day come in no set order: the property number is left out
        const QList<int> cols{0, 10, 14, 16, 19};
        const QStringList rows = gridRows(grid, cols);
        QCOMPARE(rows.at(0), u"2026-03-01|1|一库|新书编目|R1"_s);
        QCOMPARE(rows.at(6), u"|6|册数||"_s);
        QCOMPARE(rows.at(7), u"2026-03-02|1|二库|回溯编目|R2"_s);
        QCOMPARE(rows.at(10), u"|3|册数||"_s);
        QVERIFY(grid.isSubtotal(7) && grid.isSubtotal(11));

        window.optTotal[1]->click();
        QStringList subtotals;
        for (int r = 1; r < grid.rows(); ++r)
            if (grid.isSubtotal(r))
                subtotals << grid.textMatrix(r - 1, 0) + u':' + grid.textMatrix(r, 0) + u'=' + grid.textMatrix(r, 10);
        QCOMPARE(subtotals, (QStringList{u"2026-03-01:册数=2"_s, u"2026-03-02:册数=4"_s, u"2026-03-05:册数=3"_s}));
        window.optTotal[0]->click();
        QCOMPARE(grid.rows(), 10);
        QCOMPARE(gridRows(grid, {0}), (QStringList{u"2026-03-01"_s, u"2026-03-01"_s, u"2026-03-02"_s, u"2026-03-02"_s,
                                                   u"2026-03-02"_s, u"2026-03-02"_s, u"2026-03-05"_s, u"2026-03-05"_s,
                                                   u"2026-03-05"_s}));

        window.optTotal[3]->click();
        QCOMPARE(grid.rows(), 10 + 3);
        window.cboWorker->setCurrentIndex(2);
        QVERIFY(!window.optTotal[3]->isEnabled());
        QVERIFY(!window.optTotal[3]->isChecked());
        window.cboWorker->setCurrentIndex(0);
        QVERIFY(window.optTotal[3]->isEnabled());
        QVERIFY(!window.optTotal[3]->isChecked());
        // A mode change empties the list and keeps the totals line.
        window.cboType->setCurrentIndex(1);
        QCOMPARE(grid.rows(), 1);
        QCOMPARE(window.lblSum->text(), u"合计： 3 种， 9 册， 总价 91.25元"_s);
        // The per-title run after a per-copy one: the price format moves with the price
        // column, the year of publication shows as it is.
        window.cmdStat->click();
        QCOMPARE(grid.textMatrix(0, 6), u"出版年"_s);
        QVERIFY(grid.colFormat(6).isEmpty());
        QCOMPARE(grid.colAlignment(6), platform::GridAlignment::General);
        QCOMPARE(grid.colFormat(8), u"#.##"_s);
    }

    // Batches: listed for the period, chosen, run; a worker change cancels the choice; the
    // multi-location pick left without a choice refuses the batch list and the run.
    void batchesAndLocations_data() { ravstat::test::addEngineRows(); }
    void batchesAndLocations()
    {
        QFETCH(Engine, engine);
        QVERIFY(connectLibrary(engine));
        ravstat::test::BoxRecorder boxes;
        frmMarcInDate window;
        window.show();
        setPeriod(window);
        window.chkBatch->click();
        QVERIFY(window.picBatch->isVisible());
        QVERIFY(!window.cmdStat->isEnabled());
        QStringList batches;
        for (int i = 0; i < window.lstBatch->count(); ++i)
            batches << window.lstBatch->item(i)->text();
        QCOMPARE(batches, (QStringList{u"M1"_s, u"M2"_s, u"M3"_s}));
        window.cmdOk->click();
        QCOMPARE(boxes.boxes().size(), 1);
        QVERIFY(window.picBatch->isVisible());
        window.lstBatch->item(1)->setSelected(true);
        window.cmdOk->click();
        QVERIFY(!window.picBatch->isVisible());
        QVERIFY(window.chkBatch->isChecked());
        window.cmdStat->click();
        QCOMPARE(gridRows(*window.vsfDetail, {8}), (QStringList{u"P00201"_s, u"P00202"_s, u"P00204"_s}));

        window.cboWorker->setCurrentIndex(1);
        QVERIFY(!window.chkBatch->isChecked());
        QVERIFY(!window.batchListLoaded());
        QVERIFY(window.cmdStat->isEnabled());

        // "多选馆藏地" cancelled with nothing picked yet.
        window.cboWorker->setCurrentIndex(0);
        window.cboLocation->setCurrentIndex(window.cboLocation->count() - 1);
        rejectNextDialog();
        emit window.cboLocation->activated(window.cboLocation->currentIndex());
        QVERIFY(window.pickedLocationCodes().isEmpty());
        const int shown = int(boxes.boxes().size());
        window.cmdStat->click();
        QCOMPARE(boxes.boxes().size(), shown + 1);
        QCOMPARE(window.vsfDetail->rows(), 4); // the earlier rows stay
        window.chkBatch->click();
        QCOMPARE(boxes.boxes().size(), shown + 2);
        QVERIFY(window.picBatch->isVisible());
    }

    // A long list asks before printing: 499 rows below the heading go to the preview, 500
    // ask first, and "退出" prints nothing.
    void longListing()
    {
        frmMarcInDate window;
        platform::OutlineGrid &grid = *window.vsfDetail;
        for (int below : {499, 500}) {
            grid.setRows(below + 1);
            for (int r = 1; r <= below; ++r)
                grid.setTextMatrix(r, 0, u"2026-03-01"_s);
            bool asked = false;
            g_lPrintRows = -1;
            QTimer::singleShot(0, [&asked] {
                if (auto *choice = qobject_cast<frmPrintExpSelect *>(QApplication::activeModalWidget())) {
                    asked = true;
                    choice->cmdCancel()->click();
                } else {
                    frmFlexPrint::instance().close();
                }
            });
            window.cmdPrint->click();
            QCOMPARE(asked, below == 500);
            QCOMPARE(g_lPrintRows, below == 500 ? -1 : 499);
        }
    }
};

RAVSTAT_TEST(tst_IntakeDetail);
#include "tst_intakedetail.moc"
