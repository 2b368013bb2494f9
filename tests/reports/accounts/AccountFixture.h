#pragma once

// Acceptance batches counted by hand in the tests.
//
// Vendors: P1 新华书店; P9 is missing from the vendor table. Currencies USD 美元, EUR 欧元.
// Locations L1 总馆, L2 分馆; L9 is missing. Document types 01 中文图书, 11 中文期刊.
//
//   batch date        serial class vendor paid   discount foreign currency remark
//   B1    2025-05-10  S002   C1    P1      64.00 0.8      237.50  USD      首批
//   B2    2025-05-12  S001   C1    P9      10.00 0.75      12.35  EUR
//   B3    2025-05-20  S003   C2    P1      -5.00 1                         更正
//   B4    2025-06-01  S004   C2    P1       0.00 1                         (later, not invoiced)
//   B9 has copies and a non-property item but no acceptance record.
//
// Orders: B1 A1 M1 2 sets of 1 at 30.00 (foreign 100.00), A2 M2 1 set of 2 at 20.00 (50.00);
// B2 A3 M2 1 set of 1 at 0.50. Invoices: INV1 K1 0.50 and INV2 K1 12.50 of B1, INV3 K2 15.00
// of B2, INV4 K1 1.00 of B4.
//
// Copies (list/net): B1 M1 A00101-A00103 30.00/24.00; M2 A00105, A00107 20.00/16.00; M3
// A00999, A01000, A01001 10.00/8.00. B2 M1 B0001 12.50/9.38, C0002 12.50/9.37; M2 B099, B100,
// B1000 0.50/0.38. B9 M1 A0015 5.00/4.00, in 2025-04-01.
//
// Non-property items (sets x volumes at price): B1 L2 M1 3x2 at 2.50; B1 L9 M1 1x1 at 2.10;
// B2 L1 M2 3x2 at 2.50; B2 L1 M9 (no record) 1x1 at 4.70; B3 L1 M1 1x1 at -2.00; B9 L1 M1 1x1
// at 9.99.

#include "codes/basCF_TJinit.h"
#include "codes/basCodeFunc.h"
#include "core/LibWorker.h"
#include "support/SessionFixture.h"
#include "support/TextTable.h"

namespace ravstat::test {

using namespace Qt::StringLiterals;

inline QStringList accountRows()
{
    QStringList sql = {
        u"insert into publish_busi (publ_code, publ_name) values ('P1', '新华书店')"_s,
        u"insert into publish_sort_wkr values ('P1', '0', '0001', 1)"_s,
        u"insert into money_type values ('USD', '美元', 7.1, '$', '1')"_s,
        u"insert into money_type values ('EUR', '欧元', 7.8, '€', '1')"_s,
        u"insert into max_number (class_type_code, class_type_name) values ('C1', '中文图书')"_s,
        u"insert into max_number (class_type_code, class_type_name) values ('C2', '中文期刊')"_s,
        u"insert into check_acct values ('B1', '2025-05-10', 'S002', 'C1', 'P1', 64.00, '首批', 0.8, 237.50, 'USD')"_s,
        u"insert into check_acct values ('B2', '2025-05-12', 'S001', 'C1', 'P9', 10.00, null, 0.75, 12.35, 'EUR')"_s,
        u"insert into check_acct values ('B3', '2025-05-20', 'S003', 'C2', 'P1', -5.00, '更正', 1, null, null)"_s,
        u"insert into check_acct values ('B4', '2025-06-01', 'S004', 'C2', 'P1', 0, null, 1, null, null)"_s,
        u"insert into order_check values ('B1', 'A1', 'C1', 'M1', 2, 1, 30.00, 100.00)"_s,
        u"insert into order_check values ('B1', 'A2', 'C1', 'M2', 1, 2, 20.00, 50.00)"_s,
        u"insert into order_check values ('B2', 'A3', 'C1', 'M2', 1, 1, 0.50, 0)"_s,
        u"insert into invo values ('INV2', 'K1', '2025-05-11', 12.50)"_s,
        u"insert into invo values ('INV1', 'K1', '2025-05-10', 0.50)"_s,
        u"insert into invo values ('INV3', 'K2', '2025-05-12', 15.00)"_s,
        u"insert into invo values ('INV4', 'K1', '2025-06-01', 1.00)"_s,
        u"insert into batch_invo values ('B1', 'INV2', 'K1')"_s,
        u"insert into batch_invo values ('B1', 'INV1', 'K1')"_s,
        u"insert into batch_invo values ('B2', 'INV3', 'K2')"_s,
        u"insert into batch_invo values ('B4', 'INV4', 'K1')"_s,
        u"insert into marc (marc_rec_no, doc_type_code, m_title, m_author, m_publisher, m_pub_year, m_isbn) values "
        u"('M1', '01', '数据结构', '严蔚敏', '清华大学出版社', '2011', '9787302147510')"_s,
        u"insert into marc (marc_rec_no, doc_type_code, m_title, m_author, m_publisher, m_pub_year, m_isbn) values "
        u"('M2', '01', '红楼梦', '曹雪芹', '人民文学出版社', '1982', '9787020002207')"_s,
        u"insert into marc (marc_rec_no, doc_type_code, m_title, m_author, m_publisher, m_pub_year, m_isbn) values "
        u"('M3', '11', '读者', '读者杂志社', '读者出版集团', '2025', '')"_s,
    };
    // batch, record, numbers, list, net, in-date
    const QStringList copies = {u"B1|M1|A00101 A00102 A00103|30.00|24.00|2025-05-10"_s,
                                u"B1|M2|A00105 A00107|20.00|16.00|2025-05-10"_s,
                                u"B1|M3|A00999 A01000 A01001|10.00|8.00|2025-05-10"_s,
                                u"B2|M1|B0001|12.50|9.38|2025-05-12"_s,
                                u"B2|M1|C0002|12.50|9.37|2025-05-12"_s,
                                u"B2|M2|B099 B100 B1000|0.50|0.38|2025-05-12"_s,
                                u"B9|M1|A0015|5.00|4.00|2025-04-01"_s};
    for (const QString &line : copies) {
        const QStringList f = line.split(u'|');
        for (const QString &number : f[2].split(u' '))
            sql << u"insert into indi_acct (prop_no, marc_rec_no, call_no, price, real_price, in_date, chk_batch_no, "
                   u"move_batch, year, vol_peri, dis_location, book_stat_code) values "
                   u"('%1', '%2', 'TP31/%2', %3, %4, '%5', '%6', 'MV1', '2025', 'v.1', 'L1', '41')"_s
                       .arg(number, f[1], f[3], f[4], f[5], f[0]);
    }
    const QStringList items = {u"B1|L2|M1|3|2|2.50|2025-05-11"_s, u"B1|L9|M1|1|1|2.10|2025-05-11"_s,
                               u"B2|L1|M2|3|2|2.50|2025-05-13"_s, u"B2|L1|M9|1|1|4.70|2025-05-13"_s,
                               u"B3|L1|M1|1|1|-2.00|2025-05-21"_s, u"B9|L1|M1|1|1|9.99|2025-04-02"_s};
    for (const QString &line : items) {
        const QStringList f = line.split(u'|');
        sql << u"insert into bk_prsn_exch_lst (chk_batch_no, location, marc_rec_no, set_qty, vol_qty, price, tran_date) "
               u"values ('%1', '%2', '%3', %4, %5, %6, '%7')"_s.arg(f[0], f[1], f[2], f[3], f[4], f[5], f[6]);
    }
    return sql;
}

inline bool connectAccountLibrary(Engine engine)
{
    if (!connectFreshLibrary(engine) || !executeAll(accountRows()))
        return false;
    g_strWorkerNo = u"0001"_s;
    if (InitCFCode() != 0 || InitMoneyType() != 0)
        return false;
    g_arrLocationTbl = textTable({u"location"_s, u"location_name"_s}, {{u"L1"_s, u"总馆"_s}, {u"L2"_s, u"分馆"_s}});
    g_arrDocTypeTbl = textTable({u"doc_type_code"_s, u"doc_type_name"_s, u"doc_type_prop"_s},
                                {{u"01"_s, u"中文图书"_s, QString()}, {u"11"_s, u"中文期刊"_s, QString()}});
    return true;
}

} // namespace ravstat::test
