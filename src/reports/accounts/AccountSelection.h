#pragma once

// Which copies and batches a property-account list covers: the batches chosen for one print
// (their numbers stored in the scratch table for the print's transaction), the copies of a
// range of property numbers of one length, of one document type or of any, or the batches of
// a range of batch serial numbers, of one ledger class or of any.

#include <QString>
#include <QStringList>

namespace reports::accounts {

// How a statement reads the chosen batch numbers: as one array, which every worker of a
// parallel plan can read, or as the stored table, whose size the planner knows, so that a
// small statement hashes the numbers where it would otherwise probe for each.
enum class ChosenRead { AsArray, AsTable };

struct AccountSelection
{
    enum class Kind { ChosenBatches, PropertyRange, SerialRange };

    static AccountSelection chosenBatches(const QString &chosenText);
    // The bounds are trimmed; an empty document-type code with anyDocType false matches no
    // record, as an unknown type name does.
    static AccountSelection propertyRange(const QString &from, const QString &to, bool anyDocType,
                                          const QString &docTypeCode);
    // The bounds are trimmed and compared as text; an empty class code: every ledger class.
    static AccountSelection serialRange(const QString &from, const QString &to, const QString &classTypeCode);

    // The copies (the indi_acct row of alias, its record the marc row of marcAlias) selected.
    QString copyCondition(const QString &alias, const QString &marcAlias) const;
    // The batch numbers (the column) selected.
    QString batchCondition(const QString &column, ChosenRead read = ChosenRead::AsArray) const;
    // Whether the range has both bounds; a chosen-batch selection always has.
    bool hasBounds() const;
    // Whether copyCondition reads the copy's record.
    bool readsRecord() const;

    Kind kind = Kind::ChosenBatches;
    QString from;
    QString to;
    bool anyDocType = true;
    QString docTypeCode;
    QString classTypeCode;
    // The batches as the window names them, for the heading line; empty for a range.
    QString chosenText;
};

// Stores the chosen batch numbers in the scratch table by one prepared insert, inside the
// transaction the caller has opened. -1 after the failure has been reported.
int storeChosenBatches(const QStringList &numbers);

} // namespace reports::accounts
