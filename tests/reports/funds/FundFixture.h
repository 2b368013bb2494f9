#pragma once

// A small acquisitions book counted by hand in the fund tests; the period is 2025-03-01 to
// 2025-03-31.
//
// Subscribers L1 总馆 and L2 分馆; funds F1 购书经费 and F2 捐赠基金; ledger classes 01 中文图书
// and 02 西文图书; vendor P1 新华书店.
// Batches: B1 2025-03-01 class 01; B2 2025-03-31 class 02; B3 2025-04-01 and B4 2025-02-28
// (outside the period), class 01.
//
//   copy record price  net    batch order subscriber fund
//   C1   M1     10.00   8.00  B1    O1    L1         F1
//   C2   M1     10.00   8.00  B1    O1    L1         F1
//   C3   M2     25.50  20.00  B1    O2    L1         F1
//   C4   M3     -5.00  -4.00  B2    O3    L1         F1   (a correction)
//   C5   M2     30.00  24.00  B2    O4    L2         F2   (no account of L2 for F2)
//   C8   M3     12.00  none   B2    O7    L2         F1
//   C6   M1     99.00  90.00  B3    O5    L1         F1   (after the period)
//   C7   M1     77.00  70.00  B4    O6    L1         F1   (before it)
//
// Gift and exchange items: B1 L1 F1 M3 order G1, 2 sets of 3 volumes at 15.00; B2 L2 F1 M2
// order G2, 1 set of 2 volumes at -8.00.
// Accounts: L1 F1 1200.50, L1 F2 300.00, L2 F1 -50.25.
// Records: M1 数据结构 and M2 红楼梦 have MARC text; M3 has none.
//
// Invoice links (invoice batch amount date worker):
//   I1 B1 100.00 2025-03-05 W1; I1 B2 100.00 2025-03-05 W1; I1 B3 100.00 2025-03-05 W2
//   I2 B1  50.50 2025-03-31 16:30:00 W2 (recorded with its time on the last day)
//   I3 B2 -20.00 2025-03-20 W1 (a credit note)
//   I0 B4  70.00 2025-02-28 W1; I4 B1 10.00 2024-12-31 W1

#include "codes/basCF_TJinit.h"
#include "codes/basCodeFunc.h"
#include "core/LibWorker.h"
#include "marc/BMMarcBuild.h"
#include "marc/BMMarcIdxPara.h"
#include "support/SessionFixture.h"
#include "support/TextTable.h"

namespace ravstat::test {

using namespace Qt::StringLiterals;

inline QString marcTextOf(const QString &title, const QString &author, const QString &isbn, const QString &publisher)
{
    return BM_BuildMarcText(u"00000nam0 2200000   450 "_s,
                            {BM_DataField(u"010"_s, u"  "_s, {{u'a', isbn}}),
                             BM_DataField(u"200"_s, u"1 "_s, {{u'a', title}, {u'f', author}}),
                             BM_DataField(u"210"_s, u"  "_s, {{u'c', publisher}})});
}

inline QStringList fundRows()
{
    QStringList sql = {
        u"insert into publish_busi (publ_code, publ_name) values ('P1', '新华书店')"_s,
        u"insert into fund_src_code values ('F1', '购书经费', '1')"_s,
        u"insert into fund_src_code values ('F2', '捐赠基金', '1')"_s,
        u"insert into max_number (class_type_code, class_type_name) values ('01', '中文图书')"_s,
        u"insert into max_number (class_type_code, class_type_name) values ('02', '西文图书')"_s,
        u"insert into location_sort (location, oper_type, sequence) values ('L1', '0', 1)"_s,
        u"insert into location_sort (location, oper_type, sequence) values ('L2', '0', 2)"_s,
        u"insert into sub_acct values ('L1', 'F1', 1200.50)"_s,
        u"insert into sub_acct values ('L1', 'F2', 300.00)"_s,
        u"insert into sub_acct values ('L2', 'F1', -50.25)"_s,
    };
    for (const QString &batch : {u"B1|2025-03-01|01"_s, u"B2|2025-03-31|02"_s, u"B3|2025-04-01|01"_s, u"B4|2025-02-28|01"_s}) {
        const QStringList f = batch.split(u'|');
        sql << u"insert into check_acct (chk_batch_no, chk_batch_date, class_type_code, publ_code) "
               u"values ('%1', '%2', '%3', 'P1')"_s.arg(f[0], f[1], f[2]);
    }
    for (const QString &record : {u"M1"_s, u"M2"_s, u"M3"_s})
        sql << u"insert into marc (marc_rec_no, marc_type) values ('%1', 'C')"_s.arg(record);
    sql << u"insert into marc_data values ('M1', 1, '%1', null, null)"_s.arg(
        marcTextOf(u"数据结构"_s, u"严蔚敏"_s, u"9787302147510"_s, u"清华大学出版社"_s));
    sql << u"insert into marc_data values ('M2', 1, '%1', null, null)"_s.arg(
        marcTextOf(u"红楼梦"_s, u"曹雪芹"_s, u"9787020002207"_s, u"人民文学出版社"_s));
    const QStringList copies = {u"C1|M1|10.00|8.00|B1|O1|L1|F1"_s,  u"C2|M1|10.00|8.00|B1|O1|L1|F1"_s,
                                u"C3|M2|25.50|20.00|B1|O2|L1|F1"_s, u"C4|M3|-5.00|-4.00|B2|O3|L1|F1"_s,
                                u"C5|M2|30.00|24.00|B2|O4|L2|F2"_s, u"C8|M3|12.00|null|B2|O7|L2|F1"_s,
                                u"C6|M1|99.00|90.00|B3|O5|L1|F1"_s, u"C7|M1|77.00|70.00|B4|O6|L1|F1"_s};
    for (const QString &copy : copies) {
        const QStringList f = copy.split(u'|');
        sql << u"insert into indi_acct (prop_no, marc_rec_no, price, real_price, chk_batch_no, asord_no, location, "
               u"fund_src_code) values ('%1', '%2', %3, %4, '%5', '%6', '%7', '%8')"_s
                   .arg(f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7]);
    }
    for (const QString &line : {u"B1|O1"_s, u"B1|O2"_s, u"B2|O3"_s, u"B2|O4"_s, u"B2|O7"_s, u"B3|O5"_s, u"B4|O6"_s,
                                u"B1|G1"_s, u"B2|G2"_s}) {
        const QStringList f = line.split(u'|');
        sql << u"insert into order_check (chk_batch_no, asord_no) values ('%1', '%2')"_s.arg(f[0], f[1]);
    }
    sql << u"insert into bk_prsn_exch_lst (chk_batch_no, location, fund_src_code, marc_rec_no, asord_no, set_qty, "
           u"vol_qty, price) values ('B1', 'L1', 'F1', 'M3', 'G1', 2, 3, 15.00)"_s
        << u"insert into bk_prsn_exch_lst (chk_batch_no, location, fund_src_code, marc_rec_no, asord_no, set_qty, "
           u"vol_qty, price) values ('B2', 'L2', 'F1', 'M2', 'G2', 1, 2, -8.00)"_s;
    const QStringList links = {u"I1|B1|100.00|2025-03-05|W1"_s, u"I1|B2|100.00|2025-03-05|W1"_s,
                               u"I1|B3|100.00|2025-03-05|W2"_s, u"I2|B1|50.50|2025-03-31 16:30:00|W2"_s,
                               u"I3|B2|-20.00|2025-03-20|W1"_s, u"I0|B4|70.00|2025-02-28|W1"_s,
                               u"I4|B1|10.00|2024-12-31|W1"_s};
    for (const QString &link : links) {
        const QStringList f = link.split(u'|');
        sql << u"insert into chk_batch_invo values ('%1', '%2', %3, '%4', '%5', '%4 09:00')"_s.arg(f[0], f[1], f[2], f[3], f[4]);
    }
    return sql;
}

// Title, responsibility, ISBN and publisher as the index groups of the library name them.
inline void setTitleItems()
{
    g_arrTitleFieldsCN = {u"200a"_s, QString()};
    const QStringList items = {u"001"_s, u"200a"_s, u"200f"_s, u"205a"_s, u"010a"_s, u"606a"_s,
                               u"225a"_s, u"690a"_s, u"210c"_s, u"210a"_s, u"210d"_s};
    for (auto &rows : g_arrMarcItemPara) {
        rows.clear();
        for (int i = 0; i < items.size(); ++i)
            rows.append({QString::number(i + 1).rightJustified(2, u'0'), items.at(i), QString(), 0});
    }
}

inline bool connectFundLibrary(Engine engine)
{
    if (!connectFreshLibrary(engine) || !executeAll(fundRows()))
        return false;
    g_strWorkerNo = u"0001"_s;
    if (InitCFCode() != 0)
        return false;
    g_arrLocationTbl = textTable({u"location"_s, u"location_name"_s}, {{u"L1"_s, u"总馆"_s}, {u"L2"_s, u"分馆"_s}});
    g_arrOperLocation1 = g_arrLocationTbl;
    setTitleItems();
    return true;
}

} // namespace ravstat::test
