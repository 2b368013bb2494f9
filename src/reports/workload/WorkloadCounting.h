#pragma once

// The counting of the business workload sheet: the job types of a department with their unit
// rows, and the work recorded in a year (by month) or a month (by day) added into them.

#include "reports/common/ReportConditions.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace reports::workload {

// "全部" 0, "采访" 1, "编目" 2, "典藏" 3, "流通" 4, "期刊" 5; any other text 0.
int departmentNumber(const QString &text);
// The department list of the sheet: "全部" and the five departments, in that order.
QStringList departmentTexts();

// Which count of a workload record a unit row shows.
enum class Quantity { Kind, Volume, Amount };

struct UnitRow
{
    QString label; // "种", "册", "价", "人/次", "册/次", or empty
    Quantity quantity = Quantity::Kind;
    bool counted = true; // false: the one unlabelled row of a code that counts nothing
};

// The unit rows of a job code on the sheet of that department (0 for all departments); a
// code that counts nothing gets one unlabelled row that is never added to.
QList<UnitRow> jobSheetUnits(const QString &code, int department);

// The unit rows of a counting kind (bits 4 titles, 2 volumes, 1 money): "种", "册" ("册/次"
// with all three bits), "价"; none for a kind outside 1 to 7.
QList<UnitRow> kindUnits(int kind);

struct JobSheetConditions
{
    bool yearMode = true;
    QString year;   // four digits
    QString month;  // two digits, month mode only
    int department = 0;
    QString periodText; // 2025年 or 2025年3月, for the print heading
};

// The number of period columns: 12 in year mode, the days of the month in month mode.
int periodCount(const JobSheetConditions &conditions);

// The condition on the period of a date text column, and the expression of its month (year
// mode) or day (month mode).
QString periodCondition(const JobSheetConditions &conditions, const QString &dateColumn);
QString periodColumn(const JobSheetConditions &conditions, const QString &dateColumn);
// The period column (from 0) of a month or day text; -1 when it names none of the periods.
int periodIndex(const QString &text, int periods);

struct JobGroup
{
    QString code;
    QString name;
    QList<UnitRow> units;
};

struct JobSheet
{
    std::vector<JobGroup> groups;
    // One line per unit row of the groups in order, one value per period column.
    std::vector<std::vector<double>> cells;
    qint32 kindTotal = 0;
    qint32 volumeTotal = 0;
    double amountTotal = 0;
    bool hasWork = false; // some workload record lay in the period
};

enum class RunOutcome { Failed, NoJobTypes, Counted };

// Failed: the failure has been reported through the error reporter.
RunOutcome countJobSheet(const JobSheetConditions &conditions, JobSheet &sheet);

} // namespace reports::workload
