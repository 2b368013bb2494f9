/*
 * Builds and runs the statements behind the annual order lists and turns their rows into plain
 * structures for the windows. The count functions append the condition fragments to a fixed join,
 * collect into a local result and assign the output parameter last, so a failed statement leaves
 * the caller's data untouched. Records are read from index 2 up to recordCount() + 1, while fields
 * count from 0 in select order. Frequency names come from the global table g_arrPublFreqTbl, which
 * has to be filled before a list is counted. Some functions also pass their statement through the
 * shared g_strSQL.
 */
#include "reports/periodicals/PeriodicalCounting.h"

#include "codes/basCodeFunc.h"
#include "codes/basQK_TJinit.h"
#include "core/LibError.h"
#include "core/LibQuery.h"
#include "core/LibSession.h"
#include "platform/db/Database.h"
#include "reports/common/ReportRun.h"

#include <QHash>

#include <cmath>

using namespace Qt::StringLiterals;

namespace reports::periodicals {

namespace {

double cents(double value)
{
    return std::round(value * 100) / 100;
}

// The annual price, formatted order number and frequency code of a line's first order record
// (the lowest by those three), read in the pass that sums the line.
QString firstOrderLine()
{
    // SQLite takes bare columns from the row that supplied the min(). This holds because it is the
    // sole min() or max() in the select list; a second one would leave open which row the number
    // and frequency come from.
    if (!onPostgres())
        return u"min(p.peri_total_price),p.fmt_asord_no,p.publ_freq"_s; // SQLite: the min() row's columns
    // PostgreSQL rejects columns that are neither grouped nor aggregated, so each one is the first
    // element of a sorted array. The sort keys must stay identical in the three arrays, or the
    // price, number and frequency could come from different records.
    QStringList firsts;
    for (const auto column : {u"p.peri_total_price", u"p.fmt_asord_no", u"p.publ_freq"})
        firsts << u"(array_agg("_s + column + u" ORDER BY p.peri_total_price,p.fmt_asord_no,p.publ_freq))[1]"_s;
    return firsts.join(u',');
}

} // namespace

int loadLocaList(const QString &year, const QString &publCode, bool bySubscriber, QueryResult &codes)
{
    // The subscribers come from the subscription funds that the list by subscriber counts.
    g_strSQL = bySubscriber ? u" select distinct location from m_peri_sub_fund_out where "_s
                            : u" select distinct dist_loca from m_peri_ord_dist_lst where "_s;
    g_strSQL += yearPattern(u" peri_ord_year like "_s, year);
    if (!publCode.isEmpty())
        g_strSQL += u" AND publ_code = "_s + LIB_Quote(publCode);
    QueryResult result;
    if (LIB_DB_Select(g_strSQL, result) < 0) {
        LIB_ShowError();
        return -1;
    }
    codes = result;
    return 0;
}

QString strGetPublFreqName(const QString &code)
{
    for (int r = 2; r <= g_arrPublFreqTbl.recordCount() + 1; ++r) {
        if (g_arrPublFreqTbl.text(0, r) == code)
            return g_arrPublFreqTbl.text(1, r);
    }
    return code;
}

// Joins the order lines and their titles with the subscription funds or the distribution list,
// giving one row per order line, title and location. The location column gets its alias here
// because it is selected, grouped and, when a code is given, filtered under the same name.
int countOrderList(const PanelChoice &choice, bool bySubscriber, const QString &location, OrderList &list)
{
    const QString alias = bySubscriber ? u"f.location"_s : u"o.dist_loca"_s;
    const QString from = bySubscriber
        ? u" FROM m_peri_ord_detl p,marc m,m_peri_sub_fund_out f"_s
          u" WHERE p.marc_rec_no=m.marc_rec_no "_s
          u" AND f.publ_code=p.publ_code "_s
          u" AND f.peri_ord_year=p.peri_ord_year "_s
          u" AND f.asord_no=p.asord_no "_s
        : u" FROM m_peri_ord_detl p,marc m,m_peri_ord_dist_lst o "_s
          u" WHERE p.marc_rec_no=m.marc_rec_no "_s
          u" AND p.publ_code=o.publ_code "_s
          u" AND p.peri_ord_year=o.peri_ord_year "_s
          u" AND p.asord_no=o.asord_no "_s;
    QString where = yearPattern(u" AND p.peri_ord_year LIKE "_s, choice.year);
    if (!location.isEmpty())
        where += u" AND "_s + alias + u'=' + LIB_Quote(location);
    where += docTypeCondition(choice, u"m.doc_type_code"_s) + languageCondition(choice, u"m.lang_code"_s)
        + distributorCondition(choice, u"p.publ_code"_s);
    const QString sums = bySubscriber ? u"sum(f.sub_qty),sum(f.sub_amt)"_s : u"sum(o.dist_qty)"_s;
    QueryResult lines;
    if (!selectMarcReported(u" SELECT p.publ_code,p.asord_no,m.m_title,m.m_isbn,p.marc_rec_no,"_s + alias + u','
                                + sums + u',' + firstOrderLine() + from + where
                                + u" GROUP BY p.publ_code,p.asord_no,m.m_title,m.m_isbn,p.marc_rec_no,"_s + alias
                                + u' ',
                            lines))
        return -1;

    // The subscriber statement has two sums in fields 6 and 7, so price, order number and
    // frequency are fields 8, 9 and 10. The place statement has one sum, which moves them to 7, 8
    // and 9. A column added to sums has to be reflected here.
    const int price = bySubscriber ? 8 : 7;
    OrderList result;
    for (int r = 2; r <= lines.recordCount() + 1; ++r) {
        OrderLine line;
        line.publCode = lines.text(0, r);
        line.asordNo = lines.text(1, r);
        line.title = lines.text(2, r);
        line.issn = lines.text(3, r);
        line.marcRecNo = lines.text(4, r);
        line.location = lines.text(5, r);
        line.copies = lines.number(6, r);
        if (bySubscriber)
            line.totalPrice = lines.number(7, r);
        line.annualPrice = lines.number(price, r);
        line.fmtAsordNo = lines.text(price + 1, r);
        line.freqName = strGetPublFreqName(lines.text(price + 2, r));
        // The place statement returns no amount, so the total is derived: 3 copies at 12.50 give
        // 37.50. The price was assigned just above, so the optional holds a value when it is
        // dereferenced.
        if (!bySubscriber)
            line.totalPrice = cents(*line.annualPrice * line.copies);
        // Both totals are rounded after each addition, copies to a whole number and money to
        // cents, so the error of one step is not carried into the next.
        result.copies = std::round(result.copies + line.copies);
        if (line.totalPrice)
            result.price = cents(result.price + *line.totalPrice);
        result.lines << line;
    }
    list = result;
    return 0;
}

// Sums the year's copies and money per location. For subscribers the money is the subscribed
// amount as stored; for places it is quantity times annual price, computed in the statement. Both
// variants select code, copies and money in that order, so one loop reads either.
int countDistribution(const PanelChoice &choice, bool bySubscriber, QList<LocationTotal> &rows)
{
    if (bySubscriber) {
        g_strSQL = u" select m.location,sum(m.sub_qty),sum(m.sub_amt) "_s
                   u" from m_peri_sub_fund_out m,marc,m_peri_ord_detl p "_s
                   u" where m.peri_ord_year=p.peri_ord_year and m.publ_code=p.publ_code "_s
                   u" and m.asord_no=p.asord_no and marc.marc_rec_no=p.marc_rec_no "_s
                   u" AND substr(m.peri_ord_year,1,4)= "_s
            + LIB_Quote(choice.year)
            // the same year on the order line, which the join makes equal: the engine then
            // reads only the year's lines instead of looking up every line's funds
            + u" AND substr(p.peri_ord_year,1,4)= "_s + LIB_Quote(choice.year)
            + distributorCondition(choice, u"m.publ_code"_s);
    } else {
        g_strSQL = u" select dist_loca,sum(dist_qty),sum(dist_qty*peri_total_price) "_s
                   u" from m_peri_ord_dist_lst,m_peri_ord_detl,marc "_s
                   u" where m_peri_ord_dist_lst.publ_code=m_peri_ord_detl.publ_code "_s
                   u" and m_peri_ord_dist_lst.peri_ord_year=m_peri_ord_detl.peri_ord_year "_s
                   u" and m_peri_ord_dist_lst.asord_no=m_peri_ord_detl.asord_no "_s
                   u" and m_peri_ord_detl.marc_rec_no=marc.marc_rec_no "_s
            + yearPattern(u" and m_peri_ord_dist_lst.peri_ord_year like "_s, choice.year)
            + distributorCondition(choice, u"m_peri_ord_dist_lst.publ_code"_s);
    }
    g_strSQL += docTypeCondition(choice, u"marc.doc_type_code"_s) + languageCondition(choice, u"marc.lang_code"_s)
        + (bySubscriber ? u" group by m.location "_s : u" group by dist_loca "_s);
    QueryResult result;
    g_nRetCode = qint16(LIB_DB_Select(g_strSQL, result));
    if (g_nRetCode < 0) {
        LIB_ShowError();
        return -1;
    }
    QList<LocationTotal> totals;
    for (int r = 2; r <= result.recordCount() + 1; ++r)
        totals << LocationTotal{result.text(0, r), result.number(1, r), result.number(2, r)};
    rows = totals;
    return 0;
}

namespace {

// Where a kind's group value is read from, and the heading used when a group has no name to show.
struct OtherSpelling
{
    QString column;
    QString emptyName;
};

OtherSpelling spellingOf(OtherKind kind)
{
    switch (kind) {
    case OtherKind::Country:
        return {u"m.country_code"_s, u"[国别为空]"_s};
    case OtherKind::Language:
        return {u"m.lang_code"_s, u"[语种为空]"_s};
    case OtherKind::Publisher:
        return {u"m.m_publisher"_s, u"[出版社为空]"_s};
    case OtherKind::Frequency:
        // Frequency leaves the switch and is answered by the return after it, so the function
        // returns a value on every path.
        break;
    }
    // Lines without a frequency form a group of their own, as the other kinds have.
    return {u"p.publ_freq"_s, u"[出版频率为空]"_s};
}

// A publisher is stored as text and is its own display name; the other kinds hold codes that are
// looked up.
QString displayName(OtherKind kind, const QString &value)
{
    switch (kind) {
    case OtherKind::Country:
        return strGetCountryName(value);
    case OtherKind::Language:
        return strGetLangName(value);
    case OtherKind::Publisher:
        return value;
    case OtherKind::Frequency:
        break;
    }
    return strGetFreqName(value);
}

// The fields of a grouped list's line; the group value follows them.
constexpr int kLineFields = 9;

// The listed records of a result, its first kLineFields fields.
QueryResult linesOf(const QueryResult &all, const QList<int> &rows)
{
    // Builds one group's result from record indexes of the full one. The indexes are used as they
    // stand, so they must already start at 2 as in the source. The new result is sized first, and
    // each column then receives exactly one value per listed record, in list order.
    QueryResult part(int(rows.size()), kLineFields);
    for (int f = 0; f < kLineFields; ++f) {
        const int type = all.fieldType(f);
        part.setField(f, all.fieldName(f), type);
        // Integer, long and double fields are copied as numbers and the remaining types as text,
        // with the source's type kept on the new field.
        if (type != platform::db::TypeInteger && type != platform::db::TypeLong && type != platform::db::TypeDouble) {
            QList<QString> texts;
            texts.reserve(rows.size());
            for (int r : rows)
                texts << all.text(f, r);
            part.setTextColumn(f, std::move(texts));
        } else {
            std::vector<double> numbers;
            numbers.reserve(size_t(rows.size()));
            for (int r : rows)
                numbers.push_back(all.number(f, r));
            part.setNumberColumn(f, std::move(numbers));
        }
    }
    return part;
}

} // namespace

// Year and distributor narrow this list; the document type and language of the choice are not
// applied.
int countOtherList(const PanelChoice &choice, OtherKind kind, QList<OtherGroup> &groups)
{
    const OtherSpelling spelling = spellingOf(kind);
    // Every line of the year in one statement with its group value, as it arrives (null and
    // blank alike empty, trailing blanks cut), handed to its group here: one pass over the
    // order lines, where a statement for the values and one per value would read them again
    // and again. The groups come in the order of their first line.
    QueryResult lines;
    // The nine fields up to marc_rec_no are the line itself and the group value follows as field
    // 9. A field added before it means changing kLineFields as well, or the grouping would read
    // the wrong column.
    if (!selectMarcReported(u" select p.publ_code,p.peri_ord_year,p.asord_no,m.m_title,m.m_isbn,p.peri_ord_qty,"_s
                            u"p.peri_total_price,p.peri_ord_qty*p.peri_total_price,m.marc_rec_no,"_s
                                + spelling.column
                                + u" from m_peri_ord_detl p,marc m "_s u" where p.marc_rec_no=m.marc_rec_no "_s
                                + yearPattern(u" and p.peri_ord_year like "_s, choice.year)
                                + distributorCondition(choice, u"p.publ_code"_s),
                            lines))
        return -1;
    // QHash keeps no order, so values records the first appearance of each value and rowsOf its
    // record numbers. Values A, B, A in records 2, 3, 4 give values A, B with rows 2, 4 for A and
    // 3 for B.
    QStringList values;
    QHash<QString, QList<int>> rowsOf;
    for (int r = 2; r <= lines.recordCount() + 1; ++r) {
        const QString value = lines.text(kLineFields, r);
        auto at = rowsOf.find(value);
        if (at == rowsOf.end()) {
            values << value;
            // The iterator from find() was end(); the one returned by insert() points at the new
            // entry, so the append below works for new and known values alike.
            at = rowsOf.insert(value, {});
        }
        at->append(r);
    }
    QList<OtherGroup> counted;
    for (const QString &value : std::as_const(values)) {
        // A blank value skips the lookup. A code whose lookup yields an empty name gets the same
        // heading as the blank group but remains a group of its own.
        const QString name = value.isEmpty() ? QString() : displayName(kind, value);
        counted << OtherGroup{name.isEmpty() ? spelling.emptyName : name, linesOf(lines, rowsOf.value(value))};
    }
    groups = counted;
    return 0;
}

} // namespace reports::periodicals
