// The readers' purchase suggestions (suggest) and the recommendations made against the
// vendors' order catalogues (recm_doc), over the years of the history. Most name a title of
// the order book, so that part of them was ordered and accessioned; some suggestions carry no
// order number, some certificates belong to readers who have left, some titles are known only
// from a vendor's catalogue, and the dates carry times, a few late on a month's last day.

#include "db/demo/DemoClasses.h"
#include "db/demo/DemoContext.h"
#include "db/demo/DemoNames.h"
#include "db/demo/DemoRandom.h"
#include "db/demo/RowWriter.h"
#include "platform/db/Database.h"

#include <QDate>
#include <QTime>

#include <cmath>
#include <vector>

using namespace Qt::StringLiterals;

namespace db::demo {

namespace {

constexpr quint64 kSuggestionStream = 0x73756767657374ULL; // "suggest"

// Targets for one demo size. The titles figure is a ceiling that orderedTitles splits between two
// queries, so fewer may come back, while catalogue is the exact number of titles made up here.
struct Counts
{
    int suggestions, recommendations, titles, catalogue;
};

Counts countsOf(DemoSize size)
{
    // Large leaves the switch and takes the return below, which also gives a result for a value
    // outside the enumeration.
    switch (size) {
    case DemoSize::Tiny: return {150, 80, 60, 20};
    case DemoSize::Small: return {3000, 1500, 600, 150};
    case DemoSize::Large: break;
    }
    return {200000, 100000, 20000, 5000};
}

// One title, as text, whichever source it came from. Ordered and catalogue titles share this type,
// so the recommendation loop can draw from either list.
struct Title
{
    QString asordNo, title, author, publisher, year, isbn, marcType;
};

// A popular few and a long tail, so that the rankings show leaders and ties.
int popular(DemoRandom &random, int n)
{
    // Cubing the draw crowds the picks toward index 0: with n = 600 a draw of 0.5 gives 600 *
    // 0.125 = 75. The minimum keeps the index inside the list. n must be at least 1, since 0 would
    // give -1, which the callers turn into a huge size_t.
    return std::min(n - 1, int(n * std::pow(random.real(), 3)));
}

QString when(DemoRandom &random, int firstDay, int days)
{
    QDate day = QDate::fromJulianDay(firstDay + random.below(days));
    // Seconds since midnight, from 28800 (08:00) to 79200 (22:00).
    int second = random.between(8 * 3600, 22 * 3600);
    if (random.chance(0.03)) {
        // late on the last day of a month
        day = QDate(day.year(), day.month(), day.daysInMonth());
        // The upper bound is 86399, that is 23:59:59. One second more would make addSecs wrap
        // round to 00:00:00 of the same date.
        second = random.between(23 * 3600, 24 * 3600 - 1);
    }
    return day.toString(u"yyyy-MM-dd"_s) + u' ' + QTime(0, 0).addSecs(second).toString(u"hh:mm:ss"_s);
}

QString certificate(DemoRandom &random, const std::vector<QString> &readers)
{
    // Four padded digits, so a draw of 7 gives GONE0007. The other certificates come from the
    // reader list, where popular favours those at the front, the lowest cert_id values.
    if (random.chance(0.04))
        return u"GONE%1"_s.arg(random.below(500), 4, 10, QLatin1Char('0'));
    return readers[size_t(popular(random, int(readers.size())))];
}

std::vector<Title> orderedTitles(DemoContext &context, int limit)
{
    std::vector<Title> titles;
    // the order book first, then the copies whose order number no order line holds
    const QString columns = u"m.m_title, m.m_author, m.m_publisher, m.m_pub_year, m.m_isbn, m.marc_type"_s;
    // Each query gets half the limit, 30 and 30 for Tiny. The first applies it after the join and
    // the title filter. The second applies it to the grouped order numbers before the join, so a
    // number without a marc record lowers its yield. min(marc_rec_no) leaves one record per order
    // number. Both are sorted, because popular picks by position and another row order would
    // change the chosen titles.
    const QStringList queries{
        u"select o.asord_no, "_s + columns + u" from order_record o join marc m on m.marc_rec_no = o.marc_rec_no"
                                            u" where m.m_title is not null order by o.asord_no limit "_s
            + QString::number(limit / 2),
        u"select i.asord_no, "_s + columns + u" from (select asord_no, min(marc_rec_no) marc_rec_no from indi_acct"
                                            u" where asord_no like 'JF%' group by asord_no order by asord_no limit "_s
            + QString::number(limit / 2) + u") i join marc m on m.marc_rec_no = i.marc_rec_no order by i.asord_no"_s};
    for (const QString &sql : queries) {
        // A query that yields no dynaset adds nothing. The caller reports an error only when the
        // whole list stays empty.
        if (const auto rows = context.db.createDynaset(sql)) {
            for (rows->moveFirst(); !rows->isEof(); rows->moveNext())
                titles.push_back({rows->value(0).toString(), rows->value(1).toString(), rows->value(2).toString(),
                                  rows->value(3).toString(), rows->value(4).toString(), rows->value(5).toString(),
                                  rows->value(6).toString()});
        }
    }
    return titles;
}

} // namespace

// Reads back readers, orders, copies and marc records, so those tables must be filled before this
// runs. All draws come from one generator in sequence, and an added or removed draw shifts the
// values of the rows after it.
bool writeSuggestions(DemoContext &context)
{
    std::vector<QString> readers;
    if (const auto rows = context.db.createDynaset(u"select cert_id from reader order by cert_id"_s)) {
        for (rows->moveFirst(); !rows->isEof(); rows->moveNext())
            readers.push_back(rows->value(0).toString());
    }
    const Counts counts = countsOf(context.options.size);
    std::vector<Title> ordered = orderedTitles(context, counts.titles);
    // popular needs a list with at least one entry, so this check has to come before the first
    // pick.
    if (readers.empty() || ordered.empty()) {
        context.error = u"suggestions: no readers or no ordered titles"_s;
        return false;
    }
    DemoRandom random(context.options.seed, kSuggestionStream);
    const int firstDay = int(QDate(context.firstYear(), 1, 1).toJulianDay());
    // The 1 counts the anchor day itself: from 1 January to an anchor of 3 January there are 3
    // days, giving offsets 0 to 2.
    const int days = int(context.options.anchor.toJulianDay()) - firstDay + 1;
    const QList<DemoClass> &classes = demoClassNumbers();
    const QStringList kinds{u"导论"_s, u"研究"_s, u"实践"_s, u"手册"_s, u"史话"_s, u"新编"_s};

    // Titles known only from a vendor's catalogue, classed by the vendor's class number.
    std::vector<Title> catalogue;
    // The loop below fills both tables in step, and the AM number in record links an entry to its
    // marc row.
    RowWriter entries(context, u"asord_cata_detl"_s, {u"asord_cata_no"_s, u"asord_no"_s, u"asord_marc_rec_no"_s, u"kind_no"_s});
    RowWriter catalogueRecords(context, u"asord_marc"_s,
                               {u"asord_marc_rec_no"_s, u"marc_type"_s, u"m_title"_s, u"m_author"_s, u"m_publisher"_s,
                                u"m_pub_year"_s, u"m_isbn"_s});
    for (int i = 1; i <= counts.catalogue; ++i) {
        const DemoClass &c = classes.at(random.below(int(classes.size())));
        const bool western = random.chance(0.2);
        const QString record = u"AM%1"_s.arg(i, 7, 10, QLatin1Char('0'));
        // Items in braces are evaluated left to right, which fixes the order of the title, author
        // and year draws. For i = 51 the order number is JG0000051 and the ISBN 9787000000051.
        Title t{u"JG%1"_s.arg(i, 7, 10, QLatin1Char('0')),
                western ? westernSubject(c.number) : QString(subjectOf(c) + kinds.at(random.below(int(kinds.size())))),
                western ? westernName(random) : chineseName(random),
                western ? u"Springer"_s : u"科学出版社"_s,
                QString::number(context.lastYear() - random.below(3)),
                u"978%1"_s.arg(7000000000 + i, 10, 10, QLatin1Char('0')),
                western ? u"U"_s : u"C"_s};
        entries.add({u"JGML%1"_s.arg(1 + i / 50, 4, 10, QLatin1Char('0')), t.asordNo, record,
                     QString(c.number + QString::number(random.between(1, 9)))});
        catalogueRecords.add({record, t.marcType, t.title, t.author, t.publisher, t.year, t.isbn});
        // The move comes last because both rows above still read the fields of t.
        catalogue.push_back(std::move(t));
    }

    // Both tables below take these five columns, and their rows must list the values in this
    // order.
    const QStringList columns{u"m_title"_s, u"m_author"_s, u"m_publisher"_s, u"m_pub_year"_s, u"m_isbn"_s};
    RowWriter suggestions(context, u"suggest"_s,
                          QStringList{u"serial"_s, u"cert_id"_s, u"sug_date"_s, u"asord_no"_s} + columns
                              + QStringList{u"marc_type"_s});
    for (int serial = 1; serial <= counts.suggestions; ++serial) {
        // Certificate and date are drawn before the branch, so both kinds of suggestion take them
        // at the same point of the sequence.
        const QString cert = certificate(random, readers);
        const QString date = when(random, firstDay, days);
        if (random.chance(0.3)) {
            // a title the library has not ordered: no order number
            const DemoClass &c = classes.at(random.below(int(classes.size())));
            const bool western = random.chance(0.15);
            // Publisher, year and ISBN are NULL along with the order number; only title, author
            // and type are known.
            suggestions.add({serial, cert, date, QVariant(),
                             western ? westernSubject(c.number) : QString(subjectOf(c) + kinds.at(random.below(int(kinds.size())))),
                             western ? westernName(random) : chineseName(random), QVariant(), QVariant(), QVariant(),
                             western ? u"U"_s : u"C"_s});
            continue;
        }
        const Title &t = ordered[size_t(popular(random, int(ordered.size())))];
        // now and then the author is written differently
        const QString author = random.chance(0.03) ? QString(t.author + u"等"_s) : t.author;
        suggestions.add({serial, cert, date, t.asordNo, t.title, author, t.publisher, t.year, t.isbn, t.marcType});
    }
    RowWriter recommendations(context, u"recm_doc"_s, QStringList{u"cert_id"_s, u"recm_date"_s, u"asord_no"_s} + columns);
    for (int r = 0; r < counts.recommendations; ++r) {
        const std::vector<Title> &from = random.chance(0.35) ? catalogue : ordered;
        const Title &t = from[size_t(popular(random, int(from.size())))];
        // The braces also fix that the certificate is drawn before the date; as plain function
        // arguments their order would be open.
        recommendations.add({certificate(random, readers), when(random, firstDay, days), t.asordNo, t.title, t.author,
                             t.publisher, t.year, t.isbn});
    }
    // The first finish that fails ends the chain, and those after it are not called.
    return entries.finish() && catalogueRecords.finish() && suggestions.finish() && recommendations.finish();
}

} // namespace db::demo
