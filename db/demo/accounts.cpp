// The property accounts of the acceptance batches: the invoices of most batches and their
// links, the items some batches took in without property numbers, and a run of Western
// batches paid in two foreign currencies with their discounts, registering the year's Western
// books as their order lines.

#include "db/demo/AcceptedCopies.h"
#include "db/demo/DemoContext.h"
#include "db/demo/DemoHoldings.h"
#include "db/demo/DemoRandom.h"
#include "db/demo/RowWriter.h"
#include "platform/db/Database.h"

#include <QDate>
#include <QHash>

using namespace Qt::StringLiterals;

namespace db::demo {

namespace {

struct Batch
{
    QString no;
    QDate date;
};

QString day(const QDate &date)
{
    return date.toString(u"yyyy-MM-dd"_s);
}

// The foreign batches: one every ten days over the year before the anchor.
int foreignBatchCount(DemoSize size)
{
    return size == DemoSize::Tiny ? 6 : 36;
}

} // namespace

bool writeAccounts(DemoContext &context)
{
    DemoRandom random(context.options.seed, 0xACC7);
    const QDate anchor = context.options.anchor;
    const int records = demoScale(context.options.size).records;
    const QStringList locations = {u"ZW01"_s, u"XW01"_s, u"QK01"_s, u"DY01"_s, u"CB01"_s};
    const QStringList funds = {u"01"_s, u"02"_s, u"03"_s, u"04"_s};

    RowWriter batches(context, u"check_acct"_s,
                      {u"chk_batch_no"_s, u"chk_batch_date"_s, u"chk_year_batch"_s, u"class_type_code"_s,
                       u"publ_code"_s, u"real_pay_amt"_s, u"remark"_s, u"discount"_s, u"fore_amt"_s, u"money_code"_s});
    RowWriter accepted(context, u"order_check"_s,
                       {u"chk_batch_no"_s, u"asord_no"_s, u"asord_cata_no"_s, u"marc_rec_no"_s, u"chk_set_qty"_s,
                        u"chk_vol_qty"_s, u"price"_s, u"fore_price"_s});
    const QStringList currencies = {u"USD"_s, u"EUR"_s};
    const double rates[] = {7.10, 7.80};
    const int foreign = foreignBatchCount(context.options.size);
    const auto dateOf = [&](int b) { return anchor.addDays(-10 * (foreign - b)); };
    // The Western books that came in over the year (the newest still in processing) register in
    // the first batch on or after their day.
    const auto intake = loadIntakeCopies(
        context, u"select prop_no, marc_rec_no, in_date, price from indi_acct where prop_no like 'W%' and "
                 u"asord_no is null and price is not null and in_date > '%1' and in_date <= '%2' order by prop_no"_s
                     .arg(day(dateOf(0).addDays(-10)), day(dateOf(foreign - 1))));
    if (!intake)
        return false;
    std::vector<std::vector<const IntakeCopy *>> copiesOf(static_cast<size_t>(foreign));
    for (const IntakeCopy &copy : *intake) {
        int b = 0;
        while (dateOf(b) < copy.day)
            ++b;
        copiesOf[size_t(b)].push_back(&copy);
    }
    std::vector<Registration> registered;
    for (int b = 0; b < foreign; ++b) {
        const QString no = u"WY%1"_s.arg(b + 1, 6, 10, QLatin1Char('0'));
        const QDate date = dateOf(b);
        const int currency = b % 2;
        const double discount = currency == 0 ? 0.85 : 0.9;
        // lines of the registered copies, one per title; a batch in processing has its own
        struct Line
        {
            QString record;
            qint64 price;
            int sets;
        };
        std::vector<Line> lines;
        QHash<QString, size_t> lineOf;
        const auto order = [b](size_t line) {
            return u"WO%1%2"_s.arg(b + 1, 4, 10, QLatin1Char('0')).arg(int(line) + 1, 2, 10, QLatin1Char('0'));
        };
        for (const IntakeCopy *copy : copiesOf[size_t(b)]) {
            const auto found = lineOf.constFind(copy->record);
            const size_t line = found != lineOf.constEnd() ? *found : lineOf.insert(copy->record, lines.size()).value();
            if (line == lines.size())
                lines.push_back({copy->record, qRound64(copy->price * 100), 0});
            ++lines[line].sets;
            registered.push_back({copy->prop, no, order(line)});
        }
        // a batch of the last two weeks that found none has its volumes still to register
        if (lines.empty() && date > anchor.addDays(-14)) {
            const int count = random.between(3, 12);
            for (int l = 0; l < count; ++l)
                lines.push_back({recordNumber(random.below(records)), qint64(random.between(1500, 12000) * rates[currency]),
                                 random.between(1, 3)});
        }
        qint64 listCents = 0, foreignCents = 0;
        for (size_t l = 0; l < lines.size(); ++l) {
            const qint64 foreignPrice = qRound64(lines[l].price / rates[currency]);
            accepted.add({no, order(l),
                          QString(u"WML"_s + no.right(4)), lines[l].record, lines[l].sets, 1,
                          double(lines[l].price) / 100.0, double(foreignPrice) / 100.0});
            listCents += lines[l].price * lines[l].sets;
            foreignCents += foreignPrice * lines[l].sets;
        }
        batches.add({no, day(date), u"W%1"_s.arg(b + 1, 3, 10, QLatin1Char('0')), u"02"_s,
                     b % 3 == 0 ? u"P003"_s : u"P006"_s, double(qRound64(listCents * discount)) / 100.0,
                     u"外文原版"_s, discount, double(qRound64(foreignCents * discount)) / 100.0,
                     currencies.at(currency)});
    }
    if (!registerCopies(context, registered))
        return false;
    if (!batches.finish() || !accepted.finish())
        return false;

    const auto found = context.db.createDynaset(u"select chk_batch_no, chk_batch_date from check_acct order by chk_batch_no"_s);
    if (!found) {
        context.error = u"check_acct: "_s + context.db.lastServerErrText();
        return false;
    }
    QList<Batch> all;
    for (found->moveFirst(); !found->isEof(); found->moveNext())
        all.append({found->value(0).toString(), QDate::fromString(found->value(1).toString(), u"yyyy-MM-dd"_s)});

    RowWriter invoices(context, u"invo"_s, {u"invo_no"_s, u"invo_code"_s, u"invo_date"_s, u"invo_amt"_s});
    RowWriter links(context, u"batch_invo"_s, {u"chk_batch_no"_s, u"invo_no"_s, u"invo_code"_s});
    RowWriter items(context, u"bk_prsn_exch_lst"_s,
                    {u"chk_batch_no"_s, u"location"_s, u"fund_src_code"_s, u"marc_rec_no"_s, u"asord_no"_s,
                     u"set_qty"_s, u"vol_qty"_s, u"price"_s, u"tran_date"_s});
    const QStringList codes = {u"144001900111"_s, u"144001900222"_s};
    int invoice = 0;
    for (const Batch &batch : std::as_const(all)) {
        const QDate date = batch.date.isValid() ? batch.date : anchor;
        // Most batches are invoiced, once or twice; a few are still waiting.
        if (!random.chance(0.15)) {
            const int count = random.chance(0.3) ? 2 : 1;
            for (int k = 0; k < count; ++k) {
                const QString number = u"%1"_s.arg(++invoice, 8, 10, QLatin1Char('0'));
                const QString code = codes.at(random.below(int(codes.size())));
                // the amount is what the batch paid, settled once its lines are all in
                invoices.add({number, code, day(date.addDays(random.between(0, 20))), 0.0});
                links.add({batch.no, number, code});
            }
        }
        // Some batches brought items that enter no property account: gifts, maps, discs.
        if (random.chance(0.35)) {
            const int count = random.between(1, 4);
            for (int k = 0; k < count; ++k)
                items.add({batch.no, locations.at(random.below(int(locations.size()))),
                           funds.at(random.below(int(funds.size()))), recordNumber(random.below(records)), QVariant(),
                           random.between(1, 3), random.between(1, 4), random.between(100, 8000) / 100.0,
                           day(date.addDays(random.between(1, 10)))});
        }
    }
    return invoices.finish() && links.finish() && items.finish();
}

} // namespace db::demo
