/*
 * Builds the SQL over the copies in indi_acct and their records in marc, runs it and turns the
 * rows into figures per location, class or title. Conditions travel as text whose clauses begin
 * with AND, so they can be joined freely and set behind the WHERE that copiesOf supplies. The
 * counts and listTitles fill a local result and hand it over once the statement has succeeded, so
 * a failure leaves the caller's result untouched. The title cache keeps whole statement results
 * and points into them by part and row.
 */
#include "reports/newbooks/NewBookCounting.h"

#include "codes/basStat.h"
#include "core/LibError.h"
#include "core/LibQuery.h"
#include "reports/common/ClassedCopies.h"
#include "reports/common/ReportRun.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <iterator>

using namespace Qt::StringLiterals;

namespace reports::newbooks {

namespace {

const QString kCopiesOfRecords = u" FROM   indi_acct, marc  WHERE  indi_acct.marc_rec_no = marc.marc_rec_no "_s;

bool readsRecords(const QString &condition)
{
    // A plain text test: a clause on the record must write the table name with its dot.
    // "indi_acct.marc_rec_no" does not match, since an underscore follows "marc" there.
    return condition.contains(u"marc."_s);
}

// Every copy has its record, so a condition over the copies alone reads no record.
QString copiesOf(const QString &condition)
{
    return readsRecords(condition) ? kCopiesOfRecords + condition : u" FROM indi_acct WHERE 1=1 "_s + condition;
}

NewBookFigures figuresAt(const QueryResult &result, int firstField, int row)
{
    return {qint64(result.number(firstField, row)), qint64(result.number(firstField + 1, row)),
            result.number(firstField + 2, row)};
}

} // namespace

bool countNewBooksByLocation(const QString &condition, NewBookLocationCount &count)
{
    // Distinct titles cannot be added up over locations: a title with copies in two of them counts
    // 1 in each row but 1 in the total, so the second SELECT counts the total afresh.
    const QString figures = u" COUNT(DISTINCT indi_acct.marc_rec_no), COUNT(indi_acct.prop_no), SUM(indi_acct.price) "_s;
    QueryResult result;
    if (!selectReported(u" SELECT 0, indi_acct.dis_location,"_s + figures + copiesOf(condition)
                            + u" GROUP BY indi_acct.dis_location UNION ALL SELECT 1, NULL,"_s + figures + copiesOf(condition),
                        result))
        return false;
    NewBookLocationCount counted;
    QList<LocationRow> uncoded;
    // Data rows are numbered from 2: with three records r runs over 2, 3 and 4.
    for (int r = 2; r < result.recordCount() + 2; ++r) {
        if (result.number(0, r) == 1) {
            counted.total = figuresAt(result, 2, r);
            continue;
        }
        // Rows with an empty code are held apart, as the sort would put them first; the rows
        // themselves arrive in no set order.
        LocationRow row{result.text(1, r), figuresAt(result, 2, r)};
        (row.code.isEmpty() ? uncoded : counted.rows).append(row);
    }
    std::sort(counted.rows.begin(), counted.rows.end(),
              [](const LocationRow &a, const LocationRow &b) { return a.code < b.code; });
    counted.rows += uncoded;
    count = std::move(counted);
    return true;
}

QString quotedBatchList(const QStringList &batches)
{
    QStringList quoted;
    for (const QString &batch : batches)
        quoted << LIB_Quote(batch);
    return quoted.join(u',');
}

QString periodBatchCondition(const Period &period, const QStringList &batches)
{
    // The test also keeps an IN () without values out of the statement.
    if (!batches.isEmpty())
        return u" AND indi_acct.move_batch IN ("_s + quotedBatchList(batches) + u')';
    return periodRange(u"indi_acct.in_date"_s, period) + u" AND indi_acct.chk_batch_no is not null"_s;
}

QString newBookCondition(const NewBookConditions &c)
{
    return marcConditions(u"marc"_s, c.common) + periodBatchCondition(c.common.period, c.batches)
        + locationCondition(u"indi_acct.dis_location"_s, c.common.location);
}

QString batchListSql(const Period &period)
{
    return u" select distinct move_batch  from transfer_doc  WHERE 1=1"_s
        + periodRange(u"transfer_doc.send_store_date"_s, period) + u" order by move_batch "_s;
}

bool countNewBooksByClass(const QString &condition, const TemplateSets &sets, NewBookClassCount &count)
{
    if (sets.classCount() == 0) {
        LIB_ShowError();
        return false;
    }
    sets.install();
    QueryResult rows;
    if (!selectReported(copiesByClass({u"indi_acct"_s, copiesOf(condition), {u"price"_s},
                                       {ClassedRow::NoCallNo, ClassedRow::Total}},
                                      sets),
                        rows))
        return false;
    // Titles, copies and price are read from field 2 on, as in the count by location, so figuresAt
    // serves both.
    const auto placed = placeClassedRows<NewBookFigures>(
        rows, sets, [](const QueryResult &q, int r) { return figuresAt(q, 2, r); });
    NewBookClassCount result{placed.classes, placed.noCallNo, placed.total};
    count = std::move(result);
    return true;
}

QString classMembership(const QString &classCondition)
{
    // A test and not a join, so a copy is never multiplied: with its call number listed three
    // times, a copy priced 20 still adds 20 and not 60. A copy without a call number meets no
    // class.
    return u" AND EXISTS (SELECT 1 FROM call_no_lst WHERE call_no_lst.call_no = indi_acct.call_no AND "_s
        + classCondition + u')';
}

// Reads one row per title and call number and merges it into the last line, which works because
// the rows come in record order. Rows (R1, A, 2 copies, 30), (R1, B, 1, 15) and (R2, A, 1, 10)
// give the line R1 with "A ,B", 3 copies and 45, the line R2, and a summary of 2 titles, 4 copies
// and 55.
bool listTitles(const QString &condition, TitleList &list, TitleCache *titles)
{
    // Grouped and ordered alike, so that the engine sorts once. The headings depend on the
    // record number, the key of marc.
    const QString headings = titles ? u", marc.M_TITLE, marc.M_AUTHOR, marc.M_PUBLISHER, marc.M_ISBN "_s : QString();
    const QString sql = u" SELECT indi_acct.marc_rec_no, indi_acct.call_no, COUNT(indi_acct.prop_no), SUM(indi_acct.price)"_s
        + headings + (titles ? kCopiesOfRecords + condition : copiesOf(condition))
        + u" GROUP BY indi_acct.marc_rec_no, indi_acct.call_no"_s + (titles ? u", marc.marc_rec_no"_s : QString())
        + u" ORDER BY indi_acct.marc_rec_no, indi_acct.call_no"_s;
    QueryResult rows;
    if (!(titles ? selectMarcReported(sql, rows) : selectReported(sql, rows)))
        return false;
    TitleList result;
    result.lines.reserve(std::size_t(rows.recordCount()));
    int part = 0;
    if (titles) {
        titles->reserve(titles->size() + rows.recordCount());
        // Passed without a move, since the loop below still reads the rows.
        part = titles->addPart(rows);
    }
    // The copies without a call number add nothing to a title's call numbers, whichever end
    // the engine sorts them to.
    for (int r = 2; r < rows.recordCount() + 2; ++r) {
        const QString marcRecNo = rows.text(0, r);
        const QString callNo = rows.text(1, r);
        const auto copies = qint64(rows.number(2, r));
        const double price = rows.number(3, r);
        if (result.lines.empty() || result.lines.back().marcRecNo != marcRecNo) {
            result.lines.push_back({marcRecNo, callNo, copies, price});
            if (titles)
                titles->add(part, r, marcRecNo);
        } else {
            TitleLine &line = result.lines.back();
            if (!callNo.isEmpty())
                line.callNos += line.callNos.isEmpty() ? callNo : u" ,"_s + callNo;
            line.copies += copies;
            line.price += price;
        }
        result.summary.copies += copies;
        result.summary.price += price;
    }
    // Every copy lies in one group of one title, so the lines hold each title and copy once.
    result.summary.titles = qint64(result.lines.size());
    list = std::move(result);
    return true;
}

// The condition stands both inside and outside the subquery, so copies of the chosen titles that
// do not meet it stay out. DISTINCT makes the limit count titles: with copies of records 1, 1, 1,
// 2 and 5, a count of 2 picks records 1 and 2.
QString firstTitles(const QString &condition, int count)
{
    // The lowest record numbers come from the index of the copies' records, so the first titles
    // of a large location are found without reading all of its copies.
    return condition + u" AND indi_acct.marc_rec_no IN (SELECT DISTINCT indi_acct.marc_rec_no "_s + copiesOf(condition)
        + u" ORDER BY indi_acct.marc_rec_no LIMIT "_s + QString::number(count) + u')';
}

QString titlesAfter(const QString &marcRecNo)
{
    return u" AND indi_acct.marc_rec_no > "_s + LIB_Quote(marcRecNo);
}

// The title counts are simply added, so no title may be in both lists; the strict ">" of
// titlesAfter sees to that.
void appendTitles(TitleList &list, TitleList &&rest)
{
    list.lines.insert(list.lines.end(), std::make_move_iterator(rest.lines.begin()),
                      std::make_move_iterator(rest.lines.end()));
    list.summary.titles += rest.summary.titles;
    list.summary.copies += rest.summary.copies;
    list.summary.price += rest.summary.price;
}

int TitleCache::addPart(QueryResult rows)
{
    // Shared and constant, so copying a cache copies pointers and not the rows.
    m_parts.push_back(std::make_shared<const QueryResult>(std::move(rows)));
    return int(m_parts.size()) - 1;
}

void TitleCache::add(int part, int row, const QString &marcRecNo)
{
    m_records.push_back({part, row});
    // Each call adds a record, but the number keeps its first position. The size after the push is
    // the 1-based position.
    if (m_positions.find(marcRecNo) == m_positions.end())
        m_positions.insert(marcRecNo, int(m_records.size()));
}

void TitleCache::reserve(int size)
{
    m_records.reserve(std::size_t(size));
    m_positions.reserve(size);
}

QString TitleCache::text(int position, Field field) const
{
    const Record &record = m_records[std::size_t(position - 1)];
    // Title to Isbn are 1 to 4 and lie in fields 4 to 7; the record number is the exception in
    // field 0. The position must be one that position() found, not 0.
    return m_parts[std::size_t(record.part)]->text(field == MarcRecNo ? 0 : 3 + int(field), record.row);
}

int TitleCache::position(const QString &marcRecNo) const
{
    return m_positions.value(marcRecNo, 0);
}

QString codeCondition(const QString &column, const QString &code, bool noCode)
{
    // In SQL "= NULL" is never true, so the missing code needs its own test.
    if (noCode)
        return u" AND "_s + column + u" IS NULL"_s;
    return u" AND "_s + column + u" = "_s + LIB_Quote(code);
}

QString plainNumber(double value)
{
    const double rounded = std::round(value * 100) / 100;
    // The two fixed decimals keep whole numbers intact: "100.00" loses ".00" and stays "100",
    // while a bare "100" would shrink to "1". "1234.50" becomes "1234.5".
    return QString::number(rounded, 'f', 2).remove(QRegularExpression(u"\\.?0+$"_s));
}

} // namespace reports::newbooks
