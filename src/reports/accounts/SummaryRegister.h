#pragma once

// The summary accession register: one row per selected batch with its invoices, its order
// and non-property sums and its property numbers folded into runs, closed by the totals.

#include "reports/accounts/AccountSelection.h"
#include "reports/accounts/AccountSheet.h"
#include "reports/accounts/BatchSearch.h"

#include <QList>
#include <QString>

#include <optional>

namespace reports::accounts {

struct SummaryBatch
{
    QString batchNo;
    QString date;
    QString serial;
    QString vendor;      // the vendor's name, its code when the vendor table lacks it
    QString invoices;
    qint64 titles = 0;
    qint64 volumes = 0;
    qint64 listCents = 0;
    qint64 netCents = 0; // paid
    double discount = 0;
    qint64 foreignListCents = 0;
    double foreignNet = 0;
    QString moneyCode;
    QString numbers;     // the property numbers folded
    qint64 propertyCents = 0; // the list prices of its accessioned copies
    QString remark;
    qint64 otherTitles = 0;  // taken in without property numbers
    qint64 otherVolumes = 0;
    qint64 otherCents = 0;
};

struct SummaryRegister
{
    QList<SummaryBatch> batches; // by serial number, then batch number
    qint64 titles = 0;           // distinct titles ordered over all batches
};

// nullopt after a failure that has been reported.
std::optional<SummaryRegister> countSummaryRegister(const AccountSelection &selection,
                                                    const InvoiceStyle &invoiceStyle = {});

// The register of the selected batches as the property-account window prints it; nullopt
// when there is nothing to show (a failure or the empty list has been reported).
std::optional<AccountSheet> PrintSummaryRegister(const AccountSelection &selection);

} // namespace reports::accounts
