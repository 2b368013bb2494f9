#pragma once

// Small helpers of the statistics windows: the item statuses, the reader types of the reader
// analyses, the counting units of staff job types, spreadsheet column letters and a few
// name-to-code look-ups.

#include "codes/basCodeFunc.h"
#include "core/QueryResult.h"

#include <QString>

#include <array>

// The 23 item statuses; entry n (1 to 23) at index n - 1. Filled by InitItemStatus.
inline std::array<ItemStatusWord, 23> g_arrItemStatus;

// Every reader type, in database order: redr_type_code, redr_type_name, chk_validity_period,
// max_lend_qty, max_debt_amt, max_preg_qty, max_preg_days.
inline QueryResult g_arrRedrTypeStat;

// Fills the item statuses and loads the reader types; -1 when the select failed (nothing is
// shown, the error state stays set), 0 otherwise.
int InitItemStatus();

// The name of an item status; "未知" for a code not in the table.
QString strGetItemStatusName(const QString &code);

// The units in which a job type's work is counted, as bits: 4 titles, 2 volumes, 1 amount;
// -1 for a code that counts nothing.
int GetJobKind(const QString &jobType);

// The column letters step places after column ("A" with step 26 gives "AA", "AZ" with
// step 1 "BA"); "" when that lies before column A.
QString strNextColumn(const QString &column, int step);

// "日", "一", ... "六" for 1 (Sunday) to 7; "" for any other number.
QString strWeekDayName(int weekday);

// Name to code over the code tables; "" when no record has that name.
QString strGetLocaCode(const QString &locationName);
QString strGetDocTypeCode(const QString &docTypeName);
QString strGetLangCode(const QString &langName);

// The 1-based position of the reader type in g_arrRedrTypeStat; -1 when absent.
int GetCodeIndex(const QString &readerTypeCode);
