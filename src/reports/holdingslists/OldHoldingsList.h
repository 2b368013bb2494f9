#pragma once

// The old holdings list "老版馆藏清单": the copies, or the titles with their copies' property
// numbers, under ranges of record numbers, property numbers, barcodes and in-dates, read in
// one statement whose fetched values the grid shows without a copy of its own.

#include "reports/holdingslists/HoldingsListPanel.h"

#include "platform/db/ResultColumn.h"
#include "platform/grid/SheetGridModel.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace reports::holdingslists {

// The entries of the list's "统计条件", in their order.
enum class OldListMode { ByCopy = 0, ByTitle = 1 };

struct TextRange
{
    bool on = false;
    QString lower, upper;
};

// The conditions of a run as the window's boxes hold them once the run has tidied them
// (record numbers padded to ten digits, property numbers and barcodes trimmed and upper case).
struct OldListConditions
{
    OldListMode mode = OldListMode::ByTitle;
    TextRange marc, prop, barCode;
    TextRange inDate; // "yyyy-mm-dd"
    CodeChoice location; // Many: the picker's codes, quoted and joined by ","
    QString docType;     // empty: every document type
    BookState bookState = BookState::Any;
    QString bookStateCode; // BookState::One
};

// Why a run does not start: an incomplete range ends it silently; bounds of two lengths
// are told; no picked location is told once the in-dates have been corrected.
enum class OldListRefusal { None, Silent, PropLength, BarLength, NoLocation };

// The range checks, in the order the run makes them (the location comes later).
OldListRefusal checkRanges(const OldListConditions &conditions);
// The message of a refusal, empty for one that is silent.
QString refusalMessage(OldListRefusal refusal);

// The one statement of the mode. By title it reads each record's copies with their count,
// lowest and highest property number and price sum, and the record's own fields.
QString oldListStatement(const OldListConditions &conditions);
// The copy conditions of a by-title run without a table alias, for the property numbers.
QString oldListCopyCondition(const OldListConditions &conditions);

// Fields of the by-title statement.
enum TitleField { TRecNo, TCopies, TLowest, THighest, TForms, TPrice, TUseFlag, TCallNo, TTitle, TAuthor, TPublisher,
                  TPubYear, TIsbn, TCataloguer, TitleFields };
// Fields of the by-copy statement.
enum CopyField { CRecNo, CUseFlag, CCallNo, CTitle, CAuthor, CPublisher, CPubYear, CIsbn, CPropNo, CBarCode,
                 CPrice, CLocation, CCarrier, CYear, CVolume, CWorker, CInDate, CRemark, CStatus, CopyFields };

// The two grids' headings, columns 1 to 12 by title and 1 to 18 by copy.
const QStringList &oldListHeadings(OldListMode mode);

// A title's property numbers when only its lowest and highest, their count and the number of
// their forms (distinct pairs of what stands before the trailing digits and the length) are
// known: "lo - hi" when every number has one form, the digits of that form differ by
// count - 1 between lo and hi; a single copy's number; otherwise empty, and the numbers are to
// be folded into runs.
QString quickPropertyRun(const QString &lowest, const QString &highest, qint64 count, qint64 forms);

// The word of a record's use flag 0 to 4 (empty counts as 0); any other flag as it stands.
QString useFlagWord(const QString &flag);

// A fetched list: the statement's values, by title with the text of each row's property
// numbers, and how many leading rows are whole (all of them unless the run was cancelled).
struct OldList
{
    OldListMode mode = OldListMode::ByTitle;
    QList<platform::db::ResultColumn> fields;
    QStringList runs; // by title, per row
    int shown = 0;
    bool complete = false;

    int fetched() const { return fields.isEmpty() ? 0 : fields.first().size(); }
    // A shown row's field as text, and as a number.
    QString text(int field, int row) const;
    double number(int field, int row) const;
};

// Asked now and then while the list is read, with the rows read so far; false cancels.
using KeepGoing = std::function<bool(int rows)>;

enum class OldListRead { Failed, Cancelled, Done };

// The first rows of a list while the rest is read, for the screen: by title those before the
// first whose property numbers are still to be folded.
using ShowFirst = std::function<void(std::shared_ptr<const OldList> first)>;
inline constexpr int FirstRowsShown = 200;

// Reads the list of the conditions; a failure has been reported. A cancelled read keeps the
// rows that were whole.
OldListRead readOldList(const OldListConditions &conditions, OldList &list, const KeepGoing &keepGoing = {},
                        const ShowFirst &showFirst = {});

// The totals line of a whole list: "总计:(种)3(册)7 (价)245.50" by title, "总计:(册)7 (价)245.50" by copy.
QString oldListTotals(const OldList &list);

// The grid column col (from 1) of the list's shown rows, made when the grid reads a cell.
std::shared_ptr<const platform::SheetColumnSource> oldListColumn(std::shared_ptr<const OldList> list, int col);

} // namespace reports::holdingslists
