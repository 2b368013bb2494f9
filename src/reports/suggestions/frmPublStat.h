#pragma once

// "出版社馆藏借阅统计": per publisher the holdings among the copies that meet the conditions
// and the lending of them over the whole lending history, with five ratios and the totals.

#include "reports/common/ReportFrame.h"
#include "reports/suggestions/PublisherCounting.h"

#include "platform/ui/SaveFileDialog.h"

#include <array>

class frmPublStat final : public reports::ReportFrame
{
    Q_OBJECT

public:
    explicit frmPublStat(QWidget *parent = nullptr);

    QCheckBox &chkIndate() const { return *m_inDate; }
    QCheckBox &chkCheckDate() const { return *m_checkDate; }
    QDateEdit &DTPicker1(int index) const { return *m_pickers[size_t(index)]; }
    QLineEdit &txtYearBgn() const { return *m_yearFrom; }
    QLineEdit &txtYearEnd() const { return *m_yearTo; }
    QComboBox &cboDocType() const { return *m_docType; }
    QComboBox &cboPubl() const { return *m_vendor; }
    QComboBox &cboCata() const { return *m_batch; }
    platform::SheetGrid &spdList() const { return *m_grid; }
    platform::ui::CommonDialog &dlgSave() { return m_save; }

    void QueryPublisherStat();
    void PrintPublisherStat();

protected:
    void subRunStat() override { QueryPublisherStat(); }
    void subPrintStat() override { PrintPublisherStat(); }

private:
    void LoadVendorBatches();
    reports::suggestions::PublisherConditions conditions() const;
    void showRows(std::shared_ptr<const reports::suggestions::PublisherStat> stat);

    QCheckBox *m_inDate = nullptr;
    QCheckBox *m_checkDate = nullptr;
    std::array<QDateEdit *, 4> m_pickers{};
    QLineEdit *m_yearFrom = nullptr;
    QLineEdit *m_yearTo = nullptr;
    QComboBox *m_docType = nullptr;
    QComboBox *m_vendor = nullptr;
    QComboBox *m_batch = nullptr;
    platform::SheetGrid *m_grid = nullptr;
    platform::ui::CommonDialog m_save;
    // the conditions of the rows shown, for the print headings
    reports::suggestions::PublisherConditions m_run;
    QString m_runDocType;
};
