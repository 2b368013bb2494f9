// The reader window's tabs against the fewest statements that fetch the same rows: for each
// tab, the reader with the most rows in the tab's table, the tab's loader filling a grid laid
// out as the window lays it out, and a bare statement over the same tables that fetches the
// same rows and fields. Both must give
// the same rows (compared on the columns the tab shows as stored, sorted, since rows with
// equal sort keys may come in either order); the ratio of their times is printed: what the
// program adds is mostly writing the grid. A tab joins the round with one entry in the table.
//
//   bench_readertabs --dsn sqlite:/tmp/large.db [--runs 5]
//   bench_readertabs --dsn postgresql://user@host/db ...

#include "codes/basCodeFunc.h"
#include "core/LibConfig.h"
#include "core/LibQuery.h"
#include "info/InfoGrid.h"
#include "info/reader/ReaderTabs.h"
#include "platform/grid/OutlineGrid.h"

#include "bench/support/ReportBench.h"

#include <QApplication>
#include <QCommandLineParser>

using namespace Qt::StringLiterals;
using bench::out;

namespace {

struct TabEntry
{
    QString key;      // the tab's loader
    QString busiest;  // the reader with the most rows: one row, the certificate id
    QList<int> cols;  // the grid's columns the baseline's first fields give, in order
    QString baseline; // %1 the quoted reader, %2 the quoted server date; the statement
                      // fetches the rest of the tab's fields too, after the compared ones
    QString layout;   // the tab whose headings the grid has, when not the key's own
};

// The queue places of a reader's requests of one table: for each of his requests still kept,
// 1 + the pending requests still kept on its call number and location with a lower number (a
// count per request through the call-number index; a grouped self-join was three times slower
// on the large SQLite library). %3 the table, %4 the keep-until column, %5 the number, %6 the state.
const QString kQueueBaseline =
    u"select r.call_no, m.m_title, r.%4, case when r.%4 >= %2 then cast(1 + (select count(*) from %3 q where "
    u"q.call_no = r.call_no and q.location = r.location and q.%6 = '0' and q.%4 >= %2 and q.%5 < r.%5) as "
    u"varchar(12)) end from %3 r join call_no_lst c on c.call_no = r.call_no left join marc m on m.marc_rec_no = "
    u"c.marc_rec_no where r.cert_id = %1"_s;

QString busiestOf(const QString &table, const QString &column)
{
    return u"select %2 from %1 group by %2 order by count(*) desc, %2 limit 1"_s.arg(table, column);
}

QList<TabEntry> tabEntries()
{
    const QString copy = u" join item i on i.prop_no = %1 left join marc m on m.marc_rec_no = i.marc_rec_no"_s;
    return {
        {u"LendInfo"_s, busiestOf(u"lend_lst"_s, u"cert_id"_s), {2, 3, 4, 5, 15},
         u"select i.prop_no, i.bar_code, m.m_title, m.m_author, l.rule_no_f, l.* from lend_lst l"_s +
             copy.arg(u"l.prop_no"_s) + u" where l.cert_id = %1"_s},
        {u"LendHistoryInfo"_s, busiestOf(u"lend_hist"_s, u"cert_id_f"_s), {2, 4, 8, 18},
         u"select i.prop_no, m.m_title, h.excd_days, i.marc_rec_no, h.* from lend_hist h"_s + copy.arg(u"h.prop_no_f"_s) +
             u" where h.cert_id_f = %1 and h.ret_date is not null and h.lend_date >= '1900-01-01' and "
             u"h.lend_date < '2100-01-01'"_s},
        {info::kLendHistoryBak, busiestOf(u"lend_hist_bak"_s, u"cert_id_f"_s), {2, 4, 8, 18},
         u"select i.prop_no, m.m_title, h.excd_days, i.marc_rec_no, h.* from lend_hist_bak h"_s +
             copy.arg(u"h.prop_no_f"_s) + u" where h.cert_id_f = %1"_s,
         u"LendHistoryInfo"_s},
        {u"VoltInfo"_s, busiestOf(u"reader_volt_lst"_s, u"cert_id"_s), {2, 4, 9, 10},
         u"select i.prop_no, m.m_title, v.real_fine_amt, v.bill_no, v.* from reader_volt_lst v left join item i on "
         u"i.prop_no = rtrim(v.prop_no) left join marc m on m.marc_rec_no = i.marc_rec_no where v.cert_id = %1"_s},
        {u"ExceedInfo"_s, busiestOf(u"exceed_fine_lst"_s, u"cert_id"_s), {2, 4, 17},
         u"select i.prop_no, m.m_title, e.bill_no, e.*, h.excd_days from exceed_fine_lst e"_s + copy.arg(u"e.prop_no"_s) +
             u" left join lend_hist h on h.prop_no_f = e.prop_no and h.cert_id_f = e.cert_id and e.ret_date like "
             u"h.ret_date where e.cert_id = %1"_s},
        {u"LostInfo"_s, busiestOf(u"lost_recoup_lst"_s, u"cert_id"_s), {2, 4, 8, 11},
         u"select i.prop_no, m.m_title, l.src_price, l.real_recoup_amt, l.* from lost_recoup_lst l"_s +
             copy.arg(u"l.prop_no"_s) + u" where l.cert_id = %1"_s},
        {u"PregInfo"_s, busiestOf(u"preg_lst"_s, u"cert_id"_s), {1, 2, 6, 8},
         kQueueBaseline.arg(u"%1"_s, u"%2"_s, u"preg_lst"_s, u"preg_end_date"_s, u"preg_no"_s, u"preg_flag"_s)},
        {u"PregArriInfo"_s, busiestOf(u"preg_arri_lst"_s, u"cert_id"_s), {2, 4, 8},
         u"select i.prop_no, m.m_title, a.keep_end_date, a.* from preg_arri_lst a"_s + copy.arg(u"a.prop_no"_s) +
             u" where a.cert_id = %1"_s},
        {u"ReleInfo"_s, busiestOf(u"relegate_lst"_s, u"cert_id"_s), {1, 2, 6, 8},
         kQueueBaseline.arg(u"%1"_s, u"%2"_s, u"relegate_lst"_s, u"relegate_end_date"_s, u"relegate_no"_s,
                            u"relegate_flag"_s)},
        {u"ReleArriInfo"_s, busiestOf(u"relegate_arri_lst"_s, u"cert_id"_s), {2, 4, 9},
         u"select i.prop_no, m.m_title, a.relegate_keep_end_date, a.* from relegate_arri_lst a"_s +
             copy.arg(u"a.prop_no"_s) + u" where a.cert_id = %1"_s},
    };
}

QStringList sorted(QStringList rows)
{
    rows.sort();
    return rows;
}

} // namespace

int main(int argc, char *argv[])
{
    bench::useOffscreenPlatform();
    QApplication app(argc, argv);
    QCommandLineParser parser;
    const bench::LibraryOptions library = bench::addLibraryOptions(parser, u"5"_s);
    parser.process(app);
    bench::prepareReportSession();
    if (!bench::connectLibrary(parser.value(library.dsn)) || InitBaseCode() < 0)
        return 1;
    const int runs = std::max(1, parser.value(library.runs).toInt());
    const QString today = LIB_GetSysVar(1).toString();

    info::reader::ReaderTabLoaders loaders;
    info::reader::addCirculationTabLoaders(loaders);
    info::reader::addAccountTabLoaders(loaders);
    platform::OutlineGrid grid;
    auto *infoGrid = new info::InfoGrid(grid, info::InfoGrid::Aids()); // owned by the grid
    bool equal = true;
    for (const TabEntry &entry : tabEntries()) {
        QueryResult reader;
        if (!bench::select(entry.busiest, reader))
            return 1;
        const QString certId = reader.text(0, 2);
        const info::InfoTab *tab =
            info::findInfoTab(info::reader::readerInfoTabs(), entry.layout.isEmpty() ? entry.key : entry.layout);
        const auto *loader = loaders.find(entry.key);
        if (!tab || !loader)
            return 1;
        const auto program = [&](QStringList &rows) {
            infoGrid->layout(tab->headings, 600, 1800);
            info::reader::ReaderTabView view{*infoGrid, certId, 0, QDate(1900, 1, 1), QDate(2099, 12, 31)};
            (*loader)(view);
            for (int r = 1; r < grid.rows(); ++r) {
                QStringList cells;
                for (int c : entry.cols)
                    cells << grid.textMatrix(r, c);
                rows << cells.join(u'|');
            }
            rows = sorted(rows);
            return true;
        };
        const QString sql = QString(entry.baseline).replace(u"%1"_s, LIB_Quote(certId)).replace(u"%2"_s, LIB_Quote(today));
        const qsizetype compared = entry.cols.size();
        const auto baseline = bench::statementRows(sql, [compared](const QueryResult &result) {
                                                       QStringList rows;
                                                       for (int r = 2; r < result.recordCount() + 2; ++r) {
                                                           QStringList cells;
                                                           for (int f = 0; f < compared; ++f)
                                                               cells << result.text(f, r);
                                                           rows << cells.join(u'|');
                                                       }
                                                       return sorted(rows);
                                                   });
        equal = bench::compareWays(entry.key + u" of "_s + certId, runs, program, baseline) && equal;
    }
    return equal ? 0 : 1;
}
