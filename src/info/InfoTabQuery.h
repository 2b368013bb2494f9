#pragma once

// The common frame of a tab loader: one statement for the current item, one grid row per
// record with the fields in select-list order from column 1, codes turned into words by the
// loader's word tables, date-times shown with a blank after the date, and a colour rule that
// paints a range of a row's columns.

#include "core/QueryResult.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace platform {
class OutlineGrid;
}

namespace info {

class InfoGrid;

// Codes compared as texts; a code outside the table shows as itself or as the word for
// every other code.
struct WordTable
{
    QList<std::pair<QString, QString>> words;
    std::optional<QString> otherwise;

    QString word(const QString &code) const;
};

// Colours of the grid columns first to last of one row.
struct RowColour
{
    int firstCol = 0;
    int lastCol = -1; // -1: the last column
    std::optional<QColor> fore;
    std::optional<QColor> back;
};

// A code's word and the colours (the system's colour numbers) it gives its row, if any.
struct StateWord
{
    QString code, word;
    std::optional<int> fore, back;
};

WordTable stateWords(const QList<StateWord> &states);
// The colours of the state whose word is shown, over columns firstCol to the last; none for
// a word without colours or a code outside the states.
std::optional<RowColour> stateColour(const QList<StateWord> &states, const QString &shown, int firstCol);

// "yyyy-mm-ddhh:mm:ss" as "yyyy-mm-dd hh:mm:ss"; a text of ten characters or fewer unchanged.
QString infoDateTime(const QString &stored);
// The first ten characters, one blank and the rest, also for a shorter or empty text.
QString infoDateBlank(const QString &stored);

// A word appended to a field, chosen by the stored text of another field (a time unit).
struct UnitWord
{
    int field = 0;
    int unitField = 0;
    WordTable words; // an unknown unit appends nothing
};

struct InfoTabQuery
{
    QString sql;
    QHash<int, WordTable> words;                       // by field, from 0
    QHash<int, QString (*)(const QString &)> names;    // codes named by a code table
    QSet<int> dateTimes;                               // fields shown through infoDateTime
    QSet<int> blankDates;                              // fields shown through infoDateBlank
    QSet<int> amounts;                                 // money shown with two decimals
    QList<UnitWord> units;
    bool numbered = false;                             // the row's number in column 0
    bool marcColumns = false;                          // selects catalogue heading columns
    // The colours of a row from its shown texts (field order, also the fields after the
    // grid's last column, which are not shown), none for the grid's own.
    std::function<QList<RowColour>(const QStringList &texts)> colour;
    // Rewrites the texts of a record after the conversions above, before they are shown
    // and coloured; the texts of every field, also of those after the grid's last column.
    std::function<void(QStringList &texts)> rewrite;
};

// Runs the statement of a loader into result (through the MARC select when marc is set);
// false after a failure, which has been reported through LIB_ShowError.
bool selectInfoRows(const QString &sql, QueryResult &result, bool marc = false);

// Paints the colours of one row of the grid.
void paintRow(platform::OutlineGrid &grid, int row, const QList<RowColour> &colours);

// Appends the rows of the query to the grid with repainting off. -1 after a failed
// statement (reported through LIB_ShowError, the grid as it was), else the rows added.
qint64 fillInfoGrid(InfoGrid &grid, const InfoTabQuery &query);

} // namespace info
