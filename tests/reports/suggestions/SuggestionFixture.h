#pragma once

// A small library of purchase suggestions counted by hand in the suggestion tests.
//
// Readers (type, department, grade group): R1 甲 01 D1 G1; R2 乙 01 D1 G1; R3 丙 02 D2 G2;
// R4 丁 02 D2 G2. X9 is a certificate without a reader.
//
// Suggestions (suggest: serial, reader, date, order number, title, author, MARC type):
//   1 R1 2024-01-05 10:00:00    O1 数据库 张三 C
//   2 R1 2024-01-31 23:59:59    O1 数据库 张三 C   (late on the last day of January)
//   3 R1 2024-02-01 00:00:00    O2 红楼梦 曹雪芹 C
//   4 R2 2024-01-10 09:00:00    O1 数据库 张叁 C   (the author misspelt: another title)
//   5 R3 2024-01-15 09:00:00    -  诗集   李白 U   (no order number)
//   6 X9 2024-01-20 09:00:00    O2 红楼梦 曹雪芹 C
//   7 R4 2023-12-31 23:59:59    O3 机器学习 周志华 C
// Catalogue recommendations (recm_doc: reader, date, order number, title):
//   R1 2024-01-20 09:00:00 O2 红楼梦; R1 2024-03-01 09:00:00 O3 机器学习;
//   R2 2024-01-31 18:00:00 O2 红楼梦; R3 2024-05-01 09:00:00 O4 西文书
//
// Copies: I1 of M1 TP311 (order O1), I2 of M2 I247 (O2); call_no_lst TP311 and I247 in scheme
// 01 "中图法". Orders: O1 M1, O2 M2, O3 M3 (no copy). Records M1 C, M2 C, M3 U. O4 is known
// only from the vendor's catalogue: record AM1 (U), class number TP18.
// Template U001 "测试模板" (scheme 01): 01 计算机 TP; 02 文学 I~I9; 03 计算机与文学 TP3,I2.

#include "codes/basCF_TJinit.h"
#include "codes/basCodeFunc.h"
#include "core/LibWorker.h"
#include "support/SessionFixture.h"
#include "support/TextTable.h"

namespace ravstat::test {

using namespace Qt::StringLiterals;

inline QStringList suggestionRows()
{
    QStringList sql;
    for (const QString &line : {u"R1|甲|01|D1|G1"_s, u"R2|乙|01|D1|G1"_s, u"R3|丙|02|D2|G2"_s, u"R4|丁|02|D2|G2"_s}) {
        const QStringList f = line.split(u'|');
        sql << u"insert into reader (cert_id, name, redr_type_code, dept, r_dep_id, code01, code08) "
               u"values ('%1', '%2', '%3', '单位%4', '%4', '%5', 'B%1')"_s.arg(f[0], f[1], f[2], f[3], f[4]);
    }
    const QStringList suggestions{
        u"1|R1|2024-01-05 10:00:00|'O1'|数据库|张三|C"_s,    u"2|R1|2024-01-31 23:59:59|'O1'|数据库|张三|C"_s,
        u"3|R1|2024-02-01 00:00:00|'O2'|红楼梦|曹雪芹|C"_s,  u"4|R2|2024-01-10 09:00:00|'O1'|数据库|张叁|C"_s,
        u"5|R3|2024-01-15 09:00:00|null|诗集|李白|U"_s,      u"6|X9|2024-01-20 09:00:00|'O2'|红楼梦|曹雪芹|C"_s,
        u"7|R4|2023-12-31 23:59:59|'O3'|机器学习|周志华|C"_s};
    for (const QString &line : suggestions) {
        const QStringList f = line.split(u'|');
        sql << u"insert into suggest (serial, cert_id, sug_date, asord_no, m_title, m_author, m_publisher, m_pub_year,"
               u" m_isbn, marc_type) values (%1, '%2', '%3', %4, '%5', '%6', '出版社', '2020', 'ISBN-%5', '%7')"_s
                   .arg(f[0], f[1], f[2], f[3], f[4], f[5], f[6]);
    }
    const QStringList recommendations{u"R1|2024-01-20 09:00:00|O2|红楼梦|曹雪芹"_s, u"R1|2024-03-01 09:00:00|O3|机器学习|周志华"_s,
                                      u"R2|2024-01-31 18:00:00|O2|红楼梦|曹雪芹"_s, u"R3|2024-05-01 09:00:00|O4|西文书|Smith"_s};
    for (const QString &line : recommendations) {
        const QStringList f = line.split(u'|');
        sql << u"insert into recm_doc (cert_id, recm_date, asord_no, m_title, m_author, m_publisher, m_pub_year, m_isbn)"
               u" values ('%1', '%2', '%3', '%4', '%5', '出版社', '2020', 'ISBN-%4')"_s.arg(f[0], f[1], f[2], f[3], f[4]);
    }
    sql << u"insert into classifica_code (cls_id, cls_name) values ('01', '中图法')"_s
        << u"insert into classifica_code (cls_id, cls_name) values ('02', '科图法')"_s
        << u"insert into marc (marc_rec_no, marc_type) values ('M1', 'C')"_s
        << u"insert into marc (marc_rec_no, marc_type) values ('M2', 'C')"_s
        << u"insert into marc (marc_rec_no, marc_type) values ('M3', 'U')"_s
        << u"insert into call_no_lst (marc_rec_no, call_no, cls_id) values ('M1', 'TP311', '01')"_s
        << u"insert into call_no_lst (marc_rec_no, call_no, cls_id) values ('M2', 'I247', '01')"_s
        << u"insert into indi_acct (prop_no, marc_rec_no, call_no, asord_no) values ('I1', 'M1', 'TP311', 'O1')"_s
        << u"insert into indi_acct (prop_no, marc_rec_no, call_no, asord_no) values ('I2', 'M2', 'I247', 'O2')"_s
        << u"insert into order_record (asord_no, marc_rec_no) values ('O1', 'M1')"_s
        << u"insert into order_record (asord_no, marc_rec_no) values ('O2', 'M2')"_s
        << u"insert into order_record (asord_no, marc_rec_no) values ('O3', 'M3')"_s
        << u"insert into asord_cata_detl (asord_no, asord_marc_rec_no, kind_no) values ('O4', 'AM1', 'TP18')"_s
        << u"insert into asord_marc (asord_marc_rec_no, marc_type) values ('AM1', 'U')"_s
        << u"insert into tmp_itemlist (itemtype, itemcontent) values ('11', 'G1')"_s
        << u"insert into tmp_itemlist (itemtype, itemcontent) values ('11', 'G2')"_s
        << u"insert into stat_type_code (stat_type_code, stat_type_name) values ('U001', '测试模板')"_s;
    for (const QString &line : {u"01|计算机|TP"_s, u"02|文学|I~I9"_s, u"03|计算机与文学|TP3,I2"_s}) {
        const QStringList f = line.split(u'|');
        sql << u"insert into stat_type_detl (stat_type_code, sub_stat_code, sub_stat_name, code_use_flag) "
               u"values ('U001', '%1', '%2', '1')"_s.arg(f[0], f[1])
            << u"insert into stat_cls_comp (stat_type_code, sub_stat_code, cls_id, comp_cls) "
               u"values ('U001', '%1', '01', '%2')"_s.arg(f[0], f[2]);
    }
    return sql;
}

inline bool connectSuggestionLibrary(Engine engine)
{
    if (!connectFreshLibrary(engine) || !executeAll(suggestionRows()))
        return false;
    g_strWorkerNo = u"0001"_s;
    if (InitCFCode() != 0 || InitBaseCode() != 0)
        return false;
    g_arrReaderTypeTbl = textTable({u"REDR_TYPE_CODE"_s, u"REDR_TYPE_NAME"_s}, {{u"01"_s, u"本科生"_s}, {u"02"_s, u"研究生"_s}});
    g_arrDepartmentTbl = textTable({u"DEP_ID"_s, u"DEP_NAME"_s}, {{u"D1"_s, u"数学系"_s}, {u"D2"_s, u"物理系"_s}});
    g_arrDepartmentAllTbl = g_arrDepartmentTbl;
    return true;
}

} // namespace ravstat::test
