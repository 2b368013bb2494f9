// The desk's money: a fine for every overdue return (paid, unpaid and waived), compensation for
// the lost and damaged copies of every compensation type (refunds among them, a few stored
// negative), and the desk payments the cashiers took over the history, of
// every payment item and type, some at a day's first or last second and a few without worker.

#include "db/demo/DemoContext.h"
#include "db/demo/DemoRandom.h"
#include "db/demo/RowWriter.h"
#include "platform/db/Database.h"

#include <QDate>

using namespace Qt::StringLiterals;

namespace db::demo {

namespace {

// Fills the fine, compensation and payment tables from rows that must already be in the database:
// lend_hist, item, indi_acct and reader. writeFines sets the number of payments and runs the three
// writers in turn, stopping at the first that fails. Each writer queries its source rows in a
// fixed order and draws from a DemoRandom of its own stream, so a change to the draws of one
// leaves the other two as they were. Amounts are held as whole cents until a row is added.
constexpr quint64 kFineStream = 0x66696eULL << 24;   // "fin"
constexpr quint64 kRecoupStream = 0x726370ULL << 24; // "rcp"
constexpr quint64 kPayStream = 0x706179ULL << 24;    // "pay"

// Dividing by 100.0 keeps the fraction: 1250 becomes 12.5, where integer division would give 12.
double cents(int value)
{
    return value / 100.0;
}

// Splits a second of the day, 0 to 86399, into two-digit fields: 36605 gives 10:10:05.
QString timeText(int second)
{
    return u"%1:%2:%3"_s.arg(second / 3600, 2, 10, QChar(u'0'))
        .arg(second / 60 % 60, 2, 10, QChar(u'0'))
        .arg(second % 60, 2, 10, QChar(u'0'));
}

// A second of the desk's day, now and then the day's first or last.
int deskSecond(DemoRandom &random)
{
    if (random.chance(0.01))
        return random.chance(0.5) ? 0 : 86399;
    // Opening hours, from 08:00 to 21:00.
    return random.between(8 * 3600, 21 * 3600);
}

bool writeFineRows(DemoContext &context)
{
    // Loans not yet returned are left out, as the rows below are built from the return date. The
    // ordering matters because the draws are taken row by row: another order would give the same
    // loan a different outcome.
    const auto overdue = context.db.createDynaset(
        u"select prop_no_f, cert_id_f, lend_date, ret_date, location_f, excd_days, resp_wkr from lend_hist"
        u" where excd_days > 0 and ret_date is not null order by lend_date, prop_no_f"_s);
    if (!overdue) {
        context.error = u"lend_hist: "_s + context.db.lastServerErrText();
        return false;
    }
    RowWriter fines(context, u"exceed_fine_lst"_s,
                    {u"prop_no"_s, u"cert_id"_s, u"lend_date"_s, u"norm_ret_date"_s, u"ret_date"_s, u"fine_amt"_s,
                     u"real_fine_amt"_s, u"fine_date"_s, u"debt_deal_flag"_s, u"location_f"_s, u"resp_wkr"_s,
                     u"time_unit"_s});
    DemoRandom random(context.options.seed, kFineStream);
    for (overdue->moveFirst(); !overdue->isEof(); overdue->moveNext()) {
        const QString returned = overdue->value(3).toString();
        const int days = overdue->value(5).toInt();
        // The first ten characters are the date, whether or not a time follows. The due date is
        // then counted back from it: returned on 2024-03-15 with 5 days over, the copy was due on
        // 2024-03-10 and the fine is 50 cents.
        const QDate returnDay = QDate::fromString(returned.left(10), u"yyyy-MM-dd"_s);
        const int due = days * 10; // ten cents a day
        // Paid mostly; unpaid (now and then with an amount recorded as paid); waived.
        const int state = random.weighted({0.7, 0.12, 0.03, 0.15});
        // States 0 and 2 record the full amount as paid, but 2 keeps the unsettled flag '0'. A
        // waived fine, state 3, has flag '1' like a paid one and differs by its zero paid amount.
        // State 1 alone gets no fine date.
        const int paid = state == 0 || state == 2 ? due : 0;
        const QString flag = state == 1 || state == 2 ? u"0"_s : u"1"_s;
        fines.add({overdue->value(0), overdue->value(1), overdue->value(2),
                   returnDay.addDays(-days).toString(u"yyyy-MM-dd"_s), returned, cents(due), cents(paid),
                   state == 1 ? QVariant() : QVariant(returned), flag, overdue->value(4), overdue->value(6), u"D"_s});
    }
    return fines.finish();
}

bool writeRecoupRows(DemoContext &context)
{
    // The inner join gives each lost or damaged copy its register price, which may be NULL.
    const auto lost = context.db.createDynaset(
        u"select item.prop_no, indi_acct.price, item.location from item join indi_acct on indi_acct.prop_no = item.prop_no"
        u" where item.book_stat_code in ('38', '39') order by item.prop_no"_s);
    const auto readers = context.db.createDynaset(u"select cert_id from reader order by cert_id"_s);
    if (!lost || !readers) {
        context.error = u"lost copies: "_s + context.db.lastServerErrText();
        return false;
    }
    QStringList certs;
    for (readers->moveFirst(); !readers->isEof(); readers->moveNext())
        certs << readers->value(0).toString();
    // Without readers there is no cert_id to pick, so no rows are written; this counts as success
    // and the next writer still runs.
    if (certs.isEmpty())
        return true;
    RowWriter recoups(context, u"lost_recoup_lst"_s,
                      {u"prop_no"_s, u"cert_id"_s, u"recoup_date"_s, u"src_price"_s, u"tech_fee"_s, u"serv_fee"_s,
                       u"real_recoup_amt"_s, u"recoup_type"_s, u"recoup_flag"_s, u"bill_no"_s, u"location_f"_s,
                       u"resp_wkr"_s});
    DemoRandom random(context.options.seed, kRecoupStream);
    const QDate first(context.firstYear(), 1, 1);
    // The added day lets the anchor date itself be drawn: from 1 to 10 January the span is 10,
    // with offsets 0 to 9.
    const int span = int(first.daysTo(context.options.anchor)) + 1;
    int bill = 0;
    for (lost->moveFirst(); !lost->isEof(); lost->moveNext()) {
        // A copy without a price gets one between 10.00 and 80.00. That takes an extra draw, so a
        // change in which prices are NULL alters the rows after it too.
        const int price = lost->value(1).isNull() ? random.between(1000, 8000) : int(lost->value(1).toDouble() * 100);
        // '1' a copy given back, '2' money, '3' a refund.
        const int type = random.weighted({0.3, 0.5, 0.15});
        const int tech = random.chance(0.7) ? 500 : random.between(0, 1000);
        const int serv = random.chance(0.5) ? 0 : random.between(50, 300);
        // A copy given back costs no compensation, though the two fees still apply. Otherwise it
        // is one to three times the price: 2500 cents drawn with 2 gives 50.00.
        int recoup = type == 0 ? 0 : price * random.between(1, 3);
        int sign = 1;
        if (type == 2)
            sign = random.chance(0.3) ? -1 : 1; // refunds kept negative at some desks
        const QDate day = first.addDays(random.below(span));
        recoup *= sign;
        // The braced list is evaluated left to right, so reader, time and worker are drawn in that
        // order; moving columns would change the data. The sign reaches the fees and the
        // compensation, while the source price stays as it is.
        recoups.add({lost->value(0), certs.at(random.below(int(certs.size()))),
                     QString(day.toString(u"yyyy-MM-dd"_s) + timeText(deskSecond(random))), cents(price), cents(sign * tech),
                     cents(sign * serv), cents(recoup), QString::number(type + 1), u"1"_s,
                     u"R%1"_s.arg(++bill, 7, 10, QChar(u'0')), lost->value(2),
                     random.chance(0.7) ? u"0004"_s : u"0006"_s});
    }
    return recoups.finish();
}

bool writePaymentRows(DemoContext &context, int count)
{
    const auto readers = context.db.createDynaset(u"select cert_id from reader order by cert_id"_s);
    if (!readers) {
        context.error = u"reader: "_s + context.db.lastServerErrText();
        return false;
    }
    QStringList certs;
    for (readers->moveFirst(); !readers->isEof(); readers->moveNext())
        certs << readers->value(0).toString();
    if (certs.isEmpty())
        return true;
    RowWriter payments(context, u"deposit_account_lst"_s,
                       {u"cert_id"_s, u"payment_item"_s, u"payment_type"_s, u"payment_flag"_s, u"payment_money"_s,
                        u"payment_time"_s, u"bill_no"_s, u"resp_wkr"_s});
    DemoRandom random(context.options.seed, kPayStream);
    const QStringList items{u"0"_s, u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s, u"7"_s, u"8"_s, u"9"_s, u"A"_s, u"B"_s};
    // A drawn index picks from the list, so items and itemWeights must keep the same length, as
    // must workers and workerWeights. The type is the index itself, '0' to '7'.
    const std::vector<double> itemWeights{8, 10, 3, 4, 2, 30, 6, 2, 3, 20, 6, 6};
    const std::vector<double> typeWeights{45, 15, 10, 3, 10, 12, 3, 2};
    const QList<QVariant> workers{u"0004"_s, u"0006"_s, u"0007"_s, QVariant()};
    const std::vector<double> workerWeights{60, 34, 5, 1};
    const QDate first(context.firstYear(), 1, 1);
    const int span = int(first.daysTo(context.options.anchor)) + 1;
    // In the order of the payment time.
    std::vector<qint64> moments(size_t(std::max(0, count)));
    // Day and time are packed into one number of seconds since the first day: day 2 at 10:00 is 2
    // * 86400 + 36000 = 208800. The 64-bit type keeps long histories from overflowing.
    for (qint64 &moment : moments) {
        const qint64 day = random.below(span);
        moment = day * 86400 + deskSecond(random);
    }
    // Sorting before the rows are made lets the bill numbers rise with the payment time.
    std::sort(moments.begin(), moments.end());
    int bill = 0;
    for (const qint64 moment : moments) {
        const QDate day = first.addDays(moment / 86400);
        const int item = random.weighted(itemWeights);
        // Item '0' is a round 100.00 or 200.00, the others anything from 0.10 to 200.00. The
        // amount is never zero, so its sign settles the payment flag below.
        int amount = item == 0 ? (random.chance(0.5) ? 10000 : 20000) : random.between(10, 20000);
        if (item == 4 || random.chance(0.01))
            amount = -amount; // money paid back
        payments.add({certs.at(random.below(int(certs.size()))), items.at(item),
                      QString::number(random.weighted(typeWeights)), amount < 0 ? u"0"_s : u"1"_s, cents(amount),
                      QString(day.toString(u"yyyy-MM-dd"_s) + timeText(int(moment % 86400))),
                      u"D%1"_s.arg(++bill, 8, 10, QChar(u'0')), workers.at(random.weighted(workerWeights))});
    }
    return payments.finish();
}

} // namespace

bool writeFines(DemoContext &context)
{
    // The tiny size keeps this default.
    int payments = 60;
    switch (context.options.size) {
    case DemoSize::Tiny: break;
    case DemoSize::Small: payments = 8000; break;
    case DemoSize::Large: payments = 1000000; break;
    }
    return writeFineRows(context) && writeRecoupRows(context) && writePaymentRows(context, payments);
}

} // namespace db::demo
