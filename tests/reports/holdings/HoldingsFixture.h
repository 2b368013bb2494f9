#pragma once

// A small collection whose holdings statistics are counted by hand in the tests. R1 and R2
// share the call number I242/1; template U001: 01 "文学" (I), 02 "工业技术" (TP~TP9),
// 03 "法律" (K, no copy). O1/1 lies in no class.
//
//   copy   title type call no  price real  in_date     batch  location status
//   A0001  R1    M    I242/1   10    8     2025-03-01  B1     ZW01     41
//   A0002  R1    M    I242/1   10    -     2025-03-02  B1     XW01     38
//   A0003  R2    M    I242/1   20    -     2025-03-02  B1     ZW01     41
//   A0004  R3    J    TP312/1  30    25    2025-03-03  -      ZW01     43
//   A01    R3    J    TP312/1  5     -     2025-03-03  B2     ZW01     41
//   A0005  R4    M    -        -     -     2025-03-04  B2     -        42
//   A0006  R4    M    -        12    -     2025-02-01  B2     XW01     3C
//   A0007  R5    M    O1/1     3     -     2025-03-06  B1     ZW01     41
//
// Batches: B1 accepted 2025-03-01, B2 2025-03-05. Transfers: batch T1 to ZW01 with A0002 and
// A0006 from XW01 (the second at 15:00 on 2025-03-10) and A0001 from ZW01 (a status change
// only); batch T2 to XW01 on 2025-03-20 with A0003 and A0001 from ZW01.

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

inline QStringList holdingsRows()
{
    QStringList sql;
    const QStringList records{u"R1|M|chi|I242/1"_s, u"R2|M|eng|I242/1"_s, u"R3|J|chi|TP312/1"_s, u"R4|M|chi|"_s,
                              u"R5|M|chi|O1/1"_s};
    for (const QString &line : records) {
        const QStringList f = line.split(u'|');
        sql << u"insert into marc (marc_rec_no, doc_type_code, lang_code) values ('%1', '%2', '%3')"_s.arg(f[0], f[1], f[2]);
        if (!f[3].isEmpty())
            sql << u"insert into call_no_lst (marc_rec_no, call_no, cls_id) values ('%1', '%2', '01')"_s.arg(f[0], f[3]);
    }
    const QStringList copies{u"A0001|R1|'I242/1'|10|8|2025-03-01|'B1'|'ZW01'|41"_s,
                             u"A0002|R1|'I242/1'|10|null|2025-03-02|'B1'|'XW01'|38"_s,
                             u"A0003|R2|'I242/1'|20|null|2025-03-02|'B1'|'ZW01'|41"_s,
                             u"A0004|R3|'TP312/1'|30|25|2025-03-03|null|'ZW01'|43"_s,
                             u"A01|R3|'TP312/1'|5|null|2025-03-03|'B2'|'ZW01'|41"_s,
                             u"A0005|R4|null|null|null|2025-03-04|'B2'|null|42"_s,
                             u"A0006|R4|null|12|null|2025-02-01|'B2'|'XW01'|3C"_s,
                             u"A0007|R5|'O1/1'|3|null|2025-03-06|'B1'|'ZW01'|41"_s};
    for (const QString &line : copies) {
        const QStringList f = line.split(u'|');
        sql << u"insert into indi_acct (prop_no, marc_rec_no, call_no, price, real_price, in_date, chk_batch_no, "
               u"dis_location, book_stat_code) values ('%1', '%2', %3, %4, %5, '%6', %7, %8, '%9')"_s
                   .arg(f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8]);
    }
    sql << u"insert into check_acct (chk_batch_no, chk_batch_date) values ('B1', '2025-03-01')"_s
        << u"insert into check_acct (chk_batch_no, chk_batch_date) values ('B2', '2025-03-05')"_s
        << u"insert into goto_batch (batch_no, deal_date, dst_loca) values ('T1', '2025-03-10', 'ZW01')"_s
        << u"insert into goto_batch (batch_no, deal_date, dst_loca) values ('T2', '2025-03-20', 'XW01')"_s;
    const QStringList moves{u"T1|A0002|2025-03-10|XW01"_s, u"T1|A0006|2025-03-10 15:00:00|XW01"_s,
                            u"T1|A0001|2025-03-10|ZW01"_s, u"T2|A0003|2025-03-20|ZW01"_s, u"T2|A0001|2025-03-20|ZW01"_s};
    for (const QString &line : moves) {
        const QStringList f = line.split(u'|');
        sql << u"insert into goto_detl (batch_no, prop_no, deal_date, src_loca) values ('%1', '%2', '%3', '%4')"_s.arg(
            f[0], f[1], f[2], f[3]);
    }
    sql << u"insert into stat_type_code (stat_type_code, stat_type_name) values ('U001', '测试模板')"_s;
    const QStringList classes{u"01|文学|I"_s, u"02|工业技术|TP~TP9"_s, u"03|法律|K"_s};
    for (const QString &line : classes) {
        const QStringList f = line.split(u'|');
        sql << u"insert into stat_type_detl (stat_type_code, sub_stat_code, sub_stat_name, code_use_flag) "
               u"values ('U001', '%1', '%2', '1')"_s.arg(f[0], f[1])
            << u"insert into stat_cls_comp (stat_type_code, sub_stat_code, cls_id, comp_cls) "
               u"values ('U001', '%1', '01', '%2')"_s.arg(f[0], f[2]);
    }
    return sql;
}

inline bool connectHoldingsLibrary(Engine engine)
{
    if (!connectFreshLibrary(engine) || !executeAll(holdingsRows()))
        return false;
    g_strWorkerNo = u"0001"_s;
    g_arrMsgTable = textTable({u"MSG_ID"_s, u"MSG_CONTENT"_s}, {{u"ITJ006"_s, u"没有符合条件的记录！"_s}});
    return true;
}

// The template U001 as a window holds it.
inline reports::TemplateSets holdingsTemplate()
{
    if (LoadStatTemplate(u"U001"_s) < 0)
        return {};
    return reports::TemplateSets::current(u"测试模板"_s, u"U001"_s);
}

} // namespace ravstat::test
