#pragma once

// A small acceptance book counted by hand in the acceptance tests; the period is 2025-03-01
// to 2025-03-31.
//
// Suppliers P1 新华书店 and P3 外文书店 in the publisher table; P4 is missing from it.
// Ledger categories 01 中文图书 and 02 西文图书.
//
//   batch date        category supplier  acceptance rows (order record sets volumes price)
//   B1    2025-03-01  01       P1        O1 M1 2 1 10.00; O2 M2 1 3 25.50
//   B2    2025-03-31  02       P1        O3 M1 1 1 10.00
//   B3    2025-03-10  01       P3        none
//   B4    2025-03-15  01       P4        O4 M3 3 2 5.00
//   B5    2025-04-01  01       P1        O5 M4 9 9 99.00 (after the period)
//   B6    2025-02-28  01       P4        O6 M4 9 9 99.00 (before it)

#include "codes/basCF_TJinit.h"
#include "codes/basCodeFunc.h"
#include "core/LibWorker.h"
#include "support/SessionFixture.h"

namespace ravstat::test {

using namespace Qt::StringLiterals;

inline QStringList acceptanceRows()
{
    QStringList sql = {
        u"insert into publish_busi (publ_code, publ_name) values ('P1', '新华书店')"_s,
        u"insert into publish_busi (publ_code, publ_name) values ('P3', '外文书店')"_s,
        u"insert into max_number (class_type_code, class_type_name) values ('01', '中文图书')"_s,
        u"insert into max_number (class_type_code, class_type_name) values ('02', '西文图书')"_s,
    };
    for (const QString &batch : {u"B1|2025-03-01|01|P1"_s, u"B2|2025-03-31|02|P1"_s, u"B3|2025-03-10|01|P3"_s,
                                 u"B4|2025-03-15|01|P4"_s, u"B5|2025-04-01|01|P1"_s, u"B6|2025-02-28|01|P4"_s}) {
        const QStringList f = batch.split(u'|');
        sql << u"insert into check_acct (chk_batch_no, chk_batch_date, class_type_code, publ_code) "
               u"values ('%1', '%2', '%3', '%4')"_s.arg(f[0], f[1], f[2], f[3]);
    }
    for (const QString &line : {u"B1|O1|M1|2|1|10.00"_s, u"B1|O2|M2|1|3|25.50"_s, u"B2|O3|M1|1|1|10.00"_s,
                                u"B4|O4|M3|3|2|5.00"_s, u"B5|O5|M4|9|9|99.00"_s, u"B6|O6|M4|9|9|99.00"_s}) {
        const QStringList f = line.split(u'|');
        sql << u"insert into order_check (chk_batch_no, asord_no, marc_rec_no, chk_set_qty, chk_vol_qty, price) "
               u"values ('%1', '%2', '%3', %4, %5, %6)"_s.arg(f[0], f[1], f[2], f[3], f[4], f[5]);
    }
    return sql;
}

// The copies of the book, counted per class of the template U001 "测试模板" (scheme 01):
// 01 文学 I; 02 工业技术 TP~TP9; 03 文学与计算机 I2,TP3; 04 政治 D.
//
//   copy record call no price batch order  loans
//   A1   M1     I24     10.00 B1    O1     2025-03-05, 2025-03-20
//   A2   M1     I24     10.00 B1    O1     2025-05-01 (after the period)
//   A3   M2     TP31    25.50 B1    O2
//   A4   M1     I24     10.00 B2    O3
//   A5   M3     K12      5.00 B4    O4     2024-12-01 (in no class)
//   A6   M3     -        5.00 B4    O4
//   A7   M4     I24     99.00 B5    O5     2025-03-10 (batch after the period)
//   A8   M2     TP31    25.50 -     O2     (no batch: not arrived)
//   A9   M2     TP31    25.50 B2    O2     (O2 was not accepted in B2: not arrived)
// call_no_lst lists I24 for M1 and for M5, TP31 for M2, K12 for M3.
inline QStringList arrivalRows()
{
    QStringList sql;
    for (const char *record : {"M1", "M2", "M3", "M4", "M5"})
        sql << u"insert into marc (marc_rec_no) values ('%1')"_s.arg(QLatin1StringView(record));
    for (const QString &line : {u"M1|I24"_s, u"M5|I24"_s, u"M2|TP31"_s, u"M3|K12"_s}) {
        const QStringList f = line.split(u'|');
        sql << u"insert into call_no_lst (marc_rec_no, call_no, cls_id) values ('%1', '%2', '01')"_s.arg(f[0], f[1]);
    }
    for (const QString &line : {u"A1|M1|I24|10.00|B1|O1"_s, u"A2|M1|I24|10.00|B1|O1"_s, u"A3|M2|TP31|25.50|B1|O2"_s,
                                u"A4|M1|I24|10.00|B2|O3"_s, u"A5|M3|K12|5.00|B4|O4"_s, u"A6|M3||5.00|B4|O4"_s,
                                u"A7|M4|I24|99.00|B5|O5"_s, u"A8|M2|TP31|25.50||O2"_s, u"A9|M2|TP31|25.50|B2|O2"_s}) {
        const QStringList f = line.split(u'|');
        const auto orNull = [](const QString &v) { return v.isEmpty() ? u"NULL"_s : u"'"_s + v + u"'"_s; };
        sql << u"insert into indi_acct (prop_no, marc_rec_no, call_no, price, chk_batch_no, asord_no) "
               u"values ('%1', '%2', %3, %4, %5, '%6')"_s.arg(f[0], f[1], orNull(f[2]), f[3], orNull(f[4]), f[5]);
    }
    for (const QString &line : {u"A1|M1|I24|2025-03-05"_s, u"A1|M1|I24|2025-03-20"_s, u"A2|M1|I24|2025-05-01"_s,
                                u"A5|M3|K12|2024-12-01"_s, u"A7|M4|I24|2025-03-10"_s}) {
        const QStringList f = line.split(u'|');
        sql << u"insert into lend_hist (prop_no_f, marc_rec_no_f, call_no, cls_id, lend_date) "
               u"values ('%1', '%2', '%3', '01', '%4')"_s.arg(f[0], f[1], f[2], f[3]);
    }
    sql << u"insert into stat_type_code (stat_type_code, stat_type_name) values ('U001', '测试模板')"_s;
    for (const QString &line : {u"01|文学|I"_s, u"02|工业技术|TP~TP9"_s, u"03|文学与计算机|I2,TP3"_s, u"04|政治|D"_s}) {
        const QStringList f = line.split(u'|');
        sql << u"insert into stat_type_detl (stat_type_code, sub_stat_code, sub_stat_name, code_use_flag) "
               u"values ('U001', '%1', '%2', '1')"_s.arg(f[0], f[1])
            << u"insert into stat_cls_comp (stat_type_code, sub_stat_code, cls_id, comp_cls) "
               u"values ('U001', '%1', '01', '%2')"_s.arg(f[0], f[2]);
    }
    return sql;
}

inline bool connectAcceptanceLibrary(Engine engine)
{
    if (!connectFreshLibrary(engine) || !executeAll(acceptanceRows()) || !executeAll(arrivalRows()))
        return false;
    g_strWorkerNo = u"0001"_s;
    return InitCFCode() == 0;
}

} // namespace ravstat::test
