#pragma once

// "借还分类综合统计": the loans or returns per class of a template, by month, by day, over a
// date range, by reader type or by a reader attribute, with the collection's totals and the
// shares of each class and of each column.

#include "reports/common/ReportFrame.h"
#include "reports/use/LoanClassCounting.h"

class frmStatProp;

class frmLocBor final : public reports::ReportFrame
{
    Q_OBJECT

public:
    explicit frmLocBor(QWidget *parent = nullptr);
    ~frmLocBor() override;

    // "条件": the condition dialog, then the layout of its setting.
    void setConditionsFromDialog();
    frmStatProp *conditionDialog();

    QPushButton *setButton() const { return m_set; }
    platform::SheetGrid *currentGrid() const { return m_spdCurrent; }

    QLabel *lblTemplateName = nullptr;
    QLabel *lblDocType = nullptr;
    QLabel *lblDate = nullptr;
    QLabel *lblLocaName = nullptr;
    QCheckBox *chkHideZero = nullptr;
    platform::SheetGrid *spdYear = nullptr;
    platform::SheetGrid *spdMonth = nullptr;

protected:
    void subRunStat() override;
    void subPrintStat() override;

private:
    bool buildGrid(reports::use::LoanClassConditions &setting);
    void fill(const reports::use::LoanClassCounts &counts);

    QPushButton *m_set = nullptr;
    frmStatProp *m_prop = nullptr;
    platform::SheetGrid *m_spdCurrent = nullptr;
    reports::use::LoanClassConditions m_setting; // the setting the grid is laid out for
    QStringList m_keys;                          // the keys of the value columns of kinds 3 to 7
    QString m_statTypeText;
};
