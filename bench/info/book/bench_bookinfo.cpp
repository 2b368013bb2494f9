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
#include "info/book/BookMarcText.h"
#include "info/book/frmBookInfo.h"
#include "marc/BMMarcItem.h"
#include "marc/BMMarcRead.h"
#include "platform/grid/OutlineGrid.h"
#include "platform/grid/VbFormat.h"
#include "shell/MainWindowSettings.h"

#include "bench/support/InfoGridRows.h"
#include "bench/support/ReportBench.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QPlainTextEdit>
#include <QRadioButton>

using namespace Qt::StringLiterals;
using bench::out;

namespace {

// The tab selected afresh; the rows of the grid it fills.
std::function<bool(QStringList &)> tabRows(frmBookInfo &window, const QString &key, bool copies = false)
{
    // The window is held by reference and has to outlive the returned function, while key and
    // copies are held by value. The function returns true in every case, so a tab that loads
    // nothing can only show as a difference in rows, not as a failed run.
    return [&window, key, copies](QStringList &rows) {
        window.selectTab(u"Transport"_s); // another tab first, so that the selection loads
        window.selectTab(key);
        // The copies view fills a grid of its own, vsItemInfo; for the other views timed through
        // this function the rows are read from vsInfo.
        rows = bench::infoGridRows(copies ? *window.vsItemInfo : *window.vsInfo);
        return true;
    };
}

// Each record's fields through the per-field conversions, sorted.
std::function<QStringList(const QueryResult &)> converted(int fields, std::function<void(QStringList &)> convert)
{
    // convert may change the number of cells, so the joined row need not be `fields` wide: the
    // copies view below selects 21 fields and compares 20, the view by call number selects 8 and
    // compares 10.
    return [fields, convert](const QueryResult &result) {
        QStringList rows;
        // A QueryResult numbers its records from 2, so three records are read as r = 2, 3 and 4.
        for (int r = 2; r < result.recordCount() + 2; ++r) {
            QStringList cells;
            for (int f = 0; f < fields; ++f)
                cells << result.text(f, r);
            convert(cells);
            rows << cells.join(u'|');
        }
        // Sorting has to follow the conversion: the order of the raw codes need not be the order
        // of the words that replace them.
        rows.sort();
        return rows;
    };
}

// A code column turned into its word by the statement itself; a code outside the words shows
// as `otherwise`, or as itself when that is empty.
QString wordsOf(const QString &column, const QList<std::pair<QString, QString>> &words, const QString &otherwise = {})
{
    // For the column d.book_flag, the one pair 0 and 未接收 and the fallback 已接收 this builds CASE
    // d.book_flag WHEN '0' THEN '未接收' ELSE '已接收' END. Codes and words are put between quotes as
    // they are, so neither may contain a single quote.
    QString sql = u"CASE "_s + column;
    for (const auto &[code, word] : words)
        sql += u" WHEN '"_s + code + u"' THEN '"_s + word + u'\'';
    // A null column equals none of the codes and so takes the ELSE branch: it shows as the
    // fallback word where there is one and stays null otherwise.
    return sql + u" ELSE "_s + (otherwise.isEmpty() ? column : u'\'' + otherwise + u'\'') + u" END"_s;
}

// Text that does not pass as a number comes back unchanged instead of turning into 0.00.
QString twoDecimals(const QString &text)
{
    double value = 0;
    return platform::isNumericText(text, &value) ? platform::vbFormatNumber(value, u"0.00"_s) : text;
}

// Replaces each listed cell in place by the name of its code. The indexes are the field positions
// in the tab's statement, counted from 0, so a field added to or taken from the middle of a SELECT
// shifts the indexes passed here.
void names(QStringList &cells, std::initializer_list<int> fields, QString (*name)(const QString &))
{
    for (int f : fields)
        cells[f] = name(cells[f]);
}

// The counterpart of names() for date fields, with the same kind of indexes. Dates that are not
// listed are compared as the database stores them.
void dateTimes(QStringList &cells, std::initializer_list<int> fields)
{
    for (int f : fields)
        cells[f] = info::infoDateTime(cells[f]);
}

// Loans per hundred copies with two decimals: 7 loans over 3 copies give 233.33%. Without copies
// the result is an empty text, which also avoids the division by zero.
QString rate(double times, double copies)
{
    return copies > 0 ? QString::number(100.0 * times / copies, 'f', 2) + u'%' : QString();
}

} // namespace

int main(int argc, char *argv[])
{
    // This comes before the QApplication because Qt loads its platform plugin while that object is
    // constructed.
    bench::useOffscreenPlatform();
    QApplication app(argc, argv);
    QCommandLineParser parser;
    const bench::LibraryOptions library = bench::addLibraryOptions(parser, u"5"_s);
    const QCommandLineOption recordOption(u"record"_s, u"the record (default: the most lent)"_s, u"no"_s);
    parser.addOption(recordOption);
    // process() ends the program by itself on an unknown option or on --help, so nothing below has
    // to handle those.
    parser.process(app);
    bench::prepareReportSession();
    // The order of the two conditions matters: InitBaseCode runs only once the library is
    // connected.
    if (!bench::connectLibrary(parser.value(library.dsn)) || InitBaseCode() < 0)
        return 1;
    // toInt gives 0 for text that is not a number, and the maximum lifts that to 1, so --runs 0
    // and --runs abc both run once.
    const int runs = std::max(1, parser.value(library.runs).toInt());

    QString record = parser.value(recordOption);
    if (record.isEmpty()) {
        // Loans are counted per record in the lending history. Records with equal counts are
        // ordered by their number, so repeated runs on the same data choose the same record.
        QueryResult top;
        if (!bench::select(u"select marc_rec_no_f from lend_hist group by marc_rec_no_f order by count(*) desc, "
                           u"marc_rec_no_f limit 1"_s,
                           top))
            return 1;
        // Field 0 of record 2, the first record of the result.
        record = top.text(0, 2);
    }
    // The quoted form goes into the statements below; the window and the MARC reads take the plain
    // number.
    const QString q = LIB_Quote(record);
    out() << "record " << record << Qt::endl;

    // The baseline of the MARC text further down takes its subfield delimiter from this global
    // too, so it has to be set before that comparison.
    g_nBmSubIdRep = qint16(SETTING_BM_SUBID_REP.defaultValue.toInt()); // as a new installation shows it
    frmBookInfo window;
    window.pInitialize();
    // The record is set after pInitialize and before the first selectTab; the statements below ask
    // for the same record, so it must not change between the comparisons.
    window.m_strMarcNo = record;
    // Option 1 is the choice under which the copies are read from vsItemInfo below; option 0 is
    // checked later, before the view by call number and location is compared.
    window.optInfo[1]->setChecked(true);

    // The status codes that the first of the two status sums in BaseInfo and CallNoInfo counts. 41
    // is among them, so the sum for 41 alone is a part of that first sum and cannot exceed it.
    const QString shelf = u"('33','3C','41','42','43','44','45','46')"_s;
    bool allEqual = true;
    // the tab selected afresh against its statement, whose first fields become the shown texts
    const auto tab = [&](const QString &caption, const QString &key, const QString &sql, int fields,
                         std::function<void(QStringList &)> convert) {
        // The comparison stands to the left of &&, so it runs even after an earlier tab differed.
        // With allEqual in front, the first difference would skip the remaining tabs. The
        // comparisons written out without this helper keep the same order.
        allEqual = bench::compareWays(caption, runs, tabRows(window, key),
                                      bench::statementRows(sql, converted(fields, std::move(convert)))) &&
                   allEqual;
    };

    // One row for each call number of the record, with its items counted by the join. The inner
    // join leaves out call numbers without an item. The columns of c that are not aggregated are
    // repeated in GROUP BY, as PostgreSQL asks for columns outside an aggregate.
    tab(u"基本信息"_s, u"BaseInfo"_s,
        u"SELECT c.call_no, c.circ_type_code, c.lend_grd, c.cls_id, count(*), sum(CASE WHEN "
        u"i.book_stat_code IN "_s +
            shelf +
            u" THEN 1 ELSE 0 END), sum(CASE WHEN i.book_stat_code = '41' THEN 1 ELSE 0 END), "
            u"sum(CASE WHEN i.book_lend_flag = '1' THEN 1 ELSE 0 END), c.year_circ_times, "
            u"c.total_circ_times, c.year_read_times, c.total_read_times, c.year_preg_times, "
            u"c.total_preg_times FROM call_no_lst c JOIN item i ON i.call_no = c.call_no WHERE "
            u"c.marc_rec_no = "_s +
            q +
            u" GROUP BY c.call_no, c.circ_type_code, c.lend_grd, c.cls_id, c.year_circ_times, "
            u"c.total_circ_times, c.year_read_times, c.total_read_times, c.year_preg_times, "
            u"c.total_preg_times"_s,
        14, [](QStringList &cells) {
            // Cells 1 to 3 arrive as codes for circulation type, lending grade and class; the
            // counts after them are compared as fetched.
            cells[1] = strGetCircTypeName(cells[1]);
            cells[2] = strGetLendGrdName(cells[2]);
            cells[3] = strGetClsName(cells[3]);
        });

    // The left join keeps a copy of indi_acct that has no row in item; its loan counts, use dates
    // and lending flag are then null. The lending flag is selected last because it is only an
    // input for cell 7 and not a column of its own.
    const QString copies =
        u"SELECT a.call_no, a.prop_no, a.bar_code, a.dis_location, a.cur_loca, a.year, a.vol_peri, a.book_stat_code, "
        u"a.price, a.carrier_code, a.attachment, a.shelf_no, a.in_date, i.year_circ_times, i.total_circ_times, "
        u"i.fst_use_date, i.last_use_date, a.rec_flag_upt_date, a.resp_wkr, a.remark, i.book_lend_flag FROM "
        u"indi_acct a LEFT JOIN item i ON i.prop_no = a.prop_no AND i.marc_rec_no = a.marc_rec_no WHERE "
        u"a.marc_rec_no = "_s +
        q;
    allEqual = bench::compareWays(u"馆藏情况 复本"_s, runs, tabRows(window, u"CallNoInfo"_s, true),
                                  bench::statementRows(copies, converted(21,
                                                                         [](QStringList &cells) {
                                                                             // Cells 3 and 4 are both location codes,
                                                                             // dis_location and cur_loca.
                                                                             cells[3] = strGetLocaName(cells[3]);
                                                                             cells[4] = strGetLocaName(cells[4]);
                                                                             // The next three steps depend on their order, since
                                                                             // each overwrites a cell that the step before has
                                                                             // read. Year 2020 and volume 3 become 2020-3 in cell
                                                                             // 5, which frees cell 6 for the name of the status
                                                                             // in cell 7, which in turn frees cell 7 for the
                                                                             // lending state taken from cell 20.
                                                                             cells[5] = cells[5] + u'-' + cells[6];
                                                                             cells[6] = strGetStatusName(cells[7]);
                                                                             cells[7] = strGetLendStateName(cells[20]);
                                                                             cells[9] = strGetCarrierName(cells[9]);
                                                                             // The lending flag in cell 20 has been used by now
                                                                             // and goes, which leaves the 20 cells that are
                                                                             // compared.
                                                                             cells.removeLast();
                                                                         }))) &&
               allEqual;

    // The option has to change before the tab is selected again, because the same key CallNoInfo
    // now has to fill vsInfo with one row for each call number and location.
    window.optInfo[0]->setChecked(true);
    // A sum over nulls alone is null, which happens when no copy of a group has a row in item;
    // coalesce turns those loan sums into 0. The lending flag needs none, since its CASE sends a
    // null to ELSE 0.
    tab(u"馆藏情况 同种"_s, u"CallNoInfo"_s,
        u"SELECT a.call_no, a.dis_location, count(*), sum(CASE WHEN a.book_stat_code IN "_s + shelf +
            u" THEN 1 ELSE 0 END), sum(CASE WHEN a.book_stat_code = '41' THEN 1 ELSE 0 END), sum(CASE WHEN "
            u"i.book_lend_flag = '1' THEN 1 ELSE 0 END), coalesce(sum(i.year_circ_times), 0), "
            u"coalesce(sum(i.total_circ_times), 0) FROM indi_acct a LEFT JOIN item i ON i.prop_no = a.prop_no "
            u"AND i.marc_rec_no = a.marc_rec_no WHERE a.marc_rec_no = "_s +
            q + u" GROUP BY a.call_no, a.dis_location"_s,
        8, [](QStringList &cells) {
            cells[1] = strGetLocaName(cells[1]);
            // Two rates are appended, from the loans of the year in cell 6 and the total in cell
            // 7. Both divide by cell 3, the copies in one of the shelf statuses, not by the count
            // of all copies in cell 2. With 12 loans in total and 3 such copies the last cell is
            // 400.00%.
            cells << rate(cells[6].toDouble(), cells[3].toDouble()) << rate(cells[7].toDouble(), cells[3].toDouble());
        });

    // The record is matched through the item, as lend_lst is joined by the copy's number alone. A
    // loan whose item or reader has no row drops out through the inner joins.
    tab(u"借阅信息"_s, u"LendInfo"_s,
        u"SELECT i.call_no, i.prop_no, i.bar_code, i.location, r.cert_id, r.name, r.dept, r.occupation, "
        u"l.lend_date, l.norm_ret_date, l.renew_date, l.renew_times, l.asback_date, l.asback_times, "
        u"l.attachment, l.resp_wkr, l.rule_no_f, r.code08 FROM lend_lst l JOIN item i ON i.prop_no = "
        u"l.prop_no JOIN reader r ON r.cert_id = l.cert_id WHERE i.marc_rec_no = "_s +
            q,
        18, [](QStringList &cells) {
            // Of the dates only the lending date in cell 8 is reformatted; the due, renewal and
            // recall columns are compared as stored.
            cells[3] = strGetLocaName(cells[3]);
            cells[8] = info::infoDateTime(cells[8]);
        });

    // Only loans with a return date are fetched. The record is matched through the marc_rec_no the
    // item has now, while h.marc_rec_no_f is merely shown in cell 19. The default record is chosen
    // by that history field, so the two can disagree for an item that has moved to another record.
    tab(u"借阅历史"_s, u"LendHistory"_s,
        u"SELECT i.call_no, i.prop_no, i.bar_code, i.location, r.cert_id, r.name, r.dept, r.occupation, "
        u"h.lend_date, h.ret_date, h.excd_days, h.renew_date, h.renew_times, h.asback_date, h.asback_times, "
        u"h.resp_wkr, h.ret_wkr, h.code1, h.code2, h.marc_rec_no_f, h.cls_id, h.attachment, h.preg_flag, "
        u"h.rele_flag, h.copy_flag, h.rule_no_f, r.code08 FROM lend_hist h JOIN item i ON i.prop_no = "
        u"h.prop_no_f JOIN reader r ON r.cert_id = h.cert_id_f WHERE i.marc_rec_no = "_s +
            q + u" AND h.ret_date IS NOT NULL"_s,
        27, [](QStringList &cells) {
            cells[3] = strGetLocaName(cells[3]);
            // These are lend_date, ret_date and renew_date; cell 10 between them is a number of
            // days, and asback_date in cell 13 stays as stored.
            for (int f : {8, 9, 11})
                cells[f] = info::infoDateTime(cells[f]);
            // code1 and code2 are shown as location names, so they go through the same lookup as
            // cell 3.
            cells[17] = strGetLocaName(cells[17]);
            cells[18] = strGetLocaName(cells[18]);
        });

    // The MARC tabs read the record as the window does; the baseline is that read alone.
    allEqual =
        bench::compareWays(
            u"MARC信息"_s, runs,
            [&window](QStringList &rows) {
                // As in tabRows, the detour over another tab makes the selection of the MARC tab
                // load anew in each run.
                window.selectTab(u"Transport"_s);
                window.selectTab(u"MarcInfo"_s);
                // These lines are not sorted: both ways give one text in a fixed order, and a line
                // out of place should count as a difference. toPlainText separates lines by a bare
                // line feed.
                rows = window.txtMarc->toPlainText().split(u'\n');
                return true;
            },
            [&record](QStringList &rows) {
                // The text is split at carriage return and line feed together, because a carriage
                // return left at the end of a line would make it differ from the line of the text
                // box.
                rows =
                    info::book::marcDisplayText(BM_ReadMarc(record), info::book::shownSubfieldDelimiter(g_nBmSubIdRep)).split(u"\r\n"_s);
                return true;
            }) &&
        allEqual;
    allEqual = bench::compareWays(u"书目信息"_s, runs, tabRows(window, u"Simple"_s),
                                  [&record](QStringList &rows) {
                                      // BM_BuildMarcInfoList leaves its result in the global
                                      // g_arrMarcInfoList, so the loop has to follow this call
                                      // directly. The rows are appended, so the list has to come
                                      // in empty.
                                      BM_BuildMarcInfoList(BM_ReadMarc(record));
                                      // Each line becomes a row of two cells joined by a bar, the
                                      // first being the label with a full-width colon and two
                                      // blanks. as_const keeps the loop from detaching a shared
                                      // container.
                                      for (const MarcInfoLine &line : std::as_const(g_arrMarcInfoList))
                                          rows << line.label + u"：  "_s + u'|' + line.text;
                                      rows.sort();
                                      return true;
                                  }) &&
               allEqual;

    // Eight fields shared by the statements on single copies. They take cells 0 to 7, with the
    // location code in cell 3, so a statement's own fields start at cell 8. The aliases i for item
    // and r for reader are required, and the trailing comma lets the next field follow directly.
    const QString itemReader = u"i.call_no, i.prop_no, i.bar_code, i.location, r.cert_id, r.name, r.dept, "
                               u"r.occupation, "_s;
    // recoup_type has no fallback word, so a code outside the four shows as itself. recoup_flag
    // after it is compared as the bare code.
    tab(u"遗失赔偿"_s, u"LostInfo"_s,
        u"SELECT "_s + itemReader +
            u"l.recoup_date, l.src_price, l.tech_fee, l.serv_fee, l.real_recoup_amt, l.bill_no, "_s +
            wordsOf(u"l.recoup_type"_s,
                    {{u"1"_s, u"赔书"_s}, {u"2"_s, u"赔款"_s}, {u"3"_s, u"退赔"_s}, {u"4"_s, u"赔书预处理"_s}}) +
            u", l.recoup_flag, l.resp_wkr, l.remark, r.code08 FROM lost_recoup_lst l JOIN item i ON "
            u"i.prop_no = l.prop_no JOIN reader r ON r.cert_id = l.cert_id WHERE i.marc_rec_no = "_s +
            q,
        19, [](QStringList &cells) {
            // Cell 3 is the copy's location, and cell 8 is recoup_date, the first field after the
            // shared eight.
            names(cells, {3}, strGetLocaName);
            dateTimes(cells, {8});
        });

    // The words for volt_deal_flag are fixed and stand in the statement, while volt_code in cell 8
    // gets its name from the code lookup after the fetch.
    tab(u"使用违章"_s, u"VoltInfo"_s,
        u"SELECT "_s + itemReader +
            u"v.volt_code, v.punish_date, v.real_fine_amt, v.bill_no, v.fine_date, v.froz_end_date, "_s +
            wordsOf(u"v.volt_deal_flag"_s, {{u"0"_s, u"已处理"_s},
                                            {u"1"_s, u"停借"_s},
                                            {u"2"_s, u"交款"_s},
                                            {u"3"_s, u"交款并停借"_s},
                                            {u"4"_s, u"预约到书过期"_s},
                                            {u"5"_s, u"委托到书过期"_s},
                                            {u"6"_s, u"停止预约"_s},
                                            {u"7"_s, u"停止委托"_s}}) +
            u", v.resp_wkr, v.remark, r.code08 FROM reader_volt_lst v JOIN item i ON i.prop_no = "
            u"v.prop_no JOIN reader r ON r.cert_id = v.cert_id WHERE i.marc_rec_no = "_s +
            q,
        18, [](QStringList &cells) {
            names(cells, {3}, strGetLocaName);
            names(cells, {8}, strGetVoltName);
            dateTimes(cells, {9});
        });

    // The overdue days come from the lending history, matched by copy, reader and return date. The
    // left join keeps a fine without such a history row, and more than one matching row would
    // repeat the fine. A debt_deal_flag other than 0, null included, shows as 处理完毕.
    tab(u"超期违约"_s, u"ExceedInfo"_s,
        u"SELECT "_s + itemReader +
            u"e.lend_date, e.ret_date, e.norm_ret_date, h.excd_days, e.fine_amt, e.real_fine_amt, e.bill_no, e.fine_date, "_s +
            wordsOf(u"e.debt_deal_flag"_s, {{u"0"_s, u"未处理"_s}}, u"处理完毕"_s) +
            u", e.resp_wkr, e.remark, e.time_unit, r.code08 FROM exceed_fine_lst e JOIN item i ON i.prop_no "
            u"= e.prop_no JOIN reader r ON r.cert_id = e.cert_id LEFT JOIN lend_hist h ON h.prop_no_f = "
            u"e.prop_no AND h.cert_id_f = e.cert_id AND e.ret_date LIKE h.ret_date WHERE i.marc_rec_no = "_s +
            q,
        21, [](QStringList &cells) {
            names(cells, {3}, strGetLocaName);
            // lend_date, ret_date and fine_date are reformatted; norm_ret_date in cell 10 is
            // compared as stored.
            dateTimes(cells, {8, 9, 15});
            // The unit in cell 19 is added to the overdue days: 5 with D becomes 5天, 5 with H
            // becomes 5小时, and another unit adds nothing. Cell 19 itself stays in the row.
            cells[11] += cells[19] == u"D"_s ? u"天"_s : cells[19] == u"H"_s ? u"小时"_s : QString();
            // Cells 12 and 13 are the fine due and the fine paid, both shown with two decimals.
            cells[12] = twoDecimals(cells[12]);
            cells[13] = twoDecimals(cells[13]);
        });

    // A reservation is joined by call number and not by copy, so the record is reached through
    // call_no_lst. preg_flag has no word for 4, and a row with that code shows the code.
    tab(u"预约情况"_s, u"PregInfo"_s,
        u"SELECT p.call_no, p.location, p.preg_date, p.preg_end_date, p.preg_keep_days, r.cert_id, r.name, "
        u"r.dept, r.occupation, p.preg_no, p.take_location, p.preg_send_addr, "_s +
            wordsOf(u"p.preg_flag"_s, {{u"0"_s, u"申请中"_s},
                                       {u"1"_s, u"已到书"_s},
                                       {u"2"_s, u"取消"_s},
                                       {u"3"_s, u"自助取消"_s},
                                       {u"5"_s, u"直接外借取消"_s}}) +
            u", r.code08 FROM preg_lst p JOIN call_no_lst c ON c.call_no = p.call_no JOIN reader r ON "
            u"r.cert_id = p.cert_id WHERE c.marc_rec_no = "_s +
            q,
        14, [](QStringList &cells) {
            // Cell 1 is the location reserved from and cell 10 the place of collection; only
            // preg_date in cell 2 is reformatted.
            names(cells, {1, 10}, strGetLocaName);
            dateTimes(cells, {2});
        });

    // The arrival belongs to a copy again, so it joins item by prop_no. A take_flag other than 1,
    // null included, shows as 已到馆, whereas an unlisted pregarri_deal_flag shows as itself.
    tab(u"预约到馆"_s, u"PregArri"_s,
        u"SELECT "_s + itemReader +
            u"a.preg_arri_date, a.noti_send_date, a.keep_end_date, a.preg_keep_days, a.take_location, "
            u"a.preg_send_addr, "_s +
            wordsOf(u"a.pregarri_deal_flag"_s, {{u"0"_s, u"待借"_s}, {u"1"_s, u"已借出"_s}, {u"2"_s, u"已取消"_s}}) +
            u", "_s + wordsOf(u"a.take_flag"_s, {{u"1"_s, u"运送中"_s}}, u"已到馆"_s) +
            u", a.resp_wkr, r.code08 FROM preg_arri_lst a JOIN item i ON i.prop_no = a.prop_no JOIN reader "
            u"r ON r.cert_id = a.cert_id WHERE i.marc_rec_no = "_s +
            q,
        18, [](QStringList &cells) {
            names(cells, {3, 12}, strGetLocaName);
            dateTimes(cells, {8});
        });

    // Laid out much like the reservations, but relegate_location stands before the reader, which
    // moves the reader's fields to cells 6 to 9.
    tab(u"委托情况"_s, u"ReleInfo"_s,
        u"SELECT d.call_no, d.location, d.relegate_date, d.relegate_end_date, d.relegate_keep_days, "
        u"d.relegate_location, r.cert_id, r.name, r.dept, r.occupation, d.relegate_no, d.rele_send_addr, "_s +
            wordsOf(u"d.relegate_flag"_s, {{u"0"_s, u"申请中"_s},
                                           {u"1"_s, u"已划到"_s},
                                           {u"2"_s, u"取消"_s},
                                           {u"3"_s, u"自助取消"_s},
                                           {u"4"_s, u"未找到取消"_s},
                                           {u"5"_s, u"直接外借取消"_s}}) +
            u", r.code08 FROM relegate_lst d JOIN call_no_lst c ON c.call_no = d.call_no JOIN reader r ON "
            u"r.cert_id = d.cert_id WHERE c.marc_rec_no = "_s +
            q,
        14, [](QStringList &cells) {
            // Cells 1 and 5 are location and relegate_location; of the dates only relegate_date is
            // reformatted.
            names(cells, {1, 5}, strGetLocaName);
            dateTimes(cells, {2});
        });

    // An arrival row carries its dates of arrival, notice, lending and return together, so one
    // copy needs a single row here; relegate_end_flag tells the stage reached.
    tab(u"委托到馆"_s, u"ReleArri"_s,
        u"SELECT "_s + itemReader +
            u"a.relegate_arri_date, a.relegate_noti_date, a.relegate_keep_end_date, a.relegate_keep_days, "
            u"a.relegate_lend_date, a.relegate_ret_date, a.relegate_location, a.relegate_find_location, "
            u"a.relegate_ret_location, a.rele_send_addr, "_s +
            wordsOf(u"a.relegate_end_flag"_s, {{u"1"_s, u"划到"_s},
                                               {u"2"_s, u"交接"_s},
                                               {u"3"_s, u"借出"_s},
                                               {u"4"_s, u"还回"_s},
                                               {u"5"_s, u"回库"_s},
                                               {u"6"_s, u"还书划到"_s},
                                               {u"7"_s, u"超期删除"_s},
                                               {u"8"_s, u"异馆直接还书"_s}}) +
            u", a.resp_wkr, r.code08 FROM relegate_arri_lst a JOIN item i ON i.prop_no = a.prop_no JOIN "
            u"reader r ON r.cert_id = a.cert_id WHERE i.marc_rec_no = "_s +
            q,
        21, [](QStringList &cells) {
            // Cells 14 to 16 are relegate_location, relegate_find_location and
            // relegate_ret_location, in that order.
            names(cells, {3, 14, 15, 16}, strGetLocaName);
            // Arrival, lending and return dates are reformatted; the notice and keep-end dates in
            // cells 9 and 10 are not.
            dateTimes(cells, {8, 12, 13});
        });

    // One row for each log entry, so a copy processed twice appears twice. An entry whose batch
    // has no row in deal_batch_lst is left out by the inner join.
    tab(u"处理情况"_s, u"OperateInfo"_s,
        u"SELECT a.call_no, a.prop_no, a.bar_code, a.dis_location, g.deal_type_code, g.deal_batch_no, "_s +
            wordsOf(u"b.deal_stat_flag"_s, {{u"0"_s, u"处理中"_s}}, u"处理结束"_s) +
            u", g.log_date, g.source_state, g.fee, g.book_target, g.resp_wkr, g.remark FROM indi_acct a JOIN "
            u"deal_log g ON g.prop_no = a.prop_no JOIN deal_batch_lst b ON b.deal_batch_no = g.deal_batch_no "
            u"WHERE a.marc_rec_no = "_s +
            q,
        13, [](QStringList &cells) {
            // Three lookups serve three kinds of code: location in cell 3, deal type in cell 4,
            // and in cell 8 the copy's status recorded as source_state.
            names(cells, {3}, strGetLocaName);
            names(cells, {4}, strGetDealTypeName);
            names(cells, {8}, strGetStatusName);
        });

    // The source location is kept with each copy in goto_detl, the destination with the batch in
    // goto_batch, so both tables are needed for one row.
    tab(u"调拨情况"_s, u"AdjustInfo"_s,
        u"SELECT a.call_no, a.prop_no, a.bar_code, d.deal_date, d.batch_no, d.src_loca, b.dst_loca, "
        u"d.src_book_stat, d.dst_book_stat, d.wkr_no, b.remark FROM indi_acct a JOIN goto_detl d ON "
        u"d.prop_no = a.prop_no JOIN goto_batch b ON b.batch_no = d.batch_no WHERE a.marc_rec_no = "_s +
            q,
        11, [](QStringList &cells) {
            names(cells, {5, 6}, strGetLocaName);
            names(cells, {7, 8}, strGetStatusName);
        });

    // The empty literals hold the places of cells 6 and 9, so the fields after them keep their
    // columns. COALESCE is needed because joining text to a null gives null: year 2021 without a
    // volume becomes 2021- and not an empty cell.
    tab(u"即将到馆"_s, u"ArriInfo"_s,
        u"SELECT call_no, prop_no, bar_code, location, COALESCE(year, '') || '-' || COALESCE(vol_peri, ''), "
        u"book_stat_code, '', price, carrier_code, '', attachment, in_date, rec_flag_upt_date, resp_wkr FROM "
        u"item WHERE marc_rec_no = "_s +
            q + u" AND book_stat_code IN ('11', '12', '13', '14', '17')"_s,
        14, [](QStringList &cells) {
            // The carrier in cell 8 stays a code here, unlike in the copies view, where it is
            // turned into its name.
            names(cells, {3}, strGetLocaName);
            names(cells, {5}, strGetStatusName);
        });

    // The sending and receiving data come from the detail row of a copy, the campuses, type and
    // state from its batch. Both state columns know one code, 0, and show every other value as
    // done.
    tab(u"物流情况"_s, u"Transport"_s,
        u"SELECT d.prop_no, a.bar_code, d.batch_no, "_s +
            wordsOf(u"d.book_flag"_s, {{u"0"_s, u"未接收"_s}}, u"已接收"_s) +
            u", d.send_date, d.send_oper, d.send_loca, d.rece_date, d.rece_oper, d.rece_loca, "
            u"b.source_campus, b.target_campus, "_s +
            wordsOf(u"b.batch_type"_s, {{u"1"_s, u"新书上架物流"_s},
                                        {u"2"_s, u"预约到书物流"_s},
                                        {u"3"_s, u"委托到书物流"_s},
                                        {u"4"_s, u"还书回库物流"_s}}) +
            u", "_s + wordsOf(u"b.batch_flag"_s, {{u"0"_s, u"未完成"_s}}, u"已完成"_s) +
            u" FROM transport_detl d JOIN transport_batch b ON b.batch_no = d.batch_no JOIN indi_acct a ON "
            u"a.prop_no = d.prop_no WHERE a.marc_rec_no = "_s +
            q,
        14, [](QStringList &cells) {
            names(cells, {6, 9}, strGetLocaName);
            // The campuses are no locations and go through GetCodeName instead of strGetLocaName.
            cells[10] = GetCodeName(cells[10], 0);
            cells[11] = GetCodeName(cells[11], 0);
        });

    // The exit code is 0 when every comparison agreed, 2 when one did not, and 1 when the setup
    // above failed.
    return allEqual ? 0 : 2;
}
