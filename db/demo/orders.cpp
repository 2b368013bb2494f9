// The order book of the acquisitions statistics: order catalogues of the vendors over the two
// years before the anchor, their entries, order lines in every state with class numbers (some
// untidy, some missing), the lines' shares among subscribers and funds, the subscribers' fund
// accounts, and acceptance batches with the lines they accepted and the copies these registered
// (the copies of a batch of the last two weeks may still be in processing).

#include "db/demo/AcceptedCopies.h"
#include "db/demo/DemoClasses.h"
#include "db/demo/DemoContext.h"
#include "db/demo/DemoHoldings.h"
#include "db/demo/DemoRandom.h"
#include "db/demo/RowWriter.h"

#include <QDate>
#include <QHash>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace db::demo {

namespace {

const QVariant kNull;

int orderLineCount(DemoSize size)
{
    switch (size) {
    case DemoSize::Tiny: return 300;
    case DemoSize::Small: return 3000;
    case DemoSize::Large: break;
    }
    return 200000;
}

// A class number as the order staff typed it: mostly tidy, some in lower case, some of no
// main class, some missing. The demo stores no text with blanks around it.
QVariant typedClassNumber(DemoRandom &random)
{
    const QList<DemoClass> &classes = mainClasses();
    const QString number = classes.at(random.below(int(classes.size()))).number + QString::number(random.between(1, 99));
    switch (random.below(20)) {
    case 0:
    case 1: return number.toLower();
    case 2: return QString(u"L"_s + QString::number(random.between(1, 9)));
    case 3: return QString(QString::number(random.between(1, 9)) + u"X"_s);
    case 4:
    case 5: return kNull;
    default: return number;
    }
}

// What the vendor takes off the list price.
double vendorDiscount(const QString &vendor)
{
    static const QHash<QString, double> discounts = {{u"P001"_s, 0.8}, {u"P004"_s, 0.75}, {u"P005"_s, 0.7},
                                                     {u"P006"_s, 1.0}};
    return discounts.value(vendor, 0.85);
}

} // namespace

bool writeOrders(DemoContext &context)
{
    DemoRandom random(context.options.seed, 0x0DE5);
    const QDate anchor = context.options.anchor;
    const int lines = orderLineCount(context.options.size);
    const int records = demoScale(context.options.size).records;
    // the vendors, and a code the vendor table lacks
    const QStringList vendors = {u"P001"_s, u"P002"_s, u"P003"_s, u"P004"_s, u"P005"_s, u"P006"_s, u"P009"_s};
    const QStringList subscribers = {u"ZW01"_s, u"XW01"_s, u"QK01"_s, u"DY01"_s, u"CB01"_s, u"XS01"_s};
    const QStringList funds = {u"01"_s, u"02"_s, u"03"_s, u"04"_s};
    // not sent, sent, accepted, cancelled, partly accepted, partly cancelled
    const std::vector<double> stateWeights = {1, 4, 8, 1, 3, 1};

    RowWriter orders(context, u"order_record"_s,
                     {u"asord_no"_s, u"asord_cata_no"_s, u"publ_code"_s, u"ord_date"_s, u"order_set_qty"_s,
                      u"price"_s, u"alr_arri_set_qty"_s, u"finish_flag"_s, u"marc_rec_no"_s, u"kind_no"_s});
    RowWriter entries(context, u"asord_cata_detl"_s,
                      {u"asord_cata_no"_s, u"asord_no"_s, u"asord_marc_rec_no"_s, u"kind_no"_s});
    RowWriter shares(context, u"location_fund_detl"_s,
                     {u"asord_no"_s, u"location"_s, u"fund_src_code"_s, u"sub_ord_set_qty"_s, u"sub_ord_vol_qty"_s});
    RowWriter batches(context, u"check_acct"_s,
                      {u"chk_batch_no"_s, u"chk_batch_date"_s, u"chk_year_batch"_s, u"class_type_code"_s,
                       u"publ_code"_s, u"real_pay_amt"_s, u"remark"_s, u"discount"_s, u"fore_amt"_s, u"money_code"_s});
    RowWriter accepted(context, u"order_check"_s,
                       {u"chk_batch_no"_s, u"asord_no"_s, u"asord_cata_no"_s, u"marc_rec_no"_s, u"chk_set_qty"_s,
                        u"chk_vol_qty"_s, u"price"_s, u"fore_price"_s});

    // The Chinese books that came in over the order book's years (the newest still in processing),
    // for the batches to register.
    auto intake = loadIntakeCopies(
        context, u"select prop_no, marc_rec_no, in_date, price from indi_acct where prop_no like 'C%' and "
                 u"price is not null and in_date >= '%1' order by prop_no"_s.arg(
                     anchor.addDays(-730).toString(u"yyyy-MM-dd"_s)));
    if (!intake)
        return false;
    IntakeCopyPool pool(std::move(*intake));
    std::vector<Registration> registered;

    int line = 0;
    int entry = 0;
    for (int catalogue = 1; line < lines; ++catalogue) {
        const QString vendor = vendors.at(random.below(int(vendors.size())));
        const QDate first = anchor.addDays(-random.below(730));
        const QString number = u"ML%1"_s.arg(catalogue, 5, 10, QLatin1Char('0'));
        const int size = random.between(20, 60);
        const int ordered = std::min(lines - line, random.between(size / 3, size + 5));
        // the batch that accepts this catalogue's deliveries, some weeks after its last order
        const QString batch = u"YS%1"_s.arg(catalogue, 6, 10, QLatin1Char('0'));
        const int delivery = random.between(7, 120);
        const bool batchDated = random.chance(0.95); // a few batches lost their record
        std::vector<QDate> dates;
        for (int i = 0; i < ordered; ++i)
            dates.push_back(i == 0 ? first : std::min(first.addDays(random.below(45)), anchor));
        const QDate lastOrdered = *std::max_element(dates.begin(), dates.end());
        // a delivery not due by the anchor has not come yet: its lines are sent, without a batch
        const QDate acceptedOn = lastOrdered.addDays(delivery);
        const bool delivered = acceptedOn <= anchor;
        // the copies of a batch of the last two weeks may still be in processing
        const bool recent = acceptedOn > anchor.addDays(-14);
        const double discount = vendorDiscount(vendor);
        qint64 listCents = 0;
        for (int e = 0; e < size; ++e)
            entries.add({number, u"MX%1"_s.arg(++entry, 7, 10, QLatin1Char('0')), kNull, kNull});
        for (int i = 0; i < ordered; ++i) {
            const QString order = u"OD%1"_s.arg(++line, 7, 10, QLatin1Char('0'));
            int sets = random.between(1, 5);
            qint64 price = random.between(800, 12000);
            // a line of one set is accepted whole or not at all
            const int drawn = random.weighted(stateWeights);
            int state = drawn == 4 && sets == 1 ? 2 : drawn;
            if (!delivered && (state == 2 || state == 4 || state == 5))
                state = 1;
            int arrived = state == 2   ? sets
                          : state == 4 ? random.between(1, sets - 1)
                          : state == 5 ? random.between(1, sets)
                                       : 0;
            QString record = recordNumber(random.below(records));
            // What arrived is registered: copies of one title that came in between the last
            // order and the acceptance. A line no copy came for was not delivered. A batch that
            // lost its record registered nothing.
            if (arrived > 0 && batchDated) {
                const std::vector<const IntakeCopy *> copies = pool.take(lastOrdered, acceptedOn, arrived, random);
                if (!copies.empty()) {
                    record = copies.front()->record;
                    price = qRound64(copies.front()->price * 100);
                    for (const IntakeCopy *copy : copies)
                        registered.push_back({copy->prop, batch, order});
                }
                const int found = int(copies.size());
                if (found < arrived && !recent) {
                    arrived = found;
                    if (found == 0)
                        state = 1;
                    else if (state == 2)
                        sets = found;
                }
            }
            orders.add({order, number, vendor, dates[size_t(i)].toString(u"yyyy-MM-dd"_s), sets, double(price) / 100.0,
                        arrived, QString::number(state), record, typedClassNumber(random)});
            if (arrived > 0) {
                accepted.add({batch, order, number, record, arrived, 1, double(price) / 100.0, kNull});
                listCents += price * arrived;
            }
            // one or two subscribers share the sets; a few lines are not shared out yet
            if (random.chance(0.05))
                continue;
            const int firstShare = random.below(int(subscribers.size()));
            const int split = sets > 1 && random.chance(0.3) ? random.between(1, sets - 1) : sets;
            shares.add({order, subscribers.at(firstShare), funds.at(random.below(int(funds.size()))), split, 1});
            if (split < sets)
                shares.add({order, subscribers.at((firstShare + 1) % subscribers.size()),
                            funds.at(random.below(int(funds.size()))), sets - split, random.between(1, 2)});
        }
        if (batchDated && delivered)
            batches.add({batch, acceptedOn.toString(u"yyyy-MM-dd"_s), batch.right(4), u"01"_s, vendor,
                         double(qRound64(listCents * discount)) / 100.0, u"到书验收"_s, discount, kNull, kNull});
    }
    RowWriter accounts(context, u"sub_acct"_s, {u"location"_s, u"fund_src_code"_s, u"bala_amt"_s});
    for (const QString &subscriber : subscribers) {
        for (const QString &fund : funds)
            accounts.add({subscriber, fund, 50000.0});
    }
    return orders.finish() && entries.finish() && shares.finish() && batches.finish() && accepted.finish()
        && accounts.finish() && registerCopies(context, registered);
}

} // namespace db::demo
