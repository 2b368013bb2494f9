// The copies on loan and in the library per location, on the library of UseFixture.h with
// these copies and current loans (the status 42 copy P5 and the copy P6 of location QK, which
// has no lendable copy, are lent):
//
//   copy  location  status  accession   current loan
//   P1    ZW        41      2024-01-10  -
//   P4    ZW        41      2024-02-01  2024-05-02
//   P5    ZW        42      2024-01-10  2024-05-01
//   P2    XW01      41      2024-03-01  -
//   P6    QK        42      2024-01-10  2024-05-01

#include "UseFixture.h"
#include "../ScreenshotLibrary.h"

#include "reports/use/frmLocaStatIII.h"
#include "support/BoxRecorder.h"
#include "support/Pictures.h"
#include "support/TestMain.h"
#include "../ReportWindowSupport.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QTest>

using namespace Qt::StringLiterals;
using ravstat::test::Engine;

namespace {

bool connectLibrary(Engine engine)
{
    return ravstat::test::connectUseLibrary(engine)
        && ravstat::test::executeAll(
               {u"update item set in_date = '2024-01-10' where prop_no = 'P1'"_s,
                u"update item set in_date = '2024-03-01' where prop_no = 'P2'"_s,
                u"insert into marc (marc_rec_no, doc_type_code) values ('M3', 'M')"_s,
                u"insert into indi_acct (prop_no, marc_rec_no, location) values ('P4', 'M3', 'ZW')"_s,
                u"insert into indi_acct (prop_no, marc_rec_no, location) values ('P5', 'M3', 'ZW')"_s,
                u"insert into indi_acct (prop_no, marc_rec_no, location) values ('P6', 'M3', 'QK')"_s,
                u"insert into item (prop_no, marc_rec_no, location, book_stat_code, in_date) values ('P4', 'M3', 'ZW', '41', '2024-02-01')"_s,
                u"insert into item (prop_no, marc_rec_no, location, book_stat_code, in_date) values ('P5', 'M3', 'ZW', '42', '2024-01-10')"_s,
                u"insert into item (prop_no, marc_rec_no, location, book_stat_code, in_date) values ('P6', 'M3', 'QK', '42', '2024-01-10')"_s,
                u"insert into lend_lst (prop_no, cert_id, lend_date) values ('P4', 'A', '2024-05-02 10:00:00')"_s,
                u"insert into lend_lst (prop_no, cert_id, lend_date) values ('P5', 'A', '2024-05-01 10:00:00')"_s,
                u"insert into lend_lst (prop_no, cert_id, lend_date) values ('P6', 'B', '2024-05-01 10:00:00')"_s});
}

void limit(QCheckBox *box, QDateEdit *from, QDateEdit *to, const QDate &start, const QDate &end)
{
    box->setChecked(true);
    from->setDate(start);
    to->setDate(end);
}

QList<QStringList> rows(const platform::SheetGrid &grid)
{
    return ravstat::test::rows(grid, 1, 5);
}

} // namespace

class tst_LocaStat final : public QObject
{
    Q_OBJECT

private slots:
    void run_data() { ravstat::test::addEngineRows(); }
    void run()
    {
        QFETCH(Engine, engine);
        QVERIFY(connectLibrary(engine));
        ravstat::test::BoxRecorder boxes;
        frmLocaStatIII window;
        window.show();
        QVERIFY(!window.printButton()->isEnabled());
        QVERIFY(!window.DTPicker1[0]->isEnabled() && !window.DTPicker1[3]->isEnabled());

        // By code: XW01 before ZW. ZW's loans of P4 and of the status 42 copy P5; QK is left
        // out, also from the totals, whose rate is 2 / 3.
        window.goButton()->click();
        QCOMPARE(rows(*window.spdLocaStatIII),
                 (QList<QStringList>{{u"西文书库"_s, u"1"_s, u"0"_s, u"1"_s, u"0.00%"_s},
                                     {u"中文书库"_s, u"2"_s, u"2"_s, u"0"_s, u"100.00%"_s},
                                     {u"合计"_s, u"3"_s, u"2"_s, u"1"_s, u"66.67%"_s}}));
        QVERIFY(ravstat::test::colourCount(ravstat::test::savePicture(window, u"frmLocaStatIII.png"_s)) > 8);

        // The loans of one day only; the lendable copies stay all.
        limit(window.chkLend, window.DTPicker1[2], window.DTPicker1[3], QDate(2024, 5, 1), QDate(2024, 5, 1));
        window.goButton()->click();
        QCOMPARE(rows(*window.spdLocaStatIII).at(1), (QStringList{u"中文书库"_s, u"2"_s, u"1"_s, u"1"_s, u"50.00%"_s}));
        QCOMPARE(rows(*window.spdLocaStatIII).at(2), (QStringList{u"合计"_s, u"3"_s, u"1"_s, u"2"_s, u"33.33%"_s}));

        // Accessions of January: P1 lendable, P5 lent; P4 of February counts on neither side.
        window.chkLend->setChecked(false);
        limit(window.chkIndate, window.DTPicker1[0], window.DTPicker1[1], QDate(2024, 1, 1), QDate(2024, 1, 31));
        window.goButton()->click();
        QCOMPARE(rows(*window.spdLocaStatIII),
                 (QList<QStringList>{{u"中文书库"_s, u"1"_s, u"1"_s, u"0"_s, u"100.00%"_s},
                                     {u"合计"_s, u"1"_s, u"1"_s, u"0"_s, u"100.00%"_s}}));

        // A range that starts after its end: ITJ006, the grid kept.
        limit(window.chkIndate, window.DTPicker1[0], window.DTPicker1[1], QDate(2024, 2, 1), QDate(2024, 1, 1));
        window.goButton()->click();
        QCOMPARE(boxes.texts().size(), 1);
        QCOMPARE(window.spdLocaStatIII->maxRows(), 2);

        const QString pdf = ravstat::test::printToPdf(window.printButton());
        for (const QString &text : {u"当前图书借出在馆统计"_s, u"借出率"_s, u"100.00%"_s, u"制表人：0001"_s})
            QVERIFY2(pdf.contains(text), qPrintable(text + u"\n"_s + pdf));
    }

    // Lendable copies without a location, one of them lent, form a row that says so.
    void copiesWithoutLocation_data() { ravstat::test::addEngineRows(); }
    void copiesWithoutLocation()
    {
        QFETCH(Engine, engine);
        QVERIFY(connectLibrary(engine));
        QVERIFY(ravstat::test::executeAll(
            {u"insert into indi_acct (prop_no, marc_rec_no) values ('P7', 'M3')"_s,
             u"insert into indi_acct (prop_no, marc_rec_no) values ('P8', 'M3')"_s,
             u"insert into item (prop_no, marc_rec_no, book_stat_code, in_date) values ('P7', 'M3', '41', '2024-01-10')"_s,
             u"insert into item (prop_no, marc_rec_no, book_stat_code, in_date) values ('P8', 'M3', '41', '2024-01-10')"_s,
             u"insert into lend_lst (prop_no, cert_id, lend_date) values ('P8', 'B', '2024-05-03 10:00:00')"_s}));
        ravstat::test::BoxRecorder boxes;
        frmLocaStatIII window;
        window.show();
        window.goButton()->click();
        QList<QStringList> shown = rows(*window.spdLocaStatIII);
        const QStringList uncoded{u"（无馆藏地）"_s, u"2"_s, u"1"_s, u"1"_s, u"50.00%"_s};
        QString listed;
        for (const QStringList &row : std::as_const(shown))
            listed += row.join(u' ') + u" | "_s;
        QVERIFY2(shown.removeOne(uncoded), qPrintable(listed));
        QCOMPARE(shown.constLast(), (QStringList{u"合计"_s, u"5"_s, u"3"_s, u"2"_s, u"60.00%"_s}));
    }

    // After a run every heading, name and figure is whole in its column.
    void namesWholeAfterARun()
    {
        QVERIFY(connectLibrary(Engine::Sqlite));
        QVERIFY(ravstat::test::executeAll(
            {u"update location_lst set location_name = '西文图书第二借阅室（东院三楼）' where location = 'XW01'"_s}));
        QCOMPARE(LIB_DB_Select(u"select location, location_name from location_lst"_s, g_arrLocationTbl), 0);
        frmLocaStatIII window;
        window.show();
        window.goButton()->click();
        QCOMPARE(window.spdLocaStatIII->getText(1, 1), u"西文图书第二借阅室（东院三楼）"_s);
        QCOMPARE(ravstat::test::cutCells(*window.spdLocaStatIII), QStringList());
    }

    // With RAVSTAT_SCREENSHOT_DIR and RAVSTAT_SCREENSHOT_DSN set: the window with a result on
    // that library.
    void screenshots()
    {
        const QString folder = ravstat::test::screenshotFolder();
        if (folder.isEmpty())
            QSKIP("no screenshot folder or library");
        QVERIFY(ravstat::test::connectScreenshotLibrary());
        ravstat::test::BoxRecorder boxes;
        frmLocaStatIII window;
        window.resize(1200, 650);
        window.show();
        window.goButton()->click();
        QTest::qWait(50);
        QVERIFY(window.grab().save(QDir(folder).filePath(u"frmLocaStatIII.png"_s)));
    }
};

RAVSTAT_TEST(tst_LocaStat);
#include "tst_locastat.moc"
