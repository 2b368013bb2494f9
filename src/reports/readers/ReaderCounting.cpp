#include "reports/readers/ReaderCounting.h"

#include "codes/basStatItems.h"
#include "core/LibError.h"
#include "core/LibQuery.h"
#include "reports/common/ReportRun.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace reports::readers {

namespace {

// The year of a date text, 0 when its first four characters are not a year.
int yearOf(const QString &date)
{
    if (date.size() < 4)
        return 0;
    bool ok = false;
    const int year = QStringView(date).left(4).toInt(&ok);
    return ok ? year : 0;
}

// The row of a reader-type code in g_arrRedrTypeStat, from 0; -1 for a type it does not hold.
int typeRow(const QString &code)
{
    const int index = GetCodeIndex(code);
    return index < 0 ? -1 : index - 1;
}

} // namespace

bool countReaderTrend(int startYear, int endYear, std::vector<TrendYear> &years)
{
    years.clear();
    for (int year = startYear; year <= endYear; ++year)
        years.push_back({year, 0, 0});
    // One row per registration year and removal year; a removal day that is empty is none.
    QueryResult rows;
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
    QueryResult base;
    if (!selectReported(u" SELECT redr_type_code, count(*)"
                u" FROM  reader"
                u" WHERE substr(redr_reg_day,1,4)<"_s
                    + quoted + u" AND   ( substr(redr_del_day,1,4)>="_s + quoted
                    + u" OR    redr_del_day is null)"
                      u" GROUP BY redr_type_code"_s,
                base))
        return false;
    QueryResult months;
    if (!selectReported(u" SELECT redr_type_code, substr(redr_reg_day,6,2), count(*)"
                u" FROM   reader"
                u" WHERE  substr(redr_reg_day,1,4)="_s
                    + quoted + u" GROUP BY redr_type_code, substr(redr_reg_day,6,2)"_s,
                months))
        return false;
    for (int r = 1; r <= base.recordCount(); ++r) {
        const int row = typeRow(base.text(0, r + 1));
        if (row >= 0)
            rise.base[size_t(row)] += base.number(1, r + 1);
    }
    for (int r = 1; r <= months.recordCount(); ++r) {
        const int row = typeRow(months.text(0, r + 1));
        bool ok = false;
        const int month = months.text(1, r + 1).toInt(&ok);
        // A registration day without a month in 1 to 12 counts in no month.
        if (row >= 0 && ok && month >= 1 && month <= 12)
            rise.months[size_t(row)][size_t(month - 1)] += months.number(2, r + 1);
    }
    return true;
}

LoanStatistics loanStatistics(const std::vector<double> &counts)
{
    LoanStatistics statistics;
    const size_t k = counts.size();
    if (k == 0)
        return statistics;
    double sum = 0;
    for (const double count : counts)
        sum += count;
    statistics.maximum = counts.front();
    statistics.minimum = counts.back();
    statistics.mean = sum / double(k);
    statistics.median = counts[k / 2];
    size_t best = 0;
    for (size_t start = 0; start < k;) {
        size_t end = start;
        while (end < k && counts[end] == counts[start])
            ++end;
        if (end - start > best) {
            best = end - start;
            statistics.mode = counts[start];
        }
        start = end;
    }
    return statistics;
}

bool countLoansPerType(const QString &loanCondition, std::vector<LoanStatistics> &types)
{
    types.assign(size_t(g_arrRedrTypeStat.recordCount()), {});
    QueryResult rows;
    // The loans lead the join (see countReaderLending).
    if (!selectReported(u" SELECT reader.redr_type_code,count(lend_hist.cert_id_f) "
                u" FROM   lend_hist CROSS JOIN reader "
                u" WHERE  reader.cert_id=lend_hist.cert_id_f "_s
                    + loanCondition
                    + u" GROUP BY reader.redr_type_code,lend_hist.cert_id_f "
                      u" ORDER BY reader.redr_type_code,count(lend_hist.cert_id_f) desc"_s,
                rows))
        return false;
    for (int r = 1; r <= rows.recordCount();) {
        const QString code = rows.text(0, r + 1);
        std::vector<double> counts;
        for (; r <= rows.recordCount() && rows.text(0, r + 1) == code; ++r)
            counts.push_back(rows.number(1, r + 1));
        const int row = typeRow(code);
        if (row >= 0)
            types[size_t(row)] = loanStatistics(counts);
    }
    return true;
}

bool countLoanGroups(const LoanGroupConditions &conditions, const Intervals &intervals, QList<QList<int>> &counts)
{
    const int types = g_arrRedrTypeStat.recordCount();
    counts.clear();
    for (int i = 0; i < intervals.count(); ++i)
        counts.append(QList<int>(types, 0));
    // The readers of each type by their number of loans: one row per type and number.
    QString sql = u" SELECT redr_type_code, loans, count(*) FROM ("
                  u" SELECT reader.redr_type_code,lend_hist.cert_id_f,count(lend_hist.cert_id_f) AS loans "
                  u" FROM lend_hist,reader,item,marc"
                  u" WHERE lend_hist.cert_id_f = reader.cert_id "
                  u" AND   lend_hist.prop_no_f = item.prop_no "
                  u" AND   item.marc_rec_no = marc.marc_rec_no "_s;
    if (conditions.location.kind == LocationChoice::One)
        sql += u" AND lend_hist.location_f = "_s + LIB_Quote(conditions.location.codes.constFirst());
    if (!conditions.docTypeCode.isEmpty())
        sql += u" AND marc.doc_type_code = "_s + LIB_Quote(conditions.docTypeCode);
    sql += periodRange(u"lend_hist.lend_date"_s, conditions.period)
           + u" GROUP BY reader.redr_type_code,lend_hist.cert_id_f ) TA GROUP BY redr_type_code, loans"_s;
    QueryResult rows;
    if (!selectReported(sql, rows))
        return false;
    for (int r = 1; r <= rows.recordCount() && intervals.count() > 0; ++r) {
        const int row = typeRow(rows.text(0, r + 1));
        if (row >= 0)
            counts[intervals.intervalOf(int(rows.number(1, r + 1)))][row] += int(rows.number(2, r + 1));
    }
    return true;
}

QStringList memberModeCaptions()
{
    return {u"读者类型"_s, u"文化特征"_s, u"职称特征"_s, u"职位特征"_s,
            u"单位特征"_s, u"年级特征"_s, u"系别特征"_s};
}

namespace {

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
            if (!label.isEmpty() && !labels.contains(label)) {
                labels << label;
                composition.rows.push_back({label, label, {}});
            }
        }
    };
    composition.withUnset = mode != MemberMode::ReaderType;
    switch (mode) {
    case MemberMode::ReaderType:
        for (int r = 1; r <= g_arrRedrTypeStat.recordCount(); ++r)
            composition.rows.push_back({g_arrRedrTypeStat.text(1, r + 1), g_arrRedrTypeStat.text(0, r + 1), {}});
        break;
    case MemberMode::Education: addTrimmed(lists.education); break;
    case MemberMode::Duty: addTrimmed(lists.duty); break;
    case MemberMode::Position: addTrimmed(lists.position); break;
    case MemberMode::Unit: addTrimmed(lists.unit); break;
    case MemberMode::Grade: addTrimmed(lists.grade); break;
    case MemberMode::Department:
        for (const auto &department : lists.departments)
            composition.rows.push_back({department.second, department.first, {}});
        break;
    }
    return composition;
}

MemberOutcome countComposition(MemberMode mode, const MemberConditions &conditions, Composition &composition)
{
    const QString attribute = attributeColumn(mode);
    QString limit;
    if (conditions.limitRegistration)
        limit = u" AND    substr(reader.redr_reg_day,1,10) >= "_s + LIB_Quote(conditions.from)
                + u" AND    substr(reader.redr_reg_day,1,10) <= "_s + LIB_Quote(conditions.to);
    const QString current = u"reader_cert.cert_flag<>'0' AND reader.redr_flag='1'"_s;
    const QString today = LIB_Quote(conditions.today);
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
    for (int i = int(composition.rows.size()) - 1; i >= 0; --i)
        rowOfKey.insert(composition.rows[size_t(i)].key, i);
    for (MemberRow &row : composition.rows)
        row.counts = {};
    composition.unset = {};
    composition.total = {};
    bool anyValid = false;
    for (int r = 1; r <= groups.recordCount(); ++r)
        anyValid = anyValid || groups.number(1, r + 1) > 0;
    if (!anyValid)
        return MemberOutcome::NoValidReader;
    for (int r = 1; r <= groups.recordCount(); ++r) {
        const QString value = groups.text(0, r + 1);
        const int row = mode == MemberMode::ReaderType ? typeRow(value) : int(rowOfKey.value(value, -1));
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
