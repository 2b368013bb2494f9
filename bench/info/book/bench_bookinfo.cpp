// The book window's tabs for the most lent record of the library against the fewest
// statements that fetch the same rows: each tab is selected as a user selects it (the heading
// row laid out, the loader run, the grid filled), the baseline runs one statement and turns
// codes into names as the grid shows them. The rows of both are compared as texts, sorted,
// since rows with equal sort keys may come in either order.
//
//   bench_bookinfo --dsn sqlite:/work/main/build/bench/large.db [--runs 5] [--record no]
//   bench_bookinfo --dsn postgresql://postgres@127.0.0.1:54330/ravstat_large ...

#include "codes/basCodeFunc.h"
#include "info/InfoTabQuery.h"
#include "info/book/frmBookInfo.h"
#include "platform/grid/OutlineGrid.h"

#include "bench/support/InfoGridRows.h"
#include "bench/support/ReportBench.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QRadioButton>

using namespace Qt::StringLiterals;
using bench::out;

namespace {

// The tab selected afresh; the rows of the grid it fills.
std::function<bool(QStringList &)> tabRows(frmBookInfo &window, const QString &key, bool copies = false)
{
    return [&window, key, copies](QStringList &rows) {
        window.selectTab(u"Transport"_s); // another tab first, so that the selection loads
        window.selectTab(key);
        rows = bench::infoGridRows(copies ? *window.vsItemInfo : *window.vsInfo);
        return true;
    };
}

// Each record's fields through the per-field conversions, sorted.
std::function<QStringList(const QueryResult &)> converted(int fields, std::function<void(QStringList &)> convert)
{
    return [fields, convert](const QueryResult &result) {
        QStringList rows;
        for (int r = 2; r < result.recordCount() + 2; ++r) {
            QStringList cells;
            for (int f = 0; f < fields; ++f)
                cells << result.text(f, r);
            convert(cells);
            rows << cells.join(u'|');
        }
        rows.sort();
        return rows;
    };
}

QString rate(double times, double copies)
{
    return copies > 0 ? QString::number(100.0 * times / copies, 'f', 2) + u'%' : QString();
}

} // namespace

int main(int argc, char *argv[])
{
    bench::useOffscreenPlatform();
    QApplication app(argc, argv);
    QCommandLineParser parser;
    const bench::LibraryOptions library = bench::addLibraryOptions(parser, u"5"_s);
    const QCommandLineOption recordOption(u"record"_s, u"the record (default: the most lent)"_s, u"no"_s);
    parser.addOption(recordOption);
    parser.process(app);
    bench::prepareReportSession();
    if (!bench::connectLibrary(parser.value(library.dsn)) || InitBaseCode() < 0)
        return 1;
    const int runs = std::max(1, parser.value(library.runs).toInt());

    QString record = parser.value(recordOption);
    if (record.isEmpty()) {
        QueryResult top;
        if (!bench::select(u"select marc_rec_no_f from lend_hist group by marc_rec_no_f order by count(*) desc, "
                           u"marc_rec_no_f limit 1"_s,
                           top))
            return 1;
        record = top.text(0, 2);
    }
    const QString q = LIB_Quote(record);
    out() << "record " << record << Qt::endl;

    frmBookInfo window;
    window.pInitialize();
    window.m_strMarcNo = record;
    window.optInfo[1]->setChecked(true);

    const QString shelf = u"('33','3C','41','42','43','44','45','46')"_s;
    bool allEqual = true;

    allEqual = bench::compareWays(
                   u"基本信息"_s, runs, tabRows(window, u"BaseInfo"_s),
                   bench::statementRows(
                       u"SELECT c.call_no, c.circ_type_code, c.lend_grd, c.cls_id, count(*), sum(CASE WHEN "
                       u"i.book_stat_code IN "_s + shelf +
                           u" THEN 1 ELSE 0 END), sum(CASE WHEN i.book_stat_code = '41' THEN 1 ELSE 0 END), "
                           u"sum(CASE WHEN i.book_lend_flag = '1' THEN 1 ELSE 0 END), c.year_circ_times, "
                           u"c.total_circ_times, c.year_read_times, c.total_read_times, c.year_preg_times, "
                           u"c.total_preg_times FROM call_no_lst c JOIN item i ON i.call_no = c.call_no WHERE "
                           u"c.marc_rec_no = "_s + q +
                           u" GROUP BY c.call_no, c.circ_type_code, c.lend_grd, c.cls_id, c.year_circ_times, "
                           u"c.total_circ_times, c.year_read_times, c.total_read_times, c.year_preg_times, "
                           u"c.total_preg_times"_s,
                       converted(14, [](QStringList &cells) {
                           cells[1] = strGetCircTypeName(cells[1]);
                           cells[2] = strGetLendGrdName(cells[2]);
                           cells[3] = strGetClsName(cells[3]);
                       }))) &&
               allEqual;

    const QString copies =
        u"SELECT a.call_no, a.prop_no, a.bar_code, a.dis_location, a.cur_loca, a.year, a.vol_peri, a.book_stat_code, "
        u"a.price, a.carrier_code, a.attachment, a.shelf_no, a.in_date, i.year_circ_times, i.total_circ_times, "
        u"i.fst_use_date, i.last_use_date, a.rec_flag_upt_date, a.resp_wkr, a.remark, i.book_lend_flag FROM "
        u"indi_acct a LEFT JOIN item i ON i.prop_no = a.prop_no AND i.marc_rec_no = a.marc_rec_no WHERE "
        u"a.marc_rec_no = "_s + q;
    allEqual = bench::compareWays(u"馆藏情况 复本"_s, runs, tabRows(window, u"CallNoInfo"_s, true),
                                  bench::statementRows(copies, converted(21, [](QStringList &cells) {
                                                           cells[3] = strGetLocaName(cells[3]);
                                                           cells[4] = strGetLocaName(cells[4]);
                                                           cells[5] = cells[5] + u'-' + cells[6];
                                                           cells[6] = strGetStatusName(cells[7]);
                                                           cells[7] = strGetLendStateName(cells[20]);
                                                           cells[9] = strGetCarrierName(cells[9]);
                                                           cells.removeLast();
                                                       }))) &&
               allEqual;

    window.optInfo[0]->setChecked(true);
    allEqual =
        bench::compareWays(
            u"馆藏情况 同种"_s, runs, tabRows(window, u"CallNoInfo"_s),
            bench::statementRows(
                u"SELECT a.call_no, a.dis_location, count(*), sum(CASE WHEN a.book_stat_code IN "_s + shelf +
                    u" THEN 1 ELSE 0 END), sum(CASE WHEN a.book_stat_code = '41' THEN 1 ELSE 0 END), sum(CASE WHEN "
                    u"i.book_lend_flag = '1' THEN 1 ELSE 0 END), coalesce(sum(i.year_circ_times), 0), "
                    u"coalesce(sum(i.total_circ_times), 0) FROM indi_acct a LEFT JOIN item i ON i.prop_no = a.prop_no "
                    u"AND i.marc_rec_no = a.marc_rec_no WHERE a.marc_rec_no = "_s +
                    q + u" GROUP BY a.call_no, a.dis_location"_s,
                converted(8, [](QStringList &cells) {
                    cells[1] = strGetLocaName(cells[1]);
                    cells << rate(cells[6].toDouble(), cells[3].toDouble())
                          << rate(cells[7].toDouble(), cells[3].toDouble());
                }))) &&
        allEqual;

    allEqual =
        bench::compareWays(
            u"借阅信息"_s, runs, tabRows(window, u"LendInfo"_s),
            bench::statementRows(
                u"SELECT i.call_no, i.prop_no, i.bar_code, i.location, r.cert_id, r.name, r.dept, r.occupation, "
                u"l.lend_date, l.norm_ret_date, l.renew_date, l.renew_times, l.asback_date, l.asback_times, "
                u"l.attachment, l.resp_wkr, l.rule_no_f, r.code08 FROM lend_lst l JOIN item i ON i.prop_no = "
                u"l.prop_no JOIN reader r ON r.cert_id = l.cert_id WHERE i.marc_rec_no = "_s + q,
                converted(18, [](QStringList &cells) {
                    cells[3] = strGetLocaName(cells[3]);
                    cells[8] = info::infoDateTime(cells[8]);
                }))) &&
        allEqual;

    allEqual =
        bench::compareWays(
            u"借阅历史"_s, runs, tabRows(window, u"LendHistory"_s),
            bench::statementRows(
                u"SELECT i.call_no, i.prop_no, i.bar_code, i.location, r.cert_id, r.name, r.dept, r.occupation, "
                u"h.lend_date, h.ret_date, h.excd_days, h.renew_date, h.renew_times, h.asback_date, h.asback_times, "
                u"h.resp_wkr, h.ret_wkr, h.code1, h.code2, h.marc_rec_no_f, h.cls_id, h.attachment, h.preg_flag, "
                u"h.rele_flag, h.copy_flag, h.rule_no_f, r.code08 FROM lend_hist h JOIN item i ON i.prop_no = "
                u"h.prop_no_f JOIN reader r ON r.cert_id = h.cert_id_f WHERE i.marc_rec_no = "_s +
                    q + u" AND h.ret_date IS NOT NULL"_s,
                converted(27, [](QStringList &cells) {
                    cells[3] = strGetLocaName(cells[3]);
                    for (int f : {8, 9, 11})
                        cells[f] = info::infoDateTime(cells[f]);
                    cells[17] = strGetLocaName(cells[17]);
                    cells[18] = strGetLocaName(cells[18]);
                }))) &&
        allEqual;

    return allEqual ? 0 : 2;
}
