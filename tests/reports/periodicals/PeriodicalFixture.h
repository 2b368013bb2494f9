#pragma once

// A small periodical order book counted by hand in the tests.
//
// Distributors in list order: P1 "邮局", P2 "外刊公司", P3 "邮局" (the same name as P1), P4
// "报刊社" (no orders).
// Records: M1 期刊甲 (type 11, chi, country CN, 出版社甲), M2 期刊乙 (type 12, eng, US,
// 出版社乙), M3 期刊丙 (type 12, language ger stored in lower case, no country, no publisher).
//
//   order line           record price  freq qty  subscribers (copies, amount)  places (subscriber, place, copies)
//   P1 2024A 001         M1     120    M    3    L1 2 240, L2 1 120            L1 D1 2, L2 D2 1
//   P1 2024B 001         M1     120    M    1    L1 1 130                      L1 D1 1
//   P2 2024A 002         M2     300.5  -    2    L3 2 601                      L1 D1 2
//   P1 2023A 003         M3     50     X    1    L1 1 50                       L1 D1 1
//
// Checked-in issues and their copies (subscriber, place):
//   V1 P1 2024A 001 12卷1期: L1 D1 twice, L2 D2 once; V2 P1 2024A 001 12卷2期: L1 D1 once;
//   V3 P2 2024A 002 5卷1期: L1 D1 once, L9 D9 once (no distribution line).
// Bound volumes: M1 "2024 1-6期", "2024 7-12期"; M2 "2023 全年".

#include "codes/basCodeFunc.h"
#include "codes/basQK_TJinit.h"
#include "core/LibMessage.h"
#include "core/LibQuery.h"
#include "core/LibWorker.h"
#include "support/SessionFixture.h"
#include "support/TextTable.h"

#include <QStringList>

namespace ravstat::test {

using namespace Qt::StringLiterals;

inline QStringList periodicalRows()
{
    QStringList sql;
    auto rows = [&sql](const QString &table, const QString &columns, const QStringList &values) {
        for (const QString &v : values)
            sql << u"insert into %1 (%2) values (%3)"_s.arg(table, columns, v);
    };
    rows(u"publish_busi"_s, u"publ_code, publ_name"_s, {u"'P1', '邮局'"_s, u"'P2', '外刊公司'"_s, u"'P3', '邮局'"_s, u"'P4', '报刊社'"_s});
    rows(u"publish_sort"_s, u"publ_code, oper_type, sequence"_s,
         {u"'P1', '1', 1"_s, u"'P2', '1', 2"_s, u"'P3', '1', 3"_s, u"'P4', '1', 4"_s});
    rows(u"publ_freq"_s, u"publ_freq, publ_freq_name"_s, {u"'M', '月刊'"_s, u"'W', '周刊'"_s});
    rows(u"doc_type_code"_s, u"doc_type_code, doc_type_name, doc_type_prop, doc_type_sort, code_use_flag"_s,
         {u"'11', '中文期刊', '1', 1, '1'"_s, u"'12', '外文期刊', '1', 2, '1'"_s, u"'M', '图书', '0', 3, '1'"_s});
    rows(u"language_code"_s, u"lang_code, lang_name, code_use_flag"_s,
         {u"'chi', '中文', '1'"_s, u"'ENG', '英语', '1'"_s, u"'ger', '德语', '1'"_s});
    rows(u"country_code"_s, u"country_code, country_name, code_use_flag"_s,
         {u"'CN', '中国', '1'"_s, u"'US', '美国', '1'"_s});
    rows(u"location_lst"_s, u"location, location_name"_s,
         {u"'L1', '采编部'"_s, u"'L2', '阅览部'"_s, u"'L3', '外文部'"_s, u"'D1', '期刊阅览室'"_s, u"'D2', '过刊库'"_s});
    rows(u"marc"_s, u"marc_rec_no, m_title, m_isbn, doc_type_code, lang_code, country_code, m_publisher"_s,
         {u"'M1', '期刊甲', '1111-0001', '11', 'chi', 'CN', '出版社甲'"_s,
          u"'M2', '期刊乙', '2222-0002', '12', 'eng', 'US', '出版社乙'"_s,
          u"'M3', '期刊丙', '3333-0003', '12', 'ger', null, null"_s});
    rows(u"m_peri_ord_lst"_s, u"publ_code, peri_ord_year"_s,
         {u"'P1', '2024A'"_s, u"'P1', '2024B'"_s, u"'P2', '2024A'"_s, u"'P1', '2023A'"_s});
    rows(u"m_peri_ord_detl"_s,
         u"publ_code, peri_ord_year, asord_no, marc_rec_no, peri_total_price, fmt_asord_no, publ_freq, peri_ord_qty, kind_no"_s,
         {u"'P1', '2024A', '001', 'M1', 120, 'F001', 'M', 3, 'TP31'"_s,
          u"'P1', '2024B', '001', 'M1', 120, 'F001', 'M', 1, 'TP31'"_s,
          u"'P2', '2024A', '002', 'M2', 300.5, 'F002', null, 2, '82-123'"_s,
          u"'P1', '2023A', '003', 'M3', 50, 'F003', 'X', 1, null"_s});
    rows(u"m_peri_sub_fund_out"_s, u"publ_code, peri_ord_year, asord_no, location, sub_qty, sub_amt"_s,
         {u"'P1', '2024A', '001', 'L1', 2, 240"_s, u"'P1', '2024A', '001', 'L2', 1, 120"_s,
          u"'P1', '2024B', '001', 'L1', 1, 130"_s, u"'P2', '2024A', '002', 'L3', 2, 601"_s,
          u"'P1', '2023A', '003', 'L1', 1, 50"_s});
    rows(u"m_peri_ord_dist_lst"_s, u"publ_code, peri_ord_year, asord_no, location, dist_loca, dist_qty"_s,
         {u"'P1', '2024A', '001', 'L1', 'D1', 2"_s, u"'P1', '2024A', '001', 'L2', 'D2', 1"_s,
          u"'P1', '2024B', '001', 'L1', 'D1', 1"_s, u"'P2', '2024A', '002', 'L1', 'D1', 2"_s,
          u"'P1', '2023A', '003', 'L1', 'D1', 1"_s});
    rows(u"m_peri_chk_vol"_s, u"peri_id, publ_code, peri_ord_year, asord_no, cover_vol, cover_issue"_s,
         {u"'V1', 'P1', '2024A', '001', '12', '1'"_s, u"'V2', 'P1', '2024A', '001', '12', '2'"_s,
          u"'V3', 'P2', '2024A', '002', '5', '1'"_s});
    rows(u"m_peri_item"_s, u"peri_id, location, dis_location"_s,
         {u"'V1', 'L1', 'D1'"_s, u"'V1', 'L1', 'D1'"_s, u"'V1', 'L2', 'D2'"_s, u"'V2', 'L1', 'D1'"_s,
          u"'V3', 'L1', 'D1'"_s, u"'V3', 'L9', 'D9'"_s});
    rows(u"indi_acct"_s, u"prop_no, marc_rec_no, year, vol_peri"_s,
         {u"'B1', 'M1', '2024', '1-6期'"_s, u"'B2', 'M1', '2024', '7-12期'"_s, u"'B3', 'M2', '2023', '全年'"_s});
    return sql;
}

// The subscribers' shares and call numbers of the list by class, on top of the order book:
// two more order lines of 2024, P2 006 (M4 期刊丁, 12.5, class number 5) and P1 007 (M5 期刊戊,
// chi, 40, TN91).
//
//   shares (subscriber copies remark): P1 2024A 001 L1 2 赠阅, L2 1; P1 2024B 001 L1 1;
//   P2 2024A 002 L3 2; P1 2023A 003 L1 1; P2 2024A 006 L3 3 加急; P1 2024A 007 L2 4
//   call numbers (scheme): M1 TP311/1 (01), I207/2 (01); M4 H31/5 (99), Z89/1 (99);
//   M5 73/1 (02); M2 and M3 none
//   template U001 "期刊模板": 01 工业技术 TP~TP9 (01), 02 文学 I (01), 03 语言 H (01), 04 经济 73 (02)
//   template U002 "第二模板": 01 全部 A~Z (01)
inline QStringList classListRows()
{
    QStringList sql;
    auto rows = [&sql](const QString &table, const QString &columns, const QStringList &values) {
        for (const QString &v : values)
            sql << u"insert into %1 (%2) values (%3)"_s.arg(table, columns, v);
    };
    rows(u"marc"_s, u"marc_rec_no, m_title, m_isbn, doc_type_code, lang_code"_s,
         {u"'M4', '期刊丁', '4444-0004', '12', 'eng'"_s, u"'M5', '期刊戊', '5555-0005', '11', 'chi'"_s});
    rows(u"m_peri_ord_detl"_s, u"publ_code, peri_ord_year, asord_no, marc_rec_no, peri_total_price, peri_ord_qty, kind_no"_s,
         {u"'P2', '2024A', '006', 'M4', 12.5, 3, '5'"_s, u"'P1', '2024A', '007', 'M5', 40, 4, 'TN91'"_s});
    rows(u"m_sub_ord_lst"_s, u"publ_code, peri_ord_year, asord_no, location, sub_peri_qty, remark"_s,
         {u"'P1', '2024A', '001', 'L1', 2, '赠阅'"_s, u"'P1', '2024A', '001', 'L2', 1, null"_s,
          u"'P1', '2024B', '001', 'L1', 1, null"_s, u"'P2', '2024A', '002', 'L3', 2, null"_s,
          u"'P1', '2023A', '003', 'L1', 1, null"_s, u"'P2', '2024A', '006', 'L3', 3, '加急'"_s,
          u"'P1', '2024A', '007', 'L2', 4, null"_s});
    rows(u"call_no_lst"_s, u"marc_rec_no, call_no, cls_id"_s,
         {u"'M1', 'TP311/1', '01'"_s, u"'M1', 'I207/2', '01'"_s, u"'M4', 'H31/5', '99'"_s, u"'M4', 'Z89/1', '99'"_s,
          u"'M5', '73/1', '02'"_s});
    rows(u"stat_type_code"_s, u"stat_type_code, stat_type_name"_s, {u"'U001', '期刊模板'"_s, u"'U002', '第二模板'"_s});
    rows(u"stat_type_detl"_s, u"stat_type_code, sub_stat_code, sub_stat_name, code_use_flag"_s,
         {u"'U001', '01', '工业技术', '1'"_s, u"'U001', '02', '文学', '1'"_s, u"'U001', '03', '语言', '1'"_s,
          u"'U001', '04', '经济', '1'"_s, u"'U002', '01', '全部', '1'"_s});
    rows(u"stat_cls_comp"_s, u"stat_type_code, sub_stat_code, cls_id, comp_cls"_s,
         {u"'U001', '01', '01', 'TP~TP9'"_s, u"'U001', '02', '01', 'I'"_s, u"'U001', '03', '01', 'H'"_s,
          u"'U001', '04', '02', '73'"_s, u"'U002', '01', '01', 'A~Z'"_s});
    return sql;
}

inline bool connectPeriodicalLibrary(Engine engine)
{
    if (!connectFreshLibrary(engine) || !executeAll(periodicalRows()))
        return false;
    g_strWorkerNo = u"0001"_s;
    g_arrMsgTable = textTable({u"MSG_ID"_s, u"MSG_CONTENT"_s},
                              {{u"EQK683"_s, u"没有订户！"_s}, {u"EQK132"_s, u"没有符合条件的订购记录！"_s}});
    return InitBaseCode() == 0 && InitQKFreq() == 0 && InitQKPubl(u"-1"_s) == 0;
}

inline bool connectClassListLibrary(Engine engine)
{
    return connectPeriodicalLibrary(engine) && executeAll(classListRows());
}

} // namespace ravstat::test
