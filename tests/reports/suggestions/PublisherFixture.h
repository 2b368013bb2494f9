#pragma once

// A small library counted by hand in the publisher tests.
//
//   record publisher  year doc type   copies (price net in-date batch)
//   M1     出版社A    2020 01         C1 10 8 2025-03-01 B1; C2 10 none 2025-03-05 B1
//   M2     出版社A    2021 01         C3 20 15 2025-04-10 B2
//   M3     出版社B    2019 01         C4 30 25 2025-03-10 B3 (never lent)
//   M4     none       2020 01         C5 5 4 2025-03-15 B3
//   M5     出版社C    2020 01         none, but lent (a copy since withdrawn)
//   M6     出版社D    2020 02         C6 7 6 2025-03-20 B1
//
// Batches: B1 2025-03-01 and B2 2025-04-01 of vendor P1, B3 2025-03-10 of vendor P2.
// Loans: C1 twice (the second in 2026), C3, C5, C6, and X9 of M5.

#include "codes/basCF_TJinit.h"
#include "codes/basCodeFunc.h"
#include "core/LibWorker.h"
#include "support/SessionFixture.h"

namespace ravstat::test {

using namespace Qt::StringLiterals;

inline QStringList publisherRows()
{
    QStringList sql = {
        u"insert into publish_busi (publ_code, publ_name) values ('P1', '新华书店')"_s,
        u"insert into publish_busi (publ_code, publ_name) values ('P2', '外文书店')"_s,
        u"insert into publish_sort_wkr (publ_code, oper_type, wkr_no, sequence) values ('P1', '0', '0001', 1)"_s,
        u"insert into publish_sort_wkr (publ_code, oper_type, wkr_no, sequence) values ('P2', '0', '0001', 2)"_s,
        u"insert into doc_type_code (doc_type_code, doc_type_name, doc_type_sort, code_use_flag) values ('01', '中文图书', 1, '1')"_s,
        u"insert into doc_type_code (doc_type_code, doc_type_name, doc_type_sort, code_use_flag) values ('02', '西文图书', 2, '1')"_s,
    };
    for (const QString &batch : {u"B1|2025-03-01|P1"_s, u"B2|2025-04-01|P1"_s, u"B3|2025-03-10|P2"_s}) {
        const QStringList f = batch.split(u'|');
        sql << u"insert into check_acct (chk_batch_no, chk_batch_date, publ_code) values ('%1', '%2', '%3')"_s.arg(
            f[0], f[1], f[2]);
    }
    for (const QString &record : {u"M1|'出版社A'|2020|01"_s, u"M2|'出版社A'|2021|01"_s, u"M3|'出版社B'|2019|01"_s,
                                  u"M4|null|2020|01"_s, u"M5|'出版社C'|2020|01"_s, u"M6|'出版社D'|2020|02"_s}) {
        const QStringList f = record.split(u'|');
        sql << u"insert into marc (marc_rec_no, marc_type, m_publisher, m_pub_year, doc_type_code) "
               u"values ('%1', 'C', %2, '%3', '%4')"_s.arg(f[0], f[1], f[2], f[3]);
    }
    for (const QString &copy : {u"C1|M1|10|8|2025-03-01|B1"_s, u"C2|M1|10|null|2025-03-05|B1"_s,
                                u"C3|M2|20|15|2025-04-10|B2"_s, u"C4|M3|30|25|2025-03-10|B3"_s,
                                u"C5|M4|5|4|2025-03-15|B3"_s, u"C6|M6|7|6|2025-03-20|B1"_s}) {
        const QStringList f = copy.split(u'|');
        sql << u"insert into indi_acct (prop_no, marc_rec_no, price, real_price, in_date, chk_batch_no) "
               u"values ('%1', '%2', %3, %4, '%5', '%6')"_s.arg(f[0], f[1], f[2], f[3], f[4], f[5]);
    }
    for (const QString &loan : {u"C1|M1|2025-03-02"_s, u"C1|M1|2026-01-05"_s, u"C3|M2|2025-04-11"_s,
                                u"C5|M4|2025-03-16"_s, u"C6|M6|2025-03-21"_s, u"X9|M5|2024-05-01"_s}) {
        const QStringList f = loan.split(u'|');
        sql << u"insert into lend_hist (prop_no_f, marc_rec_no_f, lend_date) values ('%1', '%2', '%3')"_s.arg(
            f[0], f[1], f[2]);
    }
    return sql;
}

inline bool connectPublisherLibrary(Engine engine)
{
    if (!connectFreshLibrary(engine) || !executeAll(publisherRows()))
        return false;
    g_strWorkerNo = u"0001"_s;
    return InitCFCode() == 0 && InitBaseCode() == 0;
}

} // namespace ravstat::test
