// Records, copies, readers and loans: planned together, written table by table.

#include "db/demo/DemoHoldings.h"
#include "platform/db/Database.h"

using namespace Qt::StringLiterals;

namespace db::demo {

namespace {

// The old collection reaches this many years before the history.
constexpr int kOldYears = 15;

// An empty list comes back both when the query fails, which also sets context.error, and when no
// row matches; writeHoldings goes no further in either case.
QStringList circulationLocations(DemoContext &context)
{
    QStringList locations;
    const auto rows = context.db.createDynaset(
        u"select location from location_sort where oper_type = '3' order by sequence"_s);
    if (!rows) {
        context.error = u"location_sort: "_s + context.db.lastServerErrText();
        return locations;
    }
    for (rows->moveFirst(); !rows->isEof(); rows->moveNext())
        locations << rows->value(0).toString();
    return locations;
}

} // namespace

bool writeHoldings(DemoContext &context)
{
    DemoHoldings holdings{DemoCalendar(context.firstYear(), context.options.anchor, kOldYears),
                          circulationLocations(context), {}, {}, {}, {}};
    if (holdings.circulationLocations.isEmpty())
        return false;
    // The calendar has to be in holdings by now, since planRecords, through planCopies, and
    // planReaders take their days from it. The copies are planned inside planRecords.
    planRecords(context, holdings);
    planReaders(context, holdings);
    planLoans(context, holdings);
    // The chain stops at the first writer that answers false, so the later tables are then not
    // attempted.
    return writeRecords(context, holdings) && writeCopies(context, holdings)
        && writeReaders(context, holdings) && writeLoans(context, holdings)
        && writeCirculation(context, holdings);
}

} // namespace db::demo
