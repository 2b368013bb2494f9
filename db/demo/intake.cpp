// Acceptance batches of every ledger class whose serial numbers carry the class's batch
// prefix, as the range lists preset them: each with its order lines, invoices and items taken
// in without property numbers; one of them from a vendor the vendor table has lost.

#include "db/demo/DemoContext.h"
#include "db/demo/DemoHoldings.h"
#include "db/demo/DemoRandom.h"
#include "db/demo/RowWriter.h"

#include <QDate>

using namespace Qt::StringLiterals;

namespace db::demo {

namespace {

struct LedgerClass
{
    QString code;
    QString batchPrefix;
};

int batchesPerClass(DemoSize size)
{
    return size == DemoSize::Tiny ? 2 : 8;
}

QString digits(int value, int width)
{
    return u"%1"_s.arg(value, width, 10, QLatin1Char('0'));
}

} // namespace

bool writeIntakeBatches(DemoContext &context)
{
    DemoRandom random(context.options.seed, 0x1A7E);
    const QDate anchor = context.options.anchor;
    const int records = demoScale(context.options.size).records;
    const QList<LedgerClass> classes = {{u"01"_s, u"ZY"_s}, {u"02"_s, u"XY"_s}, {u"03"_s, u"QY"_s}};
    const QStringList vendors = {u"P001"_s, u"P002"_s, u"P004"_s, u"P005"_s};
    const QStringList locations = {u"ZW01"_s, u"XW01"_s, u"QK01"_s, u"DY01"_s};
    const QStringList funds = {u"01"_s, u"02"_s, u"03"_s, u"04"_s};
    const QStringList codes = {u"144001900111"_s, u"144001900222"_s};

    RowWriter batches(context, u"check_acct"_s,
                      {u"chk_batch_no"_s, u"chk_batch_date"_s, u"chk_year_batch"_s, u"class_type_code"_s,
                       u"publ_code"_s, u"real_pay_amt"_s, u"remark"_s, u"discount"_s});
    RowWriter orders(context, u"order_record"_s,
                     {u"asord_no"_s, u"publ_code"_s, u"ord_date"_s, u"order_set_qty"_s, u"price"_s,
                      u"alr_arri_set_qty"_s, u"finish_flag"_s, u"marc_rec_no"_s});
    RowWriter accepted(context, u"order_check"_s,
                       {u"chk_batch_no"_s, u"asord_no"_s, u"marc_rec_no"_s, u"chk_set_qty"_s, u"chk_vol_qty"_s,
                        u"price"_s});
    RowWriter invoices(context, u"invo"_s, {u"invo_no"_s, u"invo_code"_s, u"invo_date"_s, u"invo_amt"_s});
    RowWriter links(context, u"batch_invo"_s, {u"chk_batch_no"_s, u"invo_no"_s, u"invo_code"_s});
    RowWriter items(context, u"bk_prsn_exch_lst"_s,
                    {u"chk_batch_no"_s, u"location"_s, u"fund_src_code"_s, u"marc_rec_no"_s, u"set_qty"_s,
                     u"vol_qty"_s, u"price"_s, u"tran_date"_s});
    const int perClass = batchesPerClass(context.options.size);
    int invoice = 0;
    for (const LedgerClass &ledger : classes) {
        for (int b = 0; b < perClass; ++b) {
            const QString no = u"RJ"_s + ledger.code + digits(b + 1, 4);
            const QDate date = anchor.addDays(-40 * (perClass - b) - random.between(0, 20));
            // the last batch of the Chinese books comes from a vendor no longer on file
            const QString vendor = ledger.code == u"01" && b == perClass - 1 ? u"P099"_s
                                                                             : vendors.at(random.below(int(vendors.size())));
            const int lines = random.between(2, 8);
            qint64 listCents = 0;
            for (int l = 0; l < lines; ++l) {
                const QString order = u"RJO"_s + ledger.code + digits(b + 1, 4) + digits(l + 1, 2);
                const QString record = recordNumber(random.below(records));
                const int sets = random.between(1, 4);
                const int volumes = random.chance(0.2) ? 2 : 1;
                const qint64 price = random.between(1500, 16000);
                orders.add({order, vendor, date.addDays(-random.between(30, 120)).toString(u"yyyy-MM-dd"_s), sets,
                            double(price) / 100.0, sets, u"1"_s, record});
                accepted.add({no, order, record, sets, volumes, double(price) / 100.0});
                listCents += price * sets;
            }
            const double discount = random.chance(0.5) ? 0.8 : 0.85;
            batches.add({no, date.toString(u"yyyy-MM-dd"_s), QString(ledger.batchPrefix + digits(b + 1, 4)), ledger.code, vendor,
                         double(qRound64(listCents * discount)) / 100.0, b == 0 ? u"年度首批"_s : QString(), discount});
            const int bills = random.below(3); // none, one or two
            for (int k = 0; k < bills; ++k) {
                const QString number = u"RJ"_s + digits(++invoice, 6);
                const QString code = codes.at(random.below(int(codes.size())));
                invoices.add({number, code, date.addDays(random.between(0, 15)).toString(u"yyyy-MM-dd"_s),
                              random.between(10000, 500000) / 100.0});
                links.add({no, number, code});
            }
            if (random.chance(0.5)) {
                const int count = random.between(1, 3);
                for (int k = 0; k < count; ++k)
                    items.add({no, locations.at(random.below(int(locations.size()))),
                               funds.at(random.below(int(funds.size()))), recordNumber(random.below(records)),
                               random.between(1, 3), random.between(1, 4), random.between(200, 6000) / 100.0,
                               date.addDays(random.between(1, 10)).toString(u"yyyy-MM-dd"_s)});
            }
        }
    }
    return batches.finish() && orders.finish() && accepted.finish() && invoices.finish() && links.finish()
           && items.finish();
}

} // namespace db::demo
