// Acceptance batches of every ledger class whose serial numbers carry the class's batch
// prefix, as the range lists preset them: each with its order lines, the copies it registered
// under one run of property numbers of its class, invoices and items taken in without property
// numbers; one of them from a vendor the vendor table has lost, with lines still outstanding.

#include "db/demo/DemoContext.h"
#include "db/demo/DemoHoldings.h"
#include "db/demo/DemoRandom.h"
#include "db/demo/RowWriter.h"
#include "platform/db/Database.h"

#include <QDate>

#include <algorithm>
#include <optional>

using namespace Qt::StringLiterals;

namespace db::demo {

namespace {

// A record holds at most this many copies.
constexpr int kMostCopies = 5;

struct LedgerClass
{
    QString code;
    QString batchPrefix;
    QChar propertyPrefix;
    QString docTypes;                 // of the records it takes in, quoted for SQL
    QStringList locations;            // that its copies go to
};

// A record the class may take in: its call number and how many copies it may still receive.
struct Title
{
    QString record, callNo;
    int room;
};

int batchesPerClass(DemoSize size)
{
    return size == DemoSize::Tiny ? 2 : 8;
}

QString digits(qint64 value, int width)
{
    return u"%1"_s.arg(value, width, 10, QLatin1Char('0'));
}

std::optional<QString> firstValue(DemoContext &context, const QString &sql)
{
    const auto rows = context.db.createDynaset(sql);
    if (!rows) {
        context.error = sql + u": "_s + context.db.lastServerErrText();
        return std::nullopt;
    }
    rows->moveFirst();
    return rows->isEof() ? QString() : rows->value(0).toString();
}

// The records of the class's document types that have a call number and room for a copy.
std::optional<QList<Title>> titlesOf(DemoContext &context, const LedgerClass &ledger)
{
    const QString sql =
        u"select m.marc_rec_no, min(c.call_no), coalesce(max(k.n), 0) from marc m "
        u"join call_no_lst c on c.marc_rec_no = m.marc_rec_no and c.cls_id = '01' "
        u"left join (select marc_rec_no, count(*) as n from indi_acct group by marc_rec_no) k "
        u"on k.marc_rec_no = m.marc_rec_no where m.doc_type_code in (%1) "
        u"group by m.marc_rec_no having coalesce(max(k.n), 0) < %2 order by m.marc_rec_no"_s.arg(ledger.docTypes)
            .arg(kMostCopies);
    const auto rows = context.db.createDynaset(sql);
    if (!rows) {
        context.error = u"marc: "_s + context.db.lastServerErrText();
        return std::nullopt;
    }
    QList<Title> titles;
    for (rows->moveFirst(); !rows->isEof(); rows->moveNext())
        titles.append({rows->value(0).toString(), rows->value(1).toString(), kMostCopies - rows->value(2).toInt()});
    return titles;
}

// The serial of the highest property number under the prefix, 0 when there is none.
std::optional<qint64> lastSerial(DemoContext &context, QChar prefix)
{
    const auto highest =
        firstValue(context, u"select max(prop_no) from indi_acct where prop_no like '%1%'"_s.arg(prefix));
    if (!highest)
        return std::nullopt;
    return highest->isEmpty() ? 0 : QStringView(*highest).sliced(1).toLongLong();
}

int roomOf(const QList<Title> &titles)
{
    int room = 0;
    for (const Title &t : titles)
        room += t.room;
    return room;
}

} // namespace

bool writeIntakeBatches(DemoContext &context)
{
    DemoRandom random(context.options.seed, 0x1A7E);
    const QDate anchor = context.options.anchor;
    const QList<LedgerClass> classes = {
        {u"01"_s, u"ZY"_s, u'C', u"'01'"_s, {u"ZW01"_s, u"DY01"_s}},
        {u"02"_s, u"XY"_s, u'W', u"'02'"_s, {u"XW01"_s}},
        {u"03"_s, u"QY"_s, u'Q', u"'11','12'"_s, {u"QK01"_s}},
    };
    const QStringList vendors = {u"P001"_s, u"P002"_s, u"P004"_s, u"P005"_s};
    const QStringList locations = {u"ZW01"_s, u"XW01"_s, u"QK01"_s, u"DY01"_s};
    const QStringList funds = {u"01"_s, u"02"_s, u"03"_s, u"04"_s};
    const QStringList codes = {u"144001900111"_s, u"144001900222"_s};
    const int records = demoScale(context.options.size).records;

    const auto highestBarcode = firstValue(context, u"select max(bar_code) from indi_acct where bar_code like 'T%'"_s);
    if (!highestBarcode)
        return false;
    qint64 barcode = highestBarcode->isEmpty() ? 0 : QStringView(*highestBarcode).sliced(1).toLongLong();

    RowWriter batches(context, u"check_acct"_s,
                      {u"chk_batch_no"_s, u"chk_batch_date"_s, u"chk_year_batch"_s, u"class_type_code"_s,
                       u"publ_code"_s, u"real_pay_amt"_s, u"remark"_s, u"discount"_s});
    RowWriter orders(context, u"order_record"_s,
                     {u"asord_no"_s, u"publ_code"_s, u"ord_date"_s, u"order_set_qty"_s, u"price"_s,
                      u"alr_arri_set_qty"_s, u"finish_flag"_s, u"marc_rec_no"_s});
    RowWriter accepted(context, u"order_check"_s,
                       {u"chk_batch_no"_s, u"asord_no"_s, u"marc_rec_no"_s, u"chk_set_qty"_s, u"chk_vol_qty"_s,
                        u"price"_s});
    RowWriter copies(context, u"indi_acct"_s,
                     {u"prop_no"_s, u"marc_rec_no"_s, u"call_no"_s, u"bar_code"_s, u"price"_s, u"real_price"_s,
                      u"in_date"_s, u"resp_wkr"_s, u"location"_s, u"dis_location"_s, u"cur_loca"_s,
                      u"book_stat_code"_s, u"carrier_code"_s, u"get_mode_code"_s, u"fund_src_code"_s,
                      u"rec_flag_upt_date"_s, u"chk_batch_no"_s, u"asord_no"_s});
    RowWriter invoices(context, u"invo"_s, {u"invo_no"_s, u"invo_code"_s, u"invo_date"_s, u"invo_amt"_s});
    RowWriter links(context, u"batch_invo"_s, {u"chk_batch_no"_s, u"invo_no"_s, u"invo_code"_s});
    RowWriter items(context, u"bk_prsn_exch_lst"_s,
                    {u"chk_batch_no"_s, u"location"_s, u"fund_src_code"_s, u"marc_rec_no"_s, u"set_qty"_s,
                     u"vol_qty"_s, u"price"_s, u"tran_date"_s});
    const int perClass = batchesPerClass(context.options.size);
    int invoice = 0;
    for (const LedgerClass &ledger : classes) {
        std::optional<QList<Title>> titles = titlesOf(context, ledger);
        const std::optional<qint64> last = titles ? lastSerial(context, ledger.propertyPrefix) : std::nullopt;
        if (!last)
            return false;
        qint64 serial = *last;
        for (int b = 0; b < perClass; ++b) {
            const QString no = u"RJ"_s + ledger.code + digits(b + 1, 4);
            const QDate date = anchor.addDays(-40 * (perClass - b) - random.between(0, 20));
            const QString day = date.toString(u"yyyy-MM-dd"_s);
            // the last batch of the Chinese books comes from a vendor no longer on file
            const bool lostVendor = ledger.code == u"01" && b == perClass - 1;
            const QString vendor = lostVendor ? u"P009"_s : vendors.at(random.below(int(vendors.size())));
            const int lines = random.between(2, 8);
            // the copies left to the class shared out over its remaining batches
            int budget = roomOf(*titles) / (perClass - b);
            qint64 listCents = 0;
            for (int l = 0; l < lines && budget > 0 && !titles->isEmpty(); ++l) {
                const QString order = u"RJO"_s + ledger.code + digits(b + 1, 4) + digits(l + 1, 2);
                const qsizetype pick = random.below(int(titles->size()));
                Title &title = (*titles)[pick];
                int sets = random.between(1, 4);
                int volumes = random.chance(0.2) ? 2 : 1;
                const qint64 price = random.between(1500, 16000);
                // a line takes in no more copies than its record and the batch have room for
                const int room = std::min(title.room, budget);
                if (sets * volumes > room) {
                    volumes = 1;
                    sets = room;
                }
                // some lines ordered more sets than this delivery brought
                const int ordered = sets + (random.chance(0.25) ? random.between(1, 2) : 0);
                orders.add({order, vendor, date.addDays(-random.between(30, 120)).toString(u"yyyy-MM-dd"_s), ordered,
                            double(price) / 100.0, sets, ordered > sets ? u"4"_s : u"2"_s, title.record});
                accepted.add({no, order, title.record, sets, volumes, double(price) / 100.0});
                listCents += price * sets;
                const QString &location = ledger.locations.at(random.below(int(ledger.locations.size())));
                const QString &fund = funds.at(random.below(int(funds.size())));
                for (int k = 0; k < sets * volumes; ++k) {
                    // the volumes of a set share its price, the first taking what division leaves
                    const qint64 share = price / volumes + (k % volumes == 0 ? price % volumes : 0);
                    copies.add({QString(ledger.propertyPrefix + digits(++serial, 7)), title.record, title.callNo,
                                QString(u"T"_s + digits(++barcode, 9)), double(share) / 100.0,
                                QVariant(), day, u"0003"_s, location, location,
                                location, u"41"_s, u"01"_s, u"01"_s, fund, day, no, order});
                }
                title.room -= sets * volumes;
                budget -= sets * volumes;
                if (title.room == 0)
                    titles->removeAt(pick);
            }
            // the lost vendor's other lines of the time: sent, and nothing of them came
            for (int l = 0; lostVendor && l < 3; ++l) {
                orders.add({QString(u"RJO"_s + ledger.code + digits(b + 1, 4) + u"W"_s + digits(l + 1, 1)), vendor,
                            date.addDays(-random.between(30, 120)).toString(u"yyyy-MM-dd"_s), random.between(1, 4),
                            random.between(1500, 16000) / 100.0, 0, u"1"_s, recordNumber(random.below(records))});
            }
            const double discount = random.chance(0.5) ? 0.8 : 0.85;
            batches.add({no, day, QString(ledger.batchPrefix + digits(b + 1, 4)), ledger.code, vendor,
                         double(qRound64(listCents * discount)) / 100.0, b == 0 ? u"年度首批"_s : QString(), discount});
            const int bills = random.below(3); // none, one or two
            for (int k = 0; k < bills; ++k) {
                const QString number = u"RJ"_s + digits(++invoice, 6);
                const QString code = codes.at(random.below(int(codes.size())));
                invoices.add({number, code, date.addDays(random.between(0, 15)).toString(u"yyyy-MM-dd"_s), 0.0});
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
    if (!(batches.finish() && orders.finish() && accepted.finish() && copies.finish() && invoices.finish()
          && links.finish() && items.finish()))
        return false;
    // The new copies are on the shelves, and went to cataloguing as the other accepted copies did.
    return runStatement(context, u"item"_s,
                        u"insert into item (prop_no, bar_code, marc_rec_no, call_no, location, book_stat_code, "
                        u"book_lend_flag, year_circ_times, total_circ_times, price, carrier_code, resp_wkr, in_date, "
                        u"rec_flag_upt_date) select prop_no, bar_code, marc_rec_no, call_no, dis_location, book_stat_code, "
                        u"'0', 0, 0, price, carrier_code, '0004', in_date, rec_flag_upt_date from indi_acct "
                        u"where chk_batch_no like 'RJ%'"_s)
        && assignHandovers(context, u"chk_batch_no like 'RJ%'"_s);
}

} // namespace db::demo
