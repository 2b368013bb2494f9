#pragma once

// A small catalogue for the book information window, its hits worked out by hand.
//
//   records 0000000001-0000000025  title index "ABC书名01".."ABC书名25", call no "TP3/n"
//   records 0000000026-0000000030  title index "其他26".."其他30", call no "TP3/n"
//   0000000026  ISBN index 9787040406641 (13 digits)
//   0000000027  ISBN index 7111123456 (10 digits)
//   0000000028  a second call number I247'5
//   0000000029  holdings (below), call numbers TP3/29 and TP3/29b (type 09, not in the codes)
//   0000000030  copy P0031 with a lower-case bar code s00301
//
//   copy   call no  bar    room  year vol  status  item: lend flag, this year, in all
//   P0029  TP3/29   S00291 ZW01  2020 -    41      1, 3, 10 (lent, still lendable)
//   P0030  TP3/29   S00292 ZW01  -    -    3C      0, 1, 2
//   P0032  TP3/29   S00293 DY01  -    -    38      0, 0, 4  (lost)
//   P0033  TP3/29   S00294 DY01  -    -    38      no item row
//   P0034  TP3/29b  S00295 ZW01  -    1    43      0, 5, 5
//
//   open loans (rules 01 in days, 03 in hours; 99 is no rule)
//   copy   reader  lent        due              rule  pda
//   P0034  R002    2025-01-04  today            99    -
//   P0032  R001    2025-01-03  today, date only 03    -
//   P0030  R002    2025-01-02  today            01    -
//   P0029  R001    2025-01-01  yesterday        01    1
//   returned loans (lend_hist; one more of P0032 without a return date)
//   copy   reader  lent        returned    overdue  lent at, returned at  pda
//   P0030  R001    2024-03-01  2024-03-03  (none)   ZW01, ZW01            -
//   P0030  R002    2024-02-01  2024-02-05  0        ZW01, ZW01            -
//   P0029  R001    2024-01-01  2024-01-20  3        ZW01, DY01            1
//   backup (lend_hist_bak): P0030 R001 not returned; P0029 R002 returned 2019-05-01, overdue 5
//
//   charges (R009 has no reader row, so its rows are never listed)
//   compensations  P0029 R002 2024-04-01 type 4; P0032 R001 2024-05-01 type 1;
//                  P0034 R001 2024-06-01 type 9; P0030 R009
//   violations     P0034 R001 code 01 state 4; P0032 R002 code XX state 9;
//                  P0029 R001 code 01 state 1; P0030 R009
//   overdue fines  copy   reader  returned    unit  due, paid  debt
//                  P0029  R001    2024-01-20  D     1.5, 1.5   1   (history: 3)
//                  P0030  R002    2024-02-05  H     2, -2      ''  (history: 0)
//                  P0032  R001    2024-04-02  X     3, null    0   (no history row)
//                  P0030  R009    2024-03-03  D
//
//   reservations and delegations (T today, Y yesterday; R009 again never listed)
//   requests        call no  kept until    state   arrivals  copy   kept until    state  logistics
//   2024-01-01      TP3/29   (empty)       0       02-01     P0029  Y             0      1
//   2024-01-02      TP3/29   T             0       02-02     P0032  T 10:00:00    0      (empty)
//   2024-01-03      TP3/29b  Y             1       02-03     P0034  Y             2      0
//   2024-01-04      TP3/29   Y             4       P0030 R009
//   2024-01-05      TP3/29   R009; TP3/28 of record 28
//   delegations     03-01 TP3/29 Y state 0; 03-02 TP3/29b Y state 4
//   their arrivals  03-04 P0034 step 9; 03-05 P0030 step 3, rooms ZW01, DY01 and QQ99
//
//   disposals   P0032 type 03 batch D1 (state 0); P0029 type 01 and P0034 type 99 batch D2
//               (state empty); P0030 in batch DX, which has no row
//   transfers   P0029 2024-06-01 batch G1 to DY01, 2024-06-02 batch G2 to QQ99; P0030 in GX
//   logistics   P0029 in T1; P0030 in T1 (sent 07-01) and T2 (sent 07-05, every flag empty)
//   record 0000000026: copies P0041 state 17, P0042 15, P0043 11, P0044 16
//
// Title terms drop the stop words THE and AN; the routes are the demo program's.

#include "codes/basCodeFunc.h"
#include "core/LibConfig.h"
#include "core/LibMessage.h"
#include "marc/BMMarcIdxPara.h"
#include "marc/BMSearchRoutes.h"
#include "support/LogFolder.h"
#include "support/SessionFixture.h"
#include "support/TextTable.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QStringList>

namespace ravstat::test {

using namespace Qt::StringLiterals;

inline QString bookNo(int n)
{
    return u"%1"_s.arg(n, 10, 10, QLatin1Char('0'));
}

inline QString bookTitle(int n)
{
    return n <= 25 ? u"ABC书名%1"_s.arg(n, 2, 10, QLatin1Char('0')) : u"其他%1"_s.arg(n);
}

inline QStringList bookInfoRows()
{
    QStringList sql;
    for (int n = 1; n <= 30; ++n) {
        sql << u"insert into marc (marc_rec_no, marc_type, doc_type_code, lang_code, country_code, marc_use_flag, "
               u"m_call_no, m_title, m_author, m_publisher, m_pub_year, m_isbn) values ('%1', 'C', '01', 'chi', 'CN', "
               u"'3', 'TP3/%2', '%3', '作者%2', '出版社%2', '2020', 'ISBN%2')"_s.arg(bookNo(n)).arg(n).arg(bookTitle(n))
            << u"insert into marc_idx (marc_rec_no, marc_idx_grp, marc_idx_cont) values ('%1', '02', '%2')"_s.arg(
                   bookNo(n), bookTitle(n))
            << u"insert into call_no_lst (marc_rec_no, call_no, circ_type_code) values ('%1', 'TP3/%2', '01')"_s.arg(
                   bookNo(n)).arg(n);
    }
    sql << u"insert into marc_idx (marc_rec_no, marc_idx_grp, marc_idx_cont) values ('0000000026', '05', '9787040406641')"_s
        << u"insert into marc_idx (marc_rec_no, marc_idx_grp, marc_idx_cont) values ('0000000027', '05', '7111123456')"_s
        << u"insert into call_no_lst (marc_rec_no, call_no, circ_type_code) values ('0000000028', 'I247''5', '02')"_s
        << u"insert into call_no_lst (marc_rec_no, call_no, circ_type_code) values ('0000000029', 'TP3/29b', '09')"_s
        << u"insert into indi_acct (prop_no, marc_rec_no, bar_code) values ('P0031', '0000000030', 's00301')"_s
        << u"insert into marc_idx_para values ('02', '题名', 1, '200a', '0', '0')"_s
        << u"insert into stopword values (':-', 4)"_s
        << u"insert into stopword values ('THE,AN', 1)"_s
        << u"insert into stopword values (',.', 3)"_s
        << u"insert into stopword values ('(,)', 2)"_s;
    const QStringList copies{u"P0029|TP3/29|S00291|ZW01|'2020'|null|41|25.5"_s, u"P0030|TP3/29|S00292|ZW01|null|null|3C|10"_s,
                             u"P0032|TP3/29|S00293|DY01|null|null|38|10"_s, u"P0033|TP3/29|S00294|DY01|null|null|38|10"_s,
                             u"P0034|TP3/29b|S00295|ZW01|null|'1'|43|10"_s};
    for (const QString &line : copies) {
        const QStringList f = line.split(u'|');
        sql << u"insert into indi_acct (prop_no, marc_rec_no, call_no, bar_code, dis_location, cur_loca, year, vol_peri, "
               u"book_stat_code, price) values ('%1', '0000000029', '%2', '%3', '%4', '%4', %5, %6, '%7', %8)"_s
                   .arg(f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7]);
    }
    const QStringList items{u"P0029|TP3/29|41|1|3|10|S00291|ZW01"_s, u"P0030|TP3/29|3C|0|1|2|S00292|ZW01"_s,
                            u"P0032|TP3/29|38|0|0|4|S00293|DY01"_s, u"P0034|TP3/29b|43|0|5|5|S00295|ZW01"_s};
    for (const QString &line : items) {
        const QStringList f = line.split(u'|');
        sql << u"insert into item (prop_no, marc_rec_no, call_no, book_stat_code, book_lend_flag, year_circ_times, "
               u"total_circ_times, bar_code, location) values ('%1', '0000000029', '%2', '%3', '%4', %5, %6, '%7', '%8')"_s
                   .arg(f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7]);
    }
    sql << u"insert into reader (cert_id, name, dept, occupation, code08) values ('R001', '张三', '计算机系', '学生', 'B001')"_s
        << u"insert into reader (cert_id, name, dept, occupation, code08) values ('R002', '李四', '图书馆', '职员', 'B002')"_s;
    const QString today = LIB_GetSysVar(1).toString();
    const QString yesterday = QDate::fromString(today, u"yyyy-MM-dd"_s).addDays(-1).toString(u"yyyy-MM-dd"_s);
    const QStringList loans{u"P0034|R002|2025-01-0410:00:00|"_s + today + u"|99|"_s,
                            u"P0032|R001|2025-01-0310:00:00|"_s + today + u"|03|"_s,
                            u"P0030|R002|2025-01-0210:00:00|"_s + today + u"|01|"_s,
                            u"P0029|R001|2025-01-0110:00:00|"_s + yesterday + u"|01|1"_s};
    for (const QString &line : loans) {
        const QStringList f = line.split(u'|');
        sql << u"insert into lend_lst (prop_no, cert_id, lend_date, norm_ret_date, rule_no_f, pda_flag) values "
               u"('%1', '%2', '%3', '%4', '%5', '%6')"_s.arg(f[0], f[1], f[2], f[3], f[4], f[5]);
    }
    const QStringList history{u"lend_hist|P0030|R001|2024-03-0109:00:00|'2024-03-0310:00:00'|null|ZW01|ZW01|null"_s,
                              u"lend_hist|P0030|R002|2024-02-0109:00:00|'2024-02-0510:00:00'|0|ZW01|ZW01|null"_s,
                              u"lend_hist|P0029|R001|2024-01-0109:00:00|'2024-01-2010:00:00'|3|ZW01|DY01|'1'"_s,
                              u"lend_hist|P0032|R001|2024-04-0109:00:00|null|null|ZW01|ZW01|null"_s,
                              u"lend_hist_bak|P0030|R001|2019-06-0109:00:00|null|null|ZW01|ZW01|null"_s,
                              u"lend_hist_bak|P0029|R002|2019-04-0109:00:00|'2019-05-0100:00:00'|5|ZW01|ZW01|null"_s};
    for (const QString &line : history) {
        const QStringList f = line.split(u'|');
        sql << u"insert into %1 (prop_no_f, cert_id_f, marc_rec_no_f, lend_date, ret_date, excd_days, code1, code2, "
               u"pda_flag) values ('%2', '%3', '0000000029', '%4', %5, %6, '%7', '%8', %9)"_s
                   .arg(f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8]);
    }
    sql << u"insert into lost_recoup_lst (prop_no, cert_id, recoup_date, src_price, real_recoup_amt, recoup_type, "
           u"recoup_flag, resp_wkr) values ('P0029', 'R002', '2024-04-0110:00:00', 25.5, 30, '4', '0', 'W1')"_s
        << u"insert into lost_recoup_lst (prop_no, cert_id, recoup_date, recoup_type, recoup_flag) values "
           u"('P0032', 'R001', '2024-05-0110:00:00', '1', '1')"_s
        << u"insert into lost_recoup_lst (prop_no, cert_id, recoup_date, recoup_type) values "
           u"('P0034', 'R001', '2024-06-0110:00:00', '9')"_s
        << u"insert into lost_recoup_lst (prop_no, cert_id, recoup_date, recoup_type) values "
           u"('P0030', 'R009', '2024-03-0110:00:00', '1')"_s
        << u"insert into reader_volt_lst (prop_no, cert_id, volt_code, punish_date, volt_deal_flag) values "
           u"('P0034', 'R001', '01', '2024-02-0110:00:00', '4')"_s
        << u"insert into reader_volt_lst (prop_no, cert_id, volt_code, punish_date, volt_deal_flag) values "
           u"('P0032', 'R002', 'XX', '2024-02-0210:00:00', '9')"_s
        << u"insert into reader_volt_lst (prop_no, cert_id, volt_code, punish_date, volt_deal_flag) values "
           u"('P0029', 'R001', '01', '2024-01-0510:00:00', '1')"_s
        << u"insert into reader_volt_lst (prop_no, cert_id, volt_code, volt_deal_flag) values ('P0030', 'R009', '01', '0')"_s;
    const QStringList requests{u"TP3/29|R001|2024-01-0110:00:00||0"_s, u"TP3/29|R002|2024-01-0210:00:00|"_s + today + u"|0"_s,
                               u"TP3/29b|R001|2024-01-0310:00:00|"_s + yesterday + u"|1"_s,
                               u"TP3/29|R002|2024-01-0410:00:00|"_s + yesterday + u"|4"_s,
                               u"TP3/29|R009|2024-01-0510:00:00||0"_s, u"TP3/28|R001|2024-01-0610:00:00||0"_s};
    for (const QString &line : requests) {
        const QStringList f = line.split(u'|');
        sql << u"insert into preg_lst (call_no, cert_id, location, preg_date, preg_end_date, preg_keep_days, preg_no, "
               u"take_location, preg_flag) values ('%1', '%2', 'ZW01', '%3', '%4', 3, 1, 'DY01', '%5')"_s
                   .arg(f[0], f[1], f[2], f[3], f[4]);
    }
    const QStringList arrivals{u"P0029|R001|2024-02-0110:00:00|"_s + yesterday + u"|0|'1'"_s,
                               u"P0032|R002|2024-02-0210:00:00|"_s + today + u"10:00:00|0|''"_s,
                               u"P0034|R001|2024-02-0310:00:00|"_s + yesterday + u"|2|'0'"_s,
                               u"P0030|R009|2024-02-0410:00:00||0|null"_s};
    for (const QString &line : arrivals) {
        const QStringList f = line.split(u'|');
        sql << u"insert into preg_arri_lst (prop_no, cert_id, preg_arri_date, keep_end_date, take_location, "
               u"pregarri_deal_flag, take_flag) values ('%1', '%2', '%3', '%4', 'ZW01', '%5', %6)"_s
                   .arg(f[0], f[1], f[2], f[3], f[4], f[5]);
    }
    sql << u"insert into relegate_lst (call_no, cert_id, location, relegate_date, relegate_end_date, relegate_location, "
           u"relegate_flag) values ('TP3/29', 'R001', 'ZW01', '2024-03-0110:00:00', '%1', 'DY01', '0')"_s.arg(yesterday)
        << u"insert into relegate_lst (call_no, cert_id, location, relegate_date, relegate_end_date, relegate_location, "
           u"relegate_flag) values ('TP3/29b', 'R002', 'ZW01', '2024-03-0210:00:00', '%1', 'ZW01', '4')"_s.arg(yesterday)
        << u"insert into relegate_arri_lst (prop_no, cert_id, relegate_arri_date, relegate_end_flag) values "
           u"('P0034', 'R001', '2024-03-0410:00:00', '9')"_s
        << u"insert into relegate_arri_lst (prop_no, cert_id, relegate_arri_date, relegate_lend_date, relegate_location, "
           u"relegate_find_location, relegate_ret_location, relegate_end_flag) values ('P0030', 'R002', "
           u"'2024-03-0510:00:00', '2024-03-0610:00:00', 'ZW01', 'DY01', 'QQ99', '3')"_s;
    sql << u"insert into deal_batch_lst values ('D1', '0')"_s << u"insert into deal_batch_lst values ('D2', '')"_s;
    const QStringList disposals{u"P0032|03|D1|38|废纸回收|W1|破损"_s, u"P0029|01|D2|41|||"_s,
                                u"P0034|99|D2|99|||"_s, u"P0030|01|DX|41|||"_s};
    for (const QString &line : disposals) {
        const QStringList f = line.split(u'|');
        sql << u"insert into deal_log (prop_no, deal_type_code, deal_batch_no, log_date, source_state, book_target, "
               u"resp_wkr, remark) values ('%1', '%2', '%3', '2024-05-01', '%4', '%5', '%6', '%7')"_s
                   .arg(f[0], f[1], f[2], f[3], f[4], f[5], f[6]);
    }
    sql << u"insert into goto_batch (batch_no, dst_loca, remark) values ('G1', 'DY01', '调往东院')"_s
        << u"insert into goto_batch (batch_no, dst_loca, remark) values ('G2', 'QQ99', '')"_s
        << u"insert into goto_detl values ('G2', 'P0029', '2024-06-02', 'ZW01', '41', '41', 'W2')"_s
        << u"insert into goto_detl values ('G1', 'P0029', '2024-06-01', 'ZW01', '41', '38', 'W1')"_s
        << u"insert into goto_detl values ('GX', 'P0030', '2024-06-03', 'ZW01', '41', '38', 'W1')"_s
        << u"insert into transport_batch values ('T1', 'C1', 'C2', '1', '0')"_s
        << u"insert into transport_batch values ('T2', 'C2', 'C1', '9', '')"_s
        << u"insert into transport_detl values ('T1', 'P0029', '1', '2024-07-02', 'S1', 'ZW01', '2024-07-03', 'R1', 'DY01')"_s
        << u"insert into transport_detl (batch_no, prop_no, book_flag, send_date, send_oper, send_loca) values "
           u"('T1', 'P0030', '0', '2024-07-01', 'S1', 'ZW01')"_s
        << u"insert into transport_detl (batch_no, prop_no, book_flag, send_date, send_oper, send_loca) values "
           u"('T2', 'P0030', '', '2024-07-05', 'S1', 'ZW01')"_s;
    const QStringList arriving{u"P0041|17|'2021'|null|ZW01"_s, u"P0042|15|null|null|ZW01"_s,
                               u"P0043|11|null|null|QQ99"_s, u"P0044|16|null|null|ZW01"_s};
    for (const QString &line : arriving) {
        const QStringList f = line.split(u'|');
        sql << u"insert into indi_acct (prop_no, marc_rec_no, call_no, bar_code) values ('%1', '0000000026', 'TP3/26', "
               u"'B%1')"_s.arg(f[0])
            << u"insert into item (prop_no, marc_rec_no, call_no, book_stat_code, year, vol_peri, location, bar_code, "
               u"in_date) values ('%1', '0000000026', 'TP3/26', '%2', %3, %4, '%5', 'B%1', '2024-08-01')"_s
                   .arg(f[0], f[1], f[2], f[3], f[4]);
    }
    const QStringList fines{u"P0029|R001|2024-01-0109:00:00|2024-01-2010:00:00|1.5|1.5|'1'|D"_s,
                            u"P0030|R002|2024-02-0109:00:00|2024-02-0510:00:00|2|-2|''|H"_s,
                            u"P0032|R001|2024-03-0109:00:00|2024-04-0210:00:00|3|null|'0'|X"_s,
                            u"P0030|R009|2024-03-0109:00:00|2024-03-0310:00:00|1|1|'0'|D"_s};
    for (const QString &line : fines) {
        const QStringList f = line.split(u'|');
        sql << u"insert into exceed_fine_lst (prop_no, cert_id, lend_date, ret_date, norm_ret_date, fine_amt, "
               u"real_fine_amt, fine_date, debt_deal_flag, time_unit) values ('%1', '%2', '%3', '%4', '2024-01-17', %5, "
               u"%6, '2024-05-0108:00:00', %7, '%8')"_s.arg(f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7]);
    }
    return sql;
}

// The routes file of the demo program in the configuration folder of the log folder's program.
inline bool installSearchRoutes()
{
    const QString folder = LIB_GetSysVar(17).toString();
    const QString source = qEnvironmentVariable("RAVSTAT_SOURCE_DIR") + u"/db/demo/files/BM_MarcIDX.ini"_s;
    QFile::remove(folder + u"BM_MarcIDX.ini"_s);
    return QDir().mkpath(folder) && QFile::copy(source, folder + u"BM_MarcIDX.ini"_s);
}

inline bool connectBookInfoLibrary(Engine engine)
{
    if (!connectFreshLibrary(engine) || !executeAll(bookInfoRows()) || BM_InitMarcIdxPara() != 0)
        return false;
    g_arrCircRuleTbl = textTable({u"rule_no"_s, u"rule_name"_s, u"time_unit"_s},
                                 {{u"01"_s, u"按天"_s, u"D"_s}, {u"03"_s, u"按小时"_s, u"H"_s}});
    g_arrDocTypeTbl = textTable({u"doc_type_code"_s, u"doc_type_name"_s}, {{u"01"_s, u"中文图书"_s}});
    g_arrLanguageTbl = textTable({u"lang_code"_s, u"lang_name"_s}, {{u"CHI"_s, u"中文"_s}});
    g_arrLocationTbl = textTable({u"location"_s, u"location_name"_s}, {{u"ZW01"_s, u"中文借阅室"_s}, {u"DY01"_s, u"东院"_s}});
    g_arrViolateTbl = textTable({u"volt_code"_s, u"volt_name"_s}, {{u"01"_s, u"污损"_s}});
    g_arrCircTypeTbl = textTable({u"circ_type_code"_s, u"circ_type_name"_s}, {{u"01"_s, u"外借"_s}});
    g_arrMsgTable = textTable({u"msg_id"_s, u"msg_content"_s},
                              {{u"EBM003"_s, u"请输入检索条件！"_s}, {u"IBM001"_s, u"没有找到符合条件的记录。"_s}});
    return installSearchRoutes();
}

} // namespace ravstat::test
