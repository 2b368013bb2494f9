// The order book of the acquisitions statistics: order catalogues of the vendors over the two
// years before the anchor, their entries, order lines in every state with class numbers (some
// untidy, some missing), the lines' shares among subscribers and funds, the subscribers' fund
// accounts, and acceptance batches with the lines they accepted.

#include "db/demo/DemoClasses.h"
#include "db/demo/DemoContext.h"
#include "db/demo/DemoHoldings.h"
#include "db/demo/DemoRandom.h"
#include "db/demo/RowWriter.h"

#include <QDate>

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

    int line = 0;
    int entry = 0;
    for (int catalogue = 1; line < lines; ++catalogue) {
        const QString vendor = vendors.at(random.below(int(vendors.size())));
        const QDate first = anchor.addDays(-random.below(730));
        const QString number = u"ML%1"_s.arg(catalogue, 5, 10, QLatin1Char('0'));
        const int size = random.between(20, 60);
        const int ordered = std::min(lines - line, random.between(size / 3, size + 5));
        // the batch that accepts this catalogue's deliveries, some weeks after its last order
        // and never after the anchor
        const QString batch = u"YS%1"_s.arg(catalogue, 6, 10, QLatin1Char('0'));
        const int delivery = random.between(7, 120);
        const bool batchDated = random.chance(0.95); // a few batches lost their record
        QDate lastOrdered = first;
        for (int e = 0; e < size; ++e)
            entries.add({number, u"MX%1"_s.arg(++entry, 7, 10, QLatin1Char('0')), kNull, kNull});
        for (int i = 0; i < ordered; ++i) {
            const QString order = u"OD%1"_s.arg(++line, 7, 10, QLatin1Char('0'));
            const QDate date = i == 0 ? first : std::min(first.addDays(random.below(45)), anchor);
            lastOrdered = std::max(lastOrdered, date);
            const int sets = random.between(1, 5);
            const double price = random.between(800, 12000) / 100.0;
            // a line of one set is accepted whole or not at all
            const int drawn = random.weighted(stateWeights);
            const int state = drawn == 4 && sets == 1 ? 2 : drawn;
            const int arrived = state == 2   ? sets
                                : state == 4 ? random.between(1, sets - 1)
                                : state == 5 ? random.between(1, sets)
                                             : 0;
            const QString record = recordNumber(random.below(records));
            orders.add({order, number, vendor, date.toString(u"yyyy-MM-dd"_s), sets, price, arrived,
                        QString::number(state), record, typedClassNumber(random)});
            if (arrived > 0)
                accepted.add({batch, order, number, record, arrived, arrived, price, kNull});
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
        if (batchDated)
            batches.add({batch, std::min(lastOrdered.addDays(delivery), anchor).toString(u"yyyy-MM-dd"_s),
                         batch.right(4), u"01"_s, vendor, kNull, u"到书验收"_s, kNull, kNull, kNull});
    }
    RowWriter accounts(context, u"sub_acct"_s, {u"location"_s, u"fund_src_code"_s, u"bala_amt"_s});
    for (const QString &subscriber : subscribers) {
        for (const QString &fund : funds)
            accounts.add({subscriber, fund, 50000.0});
    }
    return orders.finish() && entries.finish() && shares.finish() && batches.finish() && accepted.finish()
        && accounts.finish();
}

} // namespace db::demo
