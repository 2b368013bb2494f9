// The operation-log windows on a small hand-made business log: counts per log type and
// worker, and the search with its conditions and the reader of an entry.
//
//   date        time      type   worker computer marc        copy  cert  data1
//   2025-02-28  17:00:00  40101  0001   PC1                  P001  C001  (before the range)
//   2025-03-01  09:00:00  40101  0001   PC1                  P001  C001  2025-04-01
//   2025-03-01  10:00:00  40101  0001   PC2                  P002  C001  2025-04-02
//   2025-03-02  08:00:00  40102  SELF   PC1                  P001  C001
//   2025-03-03  12:00:00  10101  0002   PC1      0000000001
//   2025-03-04  09:00:00  40101  0002   PC1                  P003  C002  (after the range)

#include "WorkloadFixture.h"

#include "codes/basCodeFunc.h"
#include "core/LibSession.h"
#include "db/procedures/ServerProcedures.h"
#include "platform/db/Database.h"
#include "reports/workload/LogPanel.h"
#include "reports/workload/frmLogSearch.h"
#include "reports/workload/frmLogStat.h"
#include "support/BoxRecorder.h"
#include "support/TestMain.h"
#include "../ReportWindowSupport.h"
#include "../ScreenshotLibrary.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTime>

using namespace Qt::StringLiterals;
using namespace reports::workload;
using ravstat::test::column;
using ravstat::test::Engine;
using ravstat::test::row;

namespace {

// Builds on the workload library, so its five workers and the session's worker 0001 are there
// before the log types, computers, reader, certificates and entries of the table above are added.
// Returns false as soon as connecting or an insert fails, and callers wrap it in QVERIFY.
bool connectLogLibrary(Engine engine)
{
    if (!ravstat::test::connectWorkloadLibrary(engine))
        return false;
    // Only 40101 gets a data_name1, which the search test needs to tell a named data field from an
    // unnamed one. C001 holds three certificates, so that picking one depends on both the flag and
    // the date.
    QStringList sql{
        u"insert into log_type (log_type, log_name, data_name1) values ('40101', '借书', '应还日期')"_s,
        u"insert into log_type (log_type, log_name) values ('40102', '还书')"_s,
        u"insert into log_type (log_type, log_name) values ('10101', '订购')"_s,
        u"insert into loca_comp_lst (comp_name) values ('PC1')"_s,
        u"insert into loca_comp_lst (comp_name) values ('PC2')"_s,
        u"insert into reader (cert_id, name, dept) values ('C001', '读者甲', '化学系')"_s,
        u"insert into reader_cert (redr_cert_id, cert_id, cert_flag, oper_date) values ('B-old', 'C001', '0', '2020-01-01')"_s,
        u"insert into reader_cert (redr_cert_id, cert_id, cert_flag, oper_date) values ('B-new', 'C001', '0', '2024-01-01')"_s,
        u"insert into reader_cert (redr_cert_id, cert_id, cert_flag, oper_date) values ('B-lost', 'C001', '1', '2025-01-01')"_s};
    const QStringList entries{u"2025-02-28|17:00:00|40101|0001|PC1||P001|C001|"_s,
                              u"2025-03-01|09:00:00|40101|0001|PC1||P001|C001|2025-04-01"_s,
                              u"2025-03-01|10:00:00|40101|0001|PC2||P002|C001|2025-04-02"_s,
                              u"2025-03-02|08:00:00|40102|SELF|PC1||P001|C001|"_s,
                              u"2025-03-03|12:00:00|10101|0002|PC1|0000000001|||"_s,
                              u"2025-03-04|09:00:00|40101|0002|PC1||P003|C002|"_s};
    for (const QString &line : entries) {
        // The split keeps empty parts, so each line must hold eight bars to give the nine fields
        // f[0] to f[8]. The bar at the end of a line without data1 is needed for that reason.
        const QStringList f = line.split(u'|');
        sql << u"insert into log_detl (log_date, log_time, log_type, wkr_no, computer, marc_rec_no, prop_no, "
               u"cert_id, data1) values ('%1', '%2', '%3', '%4', '%5', '%6', '%7', '%8', '%9')"_s.arg(
                   f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8]);
    }
    return ravstat::test::executeAll(sql);
}

// A template because the two windows are separate classes that each offer panel(). The range keeps
// four of the six entries: 2025-02-28 falls before it and 2025-03-04 after it.
template<typename Window>
void setRange(Window &window)
{
    window.panel()->DTPicker1[0]->setDate(QDate(2025, 3, 1));
    window.panel()->DTPicker1[1]->setDate(QDate(2025, 3, 3));
}

// Picks the first item that starts with the prefix, so the prefix must be long enough to be unique
// in its list. QFAIL returns from this helper only; the calling test records the failure and runs
// on with the old choice.
void choose(QComboBox *combo, const QString &prefix)
{
    for (int i = 0; i < combo->count(); ++i) {
        if (combo->itemText(i).startsWith(prefix)) {
            combo->setCurrentIndex(i);
            return;
        }
    }
    QFAIL(qPrintable(u"no item "_s + prefix));
}

} // namespace

// Qt Test runs each private slot as a test and feeds it the rows of the slot with the same name
// plus _data, here the engines. Each engine test connects a fresh library and makes its own
// window, so none depends on what another left.
class tst_LogWindows final : public QObject
{
    Q_OBJECT

private slots:
    void businessCodes()
    {
        // The first digit of a log type is its business: 统计 is 7, so 70001 reads back as 统计, while
        // 9 belongs to no business and gives an empty name. itemCode cuts a list item at the
        // blanks that pad its code.
        QCOMPARE(GetBusinessCode(u"统计"_s), u"7"_s);
        QCOMPARE(GetBusinessCode(u"系统"_s), u"6"_s);
        QCOMPARE(GetBusinessCode(u"其他"_s), u"0"_s);
        QCOMPARE(GetBusinessName(u"70001"_s), u"统计"_s);
        QCOMPARE(GetBusinessName(u"90001"_s), QString());
        QCOMPARE(itemCode(u"SMS     短信服务"_s), u"SMS"_s);
        QCOMPARE(itemCode(u"1       张三"_s), u"1"_s);
    }

    // Counts per log type and worker; the business, a channel, and an operation type that
    // overrides the business.
    void statistics_data() { ravstat::test::addEngineRows(); }
    // The steps share one window and conditions stay set from one run to the next, so their order
    // matters.
    void statistics()
    {
        QFETCH(Engine, engine);
        QVERIFY(connectLogLibrary(engine));
        ravstat::test::BoxRecorder boxes;
        frmLogStat window;
        LogPanel &panel = *window.panel();
        QCOMPARE(panel.cboWkr->itemText(1), u"0001    Li"_s);
        // One item for no choice, the five workers of the fixture and 11 further items, among them
        // the SELF chosen below.
        QCOMPARE(panel.cboWkr->count(), 1 + 5 + 11);
        // The item for no choice and the three log types; choosing 流通 below drops 10101 and leaves
        // 3.
        QCOMPARE(panel.cboTypeDetail->count(), 4);
        QVERIFY(!window.printButton()->isEnabled());
        setRange(window);
        window.goButton()->click();
        QVERIFY(window.printButton()->isEnabled());
        // Rows follow the log type code: 10101, 40101, 40102. Row 2 counts 2 for worker 0001, the
        // loans of 09:00 and 10:00 on 1 March; the loan of 28 February is outside the range.
        QCOMPARE(column(*window.spdShow, 2), (QStringList{u"订购"_s, u"借书"_s, u"还书"_s}));
        QCOMPARE(row(*window.spdShow, 2, 1, 4), (QStringList{u"流通"_s, u"借书"_s, u"0001"_s, u"2"_s}));

        choose(panel.cboType, u"流通"_s);
        QCOMPARE(panel.cboTypeDetail->count(), 3);
        window.goButton()->click();
        QCOMPARE(column(*window.spdShow, 3), (QStringList{u"0001"_s, u"SELF"_s}));

        // 流通 is still chosen, so both conditions apply and only the return at PC1 is left.
        choose(panel.cboWkr, u"SELF"_s);
        window.goButton()->click();
        QCOMPARE(row(*window.spdShow, 1, 1, 4), (QStringList{u"流通"_s, u"还书"_s, u"SELF"_s, u"1"_s}));

        // The worker goes back to no choice first; with SELF still set, type 40101 would find
        // nothing.
        panel.cboWkr->setCurrentIndex(0);
        choose(panel.cboTypeDetail, u"40101"_s);
        window.goButton()->click();
        QCOMPARE(window.spdShow->maxRows(), 1);
        const QString pdf = ravstat::test::printToPdf(window.printButton());
        for (const QString &text : {u"日志统计"_s, u"统计时期: 2025-03-01到2025-03-03"_s, u"业务类型：流通"_s})
            QVERIFY2(pdf.contains(text), qPrintable(text + u"\n"_s + pdf));

        // The start now lies after the end of 2025-03-03. The run must empty the grid of its
        // earlier row, and without a message box.
        panel.DTPicker1[0]->setDate(QDate(2026, 1, 1));
        window.goButton()->click();
        QCOMPARE(window.spdShow->maxRows(), 0);
        QVERIFY(boxes.boxes().isEmpty());
    }

    // The search: the range both ends included, the conditions, a MARC number of the wrong
    // length ignored, the data names of the operation type, and the reader of the entry.
    void search_data() { ravstat::test::addEngineRows(); }
    void search()
    {
        QFETCH(Engine, engine);
        QVERIFY(connectLogLibrary(engine));
        ravstat::test::BoxRecorder boxes;
        frmLogSearch window;
        LogPanel &panel = *window.panel();
        QVERIFY(!window.printButton()->isEnabled());
        setRange(window);
        // Nine digits where a record number has ten: the condition is dropped, so all four entries
        // of the range appear instead of none.
        window.txtMarc->setText(u"000000001"_s);
        window.goButton()->click();
        QVERIFY(window.printButton()->isEnabled());
        QCOMPARE(column(*window.spdLog, 1), (QStringList{u"2025-03-01 09:00:00"_s, u"2025-03-01 10:00:00"_s,
                                                        u"2025-03-02 08:00:00"_s, u"2025-03-03 12:00:00"_s}));
        QCOMPARE(column(*window.spdLog, 3), (QStringList{u"流通"_s, u"流通"_s, u"流通"_s, u"采访"_s}));
        // The first entry's reader: the certificate first by flag, then the newest.
        QCOMPARE(window.spdInfo->getText(4, 1), u"读者甲"_s);
        // B-lost is the newest certificate but has flag 1. Of the two with flag 0, B-new of 2024
        // beats B-old of 2020.
        QCOMPARE(window.spdInfo->getText(4, 3), u"B-new"_s);
        QCOMPARE(window.spdInfo->getText(4, 5), u"化学系"_s);
        // Entry 4 is the order of 3 March, which has no certificate, so the reader of the first
        // entry must be cleared from the panel.
        window.showDetails(4);
        QCOMPARE(window.spdInfo->getText(4, 1), QString());

        // With all ten digits the condition counts and leaves the one entry of that record.
        window.txtMarc->setText(u"0000000001"_s);
        window.goButton()->click();
        QCOMPARE(window.spdLog->maxRows(), 1);
        window.txtMarc->clear();

        choose(panel.cboTypeDetail, u"40101"_s);
        // Choosing the type labels the first data field from data_name1 and enables it; the second
        // has no name and stays disabled.
        QCOMPARE(window.lblData[0]->text(), u"应还日期"_s);
        QVERIFY(window.txtData[0]->isEnabled() && !window.txtData[1]->isEnabled());
        // Both loans of worker 0001 fit the type, but only the one of 10:00 has 2025-04-02 as
        // data1, hence the single copy P002.
        window.txtData[0]->setText(u"2025-04-02"_s);
        choose(panel.cboWkr, u"0001"_s);
        window.goButton()->click();
        QCOMPARE(window.spdLog->getText(10, 0), u"应还日期"_s);
        QCOMPARE(column(*window.spdLog, 8), (QStringList{u"P002"_s}));
        QVERIFY(boxes.boxes().isEmpty());
    }

    // A search longer than its first page shows that page at once and the rest after it; a
    // print straight after the search waits for the rest; a rest that cannot be read leaves
    // no first page that would pass for the whole result.
    void firstPage_data() { ravstat::test::addEngineRows(); }
    void firstPage()
    {
        QFETCH(Engine, engine);
        QVERIFY(connectLogLibrary(engine));
        QStringList sql;
        // One entry per second from 10:00:00, so the last, k = 519, is 8 minutes 39 seconds later
        // at 10:08:39.
        for (int k = 0; k < 520; ++k)
            sql << u"insert into log_detl (log_date, log_time, log_type, wkr_no, computer) values ('2025-03-05', '%1', "
                   u"'40102', '0002', 'PC1')"_s.arg(QTime(10, 0).addSecs(k).toString(u"HH:mm:ss"_s));
        QVERIFY(ravstat::test::executeAll(sql));
        ravstat::test::BoxRecorder boxes;
        frmLogSearch window;
        window.panel()->DTPicker1[0]->setDate(QDate(2025, 3, 1));
        window.panel()->DTPicker1[1]->setDate(QDate(2025, 3, 31));
        window.goButton()->click();
        // Checked before the event loop runs again, while only the first page is in the grid.
        // QTRY_COMPARE below then lets events run until the rest has arrived.
        QCOMPARE(window.spdLog->maxRows(), frmLogSearch::kFirstPage);
        QCOMPARE(window.spdLog->getText(1, 1), u"2025-03-01 09:00:00"_s);
        QCOMPARE(window.spdInfo->getText(4, 1), u"读者甲"_s);
        // The five entries of the fixture's March before the 520 of the fifth.
        QTRY_COMPARE(window.spdLog->maxRows(), 525);
        QCOMPARE(window.spdLog->getText(1, 525), u"2025-03-05 10:08:39"_s);
        // The rest is added without disturbing the reader shown for the first entry.
        QCOMPARE(window.spdInfo->getText(4, 1), u"读者甲"_s);

        window.goButton()->click();
        QCOMPARE(window.spdLog->maxRows(), frmLogSearch::kFirstPage);
        const QString pdf = ravstat::test::printToPdf(window.printButton());
        // A plain QCOMPARE, since the print itself must have brought in the remaining rows.
        QCOMPARE(window.spdLog->maxRows(), 525);
        QVERIFY2(pdf.contains(u"2025-03-01 09:00:00"_s), qPrintable(pdf));
        QVERIFY(boxes.boxes().isEmpty());

        window.goButton()->click();
        // The connection breaks after the first page is shown and before the rest is read. The
        // failure must raise a box and clear both the grid and the reader.
        g_oraDatabase->breakConnectionForTest();
        QTRY_VERIFY(!boxes.boxes().isEmpty());
        QCOMPARE(window.spdLog->maxRows(), 0);
        QCOMPARE(window.spdInfo->getText(4, 1), QString());
    }

    // With RAVSTAT_SCREENSHOT_DIR and RAVSTAT_SCREENSHOT_DSN (a demo library) set: both
    // windows run over the month of the newest log entry, grabbed as PNGs.
    void screenshots()
    {
        const QString folder = ravstat::test::screenshotFolder();
        if (folder.isEmpty())
            QSKIP("RAVSTAT_SCREENSHOT_DIR and RAVSTAT_SCREENSHOT_DSN not set");
        QVERIFY(ravstat::test::connectScreenshotLibrary());
        QCOMPARE(LIB_DB_Select(u"select max(log_date) from log_detl"_s, g_arrResult), 0);
        // Keeps the first ten characters, the date alone, in case the engine returns a time with
        // it.
        const QDate newest = QDate::fromString(g_arrResult.text(0, 2).left(10), u"yyyy-MM-dd"_s);
        frmLogStat statistics;
        statistics.resize(1100, 760);
        statistics.show();
        // Goes back to the first of the month: for the 17th, 1 - 17 = -16 days.
        statistics.panel()->DTPicker1[0]->setDate(newest.addDays(1 - newest.day()));
        statistics.panel()->DTPicker1[1]->setDate(newest);
        statistics.goButton()->click();
        QVERIFY(statistics.grab().save(QDir(folder).filePath(u"frmLogStat.png"_s)));
        frmLogSearch search;
        search.resize(1300, 860);
        search.show();
        // Seven days with both ends included, a shorter range than the statistics window gets.
        search.panel()->DTPicker1[0]->setDate(newest.addDays(-6));
        search.panel()->DTPicker1[1]->setDate(newest);
        search.goButton()->click();
        // Lets pending events run before the details of entry 1 are shown and the window is
        // grabbed.
        QTest::qWait(0);
        search.showDetails(1);
        QVERIFY(search.grab().save(QDir(folder).filePath(u"frmLogSearch.png"_s)));
    }
};

// The test class is defined in this .cpp with Q_OBJECT, so the moc output has to be included after
// it.
RAVSTAT_TEST(tst_LogWindows);
#include "tst_logwindows.moc"
