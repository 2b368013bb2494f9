#pragma once

// A small library whose circulation statistics are counted by hand (the figures are worked
// out in the tests): six titles, ten copies in two rooms, a year of loans, renewals,
// reservations and entrusts with their arrivals, and reading-room uses, with the template
// U001 of four classes: 1 "文学" (I), 10 "综合" (I and Z, overlapping 1), 2 "工业技术"
// (TP~TP9) and 3 "法律" (K, no title). The title O1/1 lies in no class.
//
//   title  call no.  copies (room, in_date)                     loans in 2024 (reader)
//   R1     I242/1    C1 ZW01 2024-01-10, C2 ZW01 2024-02-01     C1 A, C1 A, C2 B (for copying)
//   R2     I242/2    C3 ZW01 2023-05-01, C4 XW01, C5 XW01       C3 A, C4 B
//   R3     TP312/1   C6 XW01 2024-01-15                         C6 A, C6 B
//   R4     TP312/2   C7 ZW01 2024-04-01 (account: 2024-01-25)   C7 A   (language eng)
//   R5     Z228/1    C8 ZW01 2024-01-20, C9 ZW01 2024-01-21     C8 A, C9 B
//   R6     O1/1      C10 ZW01 2024-01-05                        C10 A four times

#include "codes/basCodeFunc.h"
#include "codes/basStat.h"
#include "core/LibQuery.h"
#include "core/LibWorker.h"
#include "reports/common/ReportConditions.h"
#include "support/SessionFixture.h"

#include <QStringList>

namespace ravstat::test {

using namespace Qt::StringLiterals;

inline QStringList circulationRows()
{
    QStringList sql;
    const QStringList records{u"R1|红楼梦|曹雪芹|I242/1|chi"_s, u"R2|三国演义|罗贯中|I242/2|chi"_s,
                              u"R3|C程序设计|谭浩强|TP312/1|chi"_s, u"R4|Java编程思想|Eckel|TP312/2|eng"_s,
                              u"R5|中国大百科全书|编委会|Z228/1|chi"_s, u"R6|高等数学|同济|O1/1|chi"_s};
    for (const QString &line : records) {
        const QStringList f = line.split(u'|');
        sql << u"insert into marc (marc_rec_no, doc_type_code, lang_code, m_title, m_author, m_publisher, m_pub_year, "
               u"m_isbn) values ('%1', 'M', '%4', '%2', '%3', '出版社%1', '2020', '978-%1')"_s.arg(f[0], f[1], f[2], f[4])
            << u"insert into call_no_lst (marc_rec_no, call_no, cls_id) values ('%1', '%2', '01')"_s.arg(f[0], f[3]);
    }
    const QStringList copies{u"C1|R1|I242/1|ZW01|2024-01-10|2024-01-10"_s, u"C2|R1|I242/1|ZW01|2024-02-01|2024-02-01"_s,
                             u"C3|R2|I242/2|ZW01|2023-05-01|2023-05-01"_s, u"C4|R2|I242/2|XW01|2024-03-01|2024-03-01"_s,
                             u"C5|R2|I242/2|XW01|2024-03-02|2024-03-02"_s, u"C6|R3|TP312/1|XW01|2024-01-15|2024-01-15"_s,
                             u"C7|R4|TP312/2|ZW01|2024-04-01|2024-01-25"_s, u"C8|R5|Z228/1|ZW01|2024-01-20|2024-01-20"_s,
                             u"C9|R5|Z228/1|ZW01|2024-01-21|2024-01-21"_s, u"C10|R6|O1/1|ZW01|2024-01-05|2024-01-05"_s};
    for (const QString &line : copies) {
        const QStringList f = line.split(u'|');
        sql << u"insert into indi_acct (prop_no, marc_rec_no, call_no, in_date, location, dis_location, book_stat_code) "
               u"values ('%1', '%2', '%3', '%5', '%4', '%4', '41')"_s.arg(f[0], f[1], f[2], f[3], f[5])
            << u"insert into item (prop_no, marc_rec_no, call_no, location, book_stat_code, in_date) "
               u"values ('%1', '%2', '%3', '%4', '41', '%5')"_s.arg(f[0], f[1], f[2], f[3], f[4]);
    }
    sql << u"insert into reader (cert_id, redr_type_code, r_dep_id, code01) values ('A', '01', '01', '2020级')"_s
        << u"insert into reader (cert_id, redr_type_code, r_dep_id, code01) values ('B', '03', '02', '2021级')"_s;
    const QStringList loans{u"C1|A|R1|I242/1|2024-03-01|0"_s, u"C1|A|R1|I242/1|2024-05-01|0"_s,
                            u"C2|B|R1|I242/1|2024-06-01|1"_s, u"C1|A|R1|I242/1|2023-04-01|0"_s,
                            u"C3|A|R2|I242/2|2024-03-05|0"_s, u"C4|B|R2|I242/2|2024-07-01|0"_s,
                            u"C6|A|R3|TP312/1|2024-02-01|0"_s, u"C6|B|R3|TP312/1|2024-08-01|0"_s,
                            u"C7|A|R4|TP312/2|2024-05-10|0"_s, u"C8|A|R5|Z228/1|2024-04-01|0"_s,
                            u"C9|B|R5|Z228/1|2024-09-01|0"_s, u"C10|A|R6|O1/1|2024-01-10|0"_s,
                            u"C10|A|R6|O1/1|2024-02-10|0"_s, u"C10|A|R6|O1/1|2024-03-10|0"_s,
                            u"C10|A|R6|O1/1|2024-04-10|0"_s};
    for (const QString &line : loans) {
        const QStringList f = line.split(u'|');
        sql << u"insert into lend_hist (prop_no_f, cert_id_f, marc_rec_no_f, call_no, cls_id, lend_date, copy_flag) "
               u"values ('%1', '%2', '%3', '%4', '01', '%5 10:00:00', '%6')"_s.arg(f[0], f[1], f[2], f[3], f[4], f[5]);
    }
    const QStringList renewals{u"C3|R2|A|2024-03-20"_s, u"C3|R2|A|2024-04-15"_s, u"C6|R3|A|2024-02-25"_s,
                               u"C1|R1|A|2023-04-20"_s};
    for (const QString &line : renewals) {
        const QStringList f = line.split(u'|');
        sql << u"insert into log_detl (log_date, log_time, log_type, marc_rec_no, prop_no, cert_id) "
               u"values ('%4', '11:00:00', '41003', '%2', '%1', '%3')"_s.arg(f[0], f[1], f[2], f[3]);
    }
    const QStringList reservations{u"I242/1|ZW01|2024-02-01"_s, u"I242/1|ZW01|2024-03-01"_s, u"I242/1|ZW01|2024-04-01"_s,
                                   u"I242/1|ZW01|2023-04-01"_s, u"I242/2|XW01|2024-05-01"_s, u"TP312/1|XW01|2024-02-02"_s,
                                   u"TP312/1|XW01|2024-06-02"_s, u"O1/1|ZW01|2024-07-07"_s};
    for (const QString &line : reservations) {
        const QStringList f = line.split(u'|');
        sql << u"insert into preg_lst (call_no, cert_id, location, preg_date) values ('%1', 'A', '%2', '%3')"_s.arg(f[0], f[1], f[2]);
    }
    const QStringList reserved{u"C1|I242/1|ZW01|1"_s, u"C2|I242/1|ZW01|0"_s, u"C6|TP312/1|XW01|1"_s,
                               u"C10|O1/1|ZW01|1"_s};
    for (const QString &line : reserved) {
        const QStringList f = line.split(u'|');
        sql << u"insert into preg_arri_lst (prop_no, cert_id, call_no_f, location_f, preg_date, pregarri_deal_flag) "
               u"values ('%1', 'A', '%2', '%3', '2024-03-03', '%4')"_s.arg(f[0], f[1], f[2], f[3]);
    }
    for (const QString &callNo : {u"TP312/2"_s, u"TP312/2"_s, u"I242/1"_s})
        sql << u"insert into relegate_lst (call_no, cert_id, location, relegate_date) values ('%1', 'B', 'ZW01', '2024-05-05')"_s.arg(callNo);
    sql << u"insert into relegate_arri_lst (prop_no, cert_id, call_no, relegate_date, relegate_end_flag) "
           u"values ('C7', 'B', 'TP312/2', '2024-05-06', '3')"_s
        << u"insert into relegate_arri_lst (prop_no, cert_id, call_no, relegate_date, relegate_end_flag) "
           u"values ('C1', 'B', 'I242/1', '2024-05-06', '2')"_s;
    const QStringList uses{u"R1|I242/1|C1|ZW01"_s, u"R1|I242/1|C1|ZW01"_s, u"R5|Z228/1|C8|ZW01"_s,
                           u"R5|Z228/1|C8|ZW01"_s, u"R5|Z228/1|C8|ZW01"_s, u"R3|TP312/1|C6|XW01"_s};
    for (const QString &line : uses) {
        const QStringList f = line.split(u'|');
        sql << u"insert into book_use_stat_hist (marc_rec_no, call_no, cls_id, prop_no, location_f, date_time) "
               u"values ('%1', '%2', '01', '%3', '%4', '2024-06-0614:00:00')"_s.arg(f[0], f[1], f[2], f[3]);
    }
    sql << u"insert into stat_type_code (stat_type_code, stat_type_name) values ('U001', '测试模板')"_s;
    const QStringList classes{u"1|文学|I"_s, u"10|综合|I,Z"_s, u"2|工业技术|TP~TP9"_s, u"3|法律|K"_s};
    for (const QString &line : classes) {
        const QStringList f = line.split(u'|');
        sql << u"insert into stat_type_detl (stat_type_code, sub_stat_code, sub_stat_name, code_use_flag) "
               u"values ('U001', '%1', '%2', '1')"_s.arg(f[0], f[1])
            << u"insert into stat_cls_comp (stat_type_code, sub_stat_code, cls_id, comp_cls) "
               u"values ('U001', '%1', '01', '%2')"_s.arg(f[0], f[2]);
    }
    sql << u"insert into location_lst (location, location_name) values ('XW01', '西文书库')"_s
        << u"insert into location_lst (location, location_name) values ('ZW01', '中文书库')"_s
        << u"insert into doc_type_code (doc_type_code, doc_type_name) values ('M', '图书')"_s
        << u"insert into language_code (lang_code, lang_name) values ('chi', '中文')"_s
        << u"insert into language_code (lang_code, lang_name) values ('eng', '英文')"_s;
    return sql;
}

// A fresh library with the rows above, the session connected to it and the code tables the
// windows list loaded from it.
inline bool connectCirculationLibrary(Engine engine)
{
    if (!connectFreshLibrary(engine) || !executeAll(circulationRows()))
        return false;
    g_strWorkerNo = u"0001"_s;
    return LIB_DB_Select(u"select location, location_name from location_lst order by location desc"_s,
                         g_arrOperLocation3) == 0
        && LIB_DB_Select(u"select doc_type_code, doc_type_name from doc_type_code"_s, g_arrDocTypeTbl) == 0
        && LIB_DB_Select(u"select lang_code, lang_name from language_code order by lang_code"_s, g_arrLanguageTbl) == 0
        && LIB_DB_Select(u"select redr_type_code, redr_type_code from reader order by 1"_s, g_arrReaderTypeTbl) == 0
        && LIB_DB_Select(u"select r_dep_id, r_dep_id from reader order by 1"_s, g_arrDepartmentTbl) == 0;
}

// The conditions of the year 2024 over every title, with the template U001.
inline reports::CommonConditions year2024()
{
    reports::CommonConditions c;
    c.period = {reports::PeriodKind::Year, u"2024"_s, {}, {}, {}, u"2024年"_s};
    c.location = {reports::LocationChoice::All, {}, u"所有馆藏地"_s};
    c.docTypeName = c.languageName = u"[全部]"_s;
    if (LoadStatTemplate(u"U001"_s) == 0)
        c.templateSets = reports::TemplateSets::current(u"测试模板"_s, u"U001"_s);
    return c;
}

} // namespace ravstat::test
