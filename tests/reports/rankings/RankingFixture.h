#pragma once

// A small library counted by hand in the ranking tests. X9 is a certificate without a reader.
//
//   reader name type dept code01 dep code08 credit_total_num credit_num lend_grd
//   A1     甲   01   U1   G1     D1  B1     50               20         1
//   A2     乙   01   U1   O'K    D1  B2     50               50         2
//   A3     丙   02   U2   G1     D2  B3     30               10         1
//   A4     丁   02   U2   G2     D2  B4     0                0          1
//   A5     戊   01   U1   G2     D1  B5     10               5          2
//
// Loans (lend_hist: day, location, copy flag, call number, record):
//   A1 2023-01-01 L1 0 TP311 M1; 2023-05-10 L1 0 TP312 M2; 2023-12-31 23:59:59 L2 1 I247 M9 (no record)
//   A2 2023-02-01, 03-01, 04-01 L1 0 I247 M3
//   A3 2023-05-01 L2 1 TP311 M1; 2023-05-31 L2 0 O1 M2
//   A4 2023-06-01 L1 0 TP5 M1
//   A5 2022-12-31 23:59:59 and 2024-01-01 L1 0 (outside 2023)
//   X9 five loans of 2023 at L1
// Reservations (preg_lst) and entrustments (relegate_lst), day, call number, location:
//   A1 2023-03-01 TP311 L1, 2023-04-01 I247 L3; A2 2023-03-05 TP311 L1; A3 2023-03-07 TP311 L3;
//   X9 2023-01-01 TP311 L1 (both tables); call_no_lst: TP311 for M1 and M2, I247 for M3.
// Locations of operation type 3: L1 总馆, L2 分馆, L3 总馆 (two of one name).
// Credit entries (code, points, date-time text):
//   A1 C1 +10 2024-03-01 (the bare day), C1 +5 2024-03-0109:00:00, C2 -5 2024-03-1010:00:00
//   A2 C1 +15 2024-03-3123:59:59, C1 0 2024-03-1510:00:00
//   A3 C1 +20 2024-04-0100:00:00, C1 -3 2024-03-2010:00:00
//   X9 C1 +100 2024-03-0510:00:00
// Visits (reader_stat, date-time, location):
//   A1 three in May 2024 at L1; A2 three at L2, the last 2024-05-3123:00:00; A3 two at L1;
//   X9 two at L1; A4 one 2024-06-0100:00:00 at L1.

#include "codes/basCodeFunc.h"
#include "codes/basLT_TJinit.h"
#include "core/LibConfig.h"
#include "core/LibMessage.h"
#include "core/LibWorker.h"
#include "support/SessionFixture.h"
#include "support/TextTable.h"

#include <QStringList>

namespace ravstat::test {

using namespace Qt::StringLiterals;

inline QStringList rankingRows()
{
    QStringList sql;
    const QStringList readers{u"A1|甲|01|U1|'G1'|D1|50|20|1"_s, u"A2|乙|01|U1|'O''K'|D1|50|50|2"_s,
                              u"A3|丙|02|U2|'G1'|D2|30|10|1"_s, u"A4|丁|02|U2|'G2'|D2|0|0|1"_s,
                              u"A5|戊|01|U1|'G2'|D1|10|5|2"_s};
    for (const QString &line : readers) {
        const QStringList f = line.split(u'|');
        sql << u"insert into reader (cert_id, name, redr_type_code, dept, code01, r_dep_id, code08, credit_total_num,"
               u" credit_num, lend_grd) values ('%1', '%2', '%3', '%4', %5, '%6', 'B%7', %8, %9, '%10')"_s
                   .arg(f[0], f[1], f[2], f[3], f[4], f[5], f[0].mid(1), f[6], f[7])
                   .arg(f[8]);
    }
    const QStringList loans{u"A1|2023-01-01 10:00:00|L1|0|TP311|M1"_s, u"A1|2023-05-10 10:00:00|L1|0|TP312|M2"_s,
                            u"A1|2023-12-31 23:59:59|L2|1|I247|M9"_s,  u"A2|2023-02-01 10:00:00|L1|0|I247|M3"_s,
                            u"A2|2023-03-01 10:00:00|L1|0|I247|M3"_s,  u"A2|2023-04-01 10:00:00|L1|0|I247|M3"_s,
                            u"A3|2023-05-01 08:00:00|L2|1|TP311|M1"_s, u"A3|2023-05-31 20:00:00|L2|0|O1|M2"_s,
                            u"A4|2023-06-01 10:00:00|L1|0|TP5|M1"_s,   u"A5|2022-12-31 23:59:59|L1|0|TP5|M1"_s,
                            u"A5|2024-01-01 00:00:00|L1|0|TP5|M1"_s};
    int copy = 0;
    for (const QString &line : loans) {
        const QStringList f = line.split(u'|');
        sql << u"insert into lend_hist (prop_no_f, cert_id_f, lend_date, ret_date, location_f, copy_flag, call_no,"
               u" marc_rec_no_f) values ('P%1', '%2', '%3', '2024-02-01 09:00:00', '%4', '%5', '%6', '%7')"_s
                   .arg(++copy)
                   .arg(f[0], f[1], f[2], f[3], f[4], f[5]);
    }
    for (int i = 1; i <= 5; ++i)
        sql << u"insert into lend_hist (prop_no_f, cert_id_f, lend_date, location_f, copy_flag, call_no) values "
               u"('Q%1', 'X9', '2023-07-0%1 10:00:00', 'L1', '0', 'TP311')"_s.arg(i);
    const QStringList marc{u"M1|数据库原理|张三|甲出版社|TP311"_s, u"M2|数据库实践|李四|乙出版社|TP311"_s,
                           u"M3|红楼梦|曹雪芹|丙出版社|I247"_s};
    for (const QString &line : marc) {
        const QStringList f = line.split(u'|');
        sql << u"insert into marc (marc_rec_no, m_title, m_author, m_publisher, m_call_no) values ('%1', '%2', '%3', "
               u"'%4', '%5')"_s.arg(f[0], f[1], f[2], f[3], f[4]);
    }
    sql << u"insert into call_no_lst (marc_rec_no, call_no) values ('M1', 'TP311')"_s
        << u"insert into call_no_lst (marc_rec_no, call_no) values ('M2', 'TP311')"_s
        << u"insert into call_no_lst (marc_rec_no, call_no) values ('M3', 'I247')"_s;
    const QStringList requests{u"A1|2023-03-01 09:00:00|TP311|L1"_s, u"A1|2023-04-01 09:00:00|I247|L3"_s,
                               u"A2|2023-03-05 09:00:00|TP311|L1"_s, u"A3|2023-03-07 09:00:00|TP311|L3"_s,
                               u"X9|2023-01-01 09:00:00|TP311|L1"_s};
    for (const QString &line : requests) {
        const QStringList f = line.split(u'|');
        sql << u"insert into preg_lst (cert_id, preg_date, call_no, location) values ('%1', '%2', '%3', '%4')"_s.arg(
                   f[0], f[1], f[2], f[3])
            << u"insert into relegate_lst (cert_id, relegate_date, call_no, location) values ('%1', '%2', '%3', '%4')"_s
                   .arg(f[0], f[1], f[2], f[3]);
    }
    const QStringList credits{u"A1|C1|10|2024-03-01"_s,         u"A1|C1|5|2024-03-0109:00:00"_s,
                              u"A1|C2|-5|2024-03-1010:00:00"_s, u"A2|C1|15|2024-03-3123:59:59"_s,
                              u"A2|C1|0|2024-03-1510:00:00"_s,  u"A3|C1|20|2024-04-0100:00:00"_s,
                              u"A3|C1|-3|2024-03-2010:00:00"_s, u"X9|C1|100|2024-03-0510:00:00"_s};
    for (const QString &line : credits) {
        const QStringList f = line.split(u'|');
        sql << u"insert into reader_credit_detl (cert_id, credit_code, credit_num, credit_cont, credit_date) values "
               u"('%1', '%2', %3, '说明%3', '%4')"_s.arg(f[0], f[1], f[2], f[3]);
    }
    const QStringList visits{u"A1|2024-05-0109:00:00|L1"_s, u"A1|2024-05-0209:00:00|L1"_s, u"A1|2024-05-0309:00:00|L1"_s,
                             u"A2|2024-05-0109:00:00|L2"_s, u"A2|2024-05-1009:00:00|L2"_s, u"A2|2024-05-3123:00:00|L2"_s,
                             u"A3|2024-05-0409:00:00|L1"_s, u"A3|2024-05-0509:00:00|L1"_s, u"X9|2024-05-0609:00:00|L1"_s,
                             u"X9|2024-05-0709:00:00|L1"_s, u"A4|2024-06-0100:00:00|L1"_s};
    for (const QString &line : visits) {
        const QStringList f = line.split(u'|');
        sql << u"insert into reader_stat (cert_id, read_date_time, location_f) values ('%1', '%2', '%3')"_s.arg(f[0], f[1],
                                                                                                             f[2]);
    }
    sql << u"insert into tmp_itemlist (itemtype, itemcontent) values ('11', 'G2')"_s
        << u"insert into tmp_itemlist (itemtype, itemcontent) values ('11', 'O''K')"_s
        << u"insert into tmp_itemlist (itemtype, itemcontent) values ('11', null)"_s
        << u"insert into tmp_itemlist (itemtype, itemcontent) values ('11', 'G1')"_s
        << u"insert into tmp_itemlist (itemtype, itemcontent) values ('15', 'U1')"_s
        << u"insert into tmp_itemlist (itemtype, itemcontent) values ('15', 'U2')"_s
        << u"insert into reader_credit_type (credit_code, credit_name, credit_flag) values ('C1', '借书积分', '1')"_s
        << u"insert into reader_credit_type (credit_code, credit_name, credit_flag) values ('C2', '兑换', '0')"_s
        << u"insert into location_lst (location, location_name, loca_use) values ('L1', '总馆', '1')"_s
        << u"insert into location_lst (location, location_name, loca_use) values ('L2', '分馆', '1')"_s
        << u"insert into location_lst (location, location_name, loca_use) values ('L3', '总馆', '1')"_s;
    return sql;
}

// The ranking library with the code tables the windows show names from.
inline bool connectRankingLibrary(Engine engine)
{
    if (!connectFreshLibrary(engine) || !executeAll(rankingRows()))
        return false;
    g_strWorkerNo = u"0001"_s;
    g_arrReaderTypeTbl = textTable({u"REDR_TYPE_CODE"_s, u"REDR_TYPE_NAME"_s}, {{u"01"_s, u"本科生"_s}, {u"02"_s, u"研究生"_s}});
    g_arrLendGrdTbl = textTable({u"LEND_GRD"_s, u"REMARK"_s}, {{u"1"_s, u"普通"_s}, {u"2"_s, u"高级"_s}});
    g_arrDepartmentTbl = textTable({u"DEP_ID"_s, u"DEP_NAME"_s}, {{u"D1"_s, u"数学系"_s}, {u"D2"_s, u"物理系"_s}});
    g_arrDepartmentAllTbl = g_arrDepartmentTbl;
    g_arrLocationTbl = textTable({u"LOCATION"_s, u"LOCATION_NAME"_s},
                                 {{u"L1"_s, u"总馆"_s}, {u"L2"_s, u"分馆"_s}, {u"L3"_s, u"总馆"_s}});
    g_arrOperLocation3 = textTable({u"LOCATION"_s, u"LOCATION_NAME"_s},
                                   {{u"L1"_s, u"总馆"_s}, {u"L2"_s, u"分馆"_s}, {u"L3"_s, u"总馆"_s}});
    return true;
}

} // namespace ravstat::test
