#pragma once

// The one statement of the reader search: readers with their cards and reader type, by the
// chosen kind of search and the condition rows, one row per card, each reader's cards together
// with the highest status first and, within one status, the latest issue first.

#include <QString>
#include <QStringList>

#include <array>

enum class ReaderSearchKind { Combined = 0, BarcodeRange, CertRange, ExpiryDates, RegistrationDates, File };

inline constexpr int READER_CONDITION_ROWS = 13;
// The condition rows whose chosen item counts (the others count by their text).
inline constexpr int READER_ROW_TYPE = 5;
inline constexpr int READER_ROW_DEPARTMENT = 9;
inline constexpr int READER_ROW_STATUS = 13;

struct ReaderSearchInput
{
    ReaderSearchKind kind = ReaderSearchKind::Combined;
    bool wholeMatch = false;
    // The range bounds, or the dates as typed.
    QString from;
    QString to;
    // Per condition row 1 to 13 (index 0 to 12): the cell text and the chosen item (-1 none).
    std::array<QString, READER_CONDITION_ROWS> texts;
    std::array<int, READER_CONDITION_ROWS> chosen{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    // The codes behind the items of the reader-type and department rows, in item order.
    QStringList typeCodes;
    QStringList departmentIds;
};

struct ReaderSearchSql
{
    QString sql;     // empty when the input was refused
    QString message; // why it was refused
    // The dates of a date kind in the form "yyyy-mm-dd", written back into the boxes.
    QString from;
    QString to;
};

// The column expression of condition row 1 to 13.
QString ReaderConditionColumn(int row);

// A date typed as year-month-day, as "yyyy-mm-dd"; empty when it is no date.
QString ReaderSearchDate(const QString &typed);

ReaderSearchSql BuildReaderSearchSql(const ReaderSearchInput &input);
