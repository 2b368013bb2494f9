#pragma once

// A small library whose lending periods are counted by hand. Reader types 01 "学生" and 03
// "学生" share one name; 04 "职工" has no loans; reader D is of the type XX that the
// reader-type table does not hold, and reader E has no reader row. Location "ZW" has a code
// shorter than five characters.
//
//   loan  reader  lent        returned    days  location  copy (record, document type)
//   1     A (01)  2024-03-01  2024-03-01     1  ZW        P1 (M1, M)
//   2     A (01)  2024-03-05  2024-03-11     7  ZW        P1 (M1, M)
//   3     B (03)  2024-03-10  2024-03-17     8  XW01      P2 (M2, J)
//   4     C (02)  2024-03-31  2024-05-01    32  ZW        P3 (no copy row)
//   5     C (02)  2024-04-01  (open)            ZW        P1
//   6     D (XX)  2024-03-02  2024-03-04     3  ZW        P1
//   7     E (-)   2024-03-03  2024-03-18    16  ZW        P1
//   8     A (01)  2023-03-01  2023-03-10    10  ZW        P1

#include "codes/basCodeFunc.h"
#include "codes/basStatItems.h"
#include "core/LibQuery.h"
#include "core/LibWorker.h"
#include "support/SessionFixture.h"

#include <QStringList>

namespace ravstat::test {

using namespace Qt::StringLiterals;

inline QStringList useRows()
{
    QStringList sql;
    for (const QString &line : {u"01|学生"_s, u"02|教师"_s, u"03|学生"_s, u"04|职工"_s}) {
        const QStringList f = line.split(u'|');
        sql << u"insert into reader_type (redr_type_code, redr_type_name) values ('%1', '%2')"_s.arg(f[0], f[1]);
    }
    for (const QString &line : {u"A|01"_s, u"B|03"_s, u"C|02"_s, u"D|XX"_s}) {
        const QStringList f = line.split(u'|');
        sql << u"insert into reader (cert_id, redr_type_code) values ('%1', '%2')"_s.arg(f[0], f[1]);
    }
    sql << u"insert into marc (marc_rec_no, doc_type_code) values ('M1', 'M')"_s
        << u"insert into marc (marc_rec_no, doc_type_code) values ('M2', 'J')"_s
        << u"insert into indi_acct (prop_no, marc_rec_no, location) values ('P1', 'M1', 'ZW')"_s
        << u"insert into indi_acct (prop_no, marc_rec_no, location) values ('P2', 'M2', 'XW01')"_s
        << u"insert into item (prop_no, marc_rec_no, location, book_stat_code) values ('P1', 'M1', 'ZW', '41')"_s
        << u"insert into item (prop_no, marc_rec_no, location, book_stat_code) values ('P2', 'M2', 'XW01', '41')"_s;
    const QStringList loans{u"P1|A|2024-03-01 09:00:00|2024-03-01 17:00:00|ZW"_s,
                            u"P1|A|2024-03-05 09:00:00|2024-03-11 10:00:00|ZW"_s,
                            u"P2|B|2024-03-10 09:00:00|2024-03-17 10:00:00|XW01"_s,
                            u"P3|C|2024-03-31 09:00:00|2024-05-01 10:00:00|ZW"_s,
                            u"P1|C|2024-04-01 09:00:00||ZW"_s,
                            u"P1|D|2024-03-02 09:00:00|2024-03-04 10:00:00|ZW"_s,
                            u"P1|E|2024-03-03 09:00:00|2024-03-18 10:00:00|ZW"_s,
                            u"P1|A|2023-03-01 09:00:00|2023-03-10 10:00:00|ZW"_s};
    for (const QString &line : loans) {
        const QStringList f = line.split(u'|');
        const QString returned = f[3].isEmpty() ? u"null"_s : u"'"_s + f[3] + u"'"_s;
        sql << u"insert into lend_hist (prop_no_f, cert_id_f, lend_date, ret_date, location_f, copy_flag) "
               u"values ('%1', '%2', '%3', %4, '%5', '0')"_s.arg(f[0], f[1], f[2], returned, f[4]);
    }
    sql << u"insert into location_lst (location, location_name) values ('ZW', '中文书库')"_s
        << u"insert into location_lst (location, location_name) values ('XW01', '西文书库')"_s
        << u"insert into location_sort (location, oper_type, sequence) values ('XW01', '3', 2)"_s
        << u"insert into location_sort (location, oper_type, sequence) values ('ZW', '3', 1)"_s
        << u"insert into doc_type_code (doc_type_code, doc_type_name) values ('M', '图书')"_s
        << u"insert into doc_type_code (doc_type_code, doc_type_name) values ('J', '期刊')"_s;
    return sql;
}

// The loans above with the call numbers they were lent under (scheme 01), loan 7 a copy loan,
// and the template U001 "测试模板": class 1 "文学" of the ranges I and K, class 2 "工业技术" of
// TP~TP9; X001 is neither a system nor a user template.
//
//   loan   1       2        3       4      5        6        7       8
//   call   I247/1  TP312/1  I561/2  K23/1  TP312/1  TP311/2  I247/1  I247/1
inline QStringList classifiedLoanRows()
{
    QStringList sql;
    const QStringList calls{u"2024-03-01|I247/1"_s, u"2024-03-05|TP312/1"_s, u"2024-03-10|I561/2"_s,
                            u"2024-03-31|K23/1"_s, u"2024-04-01|TP312/1"_s, u"2024-03-02|TP311/2"_s,
                            u"2024-03-03|I247/1"_s, u"2023-03-01|I247/1"_s};
    for (const QString &line : calls) {
        const QStringList f = line.split(u'|');
        sql << u"update lend_hist set cls_id = '01', call_no = '%2' where substr(lend_date,1,10) = '%1'"_s.arg(f[0], f[1]);
    }
    sql << u"update lend_hist set copy_flag = '1' where substr(lend_date,1,10) = '2024-03-03'"_s
        << u"insert into stat_type_code (stat_type_code, stat_type_name) values ('U001', '测试模板')"_s
        << u"insert into stat_type_code (stat_type_code, stat_type_name) values ('X001', '别的模板')"_s
        << u"insert into stat_type_detl (stat_type_code, sub_stat_code, sub_stat_name, code_use_flag) values ('U001', '1', '文学', '1')"_s
        << u"insert into stat_type_detl (stat_type_code, sub_stat_code, sub_stat_name, code_use_flag) values ('U001', '2', '工业技术', '1')"_s
        << u"insert into stat_cls_comp (stat_type_code, sub_stat_code, cls_id, comp_cls) values ('U001', '1', '01', 'I')"_s
        << u"insert into stat_cls_comp (stat_type_code, sub_stat_code, cls_id, comp_cls) values ('U001', '1', '01', 'K')"_s
        << u"insert into stat_cls_comp (stat_type_code, sub_stat_code, cls_id, comp_cls) values ('U001', '2', '01', 'TP~TP9')"_s;
    return sql;
}

// A fresh library with the rows above, the session connected and the code tables loaded.
inline bool connectUseLibrary(Engine engine)
{
    if (!connectFreshLibrary(engine) || !executeAll(useRows()))
        return false;
    g_strWorkerNo = u"0001"_s;
    return LIB_DB_Select(u"select redr_type_code, redr_type_name from reader_type order by redr_type_code"_s,
                         g_arrRedrTypeStat) == 0
        && LIB_DB_Select(u"select location, location_name from location_lst"_s, g_arrLocationTbl) == 0
        && LIB_DB_Select(u"select doc_type_code, doc_type_name from doc_type_code order by doc_type_code desc"_s,
                         g_arrDocTypeTbl) == 0;
}

} // namespace ravstat::test
