// The business log of the year the workload sheet covers, beside the renewals of the whole
// history: the loans, returns and reservations of the desks, the order lines, the records
// catalogued, the copies transferred, the periodical check-ins and the logins of each day
// worked, and the user template made and one made and deleted.

#include "db/demo/DemoContext.h"
#include "db/demo/RowWriter.h"

#include <QDate>

using namespace Qt::StringLiterals;

namespace db::demo {

namespace {

const QString kColumns =
    u"insert into log_detl (log_date, log_time, log_type, wkr_no, computer, location_name, marc_rec_no, prop_no, "
    u"cert_id, data1, data2) "_s;

} // namespace

bool writeOperationLog(DemoContext &context)
{
    const QString from = context.workloadStart().toString(u"yyyy-MM-dd"_s);
    // the desk's rows name the room of the copy, as the renewals do
    const QString desk = u"select substr(%1, 1, 10), substr(%1, 11, 8), '%2', %3, 'LT-DESK-' || h.location_f, "
                         u"l.location_name, h.marc_rec_no_f, h.prop_no_f, h.cert_id_f, null, null from lend_hist h "
                         u"left join location_lst l on l.location = h.location_f where %1 >= :from"_s;
    const QList<std::pair<QString, QString>> statements = {
        {u"lend_hist"_s, kColumns + desk.arg(u"h.lend_date"_s, u"41001"_s, u"h.resp_wkr"_s)},
        {u"lend_hist"_s, kColumns + desk.arg(u"h.ret_date"_s, u"41002"_s, u"coalesce(h.ret_wkr, h.resp_wkr)"_s)},
        {u"preg_lst"_s, kColumns + u"select substr(preg_date, 1, 10), '09:00:00', '41004', '0004', 'LT-DESK-' || location, "
                                   u"null, null, null, cert_id, call_no, null from preg_lst where preg_date >= :from"_s},
        {u"order_record"_s, kColumns + u"select ord_date, '10:00:00', '10001', '0001', 'DEMO-PC', null, marc_rec_no, null, "
                                       u"null, asord_no, null from order_record where ord_date >= :from"_s},
        {u"marc"_s, kColumns + u"select substr(cata_date, 1, 10), '14:00:00', '20001', cata_oper, 'DEMO-PC', null, "
                               u"marc_rec_no, null, null, null, null from marc where cata_date >= :from and cata_oper is not null"_s},
        {u"goto_detl"_s, kColumns + u"select substr(deal_date, 1, 10), '15:00:00', '30001', wkr_no, 'DEMO-PC', null, null, "
                                    u"prop_no, null, batch_no, null from goto_detl where deal_date >= :from"_s},
        {u"wkr_job_qty"_s, kColumns + u"select substr(oper_date, 1, 10), '11:00:00', '50001', wkr_no_f, 'DEMO-PC', null, "
                                      u"null, null, null, null, null from wkr_job_qty where job_type = '501' and oper_date >= :from"_s},
        {u"wkr_job_qty"_s, kColumns + u"select distinct substr(oper_date, 1, 10), '08:00:00', '60042', wkr_no_f, 'DEMO-PC', "
                                      u"null, null, null, null, '统计', '登录成功' from wkr_job_qty where oper_date >= :from"_s},
    };
    for (const auto &[table, sql] : statements) {
        if (!runStatement(context, table, sql, {{u"from"_s, from}}))
            return false;
    }
    const QDate made = context.options.anchor.addDays(-100);
    return writeRows(context, u"log_detl"_s,
                     {u"log_date"_s, u"log_time"_s, u"log_type"_s, u"wkr_no"_s, u"computer"_s, u"data1"_s, u"data2"_s},
                     {{made.toString(u"yyyy-MM-dd"_s), u"09:12:00"_s, u"70001"_s, u"0001"_s, u"DEMO-PC"_s, u"U001"_s, u"我的模板"_s},
                      {made.toString(u"yyyy-MM-dd"_s), u"09:20:00"_s, u"70001"_s, u"0001"_s, u"DEMO-PC"_s, u"U002"_s, u"临时模板"_s},
                      {made.toString(u"yyyy-MM-dd"_s), u"09:31:00"_s, u"70003"_s, u"0001"_s, u"DEMO-PC"_s, u"U002"_s, u"临时模板"_s}});
}

} // namespace db::demo
