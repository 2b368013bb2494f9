/*
 * Loads copies in order of intake day, hands them out a title at a time so that none is given
 * twice, and writes their batch and order back through a temporary table. The pool relies on that
 * order: a span of days is a run of positions, and m_next, m_titleOf and m_titleCopies all speak
 * of copies by position.
 */
#include "db/demo/AcceptedCopies.h"

#include "db/demo/DemoRandom.h"
#include "db/demo/RowWriter.h"
#include "platform/db/Database.h"

#include <QHash>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace db::demo {

std::optional<std::vector<IntakeCopy>> loadIntakeCopies(DemoContext &context, const QString &sql)
{
    const auto rows = context.db.createDynaset(sql);
    if (!rows) {
        context.error = u"indi_acct: "_s + context.db.lastServerErrText();
        return std::nullopt;
    }
    std::vector<IntakeCopy> copies;
    for (rows->moveFirst(); !rows->isEof(); rows->moveNext()) {
        copies.push_back({rows->value(0).toString(), rows->value(1).toString(),
                          QDate::fromString(rows->value(2).toString().left(10), u"yyyy-MM-dd"_s),
                          rows->value(3).toDouble()});
    }
    // Copies of one day keep the statement's order. A date that could not be parsed is a null
    // QDate, which sorts before every valid day.
    std::stable_sort(copies.begin(), copies.end(), [](const IntakeCopy &a, const IntakeCopy &b) { return a.day < b.day; });
    return copies;
}

IntakeCopyPool::IntakeCopyPool(std::vector<IntakeCopy> copies)
    : m_copies(std::move(copies))
    , m_next(m_copies.size() + 1)
    , m_titleOf(m_copies.size())
{
    QHash<QString, size_t> titles;
    // The extra last position stands for no copy and always leads to itself, so a search past the
    // last free copy ends there.
    for (size_t i = 0; i <= m_copies.size(); ++i)
        m_next[i] = i;
    for (size_t i = 0; i < m_copies.size(); ++i) {
        const auto found = titles.constFind(m_copies[i].record);
        // Titles are numbered as they first appear: records X, Y, X get 0, 1, 0, and the copies of
        // title 0 are positions 0 and 2.
        const size_t title = found != titles.constEnd() ? *found : titles.insert(m_copies[i].record, titles.size()).value();
        if (title == m_titleCopies.size())
            m_titleCopies.emplace_back();
        m_titleCopies[title].push_back(i);
        m_titleOf[i] = title;
    }
}

size_t IntakeCopyPool::nextFree(size_t i)
{
    while (m_next[i] != i) {
        // Shortens the chain on the way: with 0, 1 and 2 taken, a search from 0 points 0 at 2 and
        // ends at 3.
        m_next[i] = m_next[m_next[i]];
        i = m_next[i];
    }
    return i;
}

void IntakeCopyPool::remove(size_t i)
{
    m_next[i] = i + 1;
}

std::vector<const IntakeCopy *> IntakeCopyPool::take(const QDate &from, const QDate &to, int wanted, DemoRandom &random)
{
    const auto byDay = [](const IntakeCopy &c, const QDate &d) { return c.day < d; };
    const size_t lo = size_t(std::lower_bound(m_copies.begin(), m_copies.end(), from, byDay) - m_copies.begin());
    // The end is exclusive, the first copy after `to`, so the copies of `to` itself count.
    const size_t hi = size_t(std::lower_bound(m_copies.begin(), m_copies.end(), to.addDays(1), byDay) - m_copies.begin());
    std::vector<const IntakeCopy *> taken;
    if (lo >= hi || wanted <= 0)
        return taken;
    // A taken draw moves on to the next free copy, and past the end of the span the search starts
    // again at lo.
    size_t first = nextFree(lo + size_t(random.below(int(hi - lo))));
    if (first >= hi)
        first = nextFree(lo);
    if (first >= hi)
        return taken;
    for (size_t i : m_titleCopies[m_titleOf[first]]) {
        if (int(taken.size()) == wanted)
            break;
        // A title's copies may lie outside the span or be taken already.
        if (i >= lo && i < hi && nextFree(i) == i) {
            taken.push_back(&m_copies[i]);
            remove(i);
        }
    }
    return taken;
}

bool registerCopies(DemoContext &context, const std::vector<Registration> &registrations)
{
    if (registrations.empty())
        return true;
    if (!runStatement(context, u"demo_registration"_s,
                      u"create temporary table demo_registration (prop_no text primary key, chk_batch_no text, asord_no text)"_s))
        return false;
    RowWriter rows(context, u"demo_registration"_s, {u"prop_no"_s, u"chk_batch_no"_s, u"asord_no"_s});
    for (const Registration &r : registrations)
        rows.add({r.prop, r.batch, r.order});
    // Without the where clause, the copies not named would have their batch and order set to null.
    return rows.finish()
        && runStatement(context, u"indi_acct"_s,
                        u"update indi_acct set chk_batch_no = (select r.chk_batch_no from demo_registration r where r.prop_no = indi_acct.prop_no), "
                        u"asord_no = (select r.asord_no from demo_registration r where r.prop_no = indi_acct.prop_no) "
                        u"where prop_no in (select prop_no from demo_registration)"_s)
        && runStatement(context, u"demo_registration"_s, u"drop table demo_registration"_s);
}

} // namespace db::demo
