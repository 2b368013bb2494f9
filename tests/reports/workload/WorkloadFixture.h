#pragma once

// A small workload log counted by hand in the tests. Job types (code name: unit rows under
// "全部"): 101 订购 种; 106 登到 种 册 价; 121 其他采访 none; 301 典藏分配 种 册; 402 还书 册;
// 403 还书 册 (the same name as 402); 407 赔偿 人/次 价; 415 挂失 种 册/次 价; 422 阅览 人/次.
//
//   worker code date                  kind volume amount
//   0001   101  2025-03-15            2    5      10      (kind only)
//   0001   101  2025-03-15 16:30:12   3    0      0
//   0001   101  2025-12-31 23:59:59   1    0      0       (late on the last day)
//   0001   101  2025-04-01            1    0      0
//   0001   101  2024-03-15            9    9      9       (another year)
//   0002   106  2025-03-01            1    4      12.5
//   0003   301  2025-03-31 18:00:00   2    6      0
//   0004   407  2025-03-10            1    9      20.25   (volume counts nowhere)
//   0004   415  2025-03-10            1    2      3.5
//   0004   422  2025-03-10            7    8      9       (only the volume, as 人/次)
//   0004   121  2025-03-10            4    4      4       (counts nothing)
//   0004   999  2025-03-10            5    5      5       (no such job type)
//   0004   402  2025-03-11            0    3      0
//   0004   403  2025-03-11            0    4      0
//
// Workers (number name current group code1): 0001 Li 1 甲组 "1"; 0002 Chen 1 甲组 "2 1" (two
// departments, a blank, one twice); 0003 Wang 0 乙组 "3"; 0004 Zhao 1 乙组 "4a9"; 0005 Sun 1
// 丙组 "" (a group without departments).

#include "core/LibMessage.h"
#include "core/LibQuery.h"
#include "core/LibWorker.h"
#include "support/SessionFixture.h"
#include "support/TextTable.h"

#include <QStringList>

namespace ravstat::test {

using namespace Qt::StringLiterals;

inline QStringList workloadRows()
{
    QStringList sql;
    const QStringList jobTypes{u"101|订购"_s, u"106|登到"_s, u"121|其他采访"_s, u"301|典藏分配"_s, u"402|还书"_s,
                               u"403|还书"_s, u"407|赔偿"_s, u"415|挂失"_s, u"422|阅览"_s};
    for (const QString &line : jobTypes) {
        const QStringList f = line.split(u'|');
        sql << u"insert into job_type (job_type, job_name) values ('%1', '%2')"_s.arg(f[0], f[1]);
    }
    const QStringList work{u"0001|101|2025-03-15|2|5|10"_s,           u"0001|101|2025-03-15 16:30:12|3|0|0"_s,
                           u"0001|101|2025-12-31 23:59:59|1|0|0"_s,   u"0001|101|2025-04-01|1|0|0"_s,
                           u"0001|101|2024-03-15|9|9|9"_s,            u"0002|106|2025-03-01|1|4|12.5"_s,
                           u"0003|301|2025-03-31 18:00:00|2|6|0"_s,   u"0004|407|2025-03-10|1|9|20.25"_s,
                           u"0004|415|2025-03-10|1|2|3.5"_s,          u"0004|422|2025-03-10|7|8|9"_s,
                           u"0004|121|2025-03-10|4|4|4"_s,            u"0004|999|2025-03-10|5|5|5"_s,
                           u"0004|402|2025-03-11|0|3|0"_s,            u"0004|403|2025-03-11|0|4|0"_s};
    const QStringList workers{u"0001|Li|1|甲组|1"_s, u"0002|Chen|1|甲组|2 1"_s, u"0003|Wang|0|乙组|3"_s,
                              u"0004|Zhao|1|乙组|4a9"_s, u"0005|Sun|1|丙组|"_s};
    for (const QString &line : workers) {
        const QStringList f = line.split(u'|');
        sql << u"insert into lib_worker (wkr_no, wkr_name, wkr_flag, wkr_dept, code1) "
               u"values ('%1', '%2', '%3', '%4', '%5')"_s.arg(f[0], f[1], f[2], f[3], f[4]);
    }
    for (const QString &line : work) {
        const QStringList f = line.split(u'|');
        sql << u"insert into wkr_job_qty (wkr_no_f, job_type, oper_date, kind, volume, amount) "
               u"values ('%1', '%2', '%3', %4, %5, %6)"_s.arg(f[0], f[1], f[2], f[3], f[4], f[5]);
    }
    return sql;
}

inline bool connectWorkloadLibrary(Engine engine)
{
    if (!connectFreshLibrary(engine) || !executeAll(workloadRows()))
        return false;
    g_strWorkerNo = u"0001"_s;
    g_arrMsgTable = textTable({u"MSG_ID"_s, u"MSG_CONTENT"_s},
                              {{u"ITJ006"_s, u"没有符合条件的记录！"_s}, {u"ITJ008"_s, u"没有可选的数据！"_s}});
    return true;
}

} // namespace ravstat::test
