#pragma once

// A small library whose growth over 2024 is counted by hand in the tests. The call number
// I242/1 is listed under two records (R1 and R2); X9/9 has no entry in call_no_lst; O1/1 lies
// only in class 04. Template U001: 01 "文学" (I and H), 02 "工业技术" (TP~TP9), 03 "法律" (K, no
// copy), 04 "综合" (O); 05 "停用" (Z) is not in use. U002 has no class in use.
//
//   copy  record doc  call no   in_date     location  status   item: location in_date  status
//   A01   R1     M    I242/1   2024-01-15  ZW01      41             ZW01     2023-01-15 41
//   A02   R1     M    I242/1   2024-03-02  ZW01      38 lost        ZW01     -          38
//   A03   R2     M    I242/1   2023-06-01  XW01      41
//   A14   R1     M    I242/1   2019-11-11  ZW01      41
//   A15   R2     M    I242/1   2018-04-04  ZW01      41
//   A04   R3     M    TP312/1  2024-03-20  XW01      41             XW01     2024-03-20 41
//   A05   R3     M    TP312/1  2024-12-31  ZW01      41
//   A06   R3     M    TP312/1  2025-01-05  ZW01      41
//   A07   R3     M    TP312/1  2022-02-02  ZW01      38 lost        ZW01     2022-02-02 38
//   A08   R4     J    O1/1     2024-05-05  ZW01      41
//   A09   R5     J    X9/9     2024-05-06  ZW01      41
//   A10   R2     M    -        2024-07-07  ZW01      41             ZW01     2024-07-07 38
//   A11   R2     M    -        2020-01-01  XW01      38 lost
//   A12   R1     M    I242/1   -           ZW01      41             ZW01     2024-02-02 41
//   A13   R1     M    I242/1   ''          ZW01      41

#include "codes/basCodeFunc.h"
#include "codes/basStat.h"
#include "core/LibWorker.h"
#include "reports/common/ReportConditions.h"
#include "support/SessionFixture.h"
#include "support/TextTable.h"

#include <QStringList>

namespace ravstat::test {

using namespace Qt::StringLiterals;

inline QStringList growthRows()
{
    QStringList sql;
    for (const QString &line : {u"R1|M|红楼梦"_s, u"R2|M|三国演义"_s, u"R3|M|Java编程"_s, u"R4|J|计算机学报"_s, u"R5|J|未编目"_s}) {
        const QStringList f = line.split(u'|');
        sql << u"insert into marc (marc_rec_no, doc_type_code, m_title) values ('%1', '%2', '%3')"_s.arg(f[0], f[1], f[2]);
    }
    for (const QString &line : {u"R1|I242/1"_s, u"R2|I242/1"_s, u"R3|TP312/1"_s, u"R4|O1/1"_s}) {
        const QStringList f = line.split(u'|');
        sql << u"insert into call_no_lst (marc_rec_no, call_no, cls_id) values ('%1', '%2', '01')"_s.arg(f[0], f[1]);
    }
    const QStringList copies{u"A01|R1|'I242/1'|'2024-01-15'|ZW01|41"_s, u"A02|R1|'I242/1'|'2024-03-02'|ZW01|38"_s,
                             u"A03|R2|'I242/1'|'2023-06-01'|XW01|41"_s, u"A14|R1|'I242/1'|'2019-11-11'|ZW01|41"_s,
                             u"A15|R2|'I242/1'|'2018-04-04'|ZW01|41"_s, u"A04|R3|'TP312/1'|'2024-03-20'|XW01|41"_s,
                             u"A05|R3|'TP312/1'|'2024-12-31'|ZW01|41"_s, u"A06|R3|'TP312/1'|'2025-01-05'|ZW01|41"_s,
                             u"A07|R3|'TP312/1'|'2022-02-02'|ZW01|38"_s, u"A08|R4|'O1/1'|'2024-05-05'|ZW01|41"_s,
                             u"A09|R5|'X9/9'|'2024-05-06'|ZW01|41"_s,    u"A10|R2|null|'2024-07-07'|ZW01|41"_s,
                             u"A11|R2|null|'2020-01-01'|XW01|38"_s,      u"A12|R1|'I242/1'|null|ZW01|41"_s,
                             u"A13|R1|'I242/1'|''|ZW01|41"_s};
    for (const QString &line : copies) {
        const QStringList f = line.split(u'|');
        sql << u"insert into indi_acct (prop_no, marc_rec_no, call_no, in_date, dis_location, book_stat_code) "
               u"values ('%1', '%2', %3, %4, '%5', '%6')"_s.arg(f[0], f[1], f[2], f[3], f[4], f[5]);
    }
    const QStringList items{u"A01|R1|'I242/1'|'2023-01-15'|41"_s, u"A02|R1|'I242/1'|null|38"_s,
                            u"A04|R3|'TP312/1'|'2024-03-20'|41"_s, u"A07|R3|'TP312/1'|'2022-02-02'|38"_s,
                            u"A10|R2|null|'2024-07-07'|38"_s,      u"A12|R1|'I242/1'|'2024-02-02'|41"_s};
    for (const QString &line : items) {
        const QStringList f = line.split(u'|');
        sql << u"insert into item (prop_no, marc_rec_no, call_no, in_date, location, book_stat_code) "
               u"values ('%1', '%2', %3, %4, '%5', '%6')"_s.arg(f[0], f[1], f[2], f[3],
                                                                f[0] == u"A04"_s ? u"XW01"_s : u"ZW01"_s, f[4]);
    }
    sql << u"insert into stat_type_code (stat_type_code, stat_type_name) values ('U001', '增长模板')"_s
        << u"insert into stat_type_code (stat_type_code, stat_type_name) values ('U002', '空模板')"_s;
    for (const QString &line : {u"01|文学|1"_s, u"02|工业技术|1"_s, u"03|法律|1"_s, u"04|综合|1"_s, u"05|停用|0"_s}) {
        const QStringList f = line.split(u'|');
        sql << u"insert into stat_type_detl (stat_type_code, sub_stat_code, sub_stat_name, code_use_flag) "
               u"values ('U001', '%1', '%2', '%3')"_s.arg(f[0], f[1], f[2]);
    }
    sql << u"insert into stat_type_detl (stat_type_code, sub_stat_code, sub_stat_name, code_use_flag) "
           u"values ('U002', '01', '停用', '0')"_s;
    for (const QString &line : {u"01|I"_s, u"01|H"_s, u"02|TP~TP9"_s, u"03|K"_s, u"04|O"_s, u"05|Z"_s}) {
        const QStringList f = line.split(u'|');
        sql << u"insert into stat_cls_comp (stat_type_code, sub_stat_code, cls_id, comp_cls) "
               u"values ('U001', '%1', '01', '%2')"_s.arg(f[0], f[1]);
    }
    return sql;
}

inline bool connectGrowthLibrary(Engine engine)
{
    if (!connectFreshLibrary(engine) || !executeAll(growthRows()))
        return false;
    g_strWorkerNo = u"0001"_s;
    g_arrLocationTbl = textTable({u"location"_s, u"location_name"_s}, {{u"ZW01"_s, u"中文书库"_s}, {u"XW01"_s, u"外文书库"_s}});
    g_arrOperLocation2 = g_arrLocationTbl;
    g_arrDocTypeTbl = textTable({u"doc_type_code"_s, u"doc_type_name"_s}, {{u"M"_s, u"图书"_s}, {u"J"_s, u"期刊"_s}});
    return true;
}

// The template U001 as a window holds it.
inline reports::TemplateSets growthTemplate(const QString &code = u"U001"_s)
{
    if (LoadStatTemplate(code) < 0)
        return {};
    return reports::TemplateSets::current(code, code);
}

} // namespace ravstat::test
