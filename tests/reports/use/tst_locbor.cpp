// The loan classification statistics on the library of UseFixture.h with the call numbers and
// the template of classifiedLoanRows(), ordinary loans flagged as such, and these reader
// units (B's one blank becomes null when the unit columns are laid out):
//
//   reader  type  unit
//   A       01    计算机系
//   B       03    ' '
//   C       02    物理系
//   D       XX    (null)
//
// Kinds 1 and 2 count only loans whose copy has an item row (not loan 4 of P3); kinds 3 to 7
// only loans whose reader has a reader row (not loan 7 of E).

#include "UseFixture.h"

#include "reports/common/ReportDialogs.h"
#include "reports/use/frmLocBor.h"
#include "reports/use/frmStatProp.h"
#include "support/BoxRecorder.h"
#include "support/Pictures.h"
#include "support/TestMain.h"
#include "../ReportWindowSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;
using ravstat::test::Engine;
using reports::PeriodKind;

namespace {

bool connectLibrary(Engine engine)
{
    QStringList sql = ravstat::test::classifiedLoanRows();
    sql << u"update lend_hist set rele_flag = '0', preg_flag = '0'"_s
        << u"update reader set dept = '计算机系' where cert_id = 'A'"_s
        << u"update reader set dept = ' ' where cert_id = 'B'"_s
        << u"update reader set dept = '物理系' where cert_id = 'C'"_s;
    return ravstat::test::connectUseLibrary(engine) && ravstat::test::executeAll(sql) && InitOperLocation() == 0;
}

// What the user types into the condition dialog before OK.
struct Setting
{
    int kind = 0; // position in the kind list
    PeriodKind period = PeriodKind::Year;
    QString year = u"2024"_s;
    QString month;
    QString from, to;
    int location = 0;
    int docType = -1; // -1: "[全部]"
    int lendMode = 0;
    QString inFrom, inTo; // accession dates, when given
};

void fillDialog(frmStatProp &p, const Setting &s)
{
    p.chooseStatType(s.kind);
    p.choosePeriod(s.period);
    if (s.period == PeriodKind::Year) {
        p.txtOpt1Year->setText(s.year);
    } else if (s.period == PeriodKind::Month) {
        p.txtOpt2Year->setText(s.year);
        p.txtOpt2Month->setText(s.month);
    } else {
        p.txtOpt3From->setText(s.from);
        p.txtOpt3To->setText(s.to);
    }
    p.chooseLocation(s.location);
    p.cboDocType->setCurrentIndex(s.docType < 0 ? p.cboDocType->count() - 1 : s.docType);
    p.cobLendMode->setCurrentIndex(s.lendMode);
    p.Check1->setChecked(!s.inFrom.isEmpty());
    p.indataFrom->setText(s.inFrom);
    p.indataTo->setText(s.inTo);
}

// "条件" with the dialog answered by the given steps.
void setConditions(frmLocBor &window, const std::function<void(frmStatProp &)> &steps)
{
    reports::setDialogRunner([&](QDialog &dialog) { steps(static_cast<frmStatProp &>(dialog)); });
    window.setButton()->click();
    reports::setDialogRunner({});
}

// Sets, confirms and runs.
void run(frmLocBor &window, const Setting &s)
{
    setConditions(window, [&](frmStatProp &p) {
        fillDialog(p, s);
        p.cmdOK->click();
    });
    window.goButton()->click();
}

// The visible columns of a row.
QStringList shown(const platform::SheetGrid &g, int row)
{
    QStringList texts;
    for (int col = 1; col <= g.maxCols(); ++col) {
        if (!g.colHidden(col))
            texts << g.getText(col, row);
    }
    return texts;
}

} // namespace

class tst_LocBor final : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        reports::setDialogRunner({});
        reports::setLocationPicker({});
    }

    // The month columns of a year, the shares, the hidden zero months, a second run into the
    // full layout, the print and the picture.
    void loansByMonth_data() { ravstat::test::addEngineRows(); }
    void loansByMonth()
    {
        QFETCH(Engine, engine);
        QVERIFY(connectLibrary(engine));
        ravstat::test::BoxRecorder boxes;
        frmLocBor window;
        window.resize(1200, 560);
        window.show();
        QVERIFY(!window.goButton()->isEnabled() && !window.printButton()->isEnabled());
        run(window, {});
        QCOMPARE(window.windowTitle(), u"借还分类综合统计 - 分类借阅统计"_s);
        QCOMPARE(window.lblTemplateName->text(), u"测试模板"_s);
        QCOMPARE(window.lblDate->text(), u"2024 年 "_s);
        QCOMPARE(window.lblLocaName->text(), u"所有馆藏地"_s);
        platform::SheetGrid &g = *window.currentGrid();
        QCOMPARE(&g, window.spdYear);
        QCOMPARE(g.maxCols(), 16);
        QCOMPARE(g.getText(3, 0), u"1月"_s);
        // Only March and April had loans; the other months are hidden.
        QCOMPARE(shown(g, 0), (QStringList{u"类名"_s, u"类号"_s, u"3月"_s, u"4月"_s, u"分类小计"_s, u"借阅比例"_s}));
        QCOMPARE(shown(g, 1), (QStringList{u"文学"_s, u"I;K"_s, u"3"_s, u"0"_s, u"3"_s, u"50.00%"_s}));
        QCOMPARE(shown(g, 2), (QStringList{u"工业技术"_s, u"TP~TP9"_s, u"2"_s, u"1"_s, u"3"_s, u"50.00%"_s}));
        QCOMPARE(shown(g, 3), (QStringList{u"馆藏借阅合计"_s, {}, u"5"_s, u"1"_s, u"6"_s, u"-"_s}));
        QCOMPARE(shown(g, 4), (QStringList{u"借阅比例"_s, {}, u"83.33%"_s, u"16.67%"_s, u"-"_s, u"-"_s}));
        QCOMPARE(g.getText(3, 4), u"0.00%"_s);
        QVERIFY(window.printButton()->isEnabled());

        // A second run counts into the full layout: March stays under "3月".
        window.goButton()->click();
        QCOMPARE(shown(g, 1), (QStringList{u"文学"_s, u"I;K"_s, u"3"_s, u"0"_s, u"3"_s, u"50.00%"_s}));
        QCOMPARE(g.getText(5, 0), u"3月"_s);
        QCOMPARE(g.getText(5, 1), u"3"_s);
        QCoreApplication::processEvents(); // the condition strip lays out its new texts
        QVERIFY(ravstat::test::colourCount(ravstat::test::savePicture(window, u"frmLocBor.png"_s)) > 8);

        const QString pdf = ravstat::test::printToPdf(window.printButton());
        for (const QString &text : {u"借还分类综合统计 - 分类借阅统计"_s, u"馆藏地：所有馆藏地 文献类型：[全部]"_s,
                                    u"统计时间：2024 年"_s, u"馆藏借阅合计"_s, u"83.33%"_s, u"制表人：0001"_s})
            QVERIFY2(pdf.contains(text), qPrintable(text + u"\n"_s + pdf));
        QVERIFY2(!pdf.contains(u"1月"_s), qPrintable(pdf));

        // Unticked, every month shows.
        window.chkHideZero->setChecked(false);
        window.goButton()->click();
        QCOMPARE(shown(g, 0).size(), 16);
        QCOMPARE(boxes.texts(), QStringList{});
    }

    // The conditions that narrow the loans, each on a year of loans (kind 1); the total and
    // the counts of the two classes.
    void conditions_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<int>("location");
        QTest::addColumn<int>("docType");
        QTest::addColumn<int>("lendMode");
        QTest::addColumn<QString>("inFrom");
        QTest::addColumn<QStringList>("totals"); // 文学, 工业技术, all
        struct Case
        {
            const char *name;
            int location, docType, lendMode;
            QString inFrom;
            QStringList totals;
        };
        const Case cases[] = {
            {"one location: XW01", 2, -1, 0, {}, {u"1"_s, u"0"_s, u"1"_s}},
            {"document type J", 0, 1, 0, {}, {u"1"_s, u"0"_s, u"1"_s}},
            {"ordinary loans", 0, -1, 1, {}, {u"2"_s, u"3"_s, u"5"_s}},
            {"copy loans", 0, -1, 2, {}, {u"1"_s, u"0"_s, u"1"_s}},
            {"entrusted loans: none", 0, -1, 3, {}, {u"0"_s, u"0"_s, u"0"_s}},
            // P1's item in-date is corrected to the accession register's January date first
            {"accessions of January", 0, -1, 0, u"2024-01-01"_s, {u"2"_s, u"3"_s, u"5"_s}},
        };
        for (Engine engine : ravstat::test::testEngines()) {
            for (const Case &c : cases)
                QTest::addRow("%s %s", ravstat::test::engineName(engine), c.name)
                    << engine << c.location << c.docType << c.lendMode << c.inFrom << c.totals;
        }
    }
    void conditions()
    {
        QFETCH(Engine, engine);
        QFETCH(int, location);
        QFETCH(int, docType);
        QFETCH(int, lendMode);
        QFETCH(QString, inFrom);
        QFETCH(QStringList, totals);
        QVERIFY(connectLibrary(engine));
        QVERIFY(ravstat::test::executeAll({u"update indi_acct set in_date = '2024-01-10' where prop_no = 'P1'"_s,
                                           u"update indi_acct set in_date = '2024-03-01' where prop_no = 'P2'"_s,
                                           u"update item set in_date = '2023-12-31' where prop_no = 'P1'"_s,
                                           u"update item set in_date = '2024-03-01' where prop_no = 'P2'"_s}));
        ravstat::test::BoxRecorder boxes;
        frmLocBor window;
        window.chkHideZero->setChecked(false);
        Setting s;
        s.location = location;
        s.docType = docType;
        s.lendMode = lendMode;
        s.inFrom = inFrom;
        s.inTo = inFrom.isEmpty() ? QString() : u"2024-01-31"_s;
        run(window, s);
        const platform::SheetGrid &g = *window.currentGrid();
        QCOMPARE((QStringList{g.getText(15, 1), g.getText(15, 2), g.getText(15, 3)}), totals);
        QCOMPARE(boxes.texts().size(), totals.last() == u"0"_s ? 1 : 0); // ITJ006 when nothing matched
    }

    // Returns by day and over a date range, whose end day counts whole.
    void returns_data() { ravstat::test::addEngineRows(); }
    void returns()
    {
        QFETCH(Engine, engine);
        QVERIFY(connectLibrary(engine));
        frmLocBor window;
        window.chkHideZero->setChecked(false);
        Setting s;
        s.kind = 1;
        s.period = PeriodKind::Month;
        s.month = u"3"_s;
        run(window, s);
        QCOMPARE(window.windowTitle(), u"借还分类综合统计 - 还书上架统计"_s);
        QCOMPARE(window.lblDate->text(), u"2024 年 03 月 "_s);
        platform::SheetGrid &g = *window.currentGrid();
        QCOMPARE(&g, window.spdMonth);
        QVERIFY(!window.spdMonth->isHidden() && window.spdYear->isHidden());
        QCOMPARE(g.maxCols(), 35);
        QCOMPARE(g.getText(33, 0), u"31号"_s);
        // returns on the 1st, 4th, 11th, 17th and 18th
        const QStringList days = ravstat::test::row(g, 3, 3, 33);
        for (int d = 1; d <= 31; ++d)
            QCOMPARE(days.at(d - 1), QList<int>({1, 4, 11, 17, 18}).contains(d) ? u"1"_s : u"0"_s);
        QCOMPARE(g.getText(34, 3), u"5"_s);

        s.period = PeriodKind::Span;
        s.from = u"2024-03-01"_s;
        s.to = u"2024-03-17"_s;
        run(window, s);
        QCOMPARE(window.currentGrid(), window.spdYear);
        QCOMPARE(ravstat::test::rows(*window.spdYear, 1, 4),
                 (QList<QStringList>{{u"文学"_s, u"I;K"_s, u"2"_s, u"50.00%"_s},
                                     {u"工业技术"_s, u"TP~TP9"_s, u"2"_s, u"50.00%"_s},
                                     {u"馆藏借阅合计"_s, {}, u"4"_s, u"-"_s},
                                     {u"借阅比例"_s, {}, u"-"_s, u"-"_s}}));
    }

    // Reader types and units: loans of readers outside the columns count in the subtotal only;
    // the blank unit becomes null and is counted under "空值", last.
    void readers_data() { ravstat::test::addEngineRows(); }
    void readers()
    {
        QFETCH(Engine, engine);
        QVERIFY(connectLibrary(engine));
        frmLocBor window;
        Setting s;
        s.kind = 2;
        run(window, s);
        platform::SheetGrid &g = *window.currentGrid();
        QCOMPARE(ravstat::test::row(g, 0, 3, 8),
                 (QStringList{u"学生"_s, u"教师"_s, u"学生"_s, u"职工"_s, u"分类小计"_s, u"借阅比例"_s}));
        QVERIFY(g.colHidden(6)); // 职工 had no loans
        QCOMPARE(ravstat::test::row(g, 1, 3, 8), (QStringList{u"1"_s, u"1"_s, u"1"_s, u"0"_s, u"3"_s, u"50.00%"_s}));
        QCOMPARE(ravstat::test::row(g, 2, 3, 8), (QStringList{u"1"_s, u"1"_s, u"0"_s, u"0"_s, u"3"_s, u"50.00%"_s}));
        QCOMPARE(ravstat::test::row(g, 3, 3, 8), (QStringList{u"2"_s, u"2"_s, u"1"_s, u"0"_s, u"6"_s, u"-"_s}));

        // Departments: the table's in its order, the columns keyed by r_dep_id; B's department is
        // not in the table and D has none, so their loans count in the subtotals only.
        QVERIFY(ravstat::test::executeAll(
            {u"insert into department (dep_id, dep_name, use_flag) values ('D1', '计算机系', '1')"_s,
             u"insert into department (dep_id, dep_name, use_flag) values ('D2', '物理系', '1')"_s,
             u"insert into department (dep_id, dep_name, use_flag) values ('D3', '数学系', '1')"_s,
             u"update reader set r_dep_id = 'D1' where cert_id = 'A'"_s,
             u"update reader set r_dep_id = 'D9' where cert_id = 'B'"_s,
             u"update reader set r_dep_id = 'D2' where cert_id = 'C'"_s}));
        QVERIFY(LIB_DB_Select(u"select dep_id, dep_name from department order by dep_id"_s, g_arrDepartmentTbl) == 0);
        s.kind = 3;
        run(window, s);
        QCOMPARE(window.windowTitle(), u"借还分类综合统计 - 系别分类借阅统计"_s);
        QCOMPARE(ravstat::test::row(g, 0, 3, 7),
                 (QStringList{u"计算机系"_s, u"物理系"_s, u"数学系"_s, u"分类小计"_s, u"借阅比例"_s}));
        QVERIFY(g.colHidden(5) && !g.colHidden(3) && !g.colHidden(4));
        QCOMPARE(ravstat::test::row(g, 1, 3, 7), (QStringList{u"1"_s, u"1"_s, u"0"_s, u"3"_s, u"50.00%"_s}));
        QCOMPARE(ravstat::test::row(g, 2, 3, 7), (QStringList{u"1"_s, u"1"_s, u"0"_s, u"3"_s, u"50.00%"_s}));
        QCOMPARE(ravstat::test::row(g, 3, 3, 7), (QStringList{u"2"_s, u"2"_s, u"0"_s, u"6"_s, u"-"_s}));
        QCOMPARE(ravstat::test::row(g, 4, 3, 4), (QStringList{u"33.33%"_s, u"33.33%"_s}));

        s.kind = 4;
        run(window, s);
        QCOMPARE(window.windowTitle(), u"借还分类综合统计 - 单位分类借阅统计"_s);
        QCOMPARE(ravstat::test::row(g, 0, 3, 6), (QStringList{u"物理系"_s, u"计算机系"_s, u"空值"_s, u"分类小计"_s}));
        QCOMPARE(ravstat::test::row(g, 1, 3, 6), (QStringList{u"1"_s, u"1"_s, u"1"_s, u"3"_s}));
        QCOMPARE(ravstat::test::row(g, 3, 3, 7), (QStringList{u"2"_s, u"2"_s, u"2"_s, u"6"_s, u"-"_s}));
        QueryResult blank;
        QVERIFY(LIB_DB_Select(u"select count(*) from reader where dept is null"_s, blank) == 0);
        QCOMPARE(blank.text(0, 2), u"2"_s);
    }

    // More than 100 values are counted 100 at a time: 101 grade groups with one loan each and
    // the null group of the fixture's readers.
    void batches_data() { ravstat::test::addEngineRows(); }
    void batches()
    {
        QFETCH(Engine, engine);
        QVERIFY(connectLibrary(engine));
        QStringList sql;
        for (int i = 0; i <= 100; ++i) {
            const QString n = u"%1"_s.arg(i, 3, 10, QChar(u'0'));
            sql << u"insert into reader (cert_id, redr_type_code, code01) values ('R%1', '01', 'G%1')"_s.arg(n)
                << u"insert into lend_hist (prop_no_f, cert_id_f, lend_date, location_f, copy_flag, cls_id, call_no) "
                   u"values ('P1', 'R%1', '2024-06-01 10:00:00', 'ZW', '0', '01', 'I1')"_s.arg(n);
        }
        QVERIFY(ravstat::test::executeAll(sql));
        ravstat::test::BoxRecorder boxes;
        frmLocBor window;
        Setting s;
        s.kind = 5;
        run(window, s);
        platform::SheetGrid &g = *window.currentGrid();
        QCOMPARE(g.maxCols(), 106);
        QCOMPARE(g.getText(103, 0), u"G100"_s);
        QCOMPARE(g.getText(104, 0), u"空值"_s);
        // the totals: one loan in each group, the fixture's six in the null group, 107 in all
        QCOMPARE(ravstat::test::row(g, 3, 102, 105), (QStringList{u"1"_s, u"1"_s, u"6"_s, u"107"_s}));
        QCOMPARE(g.getText(3, 3), u"1"_s);
        // 文学: the 101 loans of I1 and loans 1, 3 and 4 of the null group
        QCOMPARE(ravstat::test::row(g, 1, 102, 105), (QStringList{u"1"_s, u"1"_s, u"3"_s, u"104"_s}));
        QCOMPARE(g.getText(3, 4), u"0.93%"_s);
        QCOMPARE(boxes.texts(), QStringList{});
    }

    // The dialog's checks and its memory; the period check of the window.
    void dialog_data() { ravstat::test::addEngineRows(); }
    void dialog()
    {
        QFETCH(Engine, engine);
        QVERIFY(connectLibrary(engine));
        ravstat::test::BoxRecorder boxes;
        frmLocBor window;
        frmStatProp &p = *window.conditionDialog();
        // Only the S and U templates, then the ad-hoc one; "[全部]" is the last document type.
        QCOMPARE(p.cboTemplate->count(), 2);
        QCOMPARE(p.cboTemplate->itemText(1), u"[自定义]"_s);
        QCOMPARE(p.cboDocType->currentText(), u"[全部]"_s);
        QCOMPARE(p.cboLoca->count(), 4);
        QVERIFY(p.optMonth->isChecked() && p.Check1->isEnabled() && !p.txtOpt1Year->isEnabled());

        // A span still holding the prefilled year is refused; kinds 3 to 7 untick the
        // accession dates.
        setConditions(window, [](frmStatProp &d) {
            d.Check1->setChecked(true);
            d.chooseStatType(3);
            QVERIFY(!d.Check1->isChecked() && !d.Check1->isEnabled());
            QVERIFY(d.optPeriod->isChecked());
            QCOMPARE(d.txtOpt3From->text().size(), 4);
            d.cmdOK->click();
            QVERIFY(d.result() != QDialog::Accepted);
            d.reject();
        });
        QCOMPARE(boxes.texts(), QStringList{u"日期格式不正确，请重先输入！"_s});
        QVERIFY(!window.goButton()->isEnabled());

        // Several locations chosen, none picked: refused.
        reports::setLocationPicker([](const QStringList &) { return std::nullopt; });
        setConditions(window, [](frmStatProp &d) {
            d.chooseStatType(0);
            d.chooseLocation(3);
            d.cmdOK->click();
            QVERIFY(d.result() != QDialog::Accepted);
            d.close();
        });
        QCOMPARE(boxes.texts().last(), u"请选择馆藏地"_s);

        // Then picked: both codes go into the count, the names into the strip.
        reports::setLocationPicker([](const QStringList &) {
            return std::optional<reports::PickedLocations>({{u"ZW"_s, u"XW01"_s}, u"中文书库,西文书库"_s});
        });
        Setting s;
        s.period = PeriodKind::Month;
        s.month = u"3"_s; // handed over as 03
        s.location = 3;
        run(window, s);
        QCOMPARE(window.lblLocaName->text(), u"中文书库,西文书库"_s);
        QCOMPARE(window.lblDate->text(), u"2024 年 03 月 "_s);
        QCOMPARE(window.currentGrid()->getText(window.currentGrid()->maxCols() - 1, 3), u"5"_s);

        // The close box counts as Cancel: the setting of the last OK stays.
        setConditions(window, [](frmStatProp &d) {
            d.chooseStatType(1);
            d.close();
        });
        QCOMPARE(window.windowTitle(), u"借还分类综合统计 - 分类借阅统计"_s);

        // A month 13 passes the dialog and is refused by the window, which keeps its layout.
        const int columns = window.currentGrid()->maxCols();
        s.month = u"13"_s;
        setConditions(window, [&](frmStatProp &d) {
            fillDialog(d, s);
            d.cmdOK->click();
            QCOMPARE(d.result(), int(QDialog::Accepted));
        });
        QCOMPARE(boxes.texts().last(), u"统计时间设定不正确！"_s);
        QCOMPARE(window.currentGrid()->maxCols(), columns);
        QCOMPARE(window.lblDate->text(), u"2024 年 03 月 "_s);
    }
};

RAVSTAT_TEST(tst_LocBor);
#include "tst_locbor.moc"
