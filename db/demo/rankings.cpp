// The reading-room visits and the credit entries of the readers: reader_stat and
// reader_credit_detl, and the readers' credit totals that sum their entries. A few readers come
// and earn far more than most, and figures are small whole numbers, so every ranking shows ties.

#include "db/demo/DemoContext.h"
#include "db/demo/DemoRandom.h"
#include "db/demo/RowWriter.h"
#include "platform/db/Database.h"

#include <QDate>
#include <QTime>

#include <vector>

using namespace Qt::StringLiterals;

namespace db::demo {

namespace {

constexpr quint64 kVisitStream = 0x76697369747300ULL;  // "visits"
constexpr quint64 kCreditStream = 0x63726564697400ULL; // "credit"

struct CreditKind
{
    const char16_t *code;
    const char16_t *text;
    int points;
    double weight;
};

constexpr CreditKind kCreditKinds[] = {{u"01", u"按时还书", 1, 0.6},
                                       {u"02", u"超期还书", -2, 0.15},
                                       {u"03", u"荐购被采纳", 5, 0.1},
                                       {u"04", u"参加读书活动", 3, 0.15}};

// The mean number of visits and of credit entries per reader.
QPair<double, double> meansOf(DemoSize size)
{
    switch (size) {
    case DemoSize::Tiny: return {3, 2};
    case DemoSize::Small: return {6, 3};
    case DemoSize::Large: break;
    }
    return {60, 30};
}

// A count with the given mean, most readers well below it and a few far above.
int skewed(DemoRandom &random, double mean)
{
    const double r = random.real();
    return int(mean * 3 * r * r);
}

QString dateTime(int day, int second)
{
    return QDate::fromJulianDay(day).toString(u"yyyy-MM-dd"_s) + QTime(0, 0).addSecs(second).toString(u"hh:mm:ss"_s);
}

} // namespace

bool writeRankings(DemoContext &context)
{
    std::vector<QString> readers;
    if (const auto rows = context.db.createDynaset(u"select cert_id from reader order by cert_id"_s)) {
        for (rows->moveFirst(); !rows->isEof(); rows->moveNext())
            readers.push_back(rows->value(0).toString());
    }
    QStringList rooms;
    if (const auto rows = context.db.createDynaset(
            u"select location from location_sort where oper_type = '3' order by sequence"_s)) {
        for (rows->moveFirst(); !rows->isEof(); rows->moveNext())
            rooms << rows->value(0).toString();
    }
    if (readers.empty() || rooms.isEmpty()) {
        context.error = u"reader rankings: no readers or no circulation locations"_s;
        return false;
    }
    const int first = QDate(context.firstYear(), 1, 1).toJulianDay();
    const int days = int(context.options.anchor.toJulianDay()) - first + 1;
    const auto [visitMean, creditMean] = meansOf(context.options.size);
    RowWriter visits(context, u"reader_stat"_s, {u"cert_id"_s, u"read_date_time"_s, u"location_f"_s, u"resp_wkr"_s});
    RowWriter credits(context, u"reader_credit_detl"_s,
                      {u"cert_id"_s, u"credit_code"_s, u"credit_num"_s, u"credit_cont"_s, u"credit_date"_s, u"resp_wkr"_s});
    std::vector<double> weights;
    for (const CreditKind &kind : kCreditKinds)
        weights.push_back(kind.weight);
    const QString desk = u"0004"_s;
    for (size_t i = 0; i < readers.size(); ++i) {
        DemoRandom visitRandom(context.options.seed, kVisitStream + i);
        // Most readers keep to one reading room.
        const QString room = rooms.at(visitRandom.below(int(rooms.size())));
        for (int v = skewed(visitRandom, visitMean); v > 0; --v) {
            const QString where = visitRandom.chance(0.8) ? room : rooms.at(visitRandom.below(int(rooms.size())));
            visits.add({readers[i], dateTime(first + visitRandom.below(days), visitRandom.between(8 * 3600, 21 * 3600)),
                        where, desk});
        }
        DemoRandom creditRandom(context.options.seed, kCreditStream + i);
        for (int c = skewed(creditRandom, creditMean); c > 0; --c) {
            const CreditKind &kind = kCreditKinds[creditRandom.weighted(weights)];
            const int day = first + creditRandom.below(days);
            // Entries made by hand carry the bare day.
            const QString when = creditRandom.chance(0.05) ? QDate::fromJulianDay(day).toString(u"yyyy-MM-dd"_s)
                                                           : dateTime(day, creditRandom.between(8 * 3600, 21 * 3600));
            credits.add({readers[i], QString::fromUtf16(kind.code), kind.points, QString::fromUtf16(kind.text), when, desk});
        }
    }
    return visits.finish() && credits.finish();
}

bool writeCreditTotals(DemoContext &context)
{
    return runStatement(context, u"reader"_s,
                        u"update reader set credit_num = s.remaining, credit_total_num = s.earned from "
                        u"(select cert_id, sum(credit_num) as remaining, "
                        u"sum(case when credit_num > 0 then credit_num else 0 end) as earned "
                        u"from reader_credit_detl group by cert_id) s where s.cert_id = reader.cert_id"_s);
}

} // namespace db::demo
