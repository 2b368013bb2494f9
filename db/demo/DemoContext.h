#pragma once

// What every area of the generator works with. Each area writes its tables inside the
// generator's transaction and returns false with the reason in `error`.

#include "db/demo/DemoGenerator.h"

#include <QDate>
#include <QString>

namespace db::demo {

class RowWriter;

struct DemoContext
{
    platform::db::Database &db;
    const DemoOptions &options;
    QString workstation; // upper case
    QString error;

    // The history: five full years before the anchor's year, and that year.
    int firstYear() const { return options.anchor.year() - 5; }
    int lastYear() const { return options.anchor.year(); }
    // The year of the staff's recorded work and of the log beside the renewals, to the anchor.
    QDate workloadStart() const { return options.anchor.addYears(-1).addDays(1); }
};

bool writeSystem(DemoContext &context);      // parameters, workers, rights, messages, logs
bool writeCodes(DemoContext &context);       // the code tables
bool writeMarcConfig(DemoContext &context);  // index groups, title fields, stop words, pinyin
bool writeTemplates(DemoContext &context);   // classification templates
bool writeHoldings(DemoContext &context);    // records, copies, readers and loans
// the reader search's choice lists in tmp_itemlist, from the readers written
bool writeChoiceLists(DemoContext &context);
bool writeMarcText(DemoContext &context);    // the records' MARC text and index terms
// the marc_data rows (marc_rec_no, data_serial, marc01 to marc03) holding one record's text
void addMarcDataRows(RowWriter &data, const QString &number, const QString &text);
// the batches that the batch picker lists
bool writeBatches(DemoContext &context);
bool writeWorkload(DemoContext &context);    // a year of the staff's recorded work
bool writeOrders(DemoContext &context);      // the order book of the acquisitions statistics
bool writePeriodicals(DemoContext &context); // periodical orders, check-ins and bound volumes
// accession batches of the copies and the copies of the transfer batches
bool writeHoldingsStats(DemoContext &context);
// the copies of the condition go to cataloguing with the first hand-over on or after their intake
bool assignHandovers(DemoContext &context, const QString &copies);
// the readers' reading-room visits and credit entries
bool writeRankings(DemoContext &context);
bool writeFines(DemoContext &context);       // overdue fines, compensation and desk payments
// the invoices, non-property items and foreign batches of the property accounts
bool writeAccounts(DemoContext &context);
// the orders of the accepted copies, gift items, batch invoices and fund balances
bool writeFunds(DemoContext &context);
// shelf numbers, attachments, remarks and order numbers of copies, and the workspaces
bool writeHoldingsListDetails(DemoContext &context);
// titles exchanging the copies at the seam of their property-number runs
bool writeOldListNumbers(DemoContext &context);
// a supplier whose batches hold no accepted orders
bool writeArrivalSources(DemoContext &context);
// the readers' purchase suggestions and the catalogue recommendations
bool writeSuggestions(DemoContext &context);
// acceptance batches of every ledger class under its batch prefix, for the range lists
bool writeIntakeBatches(DemoContext &context);
// the showcase record of the book information window
bool writeBookShowcase(DemoContext &context);
// its charges, reservations, delegations, disposal, transfer and logistics
bool writeBookShowcaseTabs(DemoContext &context);
// the showcase reader of the reader information window and its two cards
bool writeReaderShowcase(DemoContext &context);
// the showcase reader's loans, history, charges, reservations and delegations
bool writeReaderShowcaseCirculation(DemoContext &context);
// the showcase reader's card losses, limitations, shelves, credits, account, suggestions and
// reading-room visits
bool writeReaderShowcaseAccount(DemoContext &context);
// the union card it holds as well
bool writeReaderShowcaseUnionCard(DemoContext &context);
// every reader's credit points earned and left, from the reader's credit entries
bool writeCreditTotals(DemoContext &context);
// hand-overs in every month of new books, new copies without a location, a call number or a
// known location
bool writeNewBookHandovers(DemoContext &context);
// the business log of every kind of operation over the workload's year
bool writeOperationLog(DemoContext &context);
// the desks' loans, returns and renewals of that year, from the log, recorded as the staff's work
bool writeCirculationWorkload(DemoContext &context);
// the batches' amounts paid, their copies' net prices and their invoices, from their lines
bool writeSettlement(DemoContext &context);

} // namespace db::demo
