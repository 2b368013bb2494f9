// What the new-book allocation shows beyond the accepted copies themselves: a hand-over to the
// locations at the end of every month of accepted copies before the regular hand-overs began,
// each copy going with the first hand-over on or after its intake, and in the newest year a
// few accepted copies without a location or without a call number.

#include "db/demo/BookShowcase.h"
#include "db/demo/DemoContext.h"
#include "db/demo/DemoRandom.h"
#include "db/demo/RowWriter.h"
#include "platform/db/Database.h"

#include <QDate>

using namespace Qt::StringLiterals;

namespace db::demo {

namespace {

// Copies of each odd kind in the newest year.
constexpr int kOddCopies = 4;

QString firstValue(DemoContext &context, const QString &sql)
{
    const auto rows = context.db.createDynaset(sql);
    if (!rows) {
        context.error = sql + u": "_s + context.db.lastServerErrText();
        return {};
    }
    rows->moveFirst();
    return rows->isEof() ? QString() : rows->value(0).toString();
}

bool run(DemoContext &context, const QString &sql)
{
    if (context.db.executeSql(sql))
        return true;
    context.error = sql + u": "_s + context.db.lastServerErrText();
    return false;
}

bool writeMonthlyHandovers(DemoContext &context)
{
    const QDate first = QDate::fromString(
        firstValue(context, u"select min(in_date) from indi_acct where chk_batch_no is not null and move_batch is not null"_s),
        u"yyyy-MM-dd"_s);
    const QDate regular =
        QDate::fromString(firstValue(context, u"select min(send_cata_date) from transfer_doc"_s).left(10), u"yyyy-MM-dd"_s);
    if (!context.error.isEmpty())
        return false;
    if (!first.isValid() || !regular.isValid())
        return true;
    RowWriter handovers(context, u"transfer_doc"_s, {u"move_batch"_s, u"send_cata_date"_s, u"send_store_date"_s});
    for (QDate month(first.year(), first.month(), 1);; month = month.addMonths(1)) {
        const QDate last = month.addDays(month.daysInMonth() - 1);
        if (last >= regular)
            break;
        const QString day = last.toString(u"yyyy-MM-dd"_s);
        handovers.add({QString(u"SB"_s + last.toString(u"yyyyMMdd"_s)), day, day});
    }
    return handovers.finish()
        && run(context, u"update indi_acct set move_batch = (select min(transfer_doc.move_batch) from transfer_doc "
                        u"where transfer_doc.send_cata_date >= indi_acct.in_date) "
                        u"where chk_batch_no is not null and move_batch is not null and in_date < '%1'"_s.arg(
                            regular.toString(u"yyyy-MM-dd"_s)));
}

bool writeOddCopies(DemoContext &context)
{
    // Accepted copies of the newest year that no loan, shelf or showcase relies on. The loans are
    // an outer join: they have no index on the copy yet, and SQLite makes one for a join, where it
    // would read them all again for each copy of a sub-query.
    const auto rows = context.db.createDynaset(
        u"select a.prop_no from indi_acct a left join lend_hist h on h.prop_no_f = a.prop_no "
        u"where a.chk_batch_no is not null and a.in_date >= '%1-01-01' and a.dis_location is not null "
        u"and a.call_no is not null and a.shelf_no is null and a.marc_rec_no <> '%2' and h.prop_no_f is null "
        u"order by a.prop_no"_s.arg(
            QString::number(context.lastYear()), kShowcaseRecord));
    if (!rows) {
        context.error = u"indi_acct: "_s + context.db.lastServerErrText();
        return false;
    }
    QStringList candidates;
    for (rows->moveFirst(); !rows->isEof(); rows->moveNext())
        candidates << rows->value(0).toString();
    DemoRandom random(context.options.seed, 0x4EB0);
    QStringList picked;
    while (picked.size() < 2 * kOddCopies && picked.size() < candidates.size()) {
        const QString prop = candidates.at(random.below(int(candidates.size())));
        if (!picked.contains(prop))
            picked << prop;
    }
    // The kinds take turns, so that a small library has one of each.
    const auto quoted = [&picked](qsizetype kind) {
        QStringList list;
        for (qsizetype i = kind; i < picked.size(); i += 2)
            list << u'\'' + picked.at(i) + u'\'';
        return list.isEmpty() ? u"''"_s : list.join(u',');
    };
    return run(context, u"update indi_acct set dis_location = null where prop_no in (%1)"_s.arg(quoted(0)))
        && run(context, u"update indi_acct set call_no = null where prop_no in (%1)"_s.arg(quoted(1)))
        && run(context, u"update item set call_no = null where prop_no in (%1)"_s.arg(quoted(1)));
}

} // namespace

bool writeNewBookHandovers(DemoContext &context)
{
    return writeMonthlyHandovers(context) && writeOddCopies(context);
}

} // namespace db::demo
