#pragma once

// A small order book counted by hand in the tests; the period is 2025-03-01 to 2025-03-31.
//
// Vendors: P1 新华书店 discount 0.8; P2 图书进出口 no discount; P4 新华书店 (the same name)
// discount 0.5; P3 is missing from the vendor table. Worker 0001 has P1 and P2.
//
//   line catalogue vendor date        sets price  arrived state
//   A1   C1        P1     2025-03-05  2    10.00  0       1
//   A2   C1        P1     2025-03-20  3    12.50  3       2
//   A3   C1        P1     2025-04-10  1    20.00  0       0     (after the end: still counts)
//   A4   C2        P1     2025-02-27  1     5.00  0       1     (C2 began before the start:
//   A5   C2        P1     2025-03-10  1     5.00  0       1      both lines left out)
//   A6   C1        P2     2025-03-31  4     8.00  1       4     (the same number, another vendor)
//   A7   C3        P3     2025-03-01  2    15.00  0       3
//   A8   C4        P4     2025-03-15  1     9.99  0       5
//
// Catalogue entries: C1 7, C2 2, C3 and C4 none.
// Shares (location fund sets): A1 L1 F1 2; A2 L1 F1 1 and L2 F1 2; A5 L1 F1 1; A6 L1 F2 4;
// A7 L2 F1 2; A3 and A8 have none. L1 总馆, L2 分馆; F1 购书经费, F2 has no name.

#include "codes/basCF_TJinit.h"
#include "codes/basCodeFunc.h"
#include "core/LibWorker.h"
#include "support/SessionFixture.h"
#include "support/TextTable.h"

namespace ravstat::test {

using namespace Qt::StringLiterals;

inline QStringList orderRows()
{
    QStringList sql = {
        u"insert into publish_busi (publ_code, publ_name, discount) values ('P1', '新华书店', 0.8)"_s,
        u"insert into publish_busi (publ_code, publ_name, discount) values ('P2', '图书进出口', null)"_s,
        u"insert into publish_busi (publ_code, publ_name, discount) values ('P4', '新华书店', 0.5)"_s,
        u"insert into publish_sort_wkr values ('P1', '0', '0001', 1)"_s,
        u"insert into publish_sort_wkr values ('P2', '0', '0001', 2)"_s,
        u"insert into fund_src_code values ('F1', '购书经费', '1')"_s,
    };
    const QStringList lines{u"A1|C1|P1|2025-03-05|2|10.00|0|1"_s, u"A2|C1|P1|2025-03-20|3|12.50|3|2"_s,
                            u"A3|C1|P1|2025-04-10|1|20.00|0|0"_s, u"A4|C2|P1|2025-02-27|1|5.00|0|1"_s,
                            u"A5|C2|P1|2025-03-10|1|5.00|0|1"_s,  u"A6|C1|P2|2025-03-31|4|8.00|1|4"_s,
                            u"A7|C3|P3|2025-03-01|2|15.00|0|3"_s, u"A8|C4|P4|2025-03-15|1|9.99|0|5"_s};
    for (const QString &line : lines) {
        const QStringList f = line.split(u'|');
        sql << u"insert into order_record (asord_no, asord_cata_no, publ_code, ord_date, order_set_qty, price, "
               u"alr_arri_set_qty, finish_flag, marc_rec_no) values ('%1', '%2', '%3', '%4', %5, %6, %7, '%8', 'M%1')"_s
                   .arg(f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7]);
    }
    for (int i = 1; i <= 9; ++i)
        sql << u"insert into asord_cata_detl (asord_cata_no, asord_no) values ('%1', 'E%2')"_s.arg(
            i <= 7 ? u"C1"_s : u"C2"_s).arg(i);
    const QStringList shares{u"A1|L1|F1|2"_s, u"A2|L1|F1|1"_s, u"A2|L2|F1|2"_s,
                             u"A5|L1|F1|1"_s, u"A6|L1|F2|4"_s, u"A7|L2|F1|2"_s};
    for (const QString &share : shares) {
        const QStringList f = share.split(u'|');
        sql << u"insert into location_fund_detl (asord_no, location, fund_src_code, sub_ord_set_qty, sub_ord_vol_qty) "
               u"values ('%1', '%2', '%3', %4, 1)"_s.arg(f[0], f[1], f[2], f[3]);
    }
    return sql;
}

// The lines of one subscriber and the arrival of catalogue C1, on top of the order book:
//
//   A1 has the class number TP312 and also shares 1 set to L1 F2; A2's share of L2 becomes 3 sets of 2 volumes. Accounts:
//   L1 F1, L1 F2, L2 F1. Records: MA1 and MA2 are catalogued, the others are not.
//   Two more lines of C1 from P1: A9 2025-03-06 state '7' (no such state), A10 2025-03-07
//   state 5, one set of 6.00 each.
//   Acceptance batches: B1 2025-04-10, B2 2025-04-11, B3 2025-03-15; B9 has no batch row.
//   Accepted: A1 in B2; A2 in B1 and B2; A9 in B3; A10 in B9; A6 (P2's C1) in B2.
inline QStringList detailRows()
{
    return {
        u"insert into location_fund_detl values ('A1', 'L1', 'F2', 1, 1)"_s,
        u"update order_record set kind_no = 'TP312' where asord_no = 'A1'"_s,
        u"update location_fund_detl set sub_ord_set_qty = 3, sub_ord_vol_qty = 2 where asord_no = 'A2' and location = 'L2'"_s,
        u"insert into sub_acct (location, fund_src_code) values ('L1', 'F1')"_s,
        u"insert into sub_acct (location, fund_src_code) values ('L1', 'F2')"_s,
        u"insert into sub_acct (location, fund_src_code) values ('L2', 'F1')"_s,
        u"insert into marc (marc_rec_no, m_title, m_author, m_publisher, m_pub_year, m_isbn) "
        u"values ('MA1', '数据结构', '严蔚敏', '清华大学出版社', '2011', '9787302147510')"_s,
        u"insert into marc (marc_rec_no, m_title, m_author, m_publisher, m_pub_year, m_isbn) "
        u"values ('MA2', '红楼梦', '曹雪芹', '人民文学出版社', '1982', '9787020002207')"_s,
        u"insert into order_record (asord_no, asord_cata_no, publ_code, ord_date, order_set_qty, price, "
        u"alr_arri_set_qty, finish_flag, marc_rec_no) values ('A9', 'C1', 'P1', '2025-03-06', 1, 6.00, 0, '7', 'MA9')"_s,
        u"insert into order_record (asord_no, asord_cata_no, publ_code, ord_date, order_set_qty, price, "
        u"alr_arri_set_qty, finish_flag, marc_rec_no) values ('A10', 'C1', 'P1', '2025-03-07', 1, 6.00, 0, '5', 'MA10')"_s,
        u"insert into check_acct (chk_batch_no, chk_batch_date) values ('B1', '2025-04-10')"_s,
        u"insert into check_acct (chk_batch_no, chk_batch_date) values ('B2', '2025-04-11')"_s,
        u"insert into check_acct (chk_batch_no, chk_batch_date) values ('B3', '2025-03-15')"_s,
        u"insert into order_check (chk_batch_no, asord_no, asord_cata_no) values ('B2', 'A1', 'C1')"_s,
        u"insert into order_check (chk_batch_no, asord_no, asord_cata_no) values ('B1', 'A2', 'C1')"_s,
        u"insert into order_check (chk_batch_no, asord_no, asord_cata_no) values ('B2', 'A2', 'C1')"_s,
        u"insert into order_check (chk_batch_no, asord_no, asord_cata_no) values ('B3', 'A9', 'C1')"_s,
        u"insert into order_check (chk_batch_no, asord_no, asord_cata_no) values ('B9', 'A10', 'C1')"_s,
        u"insert into order_check (chk_batch_no, asord_no, asord_cata_no) values ('B2', 'A6', 'C1')"_s,
    };
}

inline bool connectOrderLibrary(Engine engine)
{
    if (!connectFreshLibrary(engine) || !executeAll(orderRows()))
        return false;
    g_strWorkerNo = u"0001"_s;
    if (InitCFCode() != 0)
        return false;
    g_arrLocationTbl = textTable({u"location"_s, u"location_name"_s}, {{u"L1"_s, u"总馆"_s}, {u"L2"_s, u"分馆"_s}});
    g_arrOperLocation1 = g_arrLocationTbl;
    return true;
}

} // namespace ravstat::test
