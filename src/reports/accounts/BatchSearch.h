#pragma once

// The search for acceptance batches and the invoice text of a batch.

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace reports::accounts {

enum class InvoiceState { Any, Invoiced, NotInvoiced };

struct BatchSearchConditions
{
    QDate from;
    QDate to;
    QString classTypeCode; // empty: any ledger class
    QString publCode;      // empty: any vendor
    InvoiceState invoices = InvoiceState::Any;
    QString invoiceNo;     // as typed; empty: any
    QString invoiceCode;   // as typed; empty: any
};

struct FoundBatch
{
    QString batchNo;
    QString serial;
    QString publCode;
    QString date;
    QString invoices;
};

// The condition on check_acct (alias c) that the search applies.
QString batchSearchCondition(const BatchSearchConditions &conditions);

// The batches of the conditions in number order, each with its invoice text; nullopt after a
// failure that has been reported.
std::optional<QList<FoundBatch>> searchCheckBatches(const BatchSearchConditions &conditions);

// How an invoice text joins the date, number and amount of an invoice, and the invoices.
struct InvoiceStyle
{
    QString afterDate = QStringLiteral(" : ");
    QString beforeAmount = QStringLiteral(" : ￥");
    QString between = QStringLiteral(" ; ");
};

// The invoice text of every batch of the condition on the batch number column
// "batch_invo.chk_batch_no", invoices in number order: "date : number : ￥amount ; ...".
// nullopt after a failure that has been reported.
std::optional<QHash<QString, QString>> batchInvoiceTexts(const QString &batchCondition,
                                                         const InvoiceStyle &style = {});

} // namespace reports::accounts
