// The new books handed over to the collection: two handover batches in every month of the last
// two years, each sending accepted copies of catalogued titles to several holdings locations.
// A few copies carry no location, no call number, or a location missing from the code table,
// as a library's data do.

#include "db/demo/DemoContext.h"
#include "db/demo/DemoRandom.h"
#include "db/demo/RowWriter.h"
#include "platform/db/Database.h"

#include <QDate>

#include <cmath>

using namespace Qt::StringLiterals;

namespace db::demo {

namespace {

constexpr quint64 kNewBookStream = 0x6e6577626bULL << 16; // "newbk"

QString day(const QDate &date)
{
    return date.toString(u"yyyy-MM-dd"_s);
}

} // namespace

bool writeNewBooks(DemoContext &context)
{
    struct Title
    {
        QString record, callNo;
    };
    QList<Title> titles;
    const auto listed = context.db.createDynaset(
        u"select marc_rec_no, min(call_no) from call_no_lst group by marc_rec_no order by marc_rec_no limit 600"_s);
    if (!listed) {
        context.error = u"call_no_lst: "_s + context.db.lastServerErrText();
        return false;
    }
    for (listed->moveFirst(); !listed->isEof(); listed->moveNext())
        titles.append({listed->value(0).toString(), listed->value(1).toString()});
    QStringList locations;
    const auto sorted = context.db.createDynaset(u"select location from location_sort where oper_type = '2' order by sequence"_s);
    if (!sorted) {
        context.error = u"location_sort: "_s + context.db.lastServerErrText();
        return false;
    }
    for (sorted->moveFirst(); !sorted->isEof(); sorted->moveNext())
        locations << sorted->value(0).toString();
    if (titles.isEmpty() || locations.isEmpty())
        return true;

    DemoRandom random(context.options.seed, kNewBookStream);
    RowWriter handovers(context, u"transfer_doc"_s, {u"move_batch"_s, u"send_cata_date"_s, u"send_store_date"_s});
    RowWriter copies(context, u"indi_acct"_s,
                     {u"prop_no"_s, u"marc_rec_no"_s, u"call_no"_s, u"bar_code"_s, u"price"_s, u"in_date"_s,
                      u"chk_batch_no"_s, u"move_batch"_s, u"location"_s, u"dis_location"_s, u"cur_loca"_s,
                      u"book_stat_code"_s, u"carrier_code"_s, u"get_mode_code"_s});
    const QVariant null;
    const QDate first(context.options.anchor.year() - 1, 1, 1);
    int serial = 0;
    for (QDate month = first; month <= context.options.anchor; month = month.addMonths(1)) {
        for (int half = 0; half < 2; ++half) {
            const QDate sent = month.addDays(half == 0 ? 4 : 18);
            if (sent > context.options.anchor)
                break;
            const QString batch = u"JJ"_s + month.toString(u"yyyyMM"_s) + QString::number(half + 1);
            handovers.add({batch, day(sent.addDays(-3)), day(sent)});
            const int count = random.between(8, 16);
            for (int k = 0; k < count; ++k) {
                ++serial;
                const Title &title = titles.at(random.below(int(titles.size())));
                QVariant location = locations.at(random.below(int(locations.size())));
                if (serial % 23 == 0)
                    location = null;
                else if (serial % 31 == 0)
                    location = u"WZ99"_s; // a location no longer in the code table
                const QVariant callNo = serial % 19 == 0 ? null : QVariant(title.callNo);
                const QString property = u"XS%1"_s.arg(serial, 6, 10, QLatin1Char('0'));
                const double price = std::round((15 + random.real() * 85) * 100) / 100;
                copies.add({property, title.record, callNo, QString(u"XT"_s + property.mid(2)), price,
                            day(sent.addDays(-random.between(3, 10))), QString(u"XY"_s + month.toString(u"yyyyMM"_s)),
                            batch, location, location, location, u"41"_s, u"01"_s, u"01"_s});
            }
        }
    }
    return handovers.finish() && copies.finish();
}

} // namespace db::demo
