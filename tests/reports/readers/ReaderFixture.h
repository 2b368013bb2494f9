#pragma once

// A small reader file counted by hand in the tests. Reader types loaded into the code table:
// 01 本科生, 02 研究生; type 09 博士后 is added after the table was loaded. T is today.
//
//   reader type reg day     del day     flag education dep  cards (flag end date)
//   R1     01   2020-03-01  -           1    本科      D1   1 T              (ends today)
//   R2     01   2021-05-10  2022-06-01  0    -         D1   0 2030-01-01
//   R3     02   2021-12-31  2021-12-31  0    硕士      -    0 2030-01-01
//   R4     02   2022-01-15  -           1    硕士      D2   1 T+100, 2 2020-01-01
//   R5     09   2022-07-01  -           1    博士      D1   1 T+10
//   R6     01   -           -           1    (blanks)  -    1 T+1
//   R7     01   2019-02-02  2020-01-01  1    " 本科"   D3   1 2021-01-01     (expired)
//   R8     02   2024-01-01  -           1    硕士      D1   none
// Departments: D1 数学系 in use, D2 物理系 not in use, D3 化学系 in use.
// Loans of 2023: R1 3, R6 3, R7 1 (type 01: 3 3 1), R4 2 (and one of 2022), R5 4 (type 09).
//
// The lending library adds to it (connectLendingLibrary):
//   copies P1-P3 of record M2 (document type b), the others of M1 (type a); every copy at L1
//   but P10 and P20 (L2); the loans above normal ones (copy_flag 0) and a copy loan of R6,
//   P20 at L2 on 2023-12-31 23:30 (so R6 has 4 loans on 4 days in 2023);
//   renewals (log type 41003): R1 P1 2023-03-20, R1 P2 2023-12-31, R4 P8 2023-02-01,
//   R5 P10 2023-05-01, R2 P3 2023-06-01; and a return of R1 (41001), which is no renewal;
//   sex: R1 F, R2 M, R3 F, R4 M, R5 F, R6 none, R7 X, R8 M.
// Valid in 2023 (registered by its end, not removed before its start): R1, R4, R5.
// Valid now (flag 1): R1, R4, R5, R6, R7, R8.

#include "codes/basCodeFunc.h"
#include "codes/basStatItems.h"
#include "core/LibConfig.h"
#include "core/LibMessage.h"
#include "core/LibQuery.h"
#include "core/LibWorker.h"
#include "support/SessionFixture.h"
#include "support/TextTable.h"

#include <QDate>
#include <QStringList>

namespace ravstat::test {

using namespace Qt::StringLiterals;

// Days from the server's today, which the windows count with; the workstation's clock can be a
// day off it in another time zone.
inline QString fixtureDay(int daysFromToday)
{
    const QDate server = QDate::fromString(LIB_GetSysVar(1).toString(), u"yyyy-MM-dd"_s);
    return (server.isValid() ? server : QDate::currentDate()).addDays(daysFromToday).toString(u"yyyy-MM-dd"_s);
}

inline QStringList readerRows()
{
    QStringList sql{u"insert into department (dep_id, dep_name, use_flag) values ('D1', '数学系', '1')"_s,
                    u"insert into department (dep_id, dep_name, use_flag) values ('D2', '物理系', '0')"_s,
                    u"insert into department (dep_id, dep_name, use_flag) values ('D3', '化学系', '1')"_s};
    const QStringList readers{u"R1|01|'2020-03-01'|null|1|'本科'|'D1'"_s, u"R2|01|'2021-05-10'|'2022-06-01'|0|null|'D1'"_s,
                              u"R3|02|'2021-12-31'|'2021-12-31'|0|'硕士'|null"_s, u"R4|02|'2022-01-15'|null|1|'硕士'|'D2'"_s,
                              u"R5|09|'2022-07-01'|null|1|'博士'|'D1'"_s,         u"R6|01|null|null|1|'  '|null"_s,
                              u"R7|01|'2019-02-02'|'2020-01-01'|1|' 本科'|'D3'"_s, u"R8|02|'2024-01-01'|null|1|'硕士'|'D1'"_s};
    for (const QString &line : readers) {
        const QStringList f = line.split(u'|');
        sql << u"insert into reader (cert_id, redr_type_code, redr_reg_day, redr_del_day, redr_flag, education, "
               u"r_dep_id) values ('%1', '%2', %3, %4, '%5', %6, %7)"_s.arg(f[0], f[1], f[2], f[3], f[4], f[5], f[6]);
    }
    const QStringList cards{u"C1|R1|1|"_s + fixtureDay(0),   u"C2|R2|0|2030-01-01"_s,
                            u"C3|R3|0|2030-01-01"_s,         u"C4a|R4|1|"_s + fixtureDay(100),
                            u"C4b|R4|2|2020-01-01"_s,        u"C5|R5|1|"_s + fixtureDay(10),
                            u"C6|R6|1|"_s + fixtureDay(1),   u"C7|R7|1|2021-01-01"_s};
    for (const QString &line : cards) {
        const QStringList f = line.split(u'|');
        sql << u"insert into reader_cert (redr_cert_id, cert_id, cert_flag, end_date) values ('%1', '%2', '%3', '%4')"_s
                   .arg(f[0], f[1], f[2], f[3]);
    }
    const QList<QPair<QString, int>> loans{{u"R1"_s, 3}, {u"R6"_s, 3}, {u"R7"_s, 1}, {u"R4"_s, 2}, {u"R5"_s, 4}};
    int copy = 0;
    for (const auto &loan : loans) {
        for (int i = 0; i < loan.second; ++i)
            sql << u"insert into lend_hist (prop_no_f, cert_id_f, lend_date, location_f) values ('P%1', '%2', "
                   u"'2023-0%3-1%3 10:00:00', 'L1')"_s.arg(++copy).arg(loan.first).arg(i + 1);
    }
    sql << u"insert into lend_hist (prop_no_f, cert_id_f, lend_date, location_f) values ('P99', 'R4', "
           u"'2022-12-31 23:59:59', 'L1')"_s;
    return sql;
}

// The library with the readers, the reader-type table loaded before type 09 was added.
inline bool connectReaderLibrary(Engine engine)
{
    if (!connectFreshLibrary(engine)
        || !executeAll({u"insert into reader_type (redr_type_code, redr_type_name) values ('01', '本科生')"_s,
                        u"insert into reader_type (redr_type_code, redr_type_name) values ('02', '研究生')"_s})
        || InitItemStatus() != 0
        || !executeAll(QStringList{u"insert into reader_type (redr_type_code, redr_type_name) values ('09', '博士后')"_s}
                       + readerRows()))
        return false;
    g_strWorkerNo = u"0001"_s;
    g_arrMsgTable = textTable({u"MSG_ID"_s, u"MSG_CONTENT"_s}, {{u"ETJ005"_s, u"统计时间输入错误！"_s},
                                                                {u"ITJ006"_s, u"没有符合条件的记录！"_s},
                                                                {u"ITJ007"_s, u"没有有效读者！"_s}});
    return true;
}

inline QStringList lendingRows()
{
    QStringList sql{u"insert into marc (marc_rec_no, doc_type_code) values ('M1', 'a')"_s,
                    u"insert into marc (marc_rec_no, doc_type_code) values ('M2', 'b')"_s,
                    u"update lend_hist set copy_flag = '0'"_s,
                    u"insert into location_lst (location, location_name, loca_use) values ('L1', '总馆', '1')"_s,
                    u"insert into location_lst (location, location_name, loca_use) values ('L2', '分馆', '1')"_s,
                    u"insert into location_sort (location, oper_type, sequence) values ('L2', '3', 2)"_s,
                    u"insert into location_sort (location, oper_type, sequence) values ('L1', '3', 1)"_s,
                    u"insert into lend_hist (prop_no_f, cert_id_f, lend_date, location_f, copy_flag) values "
                    u"('P20', 'R6', '2023-12-31 23:30:00', 'L2', '1')"_s};
    QStringList copies;
    for (int p = 1; p <= 13; ++p)
        copies << u"P"_s + QString::number(p);
    copies << u"P20"_s << u"P99"_s;
    for (const QString &copy : copies) {
        const QString marc = copy == u"P1" || copy == u"P2" || copy == u"P3" ? u"M2"_s : u"M1"_s;
        const QString location = copy == u"P10" || copy == u"P20" ? u"L2"_s : u"L1"_s;
        sql << u"insert into indi_acct (prop_no, marc_rec_no, dis_location) values ('%1', '%2', '%3')"_s.arg(copy, marc, location)
            << u"insert into item (prop_no, marc_rec_no, location) values ('%1', '%2', '%3')"_s.arg(copy, marc, location);
    }
    const QStringList logs{u"R1|P1|2023-03-20|41003"_s, u"R1|P2|2023-12-31|41003"_s, u"R4|P8|2023-02-01|41003"_s,
                           u"R5|P10|2023-05-01|41003"_s, u"R2|P3|2023-06-01|41003"_s, u"R1|P3|2023-04-01|41001"_s};
    for (const QString &line : logs) {
        const QStringList f = line.split(u'|');
        sql << u"insert into log_detl (log_date, log_time, log_type, cert_id, prop_no) values ('%1', '09:00:00', '%2', '%3', '%4')"_s
                   .arg(f[2], f[3], f[0], f[1]);
    }
    const QStringList sexes{u"R1|'F'"_s, u"R2|'M'"_s, u"R3|'F'"_s, u"R4|'M'"_s, u"R5|'F'"_s, u"R7|'X'"_s, u"R8|'M'"_s};
    for (const QString &line : sexes)
        sql << u"update reader set sex = %2 where cert_id = '%1'"_s.arg(line.section(u'|', 0, 0), line.section(u'|', 1));
    return sql;
}

// The reader library with copies, renewals and the readers' sex; the code tables the lending
// windows show names from.
inline bool connectLendingLibrary(Engine engine)
{
    if (!connectReaderLibrary(engine) || !executeAll(lendingRows()))
        return false;
    g_arrReaderTypeTbl = textTable({u"REDR_TYPE_CODE"_s, u"REDR_TYPE_NAME"_s}, {{u"01"_s, u"本科生"_s}, {u"02"_s, u"研究生"_s}});
    g_arrDocTypeTbl = textTable({u"DOC_TYPE_CODE"_s, u"DOC_TYPE_NAME"_s}, {{u"a"_s, u"中文图书"_s}, {u"b"_s, u"期刊"_s}});
    g_arrLocationTbl = textTable({u"LOCATION"_s, u"LOCATION_NAME"_s}, {{u"L1"_s, u"总馆"_s}, {u"L2"_s, u"分馆"_s}});
    g_arrOperLocation3 = textTable({u"LOCATION"_s, u"LOCATION_NAME"_s}, {{u"L1"_s, u"总馆"_s}, {u"L2"_s, u"分馆"_s}});
    g_arrMsgTable = textTable({u"MSG_ID"_s, u"MSG_CONTENT"_s}, {{u"ETJ005"_s, u"统计时间输入错误！"_s},
                                                                {u"ETJ006"_s, u"区间上限输入不正确！"_s},
                                                                {u"ITJ006"_s, u"没有符合条件的记录！"_s}});
    return true;
}

} // namespace ravstat::test
