#pragma once

// The compensation taken for lost copies in a period: one row per compensation record, the
// amounts of a refund ("退赔") turned negative, a subtotal per row and the totals. A record
// whose reader, worker, copy or title is missing is listed with those cells empty, so that no
// amount leaves the totals.

#include "reports/common/ReportConditions.h"
#include "reports/fines/FineMoney.h"

#include <optional>
#include <vector>

namespace reports::fines {

// The compensation types of the list: its entries, the code each selects and the word shown.
enum class CompensationType { All, Money, Book, Refund }; // "全部", "赔款", "赔书", "退赔"
QString compensationTypeCode(CompensationType type);    // "2", "1", "3"; empty for All
QString compensationWord(const QString &code);          // "赔书", "赔款", "退赔"; empty for others

struct CompensationConditions
{
    Period period;
    LocationChoice location;
    CompensationType type = CompensationType::All;
};

struct CompensationRow
{
    QString propNo, date, certId, readerName;
    Cents price = 0, techFee = 0, servFee = 0, recoup = 0;
    QString typeWord, billNo, location, workerName, callNo, title, author, publisher, barCode, marcRecNo;

    Cents subtotal() const { return techFee + servFee + recoup; }
};

struct CompensationList
{
    std::vector<CompensationRow> rows; // in the order of the compensation date text
    CompensationRow total;             // the amounts summed over the rows
};

QString compensationStatement(const CompensationConditions &conditions);

// nullopt when the statement failed (reported).
std::optional<CompensationList> listCompensation(const CompensationConditions &conditions);

} // namespace reports::fines
