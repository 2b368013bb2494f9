#pragma once

// A small library of new books whose allocation is counted by hand in the tests. The call
// number I242/1 is listed under two records (N1 and N2); ZW01 and ZW02 share the name
// "中文书库"; QQ99 is missing from the location table. Template U001: 01 "文学" (I),
// 02 "工业技术" (TP~TP9), 03 "法律" (K, no copy); O1/1 lies in no class.
//
//   copy  title call no  price  in_date     accepted  batch  location
//   P01   N1    I242/1   10     2025-03-01  C1        B1     ZW01
//   P02   N1    I242/1   10     2025-03-02  C1        B1     XW01
//   P03   N2    I247/2   20.5   2025-03-05  C1        B2     ZW01
//   P04   N2    I242/1   5      2025-04-01  C2        B2     ZW02
//   P05   N3    TP312/1  30     2025-04-02  C2        B3     XW01
//   P06   N3    TP312/1  -      2025-04-02  C2        B3     XW01
//   P07   N4    TP3/9    12     2025-05-10  C2        B'4    QQ99
//   P08   N4    O1/1     8      2025-05-11  C2        B'4    -
//   P09   N5    -        7      2025-05-12  C2        B3     -
//   P10   N5    -        3      2025-06-01  -         B3     ZW01   (retrospective)
//   P11   N1    I242/1   10     2024-12-30  C0        B0     ZW01
//
// Handover dates: B0 2024-12-31, B1 2025-03-03, B2 2025-03-06, B3 2025-04-05, B'4 2025-05-12.

#include "codes/basCodeFunc.h"
#include "codes/basStat.h"
#include "core/LibMessage.h"
#include "core/LibQuery.h"
#include "core/LibWorker.h"
#include "reports/common/ReportConditions.h"
#include "support/SessionFixture.h"
#include "support/TextTable.h"

#include <QStringList>

namespace ravstat::test {

using namespace Qt::StringLiterals;

inline QStringList newBookRows()
{
    QStringList sql;
    const QStringList records{u"N1|M|chi|红楼梦|曹雪芹|人民文学出版社|9787020002207"_s,
                              u"N2|M|chi|三国演义|罗贯中|中华书局|9787101003048"_s,
                              u"N3|M|eng|Java编程|Bruce Eckel|机械工业出版社|9787111213826"_s,
                              u"N4|J|chi|计算机学报|中国计算机学会|科学出版社|"_s, u"N5|M|chi|无号书|佚名|||"_s};
    for (const QString &line : records) {
        const QStringList f = line.split(u'|');
        sql << u"insert into marc (marc_rec_no, doc_type_code, lang_code, m_title, m_author, m_publisher, m_isbn) "
               u"values ('%1', '%2', '%3', '%4', '%5', '%6', '%7')"_s.arg(f[0], f[1], f[2], f[3], f[4], f[5], f[6]);
    }
    for (const QString &line : {u"N1|I242/1"_s, u"N2|I242/1"_s, u"N2|I247/2"_s, u"N3|TP312/1"_s, u"N4|TP3/9"_s, u"N4|O1/1"_s}) {
        const QStringList f = line.split(u'|');
        sql << u"insert into call_no_lst (marc_rec_no, call_no, cls_id) values ('%1', '%2', '01')"_s.arg(f[0], f[1]);
    }
    const QStringList copies{u"P01|N1|'I242/1'|10|2025-03-01|'C1'|'B1'|'ZW01'"_s,
                             u"P02|N1|'I242/1'|10|2025-03-02|'C1'|'B1'|'XW01'"_s,
                             u"P03|N2|'I247/2'|20.5|2025-03-05|'C1'|'B2'|'ZW01'"_s,
                             u"P04|N2|'I242/1'|5|2025-04-01|'C2'|'B2'|'ZW02'"_s,
                             u"P05|N3|'TP312/1'|30|2025-04-02|'C2'|'B3'|'XW01'"_s,
                             u"P06|N3|'TP312/1'|null|2025-04-02|'C2'|'B3'|'XW01'"_s,
                             u"P07|N4|'TP3/9'|12|2025-05-10|'C2'|'B''4'|'QQ99'"_s,
                             u"P08|N4|'O1/1'|8|2025-05-11|'C2'|'B''4'|null"_s,
                             u"P09|N5|null|7|2025-05-12|'C2'|'B3'|null"_s,
                             u"P10|N5|null|3|2025-06-01|null|'B3'|'ZW01'"_s,
                             u"P11|N1|'I242/1'|10|2024-12-30|'C0'|'B0'|'ZW01'"_s};
    for (const QString &line : copies) {
        const QStringList f = line.split(u'|');
        sql << u"insert into indi_acct (prop_no, marc_rec_no, call_no, price, in_date, chk_batch_no, move_batch, "
               u"dis_location, book_stat_code) values ('%1', '%2', %3, %4, '%5', %6, %7, %8, '41')"_s
                   .arg(f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7]);
    }
    for (const QString &line : {u"'B0'|2024-12-31"_s, u"'B1'|2025-03-03"_s, u"'B2'|2025-03-06"_s, u"'B3'|2025-04-05"_s,
                                u"'B''4'|2025-05-12 10:00:00"_s}) {
        const QStringList f = line.split(u'|');
        sql << u"insert into transfer_doc (move_batch, send_store_date) values (%1, '%2')"_s.arg(f[0], f[1]);
    }
    for (const QString &line : {u"ZW01|中文书库"_s, u"XW01|外文书库"_s, u"ZW02|中文书库"_s}) {
        const QStringList f = line.split(u'|');
        sql << u"insert into location_lst (location, location_name) values ('%1', '%2')"_s.arg(f[0], f[1]);
    }
    sql << u"insert into stat_type_code (stat_type_code, stat_type_name) values ('U001', '测试模板')"_s;
    for (const QString &line : {u"01|文学|I"_s, u"02|工业技术|TP~TP9"_s, u"03|法律|K"_s}) {
        const QStringList f = line.split(u'|');
        sql << u"insert into stat_type_detl (stat_type_code, sub_stat_code, sub_stat_name, code_use_flag) "
               u"values ('U001', '%1', '%2', '1')"_s.arg(f[0], f[1])
            << u"insert into stat_cls_comp (stat_type_code, sub_stat_code, cls_id, comp_cls) "
               u"values ('U001', '%1', '01', '%2')"_s.arg(f[0], f[2]);
    }
    return sql;
}

// The code tables as the program loads them after login.
inline void loadNewBookCodes()
{
    g_arrLocationTbl = textTable({u"location"_s, u"location_name"_s},
                                 {{u"ZW01"_s, u"中文书库"_s}, {u"XW01"_s, u"外文书库"_s}, {u"ZW02"_s, u"中文书库"_s}});
    g_arrOperLocation2 = g_arrLocationTbl;
    g_arrDocTypeTbl = textTable({u"doc_type_code"_s, u"doc_type_name"_s}, {{u"M"_s, u"图书"_s}, {u"J"_s, u"期刊"_s}});
    g_arrLanguageTbl = textTable({u"lang_code"_s, u"lang_name"_s}, {{u"CHI"_s, u"中文"_s}, {u"ENG"_s, u"英文"_s}});
}

inline bool connectNewBookLibrary(Engine engine)
{
    if (!connectFreshLibrary(engine) || !executeAll(newBookRows()))
        return false;
    g_strWorkerNo = u"0001"_s;
    loadNewBookCodes();
    return true;
}

// The template U001 as a window holds it.
inline reports::TemplateSets newBookTemplate()
{
    if (LoadStatTemplate(u"U001"_s) < 0)
        return {};
    return reports::TemplateSets::current(u"测试模板"_s, u"U001"_s);
}

} // namespace ravstat::test
