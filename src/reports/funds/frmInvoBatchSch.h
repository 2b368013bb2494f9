#pragma once

// "验收批次发票查询": which invoices belong to which acceptance batches, for a year, a month or
// a period of invoice dates, narrowed to one invoice, batch or worker, with the total amount
// of the invoices listed.

#include "reports/common/ReportFrame.h"
#include "reports/funds/BatchInvoiceCounting.h"

namespace platform {
class OutlineGrid;
}

namespace reports {
class PeriodPanel;
}

class frmInvoBatchSch final : public reports::ReportFrame
{
    Q_OBJECT

public:
    explicit frmInvoBatchSch(QWidget *parent = nullptr);

    reports::PeriodPanel &period() const { return *m_period; }
    QComboBox &cboChose() const { return *m_chose; }
    QComboBox &cboText() const { return *m_text; }
    platform::OutlineGrid &vsfShow() const { return *m_grid; }
    QLabel &Label3() const { return *m_total; }

    void QueryBatchInvoices();
    void PrintBatchInvoices();

protected:
    void subRunStat() override { QueryBatchInvoices(); }
    void subPrintStat() override { PrintBatchInvoices(); }

private:
    void loadSearchValues();
    reports::funds::InvoiceSearch search() const;

    reports::PeriodPanel *m_period = nullptr;
    QComboBox *m_chose = nullptr;
    QComboBox *m_text = nullptr;
    platform::OutlineGrid *m_grid = nullptr;
    QLabel *m_total = nullptr;
    // the conditions of the rows shown, for the print headings
    QString m_runPeriod;
    QString m_runSearch;
};
