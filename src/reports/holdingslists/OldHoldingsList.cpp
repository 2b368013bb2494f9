/*
 * Turns the conditions of a list into one SELECT, reads it, and serves the fetched columns to a
 * grid and a totals line. readOldList fetches under a watch that can stop the read or show the
 * first rows early. By title, each row then gets the text of its property numbers, from the
 * group's own figures where these suffice and otherwise from a second query whose numbers are
 * folded into runs. The result rests in one OldList, of which the totals and the grid see the
 * leading rows up to shown. readOldList does not call checkRanges, so a caller has to do that
 * first.
 */
#include "reports/holdingslists/OldHoldingsList.h"

#include "codes/basCodeFunc.h"
#include "codes/basStatItems.h"
#include "core/LibError.h"
#include "core/LibFieldCells.h"
#include "core/LibQuery.h"
#include "core/LibSession.h"
#include "core/QueryResult.h"
#include "marc/BMNumberRange.h"
#include "platform/db/Database.h"
#include "platform/grid/VbFormat.h"
#include "reports/common/ReportRun.h"

#include <QHash>

#include <cmath>

namespace reports::holdingslists {

using namespace Qt::StringLiterals;

namespace {

// Titles whose property numbers one statement reads.
constexpr int TitlesPerFold = 500;

// Both bounds are inclusive. The clause opens with AND, so it can only follow another condition.
QString rangeClause(const QString &column, const TextRange &range, bool withLength)
{
    QString clause = u" AND "_s + column + u" >= "_s + LIB_Quote(range.lower) + u" AND "_s + column + u" <="_s +
                     LIB_Quote(range.upper);
    // Text order alone would let numbers of other lengths in: "B08" to "B12" also spans "B1" and
    // "B100". The length test keeps "B10" and drops those two. It looks at the upper bound alone
    // and so relies on checkRanges having found both bounds equally long.
    if (withLength)
        clause += u" AND length("_s + column + u") = "_s + QString::number(range.upper.size());
    return clause;
}

// The conditions on the copies, over the alias (empty for none) given with its point.
QString copyClauses(const OldListConditions &c, const QString &alias)
{
    QString sql;
    // The codes of Many come quoted and joined by commas and go in as they stand; quoting them
    // again would make one literal of the whole list. A single code is still bare and is quoted
    // here.
    if (c.location.kind == CodeChoice::Many)
        sql += u" AND "_s + alias + u"dis_location in ("_s + c.location.codes + u')';
    else if (c.location.kind == CodeChoice::One)
        sql += u" AND "_s + alias + u"dis_location = "_s + LIB_Quote(c.location.codes);
    if (c.bookState == BookState::One)
        sql += u" AND "_s + alias + u"book_stat_code = "_s + LIB_Quote(c.bookStateCode);
    // In-dates have the fixed form yyyy-mm-dd, whose text order is date order, so they need no
    // length test.
    if (c.inDate.on)
        sql += rangeClause(alias + u"in_date"_s, c.inDate, false);
    // The codes from '33' up to but not including '3C' are left out: '32' and '3C' pass, '35' does
    // not.
    if (c.bookState == BookState::InLibrary)
        sql += u" AND ("_s + alias + u"book_stat_code < '33' or "_s + alias + u"book_stat_code >= '3C')"_s;
    if (c.prop.on)
        sql += rangeClause(alias + u"prop_no"_s, c.prop, true);
    if (c.barCode.on)
        sql += rangeClause(alias + u"bar_code"_s, c.barCode, true);
    return sql;
}

// The record conditions over the alias of marc.
QString recordClauses(const OldListConditions &c, const QString &alias)
{
    QString sql;
    // Text order equals number order here because both bounds were padded to ten digits
    // beforehand.
    if (c.marc.on)
        sql += rangeClause(alias + u"marc_rec_no"_s, c.marc, false);
    if (!c.docType.isEmpty())
        sql += u" AND "_s + alias + u"doc_type_code = "_s + LIB_Quote(c.docType);
    return sql;
}

// The trailing digits of a text, and what stands before them.
std::pair<QStringView, QStringView> splitNumber(QStringView text)
{
    qsizetype at = text.size();
    // isDigit also accepts digits of other scripts, such as full-width ones. The test for codes
    // below 128 keeps to 0 to 9, as the rtrim in the by-title statement does, so both cut a number
    // at the same place.
    while (at > 0 && text.at(at - 1).isDigit() && text.at(at - 1).unicode() < 128)
        --at;
    // "A0012" gives "A" and "0012"; a text that ends in no digit gives an empty second part. Both
    // views point into the caller's text, which must outlive them.
    return {text.first(at), text.sliced(at)};
}

bool reportFailure(const QString &sql, const QString &error)
{
    g_strSQL = sql;
    LIB_SetError(ERR_CLASS_SELECT, LIB_OraErrNoOf(error), error, u"DoStat"_s);
    LIB_ShowError();
    return false;
}

// The quick form of a by-title row's property numbers, empty when they need folding.
QString quickRunOf(const OldList &list, int row)
{
    return quickPropertyRun(list.text(TLowest, row), list.text(THighest, row), qint64(list.number(TCopies, row)),
                            qint64(list.number(TForms, row)));
}

// The rows of a by-title list whose numbers are no quick run get their runs folded, a batch
// of titles per statement. false after a failure (reported); cancelled tells a stop.
bool foldRuns(const OldListConditions &c, OldList &list, const KeepGoing &keepGoing, bool *cancelled)
{
    const int n = list.fetched();
    QList<int> pending;
    // This pass costs no query: it settles the rows that the group's figures can answer and notes
    // the others, in row order, for the batches below.
    for (int r = 0; r < n; ++r) {
        list.runs[r] = quickRunOf(list, r);
        if (list.runs[r].isEmpty())
            pending << r;
    }
    // The second query must pick the same copies as the first, or a row would list property
    // numbers that its count and price leave out.
    const QString copyCond = oldListCopyCondition(c);
    // With 1201 pending titles this makes three statements, for 500, 500 and 201 titles.
    for (qsizetype at = 0; at < pending.size(); at += TitlesPerFold) {
        // A stop during the main fetch arrives here with *cancelled already set, and then no batch
        // is read.
        if (*cancelled || (keepGoing && !keepGoing(pending.at(at)))) {
            *cancelled = true;
            // Whole rows end before the first one still without its runs. If rows 3, 7 and 40 are
            // pending and the stop comes before the first batch, shown becomes 3, although rows 4
            // to 6 have their text.
            list.shown = pending.at(at);
            return true;
        }
        const QList<int> batch = pending.mid(at, TitlesPerFold);
        QStringList numbers;
        for (int r : batch)
            numbers << LIB_Quote(list.text(TRecNo, r));
        QueryResult props;
        if (!selectReported(u" SELECT marc_rec_no,prop_no FROM indi_acct WHERE marc_rec_no in ("_s + numbers.join(u',') +
                                u')' + copyCond + u" ORDER BY marc_rec_no,prop_no"_s,
                            props)) {
            list.shown = pending.at(at);
            return false;
        }
        QHash<QString, QStringList> byRecord;
        // The rows of a QueryResult are counted from 2 here. Appending keeps the statement's
        // order, so each record's numbers stay sorted by prop_no.
        for (int r = 2; r < props.recordCount() + 2; ++r)
            byRecord[props.text(0, r)] << props.text(1, r);
        for (int r : batch) {
            // A record that the second query did not return, say because its copies changed in
            // between, gets an empty list here instead of a failed lookup.
            const QStringList &own = byRecord[list.text(TRecNo, r)];
            list.runs[r] = BM_FoldRuns(BM_NumberRuns(own, 0, own.size()));
        }
    }
    list.shown = n;
    return true;
}

// A grid column of the list.
class OldListColumn final : public platform::SheetColumnSource
{
public:
    // The column shares ownership of the list, so the values live as long as a grid still holds a
    // column of them.
    OldListColumn(std::shared_ptr<const OldList> list, int col) : m_list(std::move(list)), m_col(col) {}
    // Fetched rows beyond shown may still lack their property numbers, so the grid is not told of
    // them.
    int size() const override { return m_list->shown; }
    void text(int index, QString &text) const override
    {
        const OldList &l = *m_list;
        if (l.mode == OldListMode::ByTitle) {
            switch (m_col) {
            case 2: text = l.runs.at(index); return;
            case 9: platform::setDecimal(text, qint64(l.number(TCopies, index))); return;
            case 10: platform::setVbStr(text, l.number(TPrice, index)); return;
            case 11: text = useFlagWord(l.text(TUseFlag, index)); return;
            default: break;
            }
            // Indexed by column minus one: column 3 takes entry 2, the call number. An entry of -1
            // marks a column that the switch above answers; it must return there, because field()
            // would use -1 as an index.
            static const int fields[] = {TRecNo, -1, TCallNo, TTitle, TAuthor, TPublisher, TPubYear, TIsbn,
                                         -1, -1, -1, TCataloguer};
            field(fields[m_col - 1], index, text);
            return;
        }
        switch (m_col) {
        case 10: text = l.text(CYear, index) + u'-' + l.text(CVolume, index); return;
        case 11: text = platform::formatFixed(l.number(CPrice, index), 2); return;
        case 12: text = strGetLocaName(l.text(CLocation, index)); return;
        case 13: text = strGetCarrierName(l.text(CCarrier, index)); return;
        case 14: text = useFlagWord(l.text(CUseFlag, index)); return;
        case 18: text = strGetItemStatusName(l.text(CStatus, index)); return;
        default: break;
        }
        // The same scheme by copy, with 17 entries for 18 columns: column 18 has to be answered by
        // the switch.
        static const int fields[] = {CRecNo, CCallNo,  CPropNo, CBarCode, CTitle, CAuthor, CPublisher, CPubYear, CIsbn,
                                     -1,     -1,       -1,      -1,       -1,     CWorker, CInDate,    CRemark};
        field(fields[m_col - 1], index, text);
    }

private:
    void field(int f, int index, QString &text) const
    {
        LIB_FieldText(m_list->fields.at(f), index, g_bWideMarc, text);
    }

    std::shared_ptr<const OldList> m_list;
    int m_col;
};

} // namespace

OldListRefusal checkRanges(const OldListConditions &c)
{
    // Record numbers need both bounds but no comparison of lengths, since their clause does not
    // test the length.
    if (c.marc.on && (c.marc.lower.isEmpty() || c.marc.upper.isEmpty()))
        return OldListRefusal::Silent;
    // Property numbers come first, so when both ranges have unequal bounds the message is about
    // them.
    for (const auto &[range, refusal] : {std::pair{&c.prop, OldListRefusal::PropLength},
                                         std::pair{&c.barCode, OldListRefusal::BarLength}}) {
        if (!range->on)
            continue;
        // Tested before the lengths, so a range from "A1" to nothing ends silently and not with
        // the length message.
        if (range->lower.isEmpty() || range->upper.isEmpty())
            return OldListRefusal::Silent;
        if (range->lower.size() != range->upper.size())
            return refusal;
    }
    return OldListRefusal::None;
}

QString refusalMessage(OldListRefusal refusal)
{
    switch (refusal) {
    case OldListRefusal::PropLength: return u"E财产号的起、止长度需要保持一致！"_s;
    case OldListRefusal::BarLength: return u"E条码号的起、止长度需要保持一致！"_s;
    case OldListRefusal::NoLocation: return u"I请选择馆藏地"_s;
    default: break;
    }
    return {};
}

// The aliases change roles between the modes: a is marc by title but indi_acct by copy, so the two
// clause builders get opposite aliases. The selected columns must keep the order of TitleField and
// CopyField, because the fields are later fetched by position.
QString oldListStatement(const OldListConditions &c)
{
    if (c.mode == OldListMode::ByTitle) {
        // Grouped by the record's key, so the record's own fields come with the group.
        // A quick run needs one prefix and one width for every number, not only for the ends.
        return u" SELECT a.marc_rec_no,count(b.prop_no),min(b.prop_no),max(b.prop_no),"
               u"count(distinct rtrim(b.prop_no,'0123456789') || '.' || length(b.prop_no)),sum(b.price),"
               u"a.marc_use_flag,a.m_call_no,a.m_title,a.m_author,a.m_publisher,a.m_pub_year,a.m_isbn,a.cata_oper"
               u" FROM   indi_acct b ,marc a  WHERE  a.marc_rec_no=b.marc_rec_no "_s +
               recordClauses(c, u"a."_s) + copyClauses(c, u"b."_s) + u" GROUP BY a.marc_rec_no "_s;
    }
    return u" SELECT A.MARC_REC_NO,B.MARC_USE_FLAG,A.CALL_NO, B.M_TITLE , B.M_AUTHOR , B.M_PUBLISHER , B.M_PUB_YEAR , "
           u"        B.M_ISBN ,A.PROP_NO,A.BAR_CODE,A.PRICE,A.DIS_LOCATION,A.CARRIER_CODE,A.YEAR,A.VOL_PERI,A.RESP_WKR,"
           u"A.IN_DATE ,A.REMARK,A.BOOK_STAT_CODE FROM   indi_acct a ,marc b  WHERE  a.marc_rec_no=b.marc_rec_no "_s +
           recordClauses(c, u"b."_s) + copyClauses(c, u"a."_s);
}

QString oldListCopyCondition(const OldListConditions &c)
{
    return copyClauses(c, QString());
}

const QStringList &oldListHeadings(OldListMode mode)
{
    static const QStringList byTitle{u"MARC记录号"_s, u"财产号区间"_s, u"索书号"_s, u"题名"_s,   u"责任者"_s,
                                     u"出版社"_s,     u"出版年"_s,     u"ISBN"_s,   u"册数"_s,   u"总价"_s,
                                     u"Marc状态"_s,   u"经手人"_s};
    static const QStringList byCopy{u"MARC记录号"_s, u"索书号"_s, u"财产号"_s,   u"条码号"_s,   u"题名"_s,
                                    u"责任者"_s,     u"出版社"_s, u"出版年"_s,   u"ISBN"_s,     u"年代卷期"_s,
                                    u"单价"_s,       u"分配地"_s, u"载体类型"_s, u"Marc状态"_s, u"经手人"_s,
                                    u"入藏时间"_s,   u"说明"_s,   u"书刊状态"_s};
    return mode == OldListMode::ByTitle ? byTitle : byCopy;
}

QString quickPropertyRun(const QString &lowest, const QString &highest, qint64 count, qint64 forms)
{
    // A lone number needs no trailing digits to be shown, so it is returned before any splitting.
    if (count == 1)
        return lowest;
    const auto [lowPrefix, lowDigits] = splitNumber(lowest);
    const auto [highPrefix, highDigits] = splitNumber(highest);
    // A count of 0, from copies without a property number, also ends here and leaves the row to
    // folding. Eighteen digits always fit a qint64, nineteen may not.
    if (count < 2 || forms != 1 || lowDigits.isEmpty() || lowPrefix != highPrefix ||
        lowDigits.size() != highDigits.size() || lowDigits.size() > 18)
        return {};
    // "A001" to "A003" with a count of 3 passes, as 3 - 1 + 1 = 3. With "A002" absent the count is
    // 2, and the empty result sends the row to folding.
    if (highDigits.toLongLong() - lowDigits.toLongLong() + 1 != count)
        return {};
    return lowest + u" - "_s + highest;
}

QString useFlagWord(const QString &flag)
{
    const QString trimmed = flag.trimmed();
    if (trimmed.isEmpty())
        return strGetMarcStateName(u"0"_s);
    bool whole = false;
    // The detour through a number drops leading zeros, so "02" is looked up as "2". Text that is
    // no number turns into 0, but whole is then false and the flag is returned as it came.
    const QString word = strGetMarcStateName(QString::number(trimmed.toInt(&whole)));
    return whole && !word.isEmpty() ? word : flag;
}

QString OldList::text(int field, int row) const
{
    QString out;
    LIB_FieldText(fields.at(field), row, g_bWideMarc, out);
    return out;
}

double OldList::number(int field, int row) const
{
    return LIB_FieldNumber(fields.at(field), row);
}

OldListRead readOldList(const OldListConditions &c, OldList &list, const KeepGoing &keepGoing,
                        const ShowFirst &showFirst)
{
    // Emptied first, so that a failed read leaves no rows of an earlier run behind.
    list = {};
    list.mode = c.mode;
    const QString sql = oldListStatement(c);
    bool cancelled = false;
    // The callbacks hold references to this call's locals and so must not outlive it. Without a
    // keepGoing the read runs on to its end.
    platform::db::Database::FetchWatch watch{0, [&](int rows) {
        cancelled = keepGoing && !keepGoing(rows);
        return !cancelled;
    }};
    if (showFirst) {
        watch.firstRows = FirstRowsShown;
        watch.showFirst = [&](const QList<platform::db::Field> &, const QList<platform::db::ResultColumn> &columns,
                              int rows) {
            // The early rows get an OldList of their own, since the caller's list is filled after
            // the fetch has ended.
            auto first = std::make_shared<OldList>();
            first->mode = c.mode;
            first->fields = columns;
            first->shown = rows;
            if (c.mode == OldListMode::ByTitle) {
                first->runs.resize(rows);
                for (int r = 0; r < rows; ++r) {
                    first->runs[r] = quickRunOf(*first, r);
                    // No second query is made while the first is still being read, so the early
                    // view stops before the first row that needs folding: if that is row 12, rows
                    // 0 to 11 are shown.
                    if (first->runs[r].isEmpty()) {
                        first->shown = r;
                        break;
                    }
                }
            }
            showFirst(first);
        };
    }
    platform::db::Database::FetchEnd end = platform::db::Database::FetchEnd::Whole;
    g_strSQL = sql;
    const std::unique_ptr<platform::db::Dynaset> set = g_oraDatabase->createDynaset(sql, watch, &end);
    if (!set) {
        reportFailure(sql, g_oraDatabase->lastServerErrText());
        return OldListRead::Failed;
    }
    // How the fetch really ended replaces what the callback noted, and foldRuns goes by this
    // value.
    cancelled = end == platform::db::Database::FetchEnd::Stopped;
    for (int f = 0; f < set->fieldCount(); ++f)
        list.fields << set->resultColumn(f);
    set->close();
    const int n = list.fetched();
    // A cancelled list by copy keeps every fetched row; by title, foldRuns may lower this number.
    list.shown = n;
    if (c.mode == OldListMode::ByTitle) {
        list.runs.resize(n);
        if (!foldRuns(c, list, keepGoing, &cancelled))
            return OldListRead::Failed;
    }
    // Settled last, because a stop can also come while the runs are being folded.
    list.complete = !cancelled;
    return cancelled ? OldListRead::Cancelled : OldListRead::Done;
}

QString oldListTotals(const OldList &list)
{
    double price = 0;
    if (list.mode == OldListMode::ByTitle) {
        qint64 copies = 0;
        // A row is one title, so shown is the count of titles. The prices are the server's sums
        // per title, added without rounding each of them.
        for (int r = 0; r < list.shown; ++r) {
            copies += qint64(list.number(TCopies, r));
            price += list.number(TPrice, r);
        }
        return u"总计:(种)"_s + QString::number(list.shown) + u"(册)"_s + QString::number(copies) + u" (价)"_s +
               platform::vbFormatNumber(price, u"00.00");
    }
    // each price as its cell shows it, with two decimals
    for (int r = 0; r < list.shown; ++r)
        price += platform::formatFixed(list.number(CPrice, r), 2).toDouble();
    return u"总计:(册)"_s + QString::number(list.shown) + u" (价)"_s + platform::vbFormatNumber(price, u"00.00");
}

std::shared_ptr<const platform::SheetColumnSource> oldListColumn(std::shared_ptr<const OldList> list, int col)
{
    return std::make_shared<OldListColumn>(std::move(list), col);
}

} // namespace reports::holdingslists
