// A supplier of the acquisitions department whose batches were opened but never accepted
// against an order: the source statistics list its batches with no figures.

#include "db/demo/DemoContext.h"
#include "db/demo/RowWriter.h"

#include <QDate>

using namespace Qt::StringLiterals;

namespace db::demo {

bool writeArrivalSources(DemoContext &context)
{
    const QDate anchor = context.options.anchor;
    RowWriter vendors(context, u"publish_busi"_s,
                      {u"publ_code"_s, u"publ_name"_s, u"publ_flag"_s, u"publ_address"_s, u"contact"_s, u"discount"_s});
    vendors.add({u"P007"_s, u"古籍书店"_s, u"1"_s, u"北京市西城区琉璃厂东街18号"_s, u"周经理"_s, 0.9});
    RowWriter batches(context, u"check_acct"_s,
                      {u"chk_batch_no"_s, u"chk_batch_date"_s, u"chk_year_batch"_s, u"class_type_code"_s,
                       u"publ_code"_s, u"real_pay_amt"_s, u"remark"_s, u"discount"_s});
    for (int b = 0; b < 3; ++b) {
        const QDate date = anchor.addMonths(-3 * (b + 1));
        batches.add({QString(u"GJ"_s + date.toString(u"yyyyMMdd"_s)), date.toString(u"yyyy-MM-dd"_s),
                     u"G%1"_s.arg(b + 1, 3, 10, QLatin1Char('0')), u"01"_s, u"P007"_s, 0.0, u"待验收"_s, 0.9});
    }
    return vendors.finish() && batches.finish();
}

} // namespace db::demo
