#pragma once

// The overdue fines of a return period: one row per fine with its reader, copy, title, dates,
// the fine due and paid, and its state; the two amounts totalled. A fine whose reader, copy or
// title is missing is listed with those cells empty, so that no amount leaves the totals.

#include "reports/common/ReportConditions.h"
#include "reports/fines/FineMoney.h"

#include <optional>
#include <vector>

namespace reports::fines {

enum class FineState { All, Unpaid, Paid }; // "全部", "未交", "已交"

struct FineConditions
{
    Period period;
    LocationChoice location;
    FineState state = FineState::All;
};

// "未交" for the flag '0'; otherwise "已交" when an amount was paid, "已处理,免交" when none.
QString fineStateText(const QString &flag, Cents paid);

struct FineRow
{
    QString certId, readerName, readerType, unit, grade, department, propNo, barCode, title, author, lendDate,
        dueDate, returnDate;
    Cents due = 0, paid = 0;
    QString location, workerName, state;
};

struct FineList
{
    std::vector<FineRow> rows; // in the order of the return date text
    Cents due = 0, paid = 0;   // the totals
};

QString fineStatement(const FineConditions &conditions);

// nullopt when the statement failed (reported).
std::optional<FineList> listFines(const FineConditions &conditions);

} // namespace reports::fines
