#pragma once

// Where the books accepted in a period came from: per supplier the acceptance batches dated
// in the period, and over their acceptance rows the titles, volumes and price, with the
// grand-total row "总计".

#include "reports/common/OutlineRows.h"

#include <QString>

namespace reports::acceptance {

struct SourceConditions
{
    QString from;      // "yyyy-mm-dd", both days included
    QString to;
    QString classType; // a ledger category code; empty: every category
};

// Grid rows of columns 0 to 5: "", supplier, batches, titles, volumes, price; suppliers in
// code order, a supplier without acceptance rows with its figures empty, then the total row
// (none when no supplier has batches). Not counted when the batches could not be read; when
// only the figures could not be read, the suppliers come without figures and without a total.
OrderRows countSupplierSources(const SourceConditions &conditions);

} // namespace reports::acceptance
