/*
 * Counts readers and loans for the reader analyses. The counts share one path: a statement built
 * from the conditions groups the records in the database, selectReported runs it, and the groups
 * are then spread in memory over years, reader types, intervals or attribute values. The counts by
 * reader type need g_arrRedrTypeStat loaded beforehand and unchanged in order, since its record
 * count sizes their results and typeRow turns a code into a place in them. For the composition,
 * loadMemberLists supplies the values, memberLayout makes rows of them and countComposition fills
 * those rows.
 */
#include "reports/readers/ReaderCounting.h"

#include "codes/basStatItems.h"
#include "core/LibError.h"
#include "core/LibQuery.h"
#include "core/LibSession.h"
#include "reports/common/ReportRun.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace reports::readers {

namespace {

// The year of a date text, 0 when its first four characters are not a year.
int yearOf(const QString &date)
{
    // Without the length test a text such as 201 would pass as the year 201.
    if (date.size() < 4)
        return 0;
    bool ok = false;
    const int year = QStringView(date).left(4).toInt(&ok);
    return ok ? year : 0;
}

// The row of a reader-type code in g_arrRedrTypeStat, from 0; -1 for a type it does not hold.
int typeRow(const QString &code)
{
    // GetCodeIndex is taken as counting from 1, so index 1 becomes row 0. An index of 0 ends as -1
    // too, which the callers skip.
    const int index = GetCodeIndex(code);
    return index < 0 ? -1 : index - 1;
}

} // namespace

// The years are laid out before the query, so a year without readers still has its entry. A
// startYear after endYear gives an empty list, and a failed query leaves the entries at zero.
bool countReaderTrend(int startYear, int endYear, std::vector<TrendYear> &years)
{
    years.clear();
    for (int year = startYear; year <= endYear; ++year)
        years.push_back({year, 0, 0});
    // One row per registration year and removal year; a removal day that is empty is none.
    QueryResult rows;
    // Only the end year limits the statement: readers registered before startYear are needed for
    // the base of the years shown.
    if (!selectReported(u" SELECT substr(redr_reg_day,1,4), substr(redr_del_day,1,4), count(*)"
                u"  FROM reader "
                u"  WHERE substr(redr_reg_day,1,4) <= "_s
                    + LIB_Quote(QString::number(endYear))
                    + u"  GROUP BY substr(redr_reg_day,1,4), substr(redr_del_day,1,4)"_s,
                rows))
        return false;
    for (int r = 1; r <= rows.recordCount(); ++r) {
        const int registered = yearOf(rows.text(0, r + 1));
        if (registered == 0)
            continue;
        const int removed = yearOf(rows.text(1, r + 1)); // 0: not removed
        const double count = rows.number(2, r + 1);
        // Five readers registered in 2018 and removed in 2020 add 5 to registered of 2018 and 5 to
        // the base of 2019 and 2020, but nothing to 2021. A removal thus takes effect in the year
        // after it.
        for (TrendYear &year : years) {
            if (year.year == registered)
                year.registered += count;
            if (registered < year.year && (removed == 0 || removed >= year.year))
                year.base += count;
        }
    }
    return true;
}

bool countReaderRise(const QString &year, ReaderRise &rise)
{
    const int types = g_arrRedrTypeStat.recordCount();
    rise.base.assign(size_t(types), 0);
    rise.months.assign(size_t(types), {});
    const QString quoted = LIB_Quote(year);
    // Only years are compared, so a reader removed during the year still belongs to the base at
    // its start.
    const QString held = u" substr(redr_reg_day,1,4)<"_s + quoted + u" AND (substr(redr_del_day,1,4)>="_s + quoted
        + u" OR redr_del_day is null)"_s;
    const QString joined = u" substr(redr_reg_day,1,4)="_s + quoted;
    // Rows (type, 0, none, count) of the readers held at the start of the year and (type, 1,
    // month, count) of those registered in it. PostgreSQL reads the readers once for both;
    // SQLite is faster reading them twice, each pass with one condition.
    QString sql;
    if (onPostgres()) {
        // The same text stands in the select list and in GROUP BY; PostgreSQL needs the two to
        // match, so change them only together.
        const QString kind = u" CASE WHEN"_s + joined + u" THEN 1 ELSE 0 END, CASE WHEN"_s + joined
            + u" THEN substr(redr_reg_day,6,2) END"_s;
        // No reader can meet both conditions, as one asks for an equal registration year and the
        // other for an earlier one. The CASE can therefore tell the two kinds apart without
        // counting anyone twice.
        sql = u" SELECT redr_type_code,"_s + kind + u", count(*) FROM reader WHERE"_s + joined + u" OR ("_s + held
            + u") GROUP BY redr_type_code,"_s + kind;
    } else {
        // Yields the same four columns as the other form, so one loop reads both.
        sql = u" SELECT redr_type_code, 0, NULL, count(*) FROM reader WHERE"_s + held
            + u" GROUP BY redr_type_code UNION ALL SELECT redr_type_code, 1, substr(redr_reg_day,6,2), count(*)"
              u" FROM reader WHERE"_s
            + joined + u" GROUP BY redr_type_code, substr(redr_reg_day,6,2)"_s;
    }
    QueryResult rows;
    if (!selectReported(sql, rows))
        return false;
    for (int r = 2; r < rows.recordCount() + 2; ++r) {
        const int row = typeRow(rows.text(0, r));
        if (row < 0)
            continue;
        const double count = rows.number(3, r);
        if (rows.number(1, r) == 0) {
            rise.base[size_t(row)] += count;
            continue;
        }
        // The month is text such as 03, which becomes 3 and counts in place 2 of the array.
        bool ok = false;
        const int month = rows.text(2, r).toInt(&ok);
        // A registration day without a month in 1 to 12 counts in no month.
        if (ok && month >= 1 && month <= 12)
            rise.months[size_t(row)][size_t(month - 1)] += count;
    }
    return true;
}

// Relies on the counts being sorted from largest to smallest: the ends are then the maximum and
// minimum, and equal counts stand side by side. For 9, 4, 4, 2, 1 the maximum is 9, the minimum 1,
// and mean, median and mode are all 4.
LoanStatistics loanStatistics(const std::vector<double> &counts)
{
    LoanStatistics statistics;
    const size_t k = counts.size();
    // No counts give all zeros; front() and the division by k below need at least one.
    if (k == 0)
        return statistics;
    double sum = 0;
    for (const double count : counts)
        sum += count;
    statistics.maximum = counts.front();
    statistics.minimum = counts.back();
    statistics.mean = sum / double(k);
    // For an even number of counts this is the smaller of the middle two: 2 for 9, 4, 2, 1.
    statistics.median = counts[k / 2];
    size_t best = 0;
    for (size_t start = 0; start < k;) {
        size_t end = start;
        while (end < k && counts[end] == counts[start])
            ++end;
        // Only a longer run replaces the best one, so 7, 7, 3, 3 gives the mode 7.
        if (end - start > best) {
            best = end - start;
            statistics.mode = counts[start];
        }
        start = end;
    }
    return statistics;
}

// A type without borrowers keeps zero statistics, as does every type when the query fails.
bool countLoansPerType(const QString &loanCondition, std::vector<LoanStatistics> &types)
{
    types.assign(size_t(g_arrRedrTypeStat.recordCount()), {});
    QueryResult rows;
    // The loans counted per reader, each reader then met once for its type: rows (type, loans,
    // readers), the loans largest first within each type.
    if (!selectReported(u" SELECT reader.redr_type_code,x.n,count(*) "
                u" FROM   (SELECT lend_hist.cert_id_f AS cert,count(*) AS n FROM lend_hist"
                u" WHERE  lend_hist.cert_id_f is not null "_s
                    + loanCondition
                    + u" GROUP BY lend_hist.cert_id_f) x JOIN reader ON reader.cert_id=x.cert"
                      u" GROUP BY reader.redr_type_code,x.n ORDER BY reader.redr_type_code,x.n desc"_s,
                rows))
        return false;
    // The outer loop has no step of its own: the inner one moves r to the first row of the next
    // type. That works only while the statement orders its rows by type.
    for (int r = 1; r <= rows.recordCount();) {
        const QString code = rows.text(0, r + 1);
        // One entry per reader is rebuilt from the groups: a row of 3 loans and 4 readers becomes
        // four entries of 3. The descending order of the rows is what loanStatistics needs.
        std::vector<double> counts;
        for (; r <= rows.recordCount() && rows.text(0, r + 1) == code; ++r)
            counts.insert(counts.end(), size_t(rows.number(2, r + 1)), rows.number(1, r + 1));
        // The type is looked up after its rows are consumed, so an unknown type is passed over
        // without stopping the loop.
        const int row = typeRow(code);
        if (row >= 0)
            types[size_t(row)] = loanStatistics(counts);
    }
    return true;
}

// The joins to item and marc apply even when no document type is chosen, so a loan whose item or
// marc record does not exist is not counted.
bool countLoanGroups(const LoanGroupConditions &conditions, const Intervals &intervals, QList<QList<int>> &counts)
{
    const int types = g_arrRedrTypeStat.recordCount();
    counts.clear();
    for (int i = 0; i < intervals.count(); ++i)
        counts.append(QList<int>(types, 0));
    // The readers of each type by their number of loans: one row per type and number, the loans
    // counted per reader before each reader meets its type.
    QString sql = u" SELECT reader.redr_type_code, x.loans, count(*) FROM ("
                  u" SELECT lend_hist.cert_id_f AS cert,count(*) AS loans "
                  u" FROM lend_hist,item,marc"
                  u" WHERE lend_hist.prop_no_f = item.prop_no "
                  u" AND   item.marc_rec_no = marc.marc_rec_no "_s;
    // A choice of One must bring at least one code, since constFirst() needs a list that is not
    // empty. Other kinds add no condition.
    if (conditions.location.kind == LocationChoice::One)
        sql += u" AND lend_hist.location_f = "_s + LIB_Quote(conditions.location.codes.constFirst());
    if (!conditions.docTypeCode.isEmpty())
        sql += u" AND marc.doc_type_code = "_s + LIB_Quote(conditions.docTypeCode);
    // The period text is appended straight after a condition, so it has to bring its own leading
    // AND.
    sql += periodRange(u"lend_hist.lend_date"_s, conditions.period)
           + u" GROUP BY lend_hist.cert_id_f ) x JOIN reader ON reader.cert_id = x.cert"
             u" GROUP BY reader.redr_type_code, x.loans"_s;
    QueryResult rows;
    if (!selectReported(sql, rows))
        return false;
    // Without intervals there is no list to count into, so the rows are skipped. Otherwise a row
    // of 5 loans and 7 readers adds 7 to the interval that holds 5, in the column of its type.
    for (int r = 1; r <= rows.recordCount() && intervals.count() > 0; ++r) {
        const int row = typeRow(rows.text(0, r + 1));
        if (row >= 0)
            counts[intervals.intervalOf(int(rows.number(1, r + 1)))][row] += int(rows.number(2, r + 1));
    }
    return true;
}

// The captions stand in the order of MemberMode; a new mode needs its caption at the same place.
QStringList memberModeCaptions()
{
    return {u"读者类型"_s, u"文化特征"_s, u"职称特征"_s, u"职位特征"_s,
            u"单位特征"_s, u"年级特征"_s, u"系别特征"_s};
}

namespace {

// The list is replaced only after the query has succeeded.
bool loadTexts(const QString &sql, QStringList &texts)
{
    QueryResult rows;
    if (!selectReported(sql, rows))
        return false;
    texts.clear();
    for (int r = 1; r <= rows.recordCount(); ++r)
        texts << rows.text(0, r + 1);
    return true;
}

bool loadItemList(const QString &itemType, QStringList &texts)
{
    return loadTexts(u" SELECT itemcontent  FROM tmp_itemlist  WHERE itemtype = "_s + LIB_Quote(itemType)
                         + u" AND trim(itemcontent) is not null  ORDER BY itemcontent"_s,
                     texts);
}

QString attributeColumn(MemberMode mode)
{
    // The column name goes unquoted into the statement, so it has to come from this fixed set.
    switch (mode) {
    case MemberMode::ReaderType: return u"reader.redr_type_code"_s;
    case MemberMode::Education: return u"reader.education"_s;
    case MemberMode::Duty: return u"reader.duty"_s;
    case MemberMode::Position: return u"reader.position"_s;
    case MemberMode::Unit: return u"reader.dept"_s;
    case MemberMode::Grade: return u"reader.code01"_s;
    case MemberMode::Department: return u"reader.r_dep_id"_s;
    }
    return {};
}

} // namespace

// Reading stops at the first list that fails; those before it are already replaced, those after it
// untouched.
bool loadMemberLists(MemberLists &lists)
{
    if (!loadTexts(u"SELECT  distinct education  FROM reader WHERE trim(education) is not null ORDER BY education"_s,
                   lists.education)
        || !loadItemList(u"13"_s, lists.duty) || !loadItemList(u"14"_s, lists.position)
        || !loadItemList(u"15"_s, lists.unit) || !loadItemList(u"11"_s, lists.grade))
        return false;
    QueryResult departments;
    if (!selectReported(u" SELECT dep_id,dep_name  FROM department  WHERE use_flag = '1' ORDER BY dep_name"_s, departments))
        return false;
    lists.departments.clear();
    for (int r = 1; r <= departments.recordCount(); ++r)
        lists.departments.append({departments.text(0, r + 1), departments.text(1, r + 1)});
    return true;
}

Composition memberLayout(MemberMode mode, const MemberLists &lists)
{
    Composition composition;
    // A value listed with and without blanks around it gets one row.
    auto addTrimmed = [&composition](const QStringList &values) {
        QStringList labels;
        for (const QString &value : values) {
            const QString label = value.trimmed();
            // A blank value gets no row, as readers without a value belong to the unset count.
            // Label and key are the same trimmed text.
            if (!label.isEmpty() && !labels.contains(label)) {
                labels << label;
                composition.rows.push_back({label, label, {}});
            }
        }
    };
    composition.withUnset = mode != MemberMode::ReaderType;
    switch (mode) {
    case MemberMode::ReaderType:
        // The rows must follow the table record by record: countComposition finds a reader type by
        // its typeRow position, not by the key.
        for (int r = 1; r <= g_arrRedrTypeStat.recordCount(); ++r)
            composition.rows.push_back({g_arrRedrTypeStat.text(1, r + 1), g_arrRedrTypeStat.text(0, r + 1), {}});
        break;
    case MemberMode::Education: addTrimmed(lists.education); break;
    case MemberMode::Duty: addTrimmed(lists.duty); break;
    case MemberMode::Position: addTrimmed(lists.position); break;
    case MemberMode::Unit: addTrimmed(lists.unit); break;
    case MemberMode::Grade: addTrimmed(lists.grade); break;
    case MemberMode::Department:
        // The name is shown but the id is the key, so two departments of the same name keep
        // separate rows.
        for (const auto &department : lists.departments)
            composition.rows.push_back({department.second, department.first, {}});
        break;
    }
    return composition;
}

// Failed leaves the composition as it was; the other two outcomes reset its counts first, so one
// layout can be counted repeatedly.
MemberOutcome countComposition(MemberMode mode, const MemberConditions &conditions, Composition &composition)
{
    const QString attribute = attributeColumn(mode);
    QString limit;
    // Days are compared as their first ten characters, which sorts correctly for yyyy-mm-dd.
    if (conditions.limitRegistration)
        limit = u" AND    substr(reader.redr_reg_day,1,10) >= "_s + LIB_Quote(conditions.from)
                + u" AND    substr(reader.redr_reg_day,1,10) <= "_s + LIB_Quote(conditions.to);
    const QString current = u"reader_cert.cert_flag<>'0' AND reader.redr_flag='1'"_s;
    const QString today = LIB_Quote(conditions.today);
    // The columns do not exclude each other: a reader in use with one card still running and one
    // ended yesterday counts as valid and as expired. A reader in use whose only card has flag 0
    // counts in none of them.
    const QString tests[3] = {
        current + u" AND reader_cert.end_date >= "_s + today,
        current + u" AND reader_cert.end_date < "_s + today,
        u"reader.redr_flag<>'1' AND reader_cert.cert_flag='0'"_s,
    };
    // One pass over the readers and their cards: each reader counts once in a column when any
    // of its cards meets the column's test, as the distinct count of the column's own statement
    // would.
    QString perReader = u" SELECT "_s + attribute + u" AS a"_s;
    for (int k = 0; k < 3; ++k)
        perReader += u", max(CASE WHEN "_s + tests[k] + u" THEN 1 ELSE 0 END) AS c"_s + QString::number(k);
    perReader += u" FROM reader, reader_cert  WHERE reader.cert_id=reader_cert.cert_id "_s + limit
                 + u" GROUP BY reader.cert_id, "_s + attribute;
    QueryResult groups;
    if (!selectReported(u" SELECT a, sum(c0), sum(c1), sum(c2) FROM ("_s + perReader + u") t GROUP BY a"_s, groups))
        return MemberOutcome::Failed;
    QHash<QString, int> rowOfKey;
    // Filled from the last row to the first because insert overwrites: when two rows share a key,
    // the first one counts.
    for (int i = int(composition.rows.size()) - 1; i >= 0; --i)
        rowOfKey.insert(composition.rows[size_t(i)].key, i);
    for (MemberRow &row : composition.rows)
        row.counts = {};
    composition.unset = {};
    composition.total = {};
    bool anyValid = false;
    for (int r = 1; r <= groups.recordCount(); ++r)
        anyValid = anyValid || groups.number(1, r + 1) > 0;
    // Column 1 of the groups is the valid count. If it is zero throughout, the counts stay at zero
    // even when expired or invalid readers were found.
    if (!anyValid)
        return MemberOutcome::NoValidReader;
    for (int r = 1; r <= groups.recordCount(); ++r) {
        const QString value = groups.text(0, r + 1);
        const int row = mode == MemberMode::ReaderType ? typeRow(value) : int(rowOfKey.value(value, -1));
        // A group goes to its row, or to the unset count when its value is blank and the mode has
        // one. A value that is neither listed nor blank is left out of the total too, so the total
        // is always the sum of the rows and the unset count.
        for (size_t column = 0; column < 3; ++column) {
            const double count = groups.number(int(column) + 1, r + 1);
            if (row >= 0 && size_t(row) < composition.rows.size()) {
                composition.rows[size_t(row)].counts[column] += count;
                composition.total[column] += count;
            } else if (composition.withUnset && value.trimmed().isEmpty()) {
                composition.unset[column] += count;
                composition.total[column] += count;
            }
        }
    }
    return MemberOutcome::Counted;
}

} // namespace reports::readers
