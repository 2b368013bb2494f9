// The circulation tabs of the reader window, each loader driven over a grid laid out with
// its tab's headings: a small library for reader R001, worked out by hand.
//
//   records M1 书名一/作者一 (call no TP1), M2 书名二/作者二 (TP2); M3 has no catalogue row
//   copies  P1 TP1 B1 ZW01 (M1), P2 TP2 B2 DY01 (M2), P3 TP3 B3 ZW01 (M3); P9 is no copy
//           (the register holds P3 under M1, which the circulation copy no longer names)
//   rules   01 in days, 03 in hours (99 is no rule); T today, Y yesterday
//
//   loans    P3 lent 01-03, due T (date alone), rule 99; P2 01-02, due Y 12:00, rule 01, PDA;
//            P1 01-01, due T 12:00, rule 01; R002 has P4 (TP1, M1) on loan
//   history  lent        returned    overdue  copy
//            2024-03-31  2024-04-02  2        P2 (PDA)
//            2024-03-01  2024-03-10  0        P1, lent at ZW01, returned at DY01
//            2024-02-29  2024-03-01  0        P3
//            2024-03-05  (none)               P1, never listed; one of R002 neither
//   backup   P1 not returned, P2 returned 2019-05-01 overdue 5
//
//   violations  punished   copy     code flag   fines  copy returned    unit paid  debt history
//               05-02      (blank)  XX   9             P1   2024-05-01  h    -2    0    none
//               05-01      P1       01   0             P2   2024-04-02  H    1.5   1    2
//               04-30      P9       01   4             P9   (not listed)
//   compensations  P3 06-03 type 4, P2 06-02 type 5, P1 06-01 type 4, P9 not listed
//
//   requests on TP1 at ZW01 (queue no, reader, kept until, state):
//     1 R002 T 0 at DY01 (another location), 2 R002 Y 0 (past), 3 R002 T 0, 4 R002 T 2,
//     5 R001 T 0, 6 R001 T 2; and R001's TP2 ZW01 no 1 Y 0, no 2 T 4 (dated without a time)
//   arrivals  P3 Y state 1; P2 kept '' state 0; P1 kept T 10:00 state 0 in transit
//   delegations  TP1 ZW01 no 7 T 0 (R002's no 3 T 0 ahead); TP2 no 1 Y 4
//   delegated copies  P2 step 0; P1 step 8 at ZW01, DY01 and QQ99 (not in the codes)

#include "codes/basCodeFunc.h"
#include "core/LibConfig.h"
#include "info/InfoGrid.h"
#include "info/reader/ReaderTabs.h"
#include "platform/grid/OutlineGrid.h"
#include "platform/grid/VbColor.h"
#include "support/BoxRecorder.h"
#include "support/InfoGridRows.h"
#include "support/LogFolder.h"
#include "support/SessionFixture.h"
#include "support/TestMain.h"
#include "support/TextTable.h"

#include <QDate>
#include <QTest>

using namespace Qt::StringLiterals;
using ravstat::test::Engine;
using ravstat::test::rowTexts;

namespace {

QString g_today, g_yesterday;

QStringList libraryRows()
{
    const QString t = g_today, y = g_yesterday;
    QStringList sql{
        u"insert into reader (cert_id, name) values ('R001', '林一')"_s,
        u"insert into reader (cert_id, name) values ('R002', '林二')"_s,
        u"insert into marc (marc_rec_no, m_title, m_author) values ('M1', '书名一', '作者一')"_s,
        u"insert into marc (marc_rec_no, m_title, m_author) values ('M2', '书名二', '作者二')"_s,
        u"insert into call_no_lst (call_no, marc_rec_no) values ('TP1', 'M1')"_s,
        u"insert into call_no_lst (call_no, marc_rec_no) values ('TP2', 'M2')"_s,
        u"insert into indi_acct (prop_no, marc_rec_no) values ('P1', 'M1')"_s,
        u"insert into indi_acct (prop_no, marc_rec_no) values ('P2', 'M2')"_s,
        u"insert into indi_acct (prop_no, marc_rec_no) values ('P3', 'M1')"_s,
        u"insert into indi_acct (prop_no, marc_rec_no) values ('P4', 'M1')"_s,
        u"insert into item (prop_no, marc_rec_no, call_no, bar_code, location) values ('P1', 'M1', 'TP1', 'B1', 'ZW01')"_s,
        u"insert into item (prop_no, marc_rec_no, call_no, bar_code, location) values ('P4', 'M1', 'TP1', 'B4', 'ZW01')"_s,
        u"insert into item (prop_no, marc_rec_no, call_no, bar_code, location) values ('P2', 'M2', 'TP2', 'B2', 'DY01')"_s,
        u"insert into item (prop_no, marc_rec_no, call_no, bar_code, location) values ('P3', 'M3', 'TP3', 'B3', 'ZW01')"_s,
    };
    const QString loan = u"insert into lend_lst (prop_no, cert_id, lend_date, norm_ret_date, renew_times, rule_no_f, "
                         u"pda_flag, resp_wkr) values "_s;
    sql << loan + u"('P3', 'R001', '2025-01-0310:00:00', '%1', 0, '99', null, 'W1')"_s.arg(t)
        << loan + u"('P2', 'R001', '2025-01-0210:00:00', '%1', 1, '01', '1', 'W1')"_s.arg(y + u"12:00:00"_s)
        << loan + u"('P1', 'R001', '2025-01-0110:00:00', '%1', 2, '01', null, 'W2')"_s.arg(t + u"12:00:00"_s)
        << loan + u"('P4', 'R002', '2025-01-0110:00:00', '%1', 0, '01', null, 'W2')"_s.arg(y);
    const QString hist = u"insert into %1 (prop_no_f, cert_id_f, lend_date, ret_date, excd_days, code1, code2, "
                         u"pda_flag) values "_s;
    sql << hist.arg(u"lend_hist"_s) + u"('P2', 'R001', '2024-03-3109:00:00', '2024-04-0210:00:00', 2, 'ZW01', 'ZW01', '1')"_s
        << hist.arg(u"lend_hist"_s) + u"('P1', 'R001', '2024-03-0109:00:00', '2024-03-1010:00:00', 0, 'ZW01', 'DY01', null)"_s
        << hist.arg(u"lend_hist"_s) + u"('P3', 'R001', '2024-02-2909:00:00', '2024-03-0110:00:00', 0, 'ZW01', 'ZW01', null)"_s
        << hist.arg(u"lend_hist"_s) + u"('P1', 'R001', '2024-03-0509:00:00', null, 0, 'ZW01', 'ZW01', null)"_s
        << hist.arg(u"lend_hist"_s) + u"('P1', 'R002', '2024-03-0209:00:00', '2024-03-0310:00:00', 0, 'ZW01', 'ZW01', null)"_s
        << hist.arg(u"lend_hist_bak"_s) + u"('P2', 'R001', '2019-04-0109:00:00', '2019-05-0110:00:00', 5, 'ZW01', 'ZW01', null)"_s
        << hist.arg(u"lend_hist_bak"_s) + u"('P1', 'R001', '2019-06-0109:00:00', null, 0, 'ZW01', 'ZW01', null)"_s;
    const QString volt = u"insert into reader_volt_lst (cert_id, prop_no, volt_code, location_f, punish_date, "
                         u"real_fine_amt, bill_no, fine_date, froz_end_date, volt_deal_flag) values "_s;
    sql << volt + u"('R001', '  ', 'XX', 'QQ99', '2024-05-0210:00:00', 0, null, null, null, '9')"_s
        << volt + u"('R001', 'P1', '01', 'ZW01', '2024-05-0110:00:00', 5.5, 'WZ1', '2024-05-0111:00:00', '2024-06-01', '0')"_s
        << volt + u"('R001', 'P9', '01', 'ZW01', '2024-04-3010:00:00', 0, null, null, null, '4')"_s
        << volt + u"('R002', 'P1', '01', 'ZW01', '2024-04-3010:00:00', 0, null, null, null, '1')"_s;
    const QString fine = u"insert into exceed_fine_lst (cert_id, prop_no, lend_date, ret_date, norm_ret_date, fine_amt, "
                         u"real_fine_amt, debt_deal_flag, time_unit) values "_s;
    sql << fine + u"('R001', 'P1', '2024-04-0109:00:00', '2024-05-0110:00:00', '2024-04-20', 3, -2, '0', 'h')"_s
        << fine + u"('R001', 'P2', '2024-03-3109:00:00', '2024-04-0210:00:00', '2024-04-0209:00:00', 1.5, 1.5, '1', 'H')"_s
        << fine + u"('R001', 'P9', '2024-03-0109:00:00', '2024-06-0110:00:00', '2024-04-20', 1, 1, '0', 'D')"_s;
    const QString lost = u"insert into lost_recoup_lst (cert_id, prop_no, recoup_date, src_price, tech_fee, serv_fee, "
                         u"real_recoup_amt, recoup_type, recoup_flag) values "_s;
    sql << lost + u"('R001', 'P1', '2024-06-0110:00:00', 25.5, 2, 1, 28.5, '4', '0')"_s
        << lost + u"('R001', 'P2', '2024-06-0210:00:00', 10, 0, 0, 10, '5', '1')"_s
        << lost + u"('R001', 'P3', '2024-06-0310:00:00', 12, 0, 0, 0, '4', '0')"_s
        << lost + u"('R001', 'P9', '2024-06-0410:00:00', 12, 0, 0, 0, '1', '0')"_s;
    const QString preg = u"insert into preg_lst (preg_no, cert_id, call_no, location, preg_date, preg_end_date, "
                         u"preg_keep_days, take_location, preg_flag) values "_s;
    sql << preg + u"(1, 'R002', 'TP1', 'DY01', '2024-06-0110:00:00', '%1', 3, 'DY01', '0')"_s.arg(t)
        << preg + u"(2, 'R002', 'TP1', 'ZW01', '2024-06-0210:00:00', '%1', 3, 'ZW01', '0')"_s.arg(y)
        << preg + u"(3, 'R002', 'TP1', 'ZW01', '2024-06-0310:00:00', '%1', 3, 'ZW01', '0')"_s.arg(t)
        << preg + u"(4, 'R002', 'TP1', 'ZW01', '2024-06-0410:00:00', '%1', 3, 'ZW01', '2')"_s.arg(t)
        << preg + u"(5, 'R001', 'TP1', 'ZW01', '2024-07-0510:00:00', '%1', 3, 'DY01', '0')"_s.arg(t)
        << preg + u"(6, 'R001', 'TP1', 'ZW01', '2024-07-0310:00:00', '%1', 3, 'ZW01', '2')"_s.arg(t)
        << preg + u"(1, 'R001', 'TP2', 'ZW01', '2024-07-0410:00:00', '%1', 3, 'ZW01', '0')"_s.arg(y)
        << preg + u"(2, 'R001', 'TP2', 'ZW01', '2024-07-01', '%1', 3, 'ZW01', '4')"_s.arg(t);
    const QString arri = u"insert into preg_arri_lst (cert_id, prop_no, preg_arri_date, keep_end_date, take_location, "
                         u"take_flag, pregarri_deal_flag) values "_s;
    sql << arri + u"('R001', 'P3', '2024-08-0310:00:00', '%1', 'ZW01', '0', '1')"_s.arg(y)
        << arri + u"('R001', 'P2', '2024-08-0210:00:00', '', 'ZW01', null, '0')"_s
        << arri + u"('R001', 'P1', '2024-08-0110:00:00', '%1', 'DY01', '1', '0')"_s.arg(t + u"10:00:00"_s);
    const QString rele = u"insert into relegate_lst (relegate_no, cert_id, call_no, location, relegate_date, "
                         u"relegate_end_date, relegate_location, relegate_flag) values "_s;
    sql << rele + u"(3, 'R002', 'TP1', 'ZW01', '2024-09-0110:00:00', '%1', 'ZW01', '0')"_s.arg(t)
        << rele + u"(7, 'R001', 'TP1', 'ZW01', '2024-09-0310:00:00', '%1', 'DY01', '0')"_s.arg(t)
        << rele + u"(1, 'R001', 'TP2', 'ZW01', '2024-09-0210:00:00', '%1', 'ZW01', '4')"_s.arg(y);
    sql << u"insert into relegate_arri_lst (cert_id, prop_no, relegate_arri_date, relegate_end_flag) values "
           u"('R001', 'P2', '2024-10-0110:00:00', '0')"_s
        << u"insert into relegate_arri_lst (cert_id, prop_no, relegate_arri_date, relegate_lend_date, "
           u"relegate_location, relegate_find_location, relegate_ret_location, relegate_end_flag) values "
           u"('R001', 'P1', '2024-10-0210:00:00', '', 'ZW01', 'DY01', 'QQ99', '8')"_s;
    return sql;
}

QueryResult circRules()
{
    return ravstat::test::textTable({u"rule_no"_s, u"rule_name"_s, u"time_unit"_s},
                                    {{u"01"_s, u"按天"_s, u"D"_s}, {u"03"_s, u"按小时"_s, u"H"_s}});
}

// "fore/back" of the row's cells in column col, for every data row.
QStringList colours(const platform::OutlineGrid &grid, int col)
{
    QStringList rows;
    for (int r = 1; r < grid.rows(); ++r)
        rows << u"%1/%2"_s.arg(platform::colorToVb(grid.cellForeColor(r, col)))
                    .arg(platform::colorToVb(grid.cellBackColor(r, col)));
    return rows;
}

} // namespace

class tst_ReaderCirculation final : public QObject
{
    Q_OBJECT

    std::unique_ptr<ravstat::test::LogFolder> m_folder;
    std::unique_ptr<platform::OutlineGrid> m_grid;
    info::InfoGrid *m_info = nullptr; // owned by the grid
    info::reader::ReaderTabLoaders m_loaders;

    bool open(Engine engine)
    {
        m_folder = std::make_unique<ravstat::test::LogFolder>();
        if (!ravstat::test::connectFreshLibrary(engine))
            return false;
        g_today = LIB_GetSysVar(1).toString();
        g_yesterday = QDate::fromString(g_today, u"yyyy-MM-dd"_s).addDays(-1).toString(u"yyyy-MM-dd"_s);
        g_arrCircRuleTbl = circRules();
        g_arrLocationTbl = ravstat::test::textTable({u"location"_s, u"location_name"_s},
                                                    {{u"ZW01"_s, u"中文借阅室"_s}, {u"DY01"_s, u"东院"_s}});
        g_arrViolateTbl = ravstat::test::textTable({u"volt_code"_s, u"volt_name"_s}, {{u"01"_s, u"污损"_s}});
        m_grid = std::make_unique<platform::OutlineGrid>();
        m_info = new info::InfoGrid(*m_grid, info::InfoGrid::Aids());
        return ravstat::test::executeAll(libraryRows());
    }
    // Lays the one grid out for the tab and runs its loader for R001, as the window does.
    const platform::OutlineGrid &load(const QString &key, int rangeKind = 0, QDate from = {}, QDate to = {})
    {
        m_info->layout(info::findInfoTab(info::reader::readerInfoTabs(), key)->headings, 600, 1800);
        append(key, rangeKind, from, to);
        return *m_grid;
    }
    void append(const QString &key, int rangeKind = 0, QDate from = {}, QDate to = {})
    {
        info::reader::ReaderTabView view{*m_info, u"R001"_s, rangeKind, from, to};
        const auto *loader = m_loaders.find(key);
        QVERIFY(loader);
        (*loader)(view);
    }

private slots:
    void initTestCase() { info::reader::addCirculationTabLoaders(m_loaders); }
    void cleanup()
    {
        m_grid.reset();
        m_folder.reset();
    }

    void currentLoans_data() { ravstat::test::addEngineRows(); }
    void currentLoans()
    {
        QFETCH(Engine, engine);
        QVERIFY(open(engine));
        const platform::OutlineGrid &grid = load(u"LendInfo"_s);
        // the newest loan first; a copy without a catalogue row shows no title
        QCOMPARE(rowTexts(grid, 0, 15),
                 (QStringList{u"1|TP3|P3|B3|||2025-01-03 10:00:00|"_s + g_today + u"||0||0|中文借阅室|W1||99"_s,
                              u"2|TP2|P2|B2|书名二|作者二|2025-01-02 10:00:00|"_s + g_yesterday + u" 12:00:00||1||0|东院|W1||01"_s,
                              u"3|TP1|P1|B1|书名一|作者一|2025-01-01 10:00:00|"_s + g_today + u" 12:00:00||2||0|中文借阅室|W2||01"_s}));
        // due yesterday by days is red from column 0, due later today is not; an unknown
        // rule goes by the first rule's days, so due today is not overdue yet
        QCOMPARE(colours(grid, 0), (QStringList{u"0/16777215"_s, u"255/14680063"_s, u"0/16777215"_s}));
        QCOMPARE(colours(grid, 15), colours(grid, 0));

        // without any rule a due date alone is compared with the server's date and time (the
        // third loan, due at noon, depends on the clock)
        g_arrCircRuleTbl = QueryResult();
        const platform::OutlineGrid &noRules = load(u"LendInfo"_s);
        QCOMPARE(colours(noRules, 1).mid(0, 2), (QStringList{u"255/16777215"_s, u"255/14680063"_s}));
    }

    void loanHistoryInTheDateRange_data() { ravstat::test::addEngineRows(); }
    void loanHistoryInTheDateRange()
    {
        QFETCH(Engine, engine);
        QVERIFY(open(engine));
        struct Case
        {
            int kind;
            QString from, to;
            QStringList props;
        };
        // the From and To days both count; the range is over the loan or the return day
        const QList<Case> cases{{0, u"2024-03-01"_s, u"2024-03-31"_s, {u"P2"_s, u"P1"_s}},
                                {1, u"2024-03-01"_s, u"2024-03-31"_s, {u"P1"_s, u"P3"_s}},
                                {0, u"2024-02-01"_s, u"2024-12-31"_s, {u"P2"_s, u"P1"_s, u"P3"_s}},
                                {1, u"2024-04-03"_s, u"2024-04-02"_s, {}}};
        for (const Case &c : cases) {
            const platform::OutlineGrid &grid = load(u"LendHistoryInfo"_s, c.kind, QDate::fromString(c.from, Qt::ISODate),
                                                     QDate::fromString(c.to, Qt::ISODate));
            QCOMPARE(rowTexts(grid, 2, 2), c.props);
        }
        const platform::OutlineGrid &grid = load(u"LendHistoryInfo"_s, 0, QDate(2024, 1, 1), QDate(2024, 12, 31));
        QCOMPARE(rowTexts(grid, 0, 24)[1],
                 u"2|TP1|P1|B1|书名一|作者一|2024-03-01 09:00:00|2024-03-10 10:00:00|0||0||0|中文借阅室|||中文借阅室|东院|M1||||||"_s);
        // overdue in red from column 1 on, a PDA loan on pale yellow; column 0 keeps its colours
        QCOMPARE(colours(grid, 1), (QStringList{u"255/14680063"_s, u"0/16777215"_s, u"0/16777215"_s}));
        QCOMPARE(colours(grid, 0)[0], u"0/16777215"_s);

        // the backup goes below, numbered on, one without a return date first
        append(info::kLendHistoryBak);
        QCOMPARE(rowTexts(grid, 0, 8),
                 (QStringList{u"1|TP2|P2|B2|书名二|作者二|2024-03-31 09:00:00|2024-04-02 10:00:00|2"_s,
                              u"2|TP1|P1|B1|书名一|作者一|2024-03-01 09:00:00|2024-03-10 10:00:00|0"_s,
                              u"3|TP3|P3|B3|||2024-02-29 09:00:00|2024-03-01 10:00:00|0"_s,
                              u"4|TP1|P1|B1|书名一|作者一|2019-06-01 09:00:00||0"_s,
                              u"5|TP2|P2|B2|书名二|作者二|2019-04-01 09:00:00|2019-05-01 10:00:00|5"_s}));
        QCOMPARE(colours(grid, 24)[4], u"255/16777215"_s);
    }

    void chargesOfTheReader_data() { ravstat::test::addEngineRows(); }
    void chargesOfTheReader()
    {
        QFETCH(Engine, engine);
        QVERIFY(open(engine));
        // violations without a copy (blank or gone) leave its columns empty; an unknown
        // state leaves its cell empty and the row red, a handled one is navy
        const platform::OutlineGrid &volt = load(u"VoltInfo"_s);
        QCOMPARE(rowTexts(volt, 0, 13),
                 (QStringList{u"1||||||XX|QQ99|2024-05-02 10:00:00|0|| ||"_s,
                              u"2|TP1|P1|B1|书名一|作者一|污损|中文借阅室|2024-05-01 10:00:00|5.5|WZ1|2024-05-01 11:00:00|2024-06-01|已处理"_s,
                              u"3||||||污损|中文借阅室|2024-04-30 10:00:00|0|| ||预约到书过期"_s}));
        QCOMPARE(colours(volt, 1), (QStringList{u"255/16777215"_s, u"8388608/16777215"_s, u"255/16777215"_s}));
        QCOMPARE(colours(volt, 15), colours(volt, 1));

        // fines of existing copies, the latest return first, with the loan's overdue time
        const platform::OutlineGrid &fines = load(u"ExceedInfo"_s);
        QCOMPARE(rowTexts(fines, 0, 12),
                 (QStringList{u"|TP1|P1|B1|书名一|作者一|中文借阅室|2024-04-01 09:00:00|2024-05-01 10:00:00|2024-04-20|0天|3.00|-2.00"_s,
                              u"|TP2|P2|B2|书名二|作者二|东院|2024-03-31 09:00:00|2024-04-02 10:00:00|2024-04-0209:00:00|2小时|1.50|1.50"_s}));
        QCOMPARE(rowTexts(fines, 13, 19), (QStringList{u" |0| |0|| |未处理"_s, u" |0| |0|| |处理完毕"_s}));
        // a negative payment on pink from column 1, so the row is not marked
        QCOMPARE(colours(fines, 1), (QStringList{u"255/14803455"_s, u"8388608/16777215"_s}));
        QCOMPARE(colours(fines, 0)[0], u"0/16777215"_s);
        QVERIFY(!m_info->isMarked(1));

        // compensations of existing copies, the newest first; exactly the type 4 rows in red
        const platform::OutlineGrid &lost = load(u"LostInfo"_s);
        QCOMPARE(rowTexts(lost, 0, 14),
                 (QStringList{u"|TP3|P3|B3|||中文借阅室|2024-06-03 10:00:00|12|0|0|0||赔书预处理|0"_s,
                              u"|TP2|P2|B2|书名二|作者二|东院|2024-06-02 10:00:00|10|0|0|10||5|1"_s,
                              u"|TP1|P1|B1|书名一|作者一|中文借阅室|2024-06-01 10:00:00|25.5|2|1|28.5||赔书预处理|0"_s}));
        QCOMPARE(colours(lost, 16), (QStringList{u"255/16777215"_s, u"0/16777215"_s, u"255/16777215"_s}));
    }

    void reservationsAndDelegations_data() { ravstat::test::addEngineRows(); }
    void reservationsAndDelegations()
    {
        QFETCH(Engine, engine);
        QVERIFY(open(engine));
        const QString t = g_today, y = g_yesterday;
        // queue places count the pending requests still kept at the same call number and
        // location; past, cancelled and other-location requests do not push a reader back
        const platform::OutlineGrid &preg = load(u"PregInfo"_s);
        QCOMPARE(rowTexts(preg, 0, 11),
                 (QStringList{u"1|TP1|书名一|作者一|中文借阅室|2024-07-05 10:00:00|"_s + t + u"|3|2|东院||申请中"_s,
                              u"2|TP2|书名二|作者二|中文借阅室|2024-07-04 10:00:00|"_s + y + u"|3||中文借阅室||申请中"_s,
                              u"3|TP1|书名一|作者一|中文借阅室|2024-07-03 10:00:00|"_s + t + u"|3|3|中文借阅室||取消"_s,
                              u"4|TP2|书名二|作者二|中文借阅室|2024-07-01 |"_s + t + u"|3|1|中文借阅室||4"_s}));
        // a pending request past its keep-until day in red; a cancelled one on cream
        QCOMPARE(colours(preg, 1),
                 (QStringList{u"0/16777215"_s, u"255/16777215"_s, u"0/15793151"_s, u"0/16777215"_s}));
        QCOMPARE(colours(preg, 0)[1], u"0/16777215"_s);

        // arrivals are not numbered; an empty keep-until day is past, one with a time today is not
        const platform::OutlineGrid &arri = load(u"PregArriInfo"_s);
        QCOMPARE(rowTexts(arri, 0, 15),
                 (QStringList{u"|TP3|P3|B3|||2024-08-03 10:00:00||"_s + y + u"|0|中文借阅室||中文借阅室||已到馆|已借出"_s,
                              u"|TP2|P2|B2|书名二|作者二|2024-08-02 10:00:00|||0|东院||中文借阅室||已到馆|待借"_s,
                              u"|TP1|P1|B1|书名一|作者一|2024-08-01 10:00:00||"_s + t + u"10:00:00|0|中文借阅室||东院||运送中|待借"_s}));
        QCOMPARE(colours(arri, 1), (QStringList{u"0/15780518"_s, u"255/16777215"_s, u"0/16777215"_s}));

        const platform::OutlineGrid &rele = load(u"ReleInfo"_s);
        QCOMPARE(rowTexts(rele, 0, 11),
                 (QStringList{u"1|TP1|书名一|作者一|中文借阅室|2024-09-03 10:00:00|"_s + t + u"|0|2|东院||申请中"_s,
                              u"2|TP2|书名二|作者二|中文借阅室|2024-09-02 10:00:00|"_s + y + u"|0||中文借阅室||未找到取消"_s}));
        QCOMPARE(colours(rele, 11), (QStringList{u"0/16777215"_s, u"0/15793151"_s}));

        // an empty date-time shows as one blank, an unknown room and step as stored
        const platform::OutlineGrid &releArri = load(u"ReleArriInfo"_s);
        QCOMPARE(rowTexts(releArri, 0, 18),
                 (QStringList{u"1|TP1|P1|B1|书名一|作者一|中文借阅室|2024-10-02 10:00:00|||0| | |中文借阅室|东院|QQ99||异馆直接还回|"_s,
                              u"2|TP2|P2|B2|书名二|作者二|东院|2024-10-01 10:00:00|||0| | |||||0|"_s}));
    }

    void aFailedStatementLeavesTheHeadings_data() { ravstat::test::addEngineRows(); }
    void aFailedStatementLeavesTheHeadings()
    {
        QFETCH(Engine, engine);
        QVERIFY(open(engine));
        QVERIFY(ravstat::test::executeAll({u"drop table preg_lst"_s}));
        ravstat::test::BoxRecorder boxes;
        QCOMPARE(load(u"PregInfo"_s).rows(), 1);
        QCOMPARE(boxes.boxes().size(), 1);
    }
};

RAVSTAT_TEST(tst_ReaderCirculation);
#include "tst_readercirculation.moc"
