// What the holdings list can narrow copies by beyond the register's own columns: shelf numbers
// in most rooms, attachments and remarks on a few copies (one remark with an apostrophe), the
// order numbers of copies that came in outside an acceptance batch, the cataloguers'
// workspaces with the records they hold, a few copies in each lending state besides lent and
// on the shelf, and one batch with more invoices than its list has room for. The copies' other columns stay as their areas wrote
// them; only columns still empty are filled.

#include "db/demo/DemoContext.h"
#include "db/demo/DemoHoldings.h"
#include "db/demo/DemoRandom.h"
#include "db/demo/RowWriter.h"
#include "platform/db/Database.h"

#include <algorithm>

#include <set>

using namespace Qt::StringLiterals;

namespace db::demo {

namespace {

constexpr quint64 kCopyDetailStream = 0x686c73ULL << 40; // "hls"

// The copy's serial, from its bar code: the same on both engines.
const QString kSerial = u"cast(substr(bar_code, 2) as integer)"_s;

bool writeShelfNumbers(DemoContext &context, DemoRandom &random)
{
    const auto rooms = context.db.createDynaset(
        u"select distinct dis_location from indi_acct where dis_location is not null order by dis_location"_s);
    if (!rooms) {
        context.error = u"indi_acct: "_s + context.db.lastServerErrText();
        return false;
    }
    QStringList locations;
    for (rooms->moveFirst(); !rooms->isEof(); rooms->moveNext())
        locations << rooms->value(0).toString();
    // Most rooms shelve by bay, shelf and row, each room with its own letter; a tenth of their
    // copies is not shelved yet. One room keeps no shelf numbers.
    const int unshelvedRoom = random.below(int(locations.size()));
    for (qsizetype i = 0; i < locations.size(); ++i) {
        if (i == unshelvedRoom)
            continue;
        const QChar letter(u'A' + random.below(26));
        const int bays = random.between(12, 60);
        if (!runStatement(context, u"indi_acct"_s,
                          u"update indi_acct set shelf_no = :letter || (%1 % %2 + 1) || '-' || (%1 / %2 % 6 + 1) "
                          u"|| '-' || (%1 / %2 / 6 % 8 + 1) where dis_location = :room and %1 % 10 <> 0 and shelf_no is null"_s
                              .arg(kSerial)
                              .arg(bays),
                          {{u"letter"_s, QString(letter)}, {u"room"_s, locations.at(i)}}))
            return false;
    }
    return true;
}

// Each text goes to the copies whose serial leaves its own remainder.
bool writeNotes(DemoContext &context, DemoRandom &random, const QString &column, const QStringList &texts, int modulus)
{
    std::set<int> used;
    for (const QString &text : texts) {
        int remainder = random.below(modulus);
        while (!used.insert(remainder).second)
            remainder = (remainder + 1) % modulus;
        if (!runStatement(context, u"indi_acct"_s,
                          u"update indi_acct set %1 = :note where %2 % %3 = %4 and %1 is null"_s.arg(column, kSerial)
                              .arg(modulus)
                              .arg(remainder),
                          {{u"note"_s, text}}))
            return false;
    }
    return true;
}

bool writeCopyOrders(DemoContext &context)
{
    // Two copies in three that came in without an acceptance batch, after their record's orders,
    // carry its first order.
    return runStatement(context, u"indi_acct"_s,
                        u"update indi_acct set asord_no = o.asord_no from (select marc_rec_no, min(asord_no) as asord_no, "
                        u"max(ord_date) as ordered from order_record where marc_rec_no is not null group by marc_rec_no) o "
                        u"where o.marc_rec_no = indi_acct.marc_rec_no and indi_acct.asord_no is null "
                        u"and indi_acct.chk_batch_no is null and indi_acct.in_date >= o.ordered and "_s
                        + kSerial + u" % 3 <> 0"_s);
}

bool writeWorkspaces(DemoContext &context, DemoRandom &random)
{
    const int records = demoScale(context.options.size).records;
    const int workspaces = std::max(4, records / 1000);
    RowWriter rows(context, u"workspace_detl"_s, {u"cata_no"_s, u"marc_rec_no"_s});
    for (int w = 0; w < workspaces; ++w) {
        const QString workspace = u"GZ%1"_s.arg(w + 1, 4, 10, QLatin1Char('0'));
        std::set<int> held;
        const int size = random.between(5, 60);
        while (int(held.size()) < std::min(size, records))
            held.insert(random.below(records));
        for (int record : held)
            rows.add({workspace, recordNumber(record)});
    }
    return rows.finish();
}

// A copy on the shelf in two hundred moves to one of the states of reservation, entrusted
// and interlibrary lending.
bool writeLendingStates(DemoContext &context)
{
    for (int flag = 2; flag <= 5; ++flag) {
        if (!runStatement(context, u"item"_s,
                          u"update item set book_lend_flag = '%1' where book_lend_flag = '0' and %2 % 211 = %1"_s
                              .arg(flag)
                              .arg(kSerial),
                          {}))
            return false;
    }
    return true;
}

// The first invoiced batch gets a hundred more invoices of its supplier's delivery notes.
bool writeManyInvoices(DemoContext &context)
{
    const auto first = context.db.createDynaset(u"select min(chk_batch_no) from batch_invo"_s);
    if (!first) {
        context.error = u"batch_invo: "_s + context.db.lastServerErrText();
        return false;
    }
    if (first->isEof() || first->value(0).isNull())
        return true;
    const QString batch = first->value(0).toString();
    const auto dated = context.db.createDynaset(u"select chk_batch_date from check_acct where chk_batch_no = '%1'"_s.arg(batch));
    if (!dated) {
        context.error = u"check_acct: "_s + context.db.lastServerErrText();
        return false;
    }
    dated->moveFirst();
    const QVariant batchDay = dated->isEof() ? QVariant() : dated->value(0);
    RowWriter invoices(context, u"invo"_s, {u"invo_no"_s, u"invo_code"_s, u"invo_date"_s, u"invo_amt"_s});
    RowWriter links(context, u"batch_invo"_s, {u"chk_batch_no"_s, u"invo_no"_s, u"invo_code"_s});
    for (int i = 1; i <= 100; ++i) {
        const QString number = u"9%1"_s.arg(i, 7, 10, QLatin1Char('0'));
        invoices.add({number, u"144001900333"_s, batchDay, 0.0});
        links.add({batch, number, u"144001900333"_s});
    }
    return invoices.finish() && links.finish();
}

} // namespace

bool writeHoldingsListDetails(DemoContext &context)
{
    DemoRandom random(context.options.seed, kCopyDetailStream);
    return writeShelfNumbers(context, random)
        && writeNotes(context, random, u"attachment"_s, {u"光盘1张"_s, u"附图2幅"_s, u"磁带1盘"_s, u"附册1本"_s}, 97)
        && writeNotes(context, random, u"remark"_s, {u"赠书"_s, u"破损已修补"_s, u"O'Brien捐赠"_s, u"复本"_s}, 89)
        && writeCopyOrders(context) && writeWorkspaces(context, random) && writeLendingStates(context)
        && writeManyInvoices(context);
}

} // namespace db::demo
