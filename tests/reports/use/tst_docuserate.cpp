// The use rate per class on the library of UseFixture.h with the call numbers and the
// template of classifiedLoanRows(), every loan carrying its copy's record, and these copies
// (P1's item in-date differs from its accession record's 2024-01-10, so the run corrects it
// first; P6's call number is in no class):
//
//   copy  record (type)  location  status  call no   accession   loans in March 2024 (call no)
//   P1    M1 (M)         ZW        41      I247/1    2023-12-31  1, 7 (I247/1), 2 (TP312/1), 6 (TP311/2)
//   P2    M2 (J)         XW01      41      TP312/1   2024-02-01  3 (I561/2)
//   P4    M3 (M)         ZW        41      I247/2    2024-01-20  03-16 (I247/2)
//   P5    M3 (M)         ZW        42      I247/2    2024-01-20  03-15 (I247/2)
//   P6    M4 (J)         XW01      41      O1/1      2024-03-01  03-20 (O1/1)

#include "UseFixture.h"

#include "charts/ChartCanvas.h"
#include "codes/basStat.h"
#include "charts/ChartWindow.h"
#include "reports/common/ConditionPanel.h"
#include "reports/common/ReportDialogs.h"
#include "reports/use/UseRateCounting.h"
#include "reports/use/frmDocUseRate.h"
#include "support/BoxRecorder.h"
#include "support/Pictures.h"
#include "support/TestMain.h"
#include "../ReportWindowSupport.h"

#include <QComboBox>
#include <QStyleOptionComboBox>
#include <QDateEdit>
#include <QTest>

using namespace Qt::StringLiterals;
using ravstat::test::Engine;

namespace {

bool connectLibrary(Engine engine)
{
    QStringList sql = ravstat::test::classifiedLoanRows();
    sql << u"insert into marc (marc_rec_no, doc_type_code) values ('M3', 'M')"_s
        << u"insert into marc (marc_rec_no, doc_type_code) values ('M4', 'J')"_s;
    const QStringList copies{u"P4|M3|ZW|41|I247/2|2024-01-20"_s, u"P5|M3|ZW|42|I247/2|2024-01-20"_s,
                             u"P6|M4|XW01|41|O1/1|2024-03-01"_s};
    for (const QString &line : copies) {
        const QStringList f = line.split(u'|');
        sql << u"insert into indi_acct (prop_no, marc_rec_no, location, in_date) values ('%1', '%2', '%3', '%4')"_s.arg(f[0], f[1], f[2], f[5])
            << u"insert into item (prop_no, marc_rec_no, location, book_stat_code, call_no, in_date) "
               u"values ('%1', '%2', '%3', '%4', '%5', '%6')"_s.arg(f[0], f[1], f[2], f[3], f[4], f[5])
            << u"insert into lend_hist (prop_no_f, cert_id_f, lend_date, location_f, copy_flag, cls_id, call_no) "
               u"values ('%1', 'A', '2024-03-%2 10:00:00', '%3', '0', '01', '%4')"_s.arg(f[0], f[0] == u"P4"_s ? u"16"_s : f[0] == u"P5"_s ? u"15"_s : u"20"_s, f[2], f[4]);
    }
    sql << u"update item set call_no = 'I247/1', in_date = '2023-12-31' where prop_no = 'P1'"_s
        << u"update indi_acct set in_date = '2024-01-10' where prop_no = 'P1'"_s
        << u"update item set call_no = 'TP312/1', in_date = '2024-02-01' where prop_no = 'P2'"_s
        << u"update indi_acct set in_date = '2024-02-01' where prop_no = 'P2'"_s
        << u"update lend_hist set marc_rec_no_f = (select marc_rec_no from item where item.prop_no = lend_hist.prop_no_f)"_s;
    for (const QString &line : {u"M1|I247/1"_s, u"M2|TP312/1"_s, u"M3|I247/2"_s, u"M4|O1/1"_s}) {
        const QStringList f = line.split(u'|');
        sql << u"insert into call_no_lst (marc_rec_no, call_no, cls_id) values ('%1', '%2', '01')"_s.arg(f[0], f[1]);
    }
    return ravstat::test::connectUseLibrary(engine) && ravstat::test::executeAll(sql) && InitOperLocation() == 0;
}

void setDates(frmDocUseRate &window)
{
    window.dtpInDate[0]->setDate(QDate(2024, 1, 1));
    window.dtpInDate[1]->setDate(QDate(2024, 12, 31));
    window.dtpLendDate[0]->setDate(QDate(2024, 3, 1));
    window.dtpLendDate[1]->setDate(QDate(2024, 3, 31));
}

QString itemInDate(const QString &prop)
{
    QueryResult r;
    return LIB_DB_Select(u"select in_date from item where prop_no = '"_s + prop + u"'"_s, r) == 0 ? r.text(0, 2) : QString();
}

QList<QStringList> rows(const platform::SheetGrid &grid)
{
    return ravstat::test::rows(grid, 1, 5);
}

} // namespace

class tst_DocUseRate final : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { reports::setLocationPicker({}); }

    // The template box is as wide as its longest name.
    void templateNamesWhole()
    {
        const QString name = u"中图法基本大类（二十二大类，含各馆自定义细目）"_s;
        QVERIFY(connectLibrary(Engine::Sqlite));
        QVERIFY(ravstat::test::executeAll(
            {u"insert into stat_type_code (stat_type_code, stat_type_name) values ('S009', '%1')"_s.arg(name)}));
        frmDocUseRate window;
        window.show();
        const QComboBox &box = *window.panel()->cboTemplate;
        QVERIFY(box.findText(name) >= 0);
        QStyleOptionComboBox option;
        option.initFrom(&box);
        option.rect = box.rect();
        const QRect field = box.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &box);
        // the label is drawn a pixel inside the field on either side
        QVERIFY2(field.width() - 2 >= box.fontMetrics().horizontalAdvance(name),
                 qPrintable(u"%1 px for %2 px"_s.arg(field.width()).arg(box.fontMetrics().horizontalAdvance(name))));
    }

    void run_data() { ravstat::test::addEngineRows(); }
    void run()
    {
        QFETCH(Engine, engine);
        QVERIFY(connectLibrary(engine));
        ravstat::test::BoxRecorder boxes;
        frmDocUseRate window;
        window.resize(1100, 560);
        window.show();
        reports::ConditionPanel &panel = *window.panel();
        QCOMPARE(panel.cboDocType->itemText(0), u"全部"_s);
        QCOMPARE(panel.cboTemplate->currentText(), u"测试模板"_s);
        QVERIFY(!window.printButton()->isEnabled() && !window.graphButton()->isEnabled());
        QCOMPARE(rows(*window.spdDocUseRate),
                 (QList<QStringList>{{u"文学"_s, u"I;K"_s, {}, {}, {}},
                                     {u"工业技术"_s, u"TP~TP9"_s, {}, {}, {}},
                                     {u"馆藏合计"_s, {}, {}, {}, {}}}));
        setDates(window);

        // Several locations without a pick: refused before anything is written.
        reports::setLocationPicker([](const QStringList &) { return std::nullopt; });
        panel.chooseLocation(panel.cobLoca->count() - 1);
        window.goButton()->click();
        QCOMPARE(boxes.texts(), QStringList{u"请选择馆藏地"_s});
        QCOMPARE(itemInDate(u"P1"_s), u"2023-12-31"_s);
        panel.chooseLocation(0);

        // Copies: 文学 holds P1 and P4 and lent P1, P2 (under I561/2), P4 and P5 (status 42);
        // the total holds P6 too, in no class.
        window.goButton()->click();
        QCOMPARE(itemInDate(u"P1"_s), u"2024-01-10"_s);
        QCOMPARE(window.spdDocUseRate->getText(4, 0), u"借阅册次"_s);
        QCOMPARE(rows(*window.spdDocUseRate),
                 (QList<QStringList>{{u"文学"_s, u"I;K"_s, u"2"_s, u"4"_s, u"200.00%"_s},
                                     {u"工业技术"_s, u"TP~TP9"_s, u"1"_s, u"1"_s, u"100.00%"_s},
                                     {u"馆藏合计"_s, {}, u"4"_s, u"5"_s, u"125.00%"_s}}));
        QVERIFY(window.printButton()->isEnabled() && window.graphButton()->isEnabled());
        QVERIFY(ravstat::test::colourCount(ravstat::test::savePicture(window, u"frmDocUseRate.png"_s)) > 8);

        charts::ChartWindow *chart = charts::ShowChart(charts::ChartMember::DocUseRate, window);
        QVERIFY(chart);
        const charts::ChartData &data = chart->canvas()->chartData();
        QCOMPARE(data.pointLabels, (QStringList{u"文学"_s, u"工业技术"_s}));
        QCOMPARE(data.series.at(0).values, (QList<double>{2, 1}));
        QCOMPARE(data.series.at(1).values, (QList<double>{4, 1}));
        chart->close();

        // Titles: P4 and P5 are one title, M3.
        window.chooseMode(1);
        QCOMPARE(window.spdDocUseRate->getText(4, 0), u"借阅种次"_s);
        window.goButton()->click();
        QCOMPARE(rows(*window.spdDocUseRate),
                 (QList<QStringList>{{u"文学"_s, u"I;K"_s, u"2"_s, u"3"_s, u"150.00%"_s},
                                     {u"工业技术"_s, u"TP~TP9"_s, u"1"_s, u"1"_s, u"100.00%"_s},
                                     {u"馆藏合计"_s, {}, u"4"_s, u"4"_s, u"100.00%"_s}}));

        // Periodicals (M2, M4) by copy: 文学 holds none but lent P2, so its rate is "-".
        window.chooseMode(0);
        panel.cboDocType->setCurrentIndex(2);
        QCOMPARE(panel.cboDocType->currentText(), u"期刊"_s);
        window.goButton()->click();
        QCOMPARE(rows(*window.spdDocUseRate),
                 (QList<QStringList>{{u"文学"_s, u"I;K"_s, u"0"_s, u"1"_s, u"-"_s},
                                     {u"工业技术"_s, u"TP~TP9"_s, u"1"_s, u"0"_s, u"0.00%"_s},
                                     {u"馆藏合计"_s, {}, u"2"_s, u"2"_s, u"100.00%"_s}}));

        // One location and a loan period after its end: no loans, the rates 0.
        panel.cboDocType->setCurrentIndex(0);
        panel.chooseLocation(1);
        window.dtpLendDate[0]->setDate(QDate(2024, 4, 1));
        window.goButton()->click();
        QCOMPARE(rows(*window.spdDocUseRate).at(2), (QStringList{u"馆藏合计"_s, {}, u"2"_s, u"0"_s, u"0.00%"_s}));

        // The print states the run's conditions, not the pickers changed since.
        window.dtpInDate[0]->setDate(QDate(2020, 1, 1));
        const QString pdf = ravstat::test::printToPdf(window.printButton());
        for (const QString &text : {u"文献利用率分析(按册统计)"_s, u"文献类型：全部"_s, u"馆藏地：中文书库"_s,
                                    u"入藏时间：2024-01-01到2024-12-31"_s, u"借阅区间：2024-04-01到2024-03-31"_s,
                                    u"分类模板： 测试模板"_s, u"制表人：0001"_s})
            QVERIFY2(pdf.contains(text), qPrintable(text + u"\n"_s + pdf));
        QCOMPARE(boxes.texts().size(), 1);
    }

    // A loan period over two years takes in the loans of its first and of its last year: loan 8
    // of 2023-03-01 (P1 under I247/1) is then the only one.
    void loanYears_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        for (Engine engine : ravstat::test::testEngines()) {
            const char *name = ravstat::test::engineName(engine);
            QTest::addRow("%s in the first year", name) << engine << QDate(2023, 3, 1) << QDate(2024, 2, 28);
            QTest::addRow("%s on the last day", name) << engine << QDate(2022, 6, 1) << QDate(2023, 3, 1);
        }
    }
    void loanYears()
    {
        QFETCH(Engine, engine);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QVERIFY(connectLibrary(engine));
        frmDocUseRate window;
        setDates(window);
        window.dtpLendDate[0]->setDate(from);
        window.dtpLendDate[1]->setDate(to);
        window.goButton()->click();
        QStringList loans;
        for (const QStringList &r : rows(*window.spdDocUseRate))
            loans << r.at(3);
        QCOMPARE(loans, (QStringList{u"1"_s, u"0"_s, u"1"_s})); // 文学, 工业技术, the total
    }

    // A loan period over a quarter counts its loans in one pass before they meet their copies:
    // December 2023 to March 2024 holds the loans of March only, and counts them as March does.
    void longPeriod_data() { ravstat::test::addEngineRows(); }
    void longPeriod()
    {
        QFETCH(Engine, engine);
        QVERIFY(connectLibrary(engine));
        frmDocUseRate window;
        setDates(window);
        window.dtpLendDate[0]->setDate(QDate(2023, 12, 1));
        const auto loans = [&window] {
            window.goButton()->click();
            QStringList counted;
            for (const QStringList &r : rows(*window.spdDocUseRate))
                counted << r.at(3);
            return counted;
        };
        QCOMPARE(loans(), (QStringList{u"4"_s, u"1"_s, u"5"_s})); // 文学, 工业技术, the total
        window.chooseMode(1);
        QCOMPARE(loans(), (QStringList{u"3"_s, u"1"_s, u"4"_s}));
    }

    // A copy counts once in a class however many rows list its call number: I247/2 (P4) listed
    // by a second record, then under a second scheme that the class 文学 draws on too.
    void listedTwice_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<QStringList>("sql");
        const QString secondRecord = u"insert into call_no_lst (marc_rec_no, call_no, cls_id) values ('M2', 'I247/2', '%1')"_s;
        for (Engine engine : ravstat::test::testEngines()) {
            const char *name = ravstat::test::engineName(engine);
            QTest::addRow("%s by two records", name) << engine << QStringList{secondRecord.arg(u"01"_s)};
            QTest::addRow("%s under two schemes of one class", name)
                << engine
                << QStringList{secondRecord.arg(u"02"_s),
                               u"insert into stat_cls_comp (stat_type_code, sub_stat_code, cls_id, comp_cls) "
                               u"values ('U001', '1', '02', 'I')"_s};
        }
    }
    void listedTwice()
    {
        QFETCH(Engine, engine);
        QFETCH(QStringList, sql);
        QVERIFY(connectLibrary(engine) && ravstat::test::executeAll(sql));
        QCOMPARE(LoadStatTemplate(u"U001"_s), 0);
        reports::use::UseRateConditions conditions;
        conditions.inFrom = QDate(2023, 1, 1);
        conditions.inTo = QDate(2024, 12, 31);
        conditions.lendFrom = QDate(2024, 3, 1);
        conditions.lendTo = QDate(2024, 3, 31);
        conditions.templateSets = reports::TemplateSets::current(u"测试模板"_s, u"U001"_s);
        for (const bool byTitle : {false, true}) {
            conditions.byTitle = byTitle;
            reports::use::UseRateResult result;
            QCOMPARE(reports::use::countUseRate(conditions, result), 0);
            // 文学 holds P1 and P4 (M1, M3); the lendable copies listed are P1, P2, P4 and P6
            QCOMPARE(result.classes.at(0).holdings, 2);
            QCOMPARE(result.classes.at(1).holdings, 1);
            QCOMPARE(result.total.holdings, 4);
        }
    }
};

RAVSTAT_TEST(tst_DocUseRate);
#include "tst_docuserate.moc"
