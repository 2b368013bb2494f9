#pragma once

// "到书分类外借比例统计": the books that arrived through acceptance in a period or in one
// batch, per class of a classification template, with the copies per title, the price and
// the share of the titles that were ever lent.

#include "reports/acceptance/ArrivalCounting.h"
#include "reports/common/ReportConditions.h"
#include "reports/common/ReportFrame.h"

class frmCheckStat2 final : public reports::ReportFrame
{
    Q_OBJECT

public:
    explicit frmCheckStat2(QWidget *parent = nullptr);

    QDateEdit *DTPicker1[2] = {};
    QLabel *lblDate[2] = {};
    QComboBox *cboPubl = nullptr;
    QComboBox *cboCata = nullptr;
    QComboBox *cboClassType = nullptr;
    QComboBox *cboTemplate = nullptr;
    platform::SheetGrid *spdOrd = nullptr;

    void choosePublisher(int index);
    void chooseBatch();
    void chooseTemplate(int index);

protected:
    void subRunStat() override;
    void subPrintStat() override;

private:
    void layOutClasses();
    bool batchChosen() const;

    reports::TemplateSets m_template; // the template the class rows show and a run counts with
    QStringList m_runHeadings;        // lines 1, 2, 5 and 6 of the print, as the last run had them
};
