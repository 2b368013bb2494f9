#pragma once

// A small acceptance book counted by hand in the acceptance tests; the period is 2025-03-01
// to 2025-03-31.
//
// Suppliers P1 新华书店 and P3 外文书店 in the publisher table; P4 is missing from it.
// Ledger categories 01 中文图书 and 02 西文图书.
//
//   batch date        category supplier  acceptance rows (order record sets volumes price)
//   B1    2025-03-01  01       P1        O1 M1 2 1 10.00; O2 M2 1 3 25.50
//   B2    2025-03-31  02       P1        O3 M1 1 1 10.00
//   B3    2025-03-10  01       P3        none
//   B4    2025-03-15  01       P4        O4 M3 3 2 5.00
//   B5    2025-04-01  01       P1        O5 M4 9 9 99.00 (after the period)
//   B6    2025-02-28  01       P4        O6 M4 9 9 99.00 (before it)

#include "codes/basCF_TJinit.h"
#include "codes/basCodeFunc.h"
#include "core/LibWorker.h"
#include "support/SessionFixture.h"

namespace ravstat::test {

using namespace Qt::StringLiterals;

inline QStringList acceptanceRows()
{
    QStringList sql = {
        u"insert into publish_busi (publ_code, publ_name) values ('P1', '新华书店')"_s,
        u"insert into publish_busi (publ_code, publ_name) values ('P3', '外文书店')"_s,
        u"insert into max_number (class_type_code, class_type_name) values ('01', '中文图书')"_s,
        u"insert into max_number (class_type_code, class_type_name) values ('02', '西文图书')"_s,
    };
    for (const QString &batch : {u"B1|2025-03-01|01|P1"_s, u"B2|2025-03-31|02|P1"_s, u"B3|2025-03-10|01|P3"_s,
                                 u"B4|2025-03-15|01|P4"_s, u"B5|2025-04-01|01|P1"_s, u"B6|2025-02-28|01|P4"_s}) {
        const QStringList f = batch.split(u'|');
        sql << u"insert into check_acct (chk_batch_no, chk_batch_date, class_type_code, publ_code) "
               u"values ('%1', '%2', '%3', '%4')"_s.arg(f[0], f[1], f[2], f[3]);
    }
    for (const QString &line : {u"B1|O1|M1|2|1|10.00"_s, u"B1|O2|M2|1|3|25.50"_s, u"B2|O3|M1|1|1|10.00"_s,
                                u"B4|O4|M3|3|2|5.00"_s, u"B5|O5|M4|9|9|99.00"_s, u"B6|O6|M4|9|9|99.00"_s}) {
        const QStringList f = line.split(u'|');
        sql << u"insert into order_check (chk_batch_no, asord_no, marc_rec_no, chk_set_qty, chk_vol_qty, price) "
               u"values ('%1', '%2', '%3', %4, %5, %6)"_s.arg(f[0], f[1], f[2], f[3], f[4], f[5]);
    }
    return sql;
}

inline bool connectAcceptanceLibrary(Engine engine)
{
    if (!connectFreshLibrary(engine) || !executeAll(acceptanceRows()))
        return false;
    g_strWorkerNo = u"0001"_s;
    return InitCFCode() == 0;
}

} // namespace ravstat::test
