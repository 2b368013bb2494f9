/*
 * Lays out the business workload sheet from the job types, fills it with sums from the database,
 * and provides the period helpers that the worker count uses too. countJobSheet gives each job
 * type a run of cell lines, one per unit row, and then adds each work row into the lines from that
 * job's first one. Both passes ask jobSheetUnits with the same code and department, which keeps
 * the number and order of lines in agreement. The caller's sheet is replaced only at the end,
 * after both queries have succeeded.
 */
#include "reports/workload/WorkloadCounting.h"

#include "core/LibError.h"
#include "core/LibQuery.h"

#include <QDate>
#include <QHash>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace reports::workload {

namespace {

// Both ends are included: 206 to 208 gives three codes.
QStringList codeRange(int first, int last)
{
    QStringList codes;
    for (int code = first; code <= last; ++code)
        codes << QString::number(code);
    return codes;
}

struct UnitLine
{
    QStringList codes;
    QList<UnitRow> units;
};

// The code lists do not overlap; a code entered in two of them would take the units of the first.
// The label does not tell which sum is shown: 人/次 reads the Kind sum for 407 to 413 but the Volume
// sum for 422 and 423.
const QList<UnitLine> &unitLines()
{
    const UnitRow kind{u"种"_s, Quantity::Kind};
    const UnitRow volume{u"册"_s, Quantity::Volume};
    const UnitRow amount{u"价"_s, Quantity::Amount};
    const UnitRow volumeTimes{u"册/次"_s, Quantity::Volume};
    static const QList<UnitLine> lines = {
        {codeRange(101, 105) << u"130"_s, {kind}},
        {{u"108"_s, u"113"_s, u"114"_s, u"115"_s, u"117"_s, u"120"_s}, {kind, volume}},
        {QStringList{u"106"_s, u"107"_s} << codeRange(109, 112) << u"116"_s << u"118"_s << u"119"_s,
         {kind, volume, amount}},
        {codeRange(201, 205) << u"209"_s << u"211"_s << codeRange(213, 216), {kind}},
        {codeRange(206, 208), {volume}},
        {{u"210"_s, u"212"_s}, {kind, volume}},
        {codeRange(401, 403), {volume}},
        {{u"404"_s}, {kind, volume}},
        {{u"405"_s, u"424"_s, u"425"_s, u"426"_s}, {volumeTimes}},
        {{u"406"_s}, {amount}},
        {codeRange(407, 412), {{u"人/次"_s, Quantity::Kind}, amount}},
        {{u"413"_s}, {{u"人/次"_s, Quantity::Kind}}},
        {{u"422"_s, u"423"_s}, {{u"人/次"_s, Quantity::Volume}}},
    };
    return lines;
}

// Fields 2, 3 and 4 are the three sums of the work query in countJobSheet, after job code and
// period.
double quantityOf(const QueryResult &rows, int r, Quantity quantity)
{
    return rows.number(quantity == Quantity::Kind ? 2 : quantity == Quantity::Volume ? 3 : 4, r);
}

// A whole-number total as the sheet shows it: halves to the even neighbour.
qint32 wholeTotal(double sum)
{
    // With the default rounding mode 2.5 becomes 2 and 3.5 becomes 4. The clamp comes before the
    // cast because converting a double outside the range of qint32 is undefined.
    const double rounded = std::nearbyint(sum);
    return qint32(std::clamp(rounded, double(std::numeric_limits<qint32>::min()),
                             double(std::numeric_limits<qint32>::max())));
}

} // namespace

int departmentNumber(const QString &text)
{
    // The number is the position in departmentTexts(), and countJobSheet compares it with the
    // first character of the job codes, so reordering that list would change which job types a
    // department shows.
    const int index = int(departmentTexts().indexOf(text));
    return index < 0 ? 0 : index;
}

QStringList departmentTexts()
{
    return {u"全部"_s, u"采访"_s, u"编目"_s, u"典藏"_s, u"流通"_s, u"期刊"_s};
}

QList<UnitRow> jobSheetUnits(const QString &code, int department)
{
    const UnitRow kind{u"种"_s, Quantity::Kind};
    const UnitRow volume{u"册"_s, Quantity::Volume};
    // Decided before the table is searched, so each code on these two sheets gets the same pair of
    // rows.
    if (department == 3 || department == 5)
        return {kind, volume};
    for (const UnitLine &line : unitLines()) {
        if (line.codes.contains(code))
            return line.units;
    }
    static const QStringList lending = codeRange(414, 419);
    // The same volume sum is labelled 册/次 on the sheet of all departments and 册 on a single
    // department's sheet.
    if (lending.contains(code))
        return {kind, {department == 0 ? u"册/次"_s : u"册"_s, Quantity::Volume}, {u"价"_s, Quantity::Amount}};
    if (department == 0 && (code.startsWith(u'3') || code.startsWith(u'5')))
        return {kind, volume};
    // Keeps the job type visible on the sheet: code 420 in department 4, for example, gets a line
    // that stays at zero.
    return {UnitRow{QString(), Quantity::Kind, false}};
}

QList<UnitRow> kindUnits(int kind)
{
    QList<UnitRow> units;
    if (kind < 1 || kind > 7)
        return units;
    // Kind 5 is 4 + 1 and gives 种 and 价; kind 7 has all three bits and gives 种, 册/次 and 价.
    if (kind & 4)
        units << UnitRow{u"种"_s, Quantity::Kind};
    if (kind & 2)
        units << UnitRow{kind == 7 ? u"册/次"_s : u"册"_s, Quantity::Volume};
    if (kind & 1)
        units << UnitRow{u"价"_s, Quantity::Amount};
    return units;
}

QString periodCondition(const JobSheetConditions &c, const QString &dateColumn)
{
    // The period is a leading part of the date text: 2025 in year mode, 2025-03 in month mode,
    // passed as both ends of the range.
    const QString period = c.yearMode ? c.year : QString(c.year + u'-' + c.month);
    return leadingRange(dateColumn, period, period);
}

QString periodColumn(const JobSheetConditions &c, const QString &dateColumn)
{
    // substr counts from 1: in 2025-03-17, position 6 yields 03 and position 9 yields 17.
    return (c.yearMode ? u"substr(%1,6,2)"_s : u"substr(%1,9,2)"_s).arg(dateColumn);
}

int periodIndex(const QString &text, int periods)
{
    bool isNumber = false;
    // "03" gives 2. Text that is no number, "00", or "31" in a month of 30 days gives -1.
    const int index = text.toInt(&isNumber) - 1;
    return isNumber && index >= 0 && index < periods ? index : -1;
}

int periodCount(const JobSheetConditions &conditions)
{
    if (conditions.yearMode)
        return 12;
    // The calendar settles leap years: February 2024 gives 29. An invalid year or month gives 0,
    // and then periodIndex finds no column for any text.
    const QDate first(conditions.year.toInt(), conditions.month.toInt(), 1);
    return first.isValid() ? first.daysInMonth() : 0;
}

RunOutcome countJobSheet(const JobSheetConditions &c, JobSheet &sheet)
{
    const QString department = c.department == 0 ? QString() : LIB_Quote(QString::number(c.department));
    g_strSQL = u"SELECT job_name, job_type FROM job_type"_s;
    if (!department.isEmpty())
        g_strSQL += u" WHERE substr(job_type,1,1) = "_s + department;
    g_strSQL += u" ORDER BY job_type"_s;
    QueryResult jobTypes;
    if (LIB_DB_Select(g_strSQL, jobTypes) < 0) {
        LIB_ShowError();
        return RunOutcome::Failed;
    }
    // Returns before the sheet is assigned, so the caller's sheet keeps its former content.
    if (jobTypes.recordCount() == 0)
        return RunOutcome::NoJobTypes;

    // The work of a job type and period summed by the server; a period is the month or the
    // day of the date the text begins with.
    const QString period = periodColumn(c, u"oper_date"_s);
    // Only the job types of the sheet are read: a code they lack counts nowhere, and the
    // index of job type and date then serves the period.
    g_strSQL = u"SELECT job_type, "_s + period
        + u", SUM(kind), SUM(volume), SUM(amount) FROM wkr_job_qty WHERE "_s + periodCondition(c, u"oper_date"_s)
        + u" AND job_type IN (SELECT job_type FROM job_type"_s;
    if (!department.isEmpty())
        g_strSQL += u" WHERE substr(job_type,1,1) = "_s + department;
    g_strSQL += u')';
    g_strSQL += u" GROUP BY job_type, "_s + period;
    QueryResult work;
    if (LIB_DB_Select(g_strSQL, work) < 0) {
        LIB_ShowError();
        return RunOutcome::Failed;
    }

    JobSheet result;
    const int periods = periodCount(c);
    // Each job type is found by its code, so two job types of one name keep their own rows.
    QHash<QString, int> firstLine;
    int lines = 0;
    for (int r = 2; r < jobTypes.recordCount() + 2; ++r) {
        JobGroup group{jobTypes.text(1, r), jobTypes.text(0, r), jobSheetUnits(jobTypes.text(1, r), c.department)};
        // Remembers where the job's lines begin. In department 1, if 101 (one row) comes first and
        // 106 (three rows) second, they start at 0 and 1, and the next job type at 4.
        firstLine.insert(group.code, lines);
        lines += int(group.units.size());
        result.groups.push_back(std::move(group));
    }
    // Can be sized only now that the unit rows of all the groups are counted.
    result.cells.assign(size_t(lines), std::vector<double>(size_t(periods), 0.0));
    double kinds = 0;
    double volumes = 0;
    for (int r = 2; r < work.recordCount() + 2; ++r) {
        const auto found = firstLine.constFind(work.text(0, r));
        if (found == firstLine.cend())
            continue; // a job code the job types do not hold
        // Set before the period is checked, so a record with an unusable day still counts as work.
        result.hasWork = true;
        const int column = periodIndex(work.text(1, r), periods);
        if (column < 0)
            continue; // a date text without a valid month or day
        int line = *found;
        for (const UnitRow &unit : jobSheetUnits(work.text(0, r), c.department)) {
            if (unit.counted) {
                const double q = quantityOf(work, r, unit.quantity);
                result.cells[size_t(line)][size_t(column)] += q;
                if (unit.quantity == Quantity::Kind)
                    kinds += q;
                else if (unit.quantity == Quantity::Volume)
                    volumes += q;
                else
                    result.amountTotal += q;
            }
            // Moves on for uncounted rows too, as they also occupy a line.
            ++line;
        }
    }
    // Rounded once after adding up, so fractions of single rows are not lost; the money total
    // stays unrounded.
    result.kindTotal = wholeTotal(kinds);
    result.volumeTotal = wholeTotal(volumes);
    sheet = std::move(result);
    return RunOutcome::Counted;
}

} // namespace reports::workload
