#pragma once

// The individual property registers: one row per copy, or one row per title and batch with
// the title's property numbers written as runs, each closed by its totals.

#include "reports/accounts/AccountSelection.h"
#include "reports/accounts/AccountSheet.h"

#include <optional>

class QueryResult;

namespace reports::accounts {

// The columns of selectRegisterCopies.
enum RegisterCopyColumn {
    CopyBatch,
    CopyPropNo,
    CopyMarcRecNo,
    CopyYear,
    CopyPrice,
    CopyLocation,
    CopyDate, // the batch's date, the copy's in-date when the batch has no acceptance record
    CopyStatus,
    CopyTitle,
    CopyAuthor,
    CopyPublisher,
    CopyPubYear,
    CopyVolPeri,
    CopyRealPrice,
    CopyCallNo,
    CopyMoveBatch,
    CopyIsbn,
};

// The copies of the selection in property-number order, without the last four columns
// (CopyRealPrice on) unless allColumns; false after a failure that has been reported.
bool selectRegisterCopies(const AccountSelection &selection, QueryResult &copies, bool allColumns = true);

// One title of one batch of the selection, its copies' numbers written as runs.
struct RegisterTitle
{
    QString batchNo;
    QString marcRecNo;
    QString date; // the batch's date, the latest in-date when the batch has no acceptance record
    QString numbers;
    QString title;
    QString author;
    QString publisher;
    QString isbn;
    QString pubYear;
    qint64 copies = 0;
    double averagePrice = 0;
    double list = 0; // the sums of the list and net prices as counted
    double net = 0;
};

// The titles of the selection by their first property number; nullopt after a failure that
// has been reported.
std::optional<QList<RegisterTitle>> countRegisterTitles(const AccountSelection &selection);

// Copies of the selection in property-number order; nullopt when there is nothing to show
// (a failure or the empty list has been reported). A range without both bounds shows
// nothing and says nothing.
std::optional<AccountSheet> PrintIndiRegisterByCopy(const AccountSelection &selection);
std::optional<AccountSheet> PrintIndiRegisterByTitle(const AccountSelection &selection);

// The property numbers of one title in one batch, sorted: the number alone, "first - last"
// when they run on without a gap at one prefix and width, else their runs folded.
QString titleNumbersText(const QStringList &numbers, qsizetype first, qsizetype count);

} // namespace reports::accounts
