// The desk's money against independent single statements that give the same figures: the
// compensation list and the fine list of a year and of a month (the refund signs, subtotals
// and states worked out in the statement), and the cashier sums of a year and a month per
// worker (the program's sums per worker, item and type laid out in the grid; those sums taken
// as conditional sums per worker in the baseline). Both must give the same rows; the ratio of
// their times is printed.
//
//   bench_fines --dsn sqlite:/tmp/large.db [--runs 5] [--case n]
//   bench_fines --dsn postgresql://user@host/db ...
//
// The year counted is the year of the newest desk payment, the month its June. Each way runs
// once to warm the caches, then --runs rounds alternate which way goes first; the median and
// the range of the rounds are printed.

#include "codes/basCodeFunc.h"
#include "core/LibQuery.h"
#include "reports/fines/AccountLayout.h"
#include "reports/fines/CompensationCounting.h"
#include "reports/fines/FineListCounting.h"

#include "bench/support/ReportBench.h"

#include <QApplication>
#include <QCommandLineParser>

#include <functional>

using namespace Qt::StringLiterals;
using bench::out;
using namespace reports;
using namespace reports::fines;

namespace {

struct Case
{
    QString name;
    std::function<bool(QStringList &rows)> program;
    QString baseline;
    int textFields = 0; // the fields before them are texts, the others money
};

// The baseline's rows: its text fields as they are, its money fields in cents.
QStringList rowsOf(const Case &test, const QueryResult &result)
{
    QStringList rows;
    for (int r = 2; r < result.recordCount() + 2; ++r) {
        QStringList cells;
        for (int f = 0; f < result.fieldCount(); ++f)
            cells << (f < test.textFields ? result.text(f, r) : moneyText(toCents(result.number(f, r))));
        rows << cells.join(u'|');
    }
    rows.sort();
    return rows;
}

// A range of the period's leading characters, as the program's counting reads it.
QString range(const QString &column, const QString &period)
{
    return leadingRange(column, period, period);
}

QString compensationBaseline(const QString &period)
{
    const auto refund = [](const QString &column) -> QString {
        return u"case when l.recoup_type = '3' and l."_s + column + u" > 0 then -l."_s + column + u" else coalesce(l."_s
               + column + u", 0) end"_s;
    };
    return u"select l.prop_no, substr(l.recoup_date,1,10), l.cert_id, r.name,"
           u" case l.recoup_type when '1' then '赔书' when '2' then '赔款' when '3' then '退赔' end,"
           u" l.bill_no, coalesce(lo.location_name, l.location_f), w.wkr_name, i.call_no, m.m_title, m.m_author,"
           u" m.m_publisher, i.bar_code, i.marc_rec_no, coalesce(l.src_price, 0), "_s
           + refund(u"tech_fee"_s) + u", "_s + refund(u"serv_fee"_s) + u", "_s + refund(u"real_recoup_amt"_s) + u", "_s
           + refund(u"tech_fee"_s) + u" + "_s + refund(u"serv_fee"_s) + u" + "_s + refund(u"real_recoup_amt"_s)
           + u" from lost_recoup_lst l left join reader r on r.cert_id = l.cert_id"
             u" left join location_lst lo on lo.location = l.location_f"
             u" left join lib_worker w on w.wkr_no = l.resp_wkr left join item i on i.prop_no = l.prop_no"
             u" left join marc m on m.marc_rec_no = i.marc_rec_no where "_s
           + range(u"l.recoup_date"_s, period);
}

bool compensationRows(const Period &period, QStringList &rows)
{
    const std::optional<CompensationList> list = listCompensation({period, {}, CompensationType::All});
    if (!list)
        return false;
    for (const CompensationRow &r : list->rows)
        rows << QStringList{r.propNo,   r.date,  r.certId,    r.readerName, r.typeWord, r.billNo,   r.location,
                            r.workerName, r.callNo, r.title, r.author, r.publisher, r.barCode, r.marcRecNo,
                            moneyText(r.price), moneyText(r.techFee), moneyText(r.servFee), moneyText(r.recoup),
                            moneyText(r.subtotal())}
                    .join(u'|');
    rows.sort();
    return true;
}

QString fineBaseline(const QString &period)
{
    // Every shown column, the names of the codes joined from their tables.
    return u"select f.cert_id, r.name, coalesce(t.redr_type_name, r.redr_type_code), r.dept, r.code01,"
           u" coalesce(d.dep_name, r.r_dep_id), f.prop_no, i.bar_code, m.m_title, m.m_author, f.lend_date,"
           u" f.norm_ret_date, f.ret_date, coalesce(lo.location_name, f.location_f), coalesce(w.wkr_name, f.resp_wkr),"
           u" case when f.debt_deal_flag = '0' then '未交' when f.real_fine_amt <> 0 then '已交' else '已处理,免交' end,"
           u" coalesce(f.fine_amt, 0), coalesce(f.real_fine_amt, 0)"
           u" from exceed_fine_lst f left join reader r on r.cert_id = f.cert_id"
           u" left join reader_type t on t.redr_type_code = r.redr_type_code"
           u" left join department d on d.dep_id = r.r_dep_id"
           u" left join location_lst lo on lo.location = f.location_f left join lib_worker w on w.wkr_no = f.resp_wkr"
           u" left join item i on i.prop_no = f.prop_no left join marc m on m.marc_rec_no = i.marc_rec_no where "_s
           + range(u"f.ret_date"_s, period);
}

bool fineRows(const Period &period, QStringList &rows)
{
    const std::optional<FineList> list = listFines({period, {}, FineState::All});
    if (!list)
        return false;
    for (const FineRow &r : list->rows)
        rows << QStringList{r.certId,     r.readerName, r.readerType, r.unit,       r.grade,
                            r.department, r.propNo,     r.barCode,    r.title,      r.author,
                            r.lendDate,   r.dueDate,    r.returnDate, r.location,   r.workerName,
                            r.state,      moneyText(r.due), moneyText(r.paid)}
                    .join(u'|');
    rows.sort();
    return true;
}

QString accountBaseline(const QDate &from, const QDate &to)
{
    QString sums = u"sum(case when coalesce(payment_item, ' ') <> '6' then payment_money else 0 end)"_s;
    for (const PaymentCode &item : paymentItems())
        sums += u", sum(case when payment_item = "_s + LIB_Quote(item.code) + u" then payment_money else 0 end)"_s;
    for (const PaymentCode &type : paymentTypes())
        sums += u", sum(case when payment_type = "_s + LIB_Quote(type.code) + u" then payment_money else 0 end)"_s;
    // payments taken without a worker number are one row, under the grid's label for it; the
    // payments summed per worker, item and type first, those few sums then per worker
    const QString worker = u"coalesce(nullif(resp_wkr, ''), '（无工号）')"_s;
    return u"select worker, "_s + sums + u" from (select "_s + worker
           + u" worker, payment_item, payment_type, sum(payment_money) payment_money from deposit_account_lst "
             u"where payment_time >= "_s
           + LIB_Quote(QString(from.toString(u"yyyy-MM-dd"_s) + u"00:00:00"_s)) + u" and payment_time <= "_s
           + LIB_Quote(QString(to.toString(u"yyyy-MM-dd"_s) + u"23:59:59"_s))
           + u" group by 1, payment_item, payment_type) s group by worker"_s;
}

// The worker rows of the laid out grid: the number, the subtotal, the item group and the type
// group, a column the grid dropped as 0.
bool accountRows(const QDate &from, const QDate &to, QStringList &rows)
{
    const auto sums = sumAccounts({from, to, std::nullopt, std::nullopt});
    if (!sums)
        return false;
    const AccountGrid grid = layoutAccounts(*sums, {false, true}, [](const QString &) { return QString(); });
    // The column of a heading over the label "所有" in the other label row; -1 when dropped.
    const auto columnOf = [&grid](const QString &heading, int allRow) {
        for (int c = 3; c < grid.columnCount(); ++c) {
            if (grid.rows[0][c] == heading && grid.rows[size_t(allRow)][c] == u"所有")
                return c;
        }
        return -1;
    };
    QList<int> columns{2};
    for (const PaymentCode &item : paymentItems())
        columns << columnOf(item.name, 2);
    for (const PaymentCode &type : paymentTypes())
        columns << columnOf(type.name, 1);
    for (int r = 3; r < int(grid.rows.size()) - 1; ++r) {
        QStringList cells{grid.rows[size_t(r)][0]};
        for (const int c : columns)
            cells << (c < 0 ? moneyText(0) : grid.rows[size_t(r)][c]);
        rows << cells.join(u'|');
    }
    rows.sort();
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    bench::useOffscreenPlatform();
    QApplication app(argc, argv);
    QCommandLineParser parser;
    const bench::LibraryOptions library = bench::addLibraryOptions(parser, u"5"_s);
    const QCommandLineOption caseOption = bench::caseOptionOf(6);
    parser.addOptions({caseOption});
    parser.process(app);
    bench::prepareReportSession();
    // The code tables of a login: the lists show location, reader type and worker names.
    if (!bench::connectLibrary(parser.value(library.dsn)) || InitBaseCode() != 0)
        return 1;
    if (LIB_DB_Select(u"select max(substr(payment_time,1,4)) from deposit_account_lst"_s, g_arrResult) < 0)
        return 1;
    const QString year = g_arrResult.text(0, 2).trimmed();
    const int runs = std::max(1, parser.value(library.runs).toInt());
    out() << "year " << year << ", month " << year << "-06, " << runs << " rounds" << Qt::endl;
    const Period wholeYear{PeriodKind::Year, year, {}, {}, {}, {}};
    const Period june{PeriodKind::Month, year, u"06"_s, {}, {}, {}};
    const QDate first(year.toInt(), 1, 1), last(year.toInt(), 12, 31);
    const QDate juneFirst(year.toInt(), 6, 1), juneLast(year.toInt(), 6, 30);

    const QList<Case> cases{
        {u"遗失赔偿统计 (年度)"_s, [&](QStringList &rows) { return compensationRows(wholeYear, rows); },
         compensationBaseline(year), 14},
        {u"遗失赔偿统计 (月度)"_s, [&](QStringList &rows) { return compensationRows(june, rows); },
         compensationBaseline(year + u"-06"_s), 14},
        {u"超期违约金统计 (年度)"_s, [&](QStringList &rows) { return fineRows(wholeYear, rows); }, fineBaseline(year), 16},
        {u"超期违约金统计 (月度)"_s, [&](QStringList &rows) { return fineRows(june, rows); },
         fineBaseline(year + u"-06"_s), 16},
        {u"账目统计 (一年)"_s, [&](QStringList &rows) { return accountRows(first, last, rows); },
         accountBaseline(first, last), 1},
        {u"账目统计 (六月)"_s, [&](QStringList &rows) { return accountRows(juneFirst, juneLast, rows); },
         accountBaseline(juneFirst, juneLast), 1}};
    return bench::compareCases(cases, parser.value(caseOption).toInt(), runs, rowsOf) ? 0 : 1;
}
