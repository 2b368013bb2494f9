// The old holdings list read as its window reads it (the one statement read in place, the
// property numbers of broken runs folded), against the fewest statements
// that give the same list: by copy one select of the copies with their records, names and
// words joined in; by title one grouped select with each title's property numbers joined,
// folded in memory by a rule of the bench's own. Both
// sides are reduced to one digest of the cells the grid shows (counts, sums, text lengths and
// an order-free hash), which is part of both timings. The time until the first rows are
// handed to the screen and the peak resident memory are printed after each case. The in-date
// correction that a run makes first writes to the library, so it is timed on its own, and only
// with --correct (never on a library that others read).
//
//   bench_oldholdingslist --dsn sqlite:/work/large/large.db [--runs 5] [--case n] [--correct]
//   bench_oldholdingslist --dsn postgresql://user@host/ravstat_large ...
//
// Cases: by title and by copy, for the newest in-date year and for the whole library.

#include "codes/basCodeFunc.h"
#include "codes/basStatItems.h"
#include "core/LibFieldCells.h"
#include "core/LibQuery.h"
#include "core/LibSession.h"
#include "platform/grid/VbFormat.h"
#include "reports/common/ReportRun.h"
#include "reports/holdingslists/OldHoldingsList.h"

#include "bench/support/FoldedNumbers.h"
#include "bench/support/ReportBench.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QFile>

#include <algorithm>

using namespace Qt::StringLiterals;
using bench::out;
using namespace reports::holdingslists;

namespace {

// A list reduced to numbers that any change of a shown cell alters.
struct Digest
{
    qint64 rows = 0, copies = 0, textLength = 0;
    double price = 0;
    size_t hash = 0;

    void add(const QStringList &cells, qint64 rowCopies, double rowPrice)
    {
        ++rows;
        copies += rowCopies;
        price += rowPrice;
        for (const QString &cell : cells)
            textLength += cell.size();
        hash ^= qHash(cells.join(QChar(u'\x1f')));
    }
    QStringList rowsOf() const
    {
        return {u"%1|%2|%3|%4|%5"_s.arg(rows).arg(copies).arg(price, 0, 'f', 2).arg(textLength).arg(hash)};
    }
};

// The cells of the shown rows, as the grid reads them.
QStringList programRows(const std::shared_ptr<const OldList> &list)
{
    const int columns = int(oldListHeadings(list->mode).size());
    QList<std::shared_ptr<const platform::SheetColumnSource>> sources;
    for (int col = 1; col <= columns; ++col)
        sources << oldListColumn(list, col);
    Digest digest;
    QStringList cells(columns);
    const bool byTitle = list->mode == OldListMode::ByTitle;
    for (int r = 0; r < list->shown; ++r) {
        for (int col = 0; col < columns; ++col)
            sources.at(col)->text(r, cells[col]);
        digest.add(cells, byTitle ? qint64(list->number(TCopies, r)) : 1,
                   byTitle ? list->number(TPrice, r) : cells.at(10).toDouble());
    }
    return digest.rowsOf();
}

QString caseWhen(const QString &column, const QList<std::pair<QString, QString>> &words, const QString &otherwise)
{
    QString sql = u"case "_s + column;
    for (const auto &[code, word] : words)
        sql += u" when "_s + LIB_Quote(code) + u" then "_s + LIB_Quote(word);
    return sql + u" else "_s + otherwise + u" end"_s;
}

QString useWord(const QString &column)
{
    return caseWhen(u"coalesce(nullif(trim("_s + column + u"), ''), '0')"_s,
                    {{u"0"_s, u"待订"_s}, {u"1"_s, u"订购"_s}, {u"2"_s, u"待编"_s}, {u"3"_s, u"已编"_s}, {u"4"_s, u"审校"_s}},
                    column);
}

// By copy: every shown cell in the statement itself.
QString copyBaseline(const QString &where)
{
    QList<std::pair<QString, QString>> states;
    for (const ItemStatusWord &status : g_arrItemStatus)
        states.append({status.code, status.name});
    const QString price = u"round(coalesce(i.price, 0), 2)"_s;
    return u"select i.marc_rec_no, i.call_no, i.prop_no, i.bar_code, m.m_title, m.m_author, m.m_publisher, "
           u"m.m_pub_year, m.m_isbn, coalesce(i.year, '') || '-' || coalesce(i.vol_peri, ''), "_s + price +
           u", coalesce(l.location_name, i.dis_location), coalesce(c.carrier_name, i.carrier_code), "_s +
           useWord(u"m.marc_use_flag"_s) + u", i.resp_wkr, i.in_date, i.remark, "_s +
           caseWhen(u"i.book_stat_code"_s, states, u"'未知'"_s) +
           u" from indi_acct i join marc m on m.marc_rec_no = i.marc_rec_no "
           u"left join location_lst l on l.location = i.dis_location "
           u"left join carrier_code c on c.carrier_code = i.carrier_code"_s +
           where;
}

bool copyBaselineRows(const QString &sql, QStringList &rows)
{
    const auto set = g_oraDatabase->createDynaset(sql);
    if (!set)
        return false;
    Digest digest;
    QStringList cells(18);
    for (int r = 0; r < set->recordCount(); ++r) {
        for (int f = 0; f < 18; ++f) {
            if (f == 10)
                cells[f] = platform::formatFixed(LIB_FieldNumber(set->resultColumn(f), r), 2);
            else
                LIB_FieldText(set->resultColumn(f), r, false, cells[f]);
        }
        digest.add(cells, 1, cells.at(10).toDouble());
    }
    rows = digest.rowsOf();
    return true;
}

// By title: one grouped select with each title's property numbers joined, folded here.
QString titleBaseline(const QString &where)
{
    return u"select i.marc_rec_no, count(*), sum(i.price), wmsys.wm_concat(i.prop_no), max(m.m_call_no), "
           u"max(m.m_title), max(m.m_author), max(m.m_publisher), max(m.m_pub_year), max(m.m_isbn), max("_s +
           useWord(u"m.marc_use_flag"_s) +
           u"), max(m.cata_oper) from indi_acct i join marc m on m.marc_rec_no = i.marc_rec_no"_s + where +
           u" group by i.marc_rec_no"_s;
}

bool titleBaselineRows(const QString &sql, QStringList &rows)
{
    const auto set = g_oraDatabase->createDynaset(sql);
    if (!set)
        return false;
    Digest digest;
    QStringList cells(12);
    QString joined;
    for (int r = 0; r < set->recordCount(); ++r) {
        LIB_FieldText(set->resultColumn(0), r, false, cells[0]);
        LIB_FieldText(set->resultColumn(3), r, false, joined);
        QStringList numbers = joined.split(u',');
        std::sort(numbers.begin(), numbers.end());
        cells[1] = bench::folded(numbers, true);
        for (int f = 4; f <= 9; ++f)
            LIB_FieldText(set->resultColumn(f), r, false, cells[f - 2]);
        const qint64 copies = qint64(LIB_FieldNumber(set->resultColumn(1), r));
        const double price = LIB_FieldNumber(set->resultColumn(2), r);
        cells[8] = QString::number(copies);
        cells[9] = platform::vbStr(price);
        LIB_FieldText(set->resultColumn(10), r, false, cells[10]);
        LIB_FieldText(set->resultColumn(11), r, false, cells[11]);
        digest.add(cells, copies, price);
    }
    rows = digest.rowsOf();
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    bench::useOffscreenPlatform();
    QApplication app(argc, argv);
    QCommandLineParser parser;
    const bench::LibraryOptions library = bench::addLibraryOptions(parser, u"5"_s);
    const QCommandLineOption caseOption = bench::caseOptionOf(4);
    parser.addOption(caseOption);
    const QCommandLineOption correctOption(u"correct"_s, u"also time the in-date correction, which writes"_s);
    parser.addOption(correctOption);
    parser.process(app);
    bench::prepareReportSession();
    if (!bench::connectLibrary(parser.value(library.dsn)))
        return 1;
    if (InitBaseCode() < 0 || InitItemStatus() < 0)
        return 1;
    const int runs = std::max(1, parser.value(library.runs).toInt());

    const QString year = bench::firstValue(u"select max(substr(in_date, 1, 4)) from indi_acct"_s);
    out() << "in-date year " << year << Qt::endl;
    const TextRange inYear{true, year + u"-01-01"_s, year + u"-12-31"_s};
    const QString yearWhere = u" where i.in_date >= "_s + LIB_Quote(inYear.lower) + u" and i.in_date <= "_s +
                              LIB_Quote(inYear.upper);
    struct Case
    {
        QString name;
        OldListConditions conditions;
        QString where;
    };
    QList<Case> cases;
    for (const OldListMode mode : {OldListMode::ByTitle, OldListMode::ByCopy}) {
        const QString modeName = mode == OldListMode::ByTitle ? u"按种"_s : u"按册"_s;
        OldListConditions c;
        c.mode = mode;
        c.inDate = inYear;
        cases << Case{modeName + u" 入藏年"_s, c, yearWhere};
        c.inDate = {};
        cases << Case{modeName + u" 全部"_s, c, QString()};
    }

    const int only = parser.value(caseOption).toInt();
    bool allEqual = true;
    for (qsizetype n = 0; n < cases.size(); ++n) {
        if (only > 0 && only != n + 1)
            continue;
        const Case &c = cases.at(n);
        qint64 firstRowsMs = 0;
        const auto program = [&](QStringList &rows) {
            QElapsedTimer clock;
            clock.start();
            auto list = std::make_shared<OldList>();
            firstRowsMs = -1;
            const auto early = [&](std::shared_ptr<const OldList>) { firstRowsMs = clock.elapsed(); };
            if (readOldList(c.conditions, *list, {}, early) != OldListRead::Done)
                return false;
            if (firstRowsMs < 0) // too few rows to hand over early
                firstRowsMs = clock.elapsed();
            rows = programRows(list);
            return true;
        };
        const bool byTitle = c.conditions.mode == OldListMode::ByTitle;
        const QString sql = byTitle ? titleBaseline(c.where) : copyBaseline(c.where);
        const auto baseline = [&](QStringList &rows) {
            return byTitle ? titleBaselineRows(sql, rows) : copyBaselineRows(sql, rows);
        };
        allEqual = bench::compareWays(c.name, runs, program, baseline) && allEqual;
        out() << c.name << ": first rows on screen after " << firstRowsMs << " ms (last run); peak memory so far "
              << bench::peakKb() << " kB" << Qt::endl;
    }
    if (parser.isSet(correctOption)) {
        QList<double> times;
        for (int run = 0; run < runs; ++run) {
            QElapsedTimer clock;
            clock.start();
            if (reports::correctItemInDates() < 0)
                return 1;
            times << double(clock.nsecsElapsed()) / 1e6;
        }
        std::sort(times.begin(), times.end());
        out() << "in-date correction: median of " << runs << " " << times.at(times.size() / 2) << " ms ("
              << times.first() << "-" << times.last() << "), the first run writing" << Qt::endl;
    }
    return allEqual ? 0 : 1;
}
