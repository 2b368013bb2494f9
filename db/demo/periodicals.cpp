// The periodical orders of every year of the history: one order batch a year and
// distributor (a second one in the last year), order lines for most periodical records, with
// their subscribers' funds and shares, distribution places, the checked-in issues and their
// copies, and the bound volumes as the accession register's year and volume of the copies.

#include "db/demo/DemoContext.h"
#include "db/demo/DemoRandom.h"
#include "db/demo/RowWriter.h"
#include "platform/db/Database.h"

using namespace Qt::StringLiterals;

namespace db::demo {

namespace {

// Fills the periodical order tables from the records found in marc, drawing everything from one
// random stream. Year by year, a title that is drawn gets an order line; each subscribing location
// then gets its fund, share and place rows under that line, and each issue that arrived gets a row
// with its copies. Publisher, batch and order number tie the order rows together, and the issue's
// id ties copies to issues. Once all writers have finished, one update marks the accessioned
// copies as bound volumes.
constexpr quint64 kPeriodicalStream = 0x706572ULL << 24; // "per"

struct Periodical
{
    QString marcRecNo;
    QString docType;
};

// Issues a year by frequency code; orders without a frequency come monthly.
int issuesOf(const QString &freq)
{
    // Code 03 and an empty code have no branch of their own and end at the 12 of the last line.
    if (freq == u"01"_s)
        return 52;
    if (freq == u"02"_s)
        return 24;
    if (freq == u"04"_s)
        return 6;
    if (freq == u"05"_s)
        return 4;
    if (freq == u"06"_s)
        return 1;
    return 12;
}

} // namespace

bool writePeriodicals(DemoContext &context)
{
    QList<Periodical> titles;
    // The sort fixes which title meets which draws; in another row order the same seed would give
    // other orders.
    const auto records = context.db.createDynaset(
        u"select marc_rec_no, doc_type_code from marc where doc_type_code in ('11', '12') order by marc_rec_no"_s);
    if (!records) {
        context.error = u"marc: "_s + context.db.lastServerErrText();
        return false;
    }
    for (records->moveFirst(); !records->isEof(); records->moveNext())
        titles << Periodical{records->value(0).toString(), records->value(1).toString()};

    RowWriter lists(context, u"m_peri_ord_lst"_s, {u"publ_code"_s, u"peri_ord_year"_s});
    RowWriter lines(context, u"m_peri_ord_detl"_s,
                    {u"publ_code"_s, u"peri_ord_year"_s, u"asord_no"_s, u"marc_rec_no"_s, u"peri_total_price"_s,
                     u"fmt_asord_no"_s, u"publ_freq"_s, u"peri_ord_qty"_s, u"kind_no"_s});
    RowWriter funds(context, u"m_peri_sub_fund_out"_s,
                    {u"publ_code"_s, u"peri_ord_year"_s, u"asord_no"_s, u"location"_s, u"sub_qty"_s, u"sub_amt"_s});
    RowWriter shares(context, u"m_sub_ord_lst"_s,
                     {u"publ_code"_s, u"peri_ord_year"_s, u"asord_no"_s, u"location"_s, u"sub_peri_qty"_s, u"remark"_s});
    RowWriter places(context, u"m_peri_ord_dist_lst"_s,
                     {u"publ_code"_s, u"peri_ord_year"_s, u"asord_no"_s, u"location"_s, u"dist_loca"_s, u"dist_qty"_s});
    RowWriter issues(context, u"m_peri_chk_vol"_s,
                     {u"peri_id"_s, u"publ_code"_s, u"peri_ord_year"_s, u"asord_no"_s, u"cover_vol"_s, u"cover_issue"_s});
    RowWriter copies(context, u"m_peri_item"_s, {u"peri_id"_s, u"location"_s, u"dis_location"_s});

    const QStringList subscribers{u"QK01"_s, u"ZW02"_s, u"XW01"_s};
    const QStringList freqs{u"01"_s, u"02"_s, u"03"_s, u"03"_s, u"03"_s, u"04"_s, u"05"_s, u"06"_s};
    const QStringList classes{u"TP31"_s, u"I207"_s, u"82-123"_s, u"G2"_s, u"O1"_s, u"F8"_s, u"5"_s};
    const QStringList remarks{QString(), QString(), u"赠阅"_s, u"加急"_s};
    // One generator serves all draws below, so adding, removing or moving a draw changes the rows
    // that follow it.
    DemoRandom random(context.options.seed, kPeriodicalStream);
    int serial = 0;
    int issueNo = 0;
    const int today = context.options.anchor.dayOfYear();
    for (int year = context.firstYear(); year <= context.lastYear(); ++year) {
        const QString y = QString::number(year);
        const bool current = year == context.lastYear();
        // Both publishers get their batch rows before any title is drawn, so a line never names a
        // batch without a row. With 2020 as the last year these are 2020A and 2020B for each
        // publisher.
        for (const QString &publ : {u"P003"_s, u"P006"_s}) {
            QStringList batches{y + u'A'};
            if (current)
                batches << y + u'B';
            for (const QString &batch : batches)
                lists.add({publ, batch});
        }
        for (const Periodical &title : titles) {
            if (!random.chance(0.8))
                continue;
            const QString publ = title.docType == u"11"_s ? u"P003"_s : u"P006"_s;
            const QString batch = y + (current && random.chance(0.2) ? u'B' : u'A');
            // The counter runs on across years and publishers and skipped titles use up no number,
            // so an order number never repeats.
            const QString asord = u"Q%1"_s.arg(++serial, 5, 10, QChar(u'0'));
            const QString freq = random.chance(0.05) ? QString() : freqs.at(random.below(int(freqs.size())));
            const double price = random.between(2000, 80000) / 100.0;
            int total = 0;
            QList<std::pair<QString, int>> subscribed;
            for (const QString &location : subscribers) {
                // The first location subscribes without a draw, which leaves no order line without
                // a subscriber.
                if (location != subscribers.first() && !random.chance(0.35))
                    continue;
                const int qty = random.between(1, 3);
                subscribed.append({location, qty});
                total += qty;
            }
            const QVariant freqValue = freq.isEmpty() ? QVariant() : QVariant(freq);
            const QVariant kind = random.chance(0.05) ? QVariant() : QVariant(classes.at(random.below(int(classes.size()))));
            // The line's quantity is the sum of the subscribers' quantities, so the fund rows
            // below add up to total times price.
            lines.add({publ, batch, asord, title.marcRecNo, price, QVariant(u"F"_s + asord), freqValue, total, kind});
            // Whole-number arithmetic, multiplied before it is divided: a monthly title on day 100
            // of the last year has 12 * 100 / 365 = 3 issues. A yearly title has none in that year
            // until day 365.
            const int count = issuesOf(freq) * (current ? std::max(1, today) : 365) / 365;
            for (const auto &[location, qty] : subscribed) {
                funds.add({publ, batch, asord, location, qty, qty * price});
                shares.add({publ, batch, asord, location, qty, remarks.at(random.below(int(remarks.size())))});
                // most copies go to the periodical reading room, some to the subscriber itself
                const QString place = random.chance(0.7) ? u"QK01"_s : location;
                // The place is drawn once per subscription, so all its copies of the year go to
                // the same one.
                places.add({publ, batch, asord, location, place, qty});
                for (int issue = 1; issue <= count; ++issue) {
                    if (random.chance(0.05))
                        continue; // not arrived
                    const QString periId = u"I%1"_s.arg(++issueNo, 7, 10, QChar(u'0'));
                    // Each subscriber has its own run of issues 1 to count under new ids. The
                    // volume counts from 1980, so 2020 is volume 40.
                    issues.add({periId, publ, batch, asord, QString::number(year - 1980), QString::number(issue)});
                    // One copy may be short, but the loop's lower bound of 1 keeps a subscription
                    // to a single copy from having an issue without copies.
                    const int arrived = random.chance(0.1) ? qty - 1 : qty;
                    for (int c = 0; c < std::max(1, arrived); ++c)
                        copies.add({periId, location, place});
                }
            }
        }
    }
    // The first failed finish ends the chain, and the update of the bound volumes is then not run.
    if (!(lists.finish() && lines.finish() && funds.finish() && shares.finish() && places.finish() && issues.finish()
          && copies.finish()))
        return false;
    // The accessioned copies of the periodicals are their bound volumes of the year.
    if (!context.db.executeSql(u"update indi_acct set year = substr(in_date, 1, 4), vol_peri = "
                               u"substr(prop_no, length(prop_no) - 1, 2) || '期合订' where marc_rec_no in "
                               u"(select marc_rec_no from marc where doc_type_code in ('11', '12'))"_s)) {
        context.error = u"indi_acct: "_s + context.db.lastServerErrText();
        return false;
    }
    return true;
}

} // namespace db::demo
