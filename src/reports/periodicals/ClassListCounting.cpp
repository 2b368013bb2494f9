/*
 * Turns subscribers' shares of periodical order lines into rows labelled with a class and sorted
 * for subtotals. Both counting functions use the same join conditions, fetch everything with one
 * statement, label each row and pass the list through orderShares. They differ in the source of
 * the class: one looks call numbers up in the installed template, the other shortens the class
 * number on the order line. The caller's list is replaced only at the end, so a failed query
 * leaves it alone.
 */
#include "reports/periodicals/ClassListCounting.h"

#include "codes/basStat.h"
#include "platform/grid/VbFormat.h"
#include "reports/common/ReportRun.h"

#include <QHash>

#include <algorithm>
#include <numeric>

using namespace Qt::StringLiterals;

namespace reports::periodicals {

namespace {

// The joins of an order line with its shares after the first, the year, the record, then
// the panel's document type, language and distributor; extraJoin comes before the panel.
QString shareConditions(const PanelChoice &choice, const QString &extraJoin)
{
    // Starts with AND and ends with ORDER BY, so it has to follow a WHERE that already holds a
    // condition, and nothing can be added after it. The caller's FROM must use the aliases a and b
    // and the table name marc.
    return u"    AND a.peri_ord_year=b.peri_ord_year "_s
           u"    AND a.asord_no=b.asord_no "_s
        + yearPattern(u"    AND a.peri_ord_year LIKE "_s, choice.year) + u"    AND a.marc_rec_no=marc.marc_rec_no "_s
        + extraJoin + docTypeCondition(choice, u"marc.doc_type_code"_s)
        + languageCondition(choice, u"marc.lang_code"_s) + distributorCondition(choice, u"a.publ_code"_s)
        + u" ORDER BY a.kind_no ,a.marc_rec_no "_s;
}

// A class number as the list compares it: two numbers by value, anything else as text, so
// that a blank or empty class number comes after those that begin with a letter or a digit.
struct ClassNoKey
{
    QString text;
    bool numeric = false;
    // Meaningful only when numeric is true.
    double number = 0;
};

ClassNoKey keyOf(const QString &text)
{
    ClassNoKey key{text};
    key.numeric = platform::isNumericText(text, &key.number);
    return key;
}

// Equal keys give false both ways, so a stable sort keeps their incoming order. By value "100"
// comes before "20", although as text it would come after; "TP3" against "20" is compared as text
// and comes first, as T sorts above 2.
bool descending(const ClassNoKey &a, const ClassNoKey &b)
{
    if (a.numeric && b.numeric)
        return a.number > b.number;
    return QStringView(a.text).compare(QStringView(b.text), Qt::CaseSensitive) > 0;
}

} // namespace

// Builds the names in class number order, so class k of the template is entry k - 1.
// countSharesByCallNo relies on that to turn a looked-up index into a name.
QList<ClassEntry> classEntries(const TemplateSets &sets)
{
    QList<ClassEntry> entries;
    QHash<QString, qsizetype> byCode;
    for (int k = 1; k <= sets.classCount(); ++k) {
        // The size before the append is the index the new entry is about to get.
        byCode.insert(sets.classCode(k), entries.size());
        entries.append({sets.className(k), {}});
    }
    const QueryResult &ranges = sets.ranges;
    for (int r = 2; ranges.hasGrid() && r <= ranges.recordCount() + 1; ++r) {
        const auto at = byCode.constFind(ranges.text(0, r));
        if (at == byCode.cend())
            continue; // a class not in use
        // Range rows of one class are collected in table order: "A" followed by "B" gives "A;B". A
        // text that is still blank is replaced, which avoids a leading separator.
        QString &text = entries[*at].ranges;
        const QString comp = ranges.text(2, r);
        text = text.trimmed().isEmpty() ? comp : text + u';' + comp;
    }
    return entries;
}

int countSharesByCallNo(const PanelChoice &choice, const TemplateSets &sets, QList<ClassShare> &rows)
{
    // The shares with every call number that lists their record, in one statement; a share
    // whose record no call number lists comes once, without one.
    QueryResult listed;
    // The LEFT JOIN keeps records without a call number, and a record with two call numbers yields
    // two rows for each share.
    if (!selectMarcReported(u" SELECT marc.m_title , "_s
                            u"        c.call_no , "_s
                            u"        c.cls_id , "_s
                            u"        b.location ,"_s
                            u"        b.sub_peri_qty ,"_s
                            u"        b.remark, "_s
                            u"        a.peri_total_price, "_s
                            u"        c.marc_rec_no "_s
                            u"   FROM m_peri_ord_detl a, m_sub_ord_lst b ,marc"_s
                            u"   LEFT JOIN call_no_lst c ON c.marc_rec_no=marc.marc_rec_no "_s
                            u"  WHERE a.publ_code=b.publ_code "_s
                                + shareConditions(choice, {}),
                            listed))
        return -1;
    // Tests the joined record number, not the call number: it is empty exactly when the join found
    // no partner, while a listed call number could itself be empty.
    const auto called = [&listed](int r) { return !listed.text(7, r).isEmpty(); };

    QList<ClassShare> shares;
    shares.reserve(listed.recordCount());
    // First pass: shares without a call number. Their class number is a single blank, which sorts
    // behind letters and digits.
    for (int r = 2; r <= listed.recordCount() + 1; ++r) {
        if (!called(r))
            shares.append({u"未分配索书号"_s, u" "_s, listed.text(0, r), listed.text(3, r), listed.number(4, r),
                           listed.number(6, r), listed.text(5, r)});
    }
    sets.install();
    const QList<ClassEntry> entries = classEntries(sets);
    // One look-up per scheme and call number: titles share their call numbers across shares.
    QHash<QString, int> classOf;
    for (int r = 2; r <= listed.recordCount() + 1; ++r) {
        if (!called(r))
            continue;
        const QString callNo = listed.text(1, r);
        const QString scheme = listed.text(2, r);
        // The separator keeps pairs apart that would otherwise run together: scheme "1" with "2A"
        // and scheme "12" with "A" would both read "12A".
        const QString key = scheme + u'\x1f' + callNo;
        auto k = classOf.constFind(key);
        if (k == classOf.cend())
            k = classOf.insert(key, GetSubStatIndex(scheme, callNo));
        // Starts out as the fallback class with the call number itself; the test below overwrites
        // both fields only for an index within the template. Index 3 takes entries.at(2), while 0
        // keeps the fallback.
        ClassShare share{u"其他分类法"_s, callNo, listed.text(0, r), listed.text(3, r), listed.number(4, r),
                         listed.number(6, r), listed.text(5, r)};
        if (*k >= 1 && *k <= entries.size()) {
            share.className = entries.at(*k - 1).name;
            share.classNo = entries.at(*k - 1).ranges;
        }
        shares.append(share);
    }
    orderShares(shares);
    rows = shares;
    return 0;
}

int countSharesByKindNo(const PanelChoice &choice, QList<ClassShare> &rows)
{
    QueryResult result;
    if (!selectMarcReported(u" SELECT a.kind_no,  "_s
                            u"        marc.m_title , "_s
                            u"        b.location ,"_s
                            u"        b.sub_peri_qty ,"_s
                            u"        b.remark, "_s
                            u"        a.peri_total_price "_s
                            u"   FROM m_peri_ord_detl a, m_sub_ord_lst b ,marc "_s
                            u"  WHERE a.publ_code=b.publ_code "_s
                                + shareConditions(choice, {}),
                            result))
        return -1;
    QList<ClassShare> shares;
    shares.reserve(result.recordCount());
    for (int r = 2; r <= result.recordCount() + 1; ++r) {
        const QString kindNo = result.text(0, r);
        // Positional: the query returns the remark in column 4 and the price in column 5, but
        // ClassShare takes price before remark.
        shares.append({kindNoLabel(kindNo), kindNo, result.text(1, r), result.text(2, r), result.number(3, r),
                       result.number(5, r), result.text(4, r)});
    }
    orderShares(shares);
    rows = shares;
    return 0;
}

QString kindNoLabel(const QString &kindNo)
{
    if (kindNo.isEmpty())
        return u"未分配分类号"_s;
    if (kindNo.size() == 1)
        return kindNo;
    // At least two characters are left here: "73.1" gives "73" and "TP3" gives "T".
    return kindNo.at(0).isDigit() ? kindNo.left(2) : kindNo.left(1);
}

// Works in two stable sorts over indexes. With X at 90, Y at 50 and X at 10, the first sort gives
// X90, Y50, X10; X first stands at 0 and Y at 1, so the groups are 0, 1, 0 and the second sort
// gives X90, X10, Y50.
void orderShares(QList<ClassShare> &rows)
{
    // Keys are made once per row, so no number is parsed again during the comparisons.
    std::vector<ClassNoKey> keys;
    keys.reserve(size_t(rows.size()));
    for (const ClassShare &share : rows)
        keys.push_back(keyOf(share.classNo));
    std::vector<qsizetype> order(size_t(rows.size()));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&keys](qsizetype a, qsizetype b) { return descending(keys[size_t(a)], keys[size_t(b)]); });
    // Each class where its first row stands.
    QHash<QString, qsizetype> firstAt;
    for (size_t i = 0; i < order.size(); ++i) {
        const QString &name = rows.at(order[i]).className;
        if (!firstAt.contains(name))
            firstAt.insert(name, qsizetype(i));
    }
    std::vector<qsizetype> group(order.size());
    for (size_t i = 0; i < order.size(); ++i)
        group[i] = firstAt.value(rows.at(order[i]).className);
    std::vector<size_t> position(order.size());
    std::iota(position.begin(), position.end(), size_t(0));
    // Stability matters here: rows with the same group number keep the class number order of the
    // first sort.
    std::stable_sort(position.begin(), position.end(), [&group](size_t a, size_t b) { return group[a] < group[b]; });
    QList<ClassShare> ordered;
    ordered.reserve(rows.size());
    // Both index lists are permutations, so each row is moved out exactly once before the list is
    // replaced.
    for (size_t p : position)
        ordered.append(std::move(rows[order[p]]));
    rows = std::move(ordered);
}

} // namespace reports::periodicals
