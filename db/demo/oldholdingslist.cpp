// Titles whose property numbers break their run, for the old holdings list: here and there two
// titles whose copies were numbered one after the other exchange the copies at the seam, so
// that each keeps its number of copies and holds two runs with a gap between them. Only copies
// never lent nor ordered are exchanged, so that every loan and order stays with its title; the
// item records follow.

#include "db/demo/BookShowcase.h"
#include "db/demo/DemoContext.h"
#include "db/demo/DemoRandom.h"
#include "db/demo/RowWriter.h"
#include "platform/db/Database.h"

#include <QSet>

#include <optional>

using namespace Qt::StringLiterals;

namespace db::demo {

namespace {

constexpr quint64 kOldListStream = 0x6f6c64ULL << 40; // "old"
// About one seam in this many becomes an exchange.
constexpr int kSeamsPerExchange = 40;

struct Title
{
    QString record, lowest, highest;
};

// The same prefix, and the digits after it one apart.
bool adjacent(const QString &lower, const QString &upper)
{
    return lower.size() == upper.size() && !lower.isEmpty() && lower.at(0) == upper.at(0) &&
           QStringView(upper).sliced(1).toLongLong() == QStringView(lower).sliced(1).toLongLong() + 1;
}

// The copy joins the record, with the call number and price its other copies there have (its net
// price at the same share).
bool moveCopy(DemoContext &context, const QString &prop, const QString &record, const QString &model)
{
    const QList<std::pair<QString, QVariant>> values{{u"prop"_s, prop}, {u"rec"_s, record}, {u"model"_s, model}};
    return runStatement(context, u"indi_acct"_s,
                        u"update indi_acct set marc_rec_no = :rec, call_no = (select call_no from indi_acct "
                        u"where prop_no = :model), real_price = round(real_price * (select price from indi_acct where "
                        u"prop_no = :model) / price, 2), price = (select price from indi_acct where prop_no = :model) "
                        u"where prop_no = :prop"_s,
                        values)
        && runStatement(context, u"item"_s,
                        u"update item set marc_rec_no = :rec, call_no = (select call_no from indi_acct "
                        u"where prop_no = :prop), price = (select price from indi_acct where prop_no = :prop) where prop_no = :prop"_s,
                        {{u"prop"_s, prop}, {u"rec"_s, record}})
;
}

// The copies at either end of a title's property-number run that no loan, past or current,
// names, and that came in against no order, which names their title. One pass over the loans:
// they have no index on the copy while the demo is written.
std::optional<QSet<QString>> neverLentEnds(DemoContext &context)
{
    const auto rows = context.db.createDynaset(
        u"select min(prop_no) from indi_acct group by marc_rec_no having count(*) >= 2 "
        u"union select max(prop_no) from indi_acct group by marc_rec_no having count(*) >= 2 "
        u"except select prop_no_f from lend_hist except select prop_no from lend_lst "
        u"except select prop_no from indi_acct where asord_no is not null"_s);
    if (!rows) {
        context.error = u"lend_hist: "_s + context.db.lastServerErrText();
        return std::nullopt;
    }
    QSet<QString> ends;
    for (rows->moveFirst(); !rows->isEof(); rows->moveNext())
        ends.insert(rows->value(0).toString());
    return ends;
}

} // namespace

bool writeOldListNumbers(DemoContext &context)
{
    DemoRandom random(context.options.seed, kOldListStream);
    const auto titles = context.db.createDynaset(
        u"select marc_rec_no, min(prop_no), max(prop_no) from indi_acct group by marc_rec_no "
        u"having count(*) >= 2 order by min(prop_no)"_s);
    if (!titles) {
        context.error = u"indi_acct: "_s + context.db.lastServerErrText();
        return false;
    }
    const std::optional<QSet<QString>> free = neverLentEnds(context);
    if (!free)
        return false;
    QList<Title> list;
    for (titles->moveFirst(); !titles->isEof(); titles->moveNext())
        list.append({titles->value(0).toString(), titles->value(1).toString(), titles->value(2).toString()});
    for (qsizetype i = 0; i + 1 < list.size(); ++i) {
        const Title &a = list.at(i);
        const Title &b = list.at(i + 1);
        if (a.record == kShowcaseRecord || b.record == kShowcaseRecord || !adjacent(a.highest, b.lowest) ||
            random.below(kSeamsPerExchange) != 0)
            continue;
        if (!free->contains(a.highest) || !free->contains(b.lowest))
            continue;
        if (!moveCopy(context, a.highest, b.record, b.highest) || !moveCopy(context, b.lowest, a.record, a.lowest))
            return false;
        ++i; // b's lowest number is a's now
    }
    return true;
}

} // namespace db::demo
