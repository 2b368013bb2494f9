#pragma once

// The first stage of a holdings-list run: the worker's work table created for the session,
// the numbers of a number file stored for the run's transaction, and one insert-select that
// fills the table on the server under the panel's conditions.

#include "reports/holdingslists/HoldingsListConditions.h"
#include "reports/holdingslists/HoldingsListPanel.h"

#include "platform/db/Database.h"
#include "platform/settings/UserSettings.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace reports::holdingslists {

// The code page of number files: "GBK" (the workstation's) or "UTF-8".
inline const platform::settings::SettingKey NumberFileEncoding{QStringLiteral("馆藏清单"),
                                                               QStringLiteral("NumberFileEncoding"),
                                                               QStringLiteral("GBK")};

// "TMP_ITEM_LST_" + the worker number; empty when the number holds anything but letters,
// digits and "_", so that it can never change the statements that name the table.
QString workTableName(const QString &workerNo);

// A column of the finished list, in the order the table holds them.
struct ListColumn
{
    enum Kind { Text, Number, Count };
    QString name;
    Kind kind = Text;
    int size = 0; // declared characters of a text column, 0 when unbounded
};

// The columns of the work table of the mode.
QList<ListColumn> finishedColumns(ListMode mode);

// The statements that drop the session's own work table of that name and create it anew in
// the layout of the mode's finished list.
QStringList workTableStatements(platform::db::Engine engine, const QString &table, ListMode mode);

// The statement that drops the session's own work table of that name, if there is one.
QString dropWorkTableStatement(platform::db::Engine engine, const QString &table);

// The insert-select that fills the work table with the finished list under the final
// conditions; invoiceSource is the table of the batches' invoice numbers.
QString fillStatement(const QString &table, ListMode mode, const HoldingsListConditions &conditions,
                      const QString &invoiceSource);

// What a number file may hold: numbers are short, and a million lines of them make a long
// list already (blank lines count, so that a file of line ends is not read to its end).
constexpr qsizetype NumberFileLineChars = 255;
constexpr qsizetype NumberFileLines = 1'000'000;
// Numbers per insert statement: few round trips, statements of moderate size.
constexpr qsizetype NumbersPerStatement = 500;

struct NumberFile
{
    bool readable = false; // read to its end
    QString error;         // why not: it cannot be read, a line is too long, too many lines
    qsizetype numbers = 0; // handed to the store
    int rejectedLines = 0; // lines that are not text of the file's code page
};

// The numbers of a number file, read line by line (the code page that a byte-order mark names,
// otherwise encoding) and handed to store in file order, at most NumbersPerStatement at a time:
// each line upper-cased and trimmed, blank lines skipped; an ISBN cleaned like an index term
// and followed by its other form with its check character.
NumberFile readNumberFile(const QString &path, FileKind kind, const QString &encoding,
                          const std::function<void(const QStringList &)> &store);

// Stores the numbers in cont_tmp, inside the caller's transaction; the count of numbers that
// could not be stored.
int storeNumbers(const QStringList &numbers);

struct HoldingsListRun
{
    QString tmpTable;
    ListMode mode = ListMode::PerCopy;
    QString condText;
    HoldingsListConditions conditions; // final forms, for the completion of the list
    qint64 records = 0;                // rows of the finished table; set by the completion only
    QString info;                      // the totals text, or the text of no data
    int rejectedNumbers = 0;           // lines of the number file left out of the condition
};

// Builds and finishes the worker's list: false when the run stopped (the reason has been
// shown) and run.records is 0. The panel's texts are taken as given; status receives the
// progress texts.
bool BuildHoldingsList(const HoldingsListPanel &panel, HoldingsListRun &run,
                       const std::function<void(const QString &)> &status = {});

} // namespace reports::holdingslists
