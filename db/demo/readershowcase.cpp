// The showcase reader of the reader information window: a graduate student of
// the first department, registered four years before the anchor, whose first
// card was reported lost and replaced. Nothing random, so no other area's rows
// change.

#include "db/demo/ReaderShowcase.h"
#include "db/demo/DemoContext.h"
#include "db/demo/RowWriter.h"

using namespace Qt::StringLiterals;

namespace db::demo {

// Writes one fixed reader row and, if that succeeds, his two card rows. All dates but the birthday
// are offsets from the anchor, so he keeps the same age of membership and card history whatever
// day the demo data is built for. The reader row names the replacement as his current card, and
// the card rows must agree with it: the lost card has flag 2, the current one flag 1.
bool writeReaderShowcase(DemoContext &context)
{
    const QDate today = context.options.anchor;
    // With an anchor of 2020-06-30 he registers on 2016-06-10, and the first card's four years end
    // on 2020-06-10.
    const QDate registered = today.addYears(-4).addDays(-20);
    // For the same anchor this is 2019-05-16, two days after the loss that writeCardLosses
    // records, so the two offsets belong together.
    const QDate replaced = today.addYears(-1).addDays(-45);
    const auto day = [](const QDate &date) { return date.toString(u"yyyy-MM-dd"_s); };
    const QVariant none;

    return writeRows(context, u"reader"_s,
               {u"cert_id"_s, u"name"_s, u"id_card"_s, u"sex"_s, u"birthday"_s, u"redr_type_code"_s, u"lend_grd"_s,
                   u"r_dep_id"_s, u"dept"_s, u"occupation"_s, u"duty"_s, u"position"_s, u"education"_s, u"code01"_s,
                   u"code06"_s, u"code08"_s, u"address"_s, u"postcode"_s, u"tele"_s, u"mobile"_s, u"email"_s,
                   u"deposit"_s, u"obligate"_s, u"redr_reg_day"_s, u"redr_del_day"_s, u"redr_flag"_s, u"volt_flag"_s,
                   u"debt_flag"_s, u"total_lend_qty"_s, u"year_lend_qty"_s, u"credit_num"_s, u"credit_total_num"_s},
               {{kShowcaseReader, kShowcaseReaderName, kShowcaseIdCard, u"M"_s, u"1990-03-07"_s, u"02"_s, u"1"_s,
                   u"01"_s, u"计算机学院"_s, u"学生"_s, none, none, u"硕士"_s, u"%1级"_s.arg(registered.year()),
                   u"S99999901"_s, kShowcaseCard, u"北京市海淀区学院路37号"_s, u"100083"_s, u"010-82316688"_s,
                   u"13901234567"_s, u"r99999901@example.edu.cn"_s, 0.0, 0.0, day(registered), none, u"1"_s, u"0"_s,
                   u"0"_s, 0, 0, 0, 0}})
        && writeRows(context, u"reader_cert"_s,
            {u"redr_cert_id"_s, u"cert_id"_s, u"cert_flag"_s, u"oper_date"_s, u"bgn_date"_s, u"end_date"_s, u"charge"_s,
                u"resp_wkr"_s},
            {{kShowcaseLostCard, kShowcaseReader, u"2"_s, QString(day(registered) + u"09:12:40"_s), day(registered),
                 day(registered.addYears(4)), 10.0, u"0004"_s},
                {kShowcaseCard, kShowcaseReader, u"1"_s, QString(day(replaced) + u"14:05:10"_s), day(replaced),
                    day(replaced.addYears(4)), 10.0, u"0004"_s}});
}

} // namespace db::demo
