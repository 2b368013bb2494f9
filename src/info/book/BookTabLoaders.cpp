/*
 * Reads the current record's copies, loans, history and MARC data from the database and writes
 * them into the window's grids or its text box, one loader per tab. bookTabLoaders ties loaders to
 * tab keys, and the window runs the one found under the key of the tab it shows. The loaders here
 * work on window.m_strMarcNo and count on a grid already laid out with its heading row. Query
 * results hold their data from row 2 on, so record n sits in result row n + 1, while grid texts
 * start in column 1.
 */
#include "info/book/BookTabLoaders.h"

#include "codes/basCodeFunc.h"
#include "core/LibConfig.h"
#include "core/LibError.h"
#include "core/LibQuery.h"
#include "info/CirculationWords.h"
#include "info/InfoGrid.h"
#include "info/InfoTabQuery.h"
#include "info/book/BookChargeTabs.h"
#include "info/book/BookMarcText.h"
#include "info/book/BookMovementTabs.h"
#include "info/book/BookReservationTabs.h"
#include "info/book/BookTabs.h"
#include "info/book/frmBookInfo.h"
#include "marc/BMMarcItem.h"
#include "marc/BMMarcRead.h"
#include "shell/MainWindowSettings.h"
#include "platform/grid/OutlineGrid.h"
#include "platform/grid/VbColor.h"
#include "platform/grid/VbFormat.h"
#include "platform/Twips.h"

#include <QPlainTextEdit>
#include <QStyle>

using namespace Qt::StringLiterals;

namespace info::book {

namespace {

// Copy counts of a call number, or of a call number in one location.
struct CopyCounts
{
    qint64 copies = 0, onShelf = 0, lendable = 0, lent = 0, yearCirc = 0, totalCirc = 0;

    // The figures overlap: a copy with status 41 adds to copies and lendable, and to onShelf as
    // well if IsShelfStatus accepts 41. The circulation sums are not touched here;
    // subShowCallNoInfo adds to them itself.
    void add(const QString &status, const QString &lendFlag)
    {
        ++copies;
        onShelf += IsShelfStatus(status) ? 1 : 0;
        lendable += status == u"41"_s ? 1 : 0;
        lent += lendFlag == u"1"_s ? 1 : 0;
    }
};

// The times per copy in percent with two decimals: 5 loans over 2 copies give 250.00%. Without
// copies the text stays empty, which also avoids a division by zero.
QString rate(qint64 times, qint64 copies)
{
    return copies > 0 ? QString::number(100.0 * double(times) / double(copies), 'f', 2) + u'%' : QString();
}

// The texts into columns 1 onwards of the row.
void writeTexts(platform::OutlineGrid &grid, int row, const QStringList &texts)
{
    for (int c = 0; c < texts.size(); ++c)
        grid.setTextMatrix(row, c + 1, texts.at(c));
}

// Appends a row with the texts.
void appendRow(platform::OutlineGrid &grid, const QStringList &texts)
{
    grid.setRows(grid.rows() + 1);
    writeTexts(grid, grid.rows() - 1, texts);
}

// Fields 0 to fields - 1 of the record as the grid shows them: location codes as names and
// date-times with a blank after the date, in the fields given (counted from 0).
QStringList recordTexts(const QueryResult &result, int record, int fields, std::initializer_list<int> locations,
                        std::initializer_list<int> dateTimes)
{
    // record counts from 1, hence the result row record + 1. A position in locations or dateTimes
    // must be below fields, because it indexes the texts already collected.
    QStringList texts;
    texts.reserve(fields);
    for (int f = 0; f < fields; ++f)
        texts << result.text(f, record + 1);
    for (int f : locations)
        texts[f] = strGetLocaName(texts.at(f));
    for (int f : dateTimes)
        texts[f] = infoDateTime(texts.at(f));
    return texts;
}

// %1 is the history table and %2 the quoted record number; both history tables need these columns.
// Fields 0 to 26 go to the grid under the LendHistory headings, and field 27, pda_flag, only helps
// to choose the row colour.
const QString kHistorySelect =
    u"SELECT item.call_no, item.prop_no, item.bar_code, item.location, reader.cert_id, reader.name, reader.dept, "
    u"reader.occupation, %1.lend_date, %1.ret_date, %1.excd_days, %1.renew_date, %1.renew_times, %1.asback_date, "
    u"%1.asback_times, %1.resp_wkr, %1.ret_wkr, %1.code1, %1.code2, %1.marc_rec_no_f, %1.cls_id, %1.attachment, "
    u"%1.preg_flag, %1.rele_flag, %1.copy_flag, %1.rule_no_f, reader.code08, %1.pda_flag FROM item, %1, reader "
    u"WHERE item.marc_rec_no = %2 AND item.prop_no = %1.prop_no_f AND reader.cert_id = %1.cert_id_f"_s;

// Writes the history records from grid row `first` on; returns false when none was read.
bool appendHistory(frmBookInfo &window, const QString &table, const QString &condition, bool blankInDates)
{
    QueryResult rows;
    if (!selectInfoRows(kHistorySelect.arg(table, LIB_Quote(window.m_strMarcNo)) + condition + searchedCopyCondition(window) +
                    u" ORDER BY "_s + table + u".ret_date DESC"_s,
                rows))
        return false;
    const int count = rows.recordCount();
    if (count == 0)
        return false;
    platform::OutlineGrid &grid = *window.vsInfo;
    grid.setRedraw(platform::RedrawMode::Off);
    // Appending starts at the present row count, so the numbering runs on: with the heading and 20
    // history rows, rows() is 21 and the first backup record becomes row 21.
    const int first = grid.rows();
    grid.setRows(first + count);
    for (int i = 1; i <= count; ++i) {
        const int row = first + i - 1;
        grid.setTextMatrix(row, 0, QString::number(row));
        const QStringList texts = blankInDates ? recordTexts(rows, i, 27, {3, 17, 18}, {8, 9, 11})
                                               : recordTexts(rows, i, 27, {3, 17, 18}, {});
        writeTexts(grid, row, texts);
        paintRow(grid, row, loanColours(platform::vbVal(texts.at(10).trimmed()) > 0, rows.text(27, i + 1), 0, 1));
    }
    grid.setRedraw(platform::RedrawMode::On);
    return true;
}

} // namespace

// Eight fields, 0 to 7, so a tab's own fields start at result field 8 and grid column 9.
const QString &itemReaderFields()
{
    static const QString fields = u"item.call_no, item.prop_no, item.bar_code, item.location, reader.cert_id, "
                                  u"reader.name, reader.dept, reader.occupation, "_s;
    return fields;
}

QString searchedCopyCondition(const frmBookInfo &window)
{
    if (!window.onlySearchedCopy())
        return {};
    // The wildcard is added before quoting so that it ends up inside the SQL literal: a typed AB12
    // becomes LIKE 'AB12%'.
    const QString pattern = LIB_Quote(QString(window.quickSearchText() + u'%'));
    if (window.quickSearchCode() == u"92"_s)
        return u" AND item.prop_no LIKE "_s + pattern;
    if (window.quickSearchCode() == u"93"_s)
        return u" AND item.bar_code LIKE "_s + pattern;
    return {};
}

// The join gives one result row per copy, with the call number's own fields repeated. Sorting by
// call_no puts the copies of a call number together, which the grouping relies on. A call number
// without an item row does not come up.
void subShowBaseInfo(frmBookInfo &window)
{
    QueryResult rows;
    if (!selectInfoRows(u"SELECT call_no_lst.call_no, call_no_lst.circ_type_code, call_no_lst.lend_grd, call_no_lst.cls_id, "
                u"call_no_lst.year_circ_times, call_no_lst.total_circ_times, call_no_lst.year_read_times, "
                u"call_no_lst.total_read_times, call_no_lst.year_preg_times, call_no_lst.total_preg_times, "
                u"item.book_stat_code, item.book_lend_flag FROM call_no_lst, item WHERE call_no_lst.marc_rec_no = "_s +
                    LIB_Quote(window.m_strMarcNo) +
                    u" AND item.call_no = call_no_lst.call_no ORDER BY call_no_lst.call_no"_s,
                rows))
        return;
    platform::OutlineGrid &grid = *window.vsInfo;
    grid.setRedraw(platform::RedrawMode::Off);
    CopyCounts counts;
    for (int r = 2; r < rows.recordCount() + 2; ++r) {
        counts.add(rows.text(10, r), rows.text(11, r));
        // A group ends where the next record has another call number or there is no next record.
        // Copies with call numbers A, A and B thus give a row for A with 2 copies and one for B
        // with 1. The first test keeps the look-ahead within the result.
        if (r + 1 < rows.recordCount() + 2 && rows.text(0, r + 1) == rows.text(0, r))
            continue;
        appendRow(grid, {rows.text(0, r), strGetCircTypeName(rows.text(1, r)), strGetLendGrdName(rows.text(2, r)),
                         strGetClsName(rows.text(3, r)), QString::number(counts.copies),
                         QString::number(counts.onShelf), QString::number(counts.lendable),
                         QString::number(counts.lent), rows.text(4, r), rows.text(5, r), rows.text(6, r),
                         rows.text(7, r), rows.text(8, r), rows.text(9, r)});
        counts = {};
    }
    grid.setRedraw(platform::RedrawMode::On);
}

// One query feeds both grids, so the option buttons can switch views without reading again. The
// sort by call number and location makes the summary's groups contiguous.
void subShowCallNoInfo(frmBookInfo &window)
{
    // the copies with their circulation side; a copy without an item row has none
    QueryResult copies;
    if (!selectInfoRows(u"SELECT a.call_no, a.prop_no, a.bar_code, a.dis_location, a.cur_loca, a.year, a.vol_peri, "
                u"a.book_stat_code, a.price, a.carrier_code, a.attachment, a.shelf_no, a.in_date, "
                u"a.rec_flag_upt_date, a.resp_wkr, a.remark, i.book_lend_flag, i.year_circ_times, "
                u"i.total_circ_times, i.fst_use_date, i.last_use_date FROM indi_acct a LEFT JOIN item i ON "
                u"i.prop_no = a.prop_no AND i.marc_rec_no = a.marc_rec_no WHERE a.marc_rec_no = "_s +
                    LIB_Quote(window.m_strMarcNo) + u" ORDER BY a.call_no, a.dis_location"_s,
                copies))
        return;
    const int count = copies.recordCount();
    if (count == 0)
        return;

    // the searched copy in blue while the window keeps to it
    int searchedCol = 0;
    if (window.onlySearchedCopy()) {
        if (window.quickSearchCode() == u"92"_s)
            searchedCol = 2;
        else if (window.quickSearchCode() == u"93"_s)
            searchedCol = 3;
    }
    const QString searched = window.quickSearchText();

    platform::OutlineGrid &items = *window.vsItemInfo;
    items.setRedraw(platform::RedrawMode::Off);
    for (int r = 2; r < count + 2; ++r) {
        const auto t = [&](int field) { return copies.text(field, r); };
        appendRow(items, {t(0), t(1), t(2), strGetLocaName(t(3)), strGetLocaName(t(4)), t(5) + u'-' + t(6),
                          strGetStatusName(t(7)), strGetLendStateName(t(16)), t(8), strGetCarrierName(t(9)), t(10),
                          t(11), t(12), t(17), t(18), t(19), t(20), t(13), t(14), t(15)});
        const int row = items.rows() - 1;
        // The whole value must match here, whereas searchedCopyCondition accepts a prefix. Visual
        // Basic colours keep blue in the high byte, so 16711680, hex FF0000, is blue and not red.
        if (searchedCol > 0 && items.textMatrix(row, searchedCol) == searched)
            items.setCellForeColor({row, 1, row, items.cols() - 1}, platform::colorFromVb(16711680));
    }
    window.itemGrid().showRowCount();
    items.setCellAlignment({1, 1, items.rows() - 1, items.cols() - 1}, platform::GridAlignment::LeftCenter);
    items.setRedraw(platform::RedrawMode::On);

    platform::OutlineGrid &summary = *window.vsInfo;
    summary.setRedraw(platform::RedrawMode::Off);
    CopyCounts group;
    for (int r = 2; r < count + 2; ++r) {
        group.add(copies.text(7, r), copies.text(16, r));
        group.yearCirc += qint64(copies.number(17, r));
        group.totalCirc += qint64(copies.number(18, r));
        if (r + 1 < count + 2 && copies.text(0, r + 1) == copies.text(0, r) &&
            copies.text(3, r + 1) == copies.text(3, r))
            continue;
        // The rates are over the copies on the shelf: three copies, two of them on the shelf, with
        // 5 loans in the year give 250.00%, and a group with none on the shelf gets blank rates.
        appendRow(summary, {copies.text(0, r), strGetLocaName(copies.text(3, r)), QString::number(group.copies),
                            QString::number(group.onShelf), QString::number(group.lendable),
                            QString::number(group.lent), QString::number(group.yearCirc),
                            QString::number(group.totalCirc), rate(group.yearCirc, group.onShelf),
                            rate(group.totalCirc, group.onShelf)});
        group = {};
    }
    summary.setRedraw(platform::RedrawMode::On);
}

void subShowMarcInfo(frmBookInfo &window)
{
    window.txtMarc->clear();
    const MarcRecord record = BM_ReadMarc(window.m_strMarcNo);
    QFont font = window.txtMarc->font();
    font.setPointSize(12);
    window.txtMarc->setFont(font);
    window.txtMarc->setPlainText(marcDisplayText(record, shownSubfieldDelimiter(g_nBmSubIdRep)));
}

void subShowSimple(frmBookInfo &window)
{
    BM_BuildMarcInfoList(BM_ReadMarc(window.m_strMarcNo));
    platform::OutlineGrid &grid = *window.vsInfo;
    // the values fill the cell area beside the vertical scroll bar that a long value brings
    const int room = grid.viewport()->width() - grid.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &grid);
    // The grid measures columns in twips, 1440 to the inch: at 96 dpi a pixel is 15 twips, so 600
    // pixels give 9000, and with a column 0 of 300 the value column gets 9000 - 300 - 2500 = 6200.
    // The floor of 300 keeps it from turning negative in a narrow window.
    const int width = int(platform::pixelsToTwips(room, platform::logicalDpi(&grid, Qt::Horizontal)));
    grid.setColWidth(1, 2500);
    grid.setColWidth(2, std::max(300, width - grid.colWidth(0) - 2500));
    grid.setWordWrap(true);
    for (const MarcInfoLine &line : std::as_const(g_arrMarcInfoList))
        appendRow(grid, {line.label + u"：  "_s, line.text});
    grid.setAutoSizeMode(platform::AutoSizeMode::RowHeight);
    // Row heights depend on the wrapped texts, so this has to follow the column widths, the word
    // wrap and the rows.
    grid.autoSize(1, grid.cols() - 1);
}

void subShowLendInfo(frmBookInfo &window)
{
    QueryResult rows;
    if (!selectInfoRows(u"SELECT item.call_no, item.prop_no, item.bar_code, item.location, reader.cert_id, reader.name, "
                u"reader.dept, reader.occupation, lend_lst.lend_date, lend_lst.norm_ret_date, lend_lst.renew_date, "
                u"lend_lst.renew_times, lend_lst.asback_date, lend_lst.asback_times, lend_lst.attachment, "
                u"lend_lst.resp_wkr, lend_lst.rule_no_f, reader.code08, lend_lst.pda_flag FROM item, lend_lst, reader "
                u"WHERE item.marc_rec_no = "_s +
                    LIB_Quote(window.m_strMarcNo) +
                    u" AND item.prop_no = lend_lst.prop_no AND reader.cert_id = lend_lst.cert_id"_s +
                    searchedCopyCondition(window) + u" ORDER BY lend_lst.lend_date DESC"_s,
                rows))
        return;
    const int count = rows.recordCount();
    if (count == 0)
        return;
    // the server's clock, read once for the whole list
    const QString now = LIB_GetSysVar(0).toString();
    // Under a rule in days the due text is compared with the date alone, so a loan due today is
    // not yet overdue; under other rules the time of day counts too.
    const QString today = now.left(10);
    platform::OutlineGrid &grid = *window.vsInfo;
    grid.setRedraw(platform::RedrawMode::Off);
    grid.setRows(count + 1);
    for (int row = 1; row <= count; ++row) {
        const QStringList texts = recordTexts(rows, row, 18, {3}, {8});
        writeTexts(grid, row, texts);
        // The comparison is between texts, which gives time order only while due date and clock
        // are written alike, year first. Field 18, pda_flag, is read for the colour without being
        // shown.
        paintRow(grid, row, loanColours(texts.at(9) < (ruleInDays(texts.at(16)) ? today : now), rows.text(18, row + 1), 0, 0));
    }
    grid.setRedraw(platform::RedrawMode::On);
}

void subShowLendHistory(frmBookInfo &window)
{
    appendHistory(window, u"lend_hist"_s, u" AND lend_hist.ret_date IS NOT NULL"_s, true);
}

void subShowLendHistoryBak(frmBookInfo &window)
{
    const int before = window.vsInfo->rows();
    if (!appendHistory(window, u"lend_hist_bak"_s, QString(), false))
        return;
    const double shown = platform::vbVal(window.vsInfo->textMatrix(0, 0));
    // The corner cell holds the number of rows shown, which a date range may have made smaller
    // than the rows loaded. With 12 shown, 21 grid rows before and 26 after, it becomes 12 + 26 -
    // 21 = 17.
    window.vsInfo->setTextMatrix(0, 0, QString::number(qint64(shown) + window.vsInfo->rows() - before));
}

// The keys must be those of bookInfoTabs, because loadTab finds a loader by the tab's key and
// loads nothing without one. kLendHistoryBak fills no grid of its own but adds to the rows of
// LendHistory.
InfoTabLoaders<frmBookInfo> bookTabLoaders()
{
    InfoTabLoaders<frmBookInfo> loaders;
    loaders.add(u"BaseInfo"_s, subShowBaseInfo);
    loaders.add(u"CallNoInfo"_s, subShowCallNoInfo);
    loaders.add(u"LendInfo"_s, subShowLendInfo);
    loaders.add(u"LendHistory"_s, subShowLendHistory);
    loaders.add(kLendHistoryBak, subShowLendHistoryBak);
    loaders.add(u"MarcInfo"_s, subShowMarcInfo);
    loaders.add(u"Simple"_s, subShowSimple);
    loaders.add(u"LostInfo"_s, subShowLostInfo);
    loaders.add(u"VoltInfo"_s, subShowVoltInfo);
    loaders.add(u"ExceedInfo"_s, subShowExceedInfo);
    loaders.add(u"PregInfo"_s, subShowPregInfo);
    loaders.add(u"PregArri"_s, subShowPregArri);
    loaders.add(u"ReleInfo"_s, subShowReleInfo);
    loaders.add(u"ReleArri"_s, subShowReleArri);
    loaders.add(u"OperateInfo"_s, subShowOperateInfo);
    loaders.add(u"AdjustInfo"_s, subShowAdjustInfo);
    loaders.add(u"ArriInfo"_s, subShowArriInfo);
    loaders.add(u"Transport"_s, subShowTransport);
    return loaders;
}

} // namespace info::book
