#pragma once

// A small desk ledger counted by hand in the tests.
//
// Readers R1 张三 (type 01 本科生, dept D1 数学系), R2 李四; R9 has no reader record. Copies
// P1 (record M1 题一/甲/社一, call A1, barcode B1), P2 (M2 题二); P3 has no copy record.
// Workers 0001 张采访 (code1 1), 0004 赵流通 (4), 0006 孙兼职 (1 24), 0007 周停用 (4, inactive);
// 0099 has no worker record. Locations L1 总馆, L2 分馆.
//
// Compensation (price, fee 1, fee 2, compensation, type):
//   C1 P1 R1 2024-01-05  30.00  2.00  1.00  30.00 '2' L1 0004             subtotal  33.00
//   C2 P2 R2 2024-02-10  20.00 10.00  0.00   5.00 '3' L2 0006 (refund)    -10 0 -5: -15.00
//   C3 P3 R9 2024-02-28  15.50  0.00  0.00  15.50 '1' L1 0099 (nothing known)        15.50
//   C5 P2 R2 2024-03-15   8.00  0.50  0.25   8.00 '4' L2 0004 (unknown type)          8.75
//   C4 P1 R1 2024-03-31  12.00 -1.00  0.00 -12.00 '3' L1 0004 (refund stored negative) -13.00
//   C6 P1 R1 2023-12-31  99.00  1.00  1.00   1.00 '2' L1 0004 (another year)
//   2024 totals: 85.50 -8.50 1.25 36.50, subtotal 29.25.
//
// Fines (due, paid, flag):
//   F4 R9 P3 2024-02-2912:00:00 0.70 0.70 '1' L1 none  已交
//   F1 R1 P1 2024-03-0100:00:00 1.50 1.50 '1' L1 0004  已交
//   F3 R1 P2 2024-03-1510:00:00 3.00 3.00 '0' L2 0004  未交 (flagged unpaid, an amount paid)
//   F6 R1 P1 2024-03-20         0.30 0.00 '2' L1 0006  已处理,免交 (a bare date, an odd flag)
//   F2 R2 P2 2024-03-3123:59:59 2.00 0.00 '1' L2 0006  已处理,免交 (the month's last second)
//   F5 R2 P1 2024-04-0100:00:00 5.00 5.00 '1' L1 0099  已交
//
// Desk payments of 2024-03-01 and 2024-03-02 (worker item type amount):
//   0004 1 0 50.00 at the first second, 0004 6 0 20.00 at the last second of the 1st,
//   0004 A 1 3.00, 0004 1 9 4.00 (a type without column), 0006 6 1 7.00 (only waived),
//   0001 2 2 5.00 and no worker 2 2 -5.00 (item 2 and type 2 cancel out);
//   0004 1 0 100.00 just before and just after the two days; 0007 8 0 1.00 on 2024-03-05,
//   stored with its day alone.

#include "codes/basCodeFunc.h"
#include "core/LibConfig.h"
#include "core/LibMessage.h"
#include "core/LibWorker.h"
#include "support/SessionFixture.h"
#include "support/TextTable.h"

#include <QStringList>

namespace ravstat::test {

using namespace Qt::StringLiterals;

inline QStringList ledgerRows()
{
    QStringList sql{
        u"insert into reader (cert_id, name, redr_type_code, dept, code01, r_dep_id) values ('R1', '张三', '01', '一系', '2020级', 'D1')"_s,
        u"insert into reader (cert_id, name, redr_type_code) values ('R2', '李四', '02')"_s,
        u"insert into marc (marc_rec_no, m_title, m_author, m_publisher) values ('M1', '题一', '甲', '社一')"_s,
        u"insert into marc (marc_rec_no, m_title) values ('M2', '题二')"_s,
        u"insert into indi_acct (prop_no, marc_rec_no) values ('P1', 'M1')"_s,
        u"insert into indi_acct (prop_no, marc_rec_no) values ('P2', 'M2')"_s,
        u"insert into item (prop_no, bar_code, marc_rec_no, call_no) values ('P1', 'B1', 'M1', 'A1')"_s,
        u"insert into item (prop_no, bar_code, marc_rec_no, call_no) values ('P2', 'B2', 'M2', 'A2')"_s,
        u"insert into lib_worker (wkr_no, wkr_name, wkr_flag, code1) values ('0001', '张采访', '1', '1')"_s,
        u"insert into lib_worker (wkr_no, wkr_name, wkr_flag, code1) values ('0004', '赵流通', '1', '4')"_s,
        u"insert into lib_worker (wkr_no, wkr_name, wkr_flag, code1) values ('0006', '孙兼职', '1', '1 24')"_s,
        u"insert into lib_worker (wkr_no, wkr_name, wkr_flag, code1) values ('0007', '周停用', '0', '4')"_s,
        u"insert into lib_worker (wkr_no, wkr_name, wkr_flag, code1) values ('0008', '吴无码', '1', null)"_s};
    const QStringList recoups{u"P1|R1|2024-01-05|30.00|2.00|1.00|30.00|2|L1|0004"_s,
                              u"P2|R2|2024-02-10|20.00|10.00|0.00|5.00|3|L2|0006"_s,
                              u"P3|R9|2024-02-28|15.50|0.00|0.00|15.50|1|L1|0099"_s,
                              u"P2|R2|2024-03-15|8.00|0.50|0.25|8.00|4|L2|0004"_s,
                              u"P1|R1|2024-03-31|12.00|-1.00|0.00|-12.00|3|L1|0004"_s,
                              u"P1|R1|2023-12-31|99.00|1.00|1.00|1.00|2|L1|0004"_s};
    int bill = 0;
    for (const QString &line : recoups) {
        const QStringList f = line.split(u'|');
        sql << u"insert into lost_recoup_lst (prop_no, cert_id, recoup_date, src_price, tech_fee, serv_fee, "
               u"real_recoup_amt, recoup_type, bill_no, location_f, resp_wkr) values ('%1', '%2', '%3', %4, %5, %6, "
               u"%7, '%8', 'BL%9', '%10', '%11')"_s.arg(f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7])
                   .arg(++bill).arg(f[8], f[9]);
    }
    const QStringList fines{u"R9|P3|2024-02-2912:00:00|0.70|0.70|1|L1|null"_s,
                            u"R1|P1|2024-03-0100:00:00|1.50|1.50|1|L1|'0004'"_s,
                            u"R1|P2|2024-03-1510:00:00|3.00|3.00|0|L2|'0004'"_s,
                            u"R1|P1|2024-03-20|0.30|0.00|2|L1|'0006'"_s,
                            u"R2|P2|2024-03-3123:59:59|2.00|0.00|1|L2|'0006'"_s,
                            u"R2|P1|2024-04-0100:00:00|5.00|5.00|1|L1|'0099'"_s};
    for (const QString &line : fines) {
        const QStringList f = line.split(u'|');
        sql << u"insert into exceed_fine_lst (cert_id, prop_no, lend_date, norm_ret_date, ret_date, fine_amt, "
               u"real_fine_amt, debt_deal_flag, location_f, resp_wkr) values ('%1', '%2', '2024-01-02', '2024-02-01', "
               u"'%3', %4, %5, '%6', '%7', %8)"_s.arg(f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7]);
    }
    const QStringList payments{u"'0004'|1|0|50.00|2024-03-0100:00:00"_s, u"'0004'|6|0|20.00|2024-03-0123:59:59"_s,
                               u"'0004'|A|1|3.00|2024-03-0210:00:00"_s,  u"'0004'|1|9|4.00|2024-03-0211:00:00"_s,
                               u"'0006'|6|1|7.00|2024-03-0209:00:00"_s,  u"'0001'|2|2|5.00|2024-03-0209:30:00"_s,
                               u"null|2|2|-5.00|2024-03-0209:40:00"_s,   u"'0004'|1|0|100.00|2024-02-2923:59:59"_s,
                               u"'0004'|1|0|100.00|2024-03-0300:00:00"_s, u"'0007'|8|0|1.00|2024-03-05"_s};
    for (const QString &line : payments) {
        const QStringList f = line.split(u'|');
        sql << u"insert into deposit_account_lst (resp_wkr, payment_item, payment_type, payment_money, payment_time) "
               u"values (%1, '%2', '%3', %4, '%5')"_s.arg(f[0], f[1], f[2], f[3], f[4]);
    }
    return sql;
}

// The ledger with the code tables a login loads.
inline bool connectLedger(Engine engine)
{
    if (!connectFreshLibrary(engine) || !executeAll(ledgerRows()))
        return false;
    g_strWorkerNo = u"0001"_s;
    g_arrReaderTypeTbl = textTable({u"REDR_TYPE_CODE"_s, u"REDR_TYPE_NAME"_s}, {{u"01"_s, u"本科生"_s}, {u"02"_s, u"研究生"_s}});
    g_arrDepartmentAllTbl = textTable({u"DEP_ID"_s, u"DEP_NAME"_s}, {{u"D1"_s, u"数学系"_s}});
    g_arrLocationTbl = textTable({u"LOCATION"_s, u"LOCATION_NAME"_s}, {{u"L1"_s, u"总馆"_s}, {u"L2"_s, u"分馆"_s}});
    g_arrOperLocation3 = textTable({u"LOCATION"_s, u"LOCATION_NAME"_s}, {{u"L1"_s, u"总馆"_s}, {u"L2"_s, u"分馆"_s}});
    g_arrWorkerTbl = textTable({u"WKR_NO"_s, u"WKR_NAME"_s},
                               {{u"0001"_s, u"张采访"_s}, {u"0004"_s, u"赵流通"_s}, {u"0006"_s, u"孙兼职"_s}});
    g_arrMsgTable = textTable({u"MSG_ID"_s, u"MSG_CONTENT"_s},
                              {{u"ITJ006"_s, u"没有符合条件的记录！"_s}, {u"ITJ008"_s, u"没有收费工作人员！"_s}});
    return true;
}

} // namespace ravstat::test
