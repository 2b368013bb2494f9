#pragma once

// The records, copies, readers and loans of the demo library. They are planned in memory
// first, because each depends on the others (a loan needs a copy and a reader registered
// before it; the use counters of copies, call numbers and readers count the loans), and
// written afterwards, table by table.

#include "db/demo/DemoCalendar.h"
#include "db/demo/DemoContext.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace db::demo {

struct DemoScale
{
    int records, copies, readers, loans;
};
DemoScale demoScale(DemoSize size);

enum class RecordKind : quint8 {
    ChineseBook, WesternBook, JapaneseBook, ChinesePeriodical, WesternPeriodical, Thesis,
    Electronic, Authority,
};

struct Record
{
    RecordKind kind;
    int classIndex;         // into demoClassNumbers()
    QString callNo;         // scheme 01; empty for an authority record
    QString secondCallNo;   // scheme 02, or empty
    int firstCopy = 0;      // copies firstCopy .. firstCopy + copyCount - 1
    int copyCount = 0;
    int createdDay = 0;
    double popularity = 0;  // how much its copies are lent, relative to other records
    int totalLoans = 0, yearLoans = 0;
};

struct Copy
{
    int record;
    int serial;             // of the property number within its prefix, from 1
    QString status;         // book_stat_code
    QString location;       // holding location; empty for the copies without one
    bool hasCallNo = true;
    bool hasItem = true;    // copies in processing (11-17) are not known to circulation
    int inDay = 0;
    int itemInDay = 0;      // differs from inDay on a few copies
    int totalLoans = 0, yearLoans = 0;
    int firstUseDay = 0, lastUseDay = 0; // 0 while never lent
    bool onLoan = false;
};

struct Reader
{
    QString certId;
    QString type;           // redr_type_code
    QString department;     // r_dep_id
    int registeredDay = 0;  // 0: not recorded
    int removedDay = 0;     // 0: current
    double activity = 0;    // how much the reader borrows, relative to others
    int totalLoans = 0, yearLoans = 0;
};

struct Loan
{
    int copy, reader;
    int lendDay, lendSecond;
    int returnDay, returnSecond; // returnDay 0: on loan
    quint8 renewals;
    quint8 kind;                 // LoanKind bits
};
enum LoanKind : quint8 { CopyLoan = 1, Entrusted = 2, Reserved = 4 };

struct DemoHoldings
{
    DemoCalendar calendar;
    QStringList circulationLocations; // location_sort rows of operation type 3
    std::vector<Record> records;
    std::vector<Copy> copies;
    std::vector<Reader> readers;
    std::vector<Loan> loans;          // in the order of their lending
};

// The three plans, each from its own random stream.
void planRecords(const DemoContext &context, DemoHoldings &holdings);
void planReaders(const DemoContext &context, DemoHoldings &holdings);
// Loans over the copies and readers; fills the counters.
void planLoans(const DemoContext &context, DemoHoldings &holdings);

// marc (its header columns) and call_no_lst.
bool writeRecords(DemoContext &context, const DemoHoldings &holdings);
// indi_acct and item.
bool writeCopies(DemoContext &context, const DemoHoldings &holdings);
// reader, reader_cert and the choice lists of tmp_itemlist.
bool writeReaders(DemoContext &context, const DemoHoldings &holdings);
// lend_hist and lend_lst.
bool writeLoans(DemoContext &context, const DemoHoldings &holdings);
// the renewals in log_detl, reservations, entrusts and their arrivals, reading-room uses.
bool writeCirculation(DemoContext &context, const DemoHoldings &holdings);

// Record number: 10 digits from 0000000001.
QString recordNumber(int record);
// The property number of a copy: its prefix and 7 digits.
QString propertyNumber(const DemoHoldings &holdings, int copy);
// The copy's barcode: T and 9 digits.
QString barcode(int copy);

} // namespace db::demo
