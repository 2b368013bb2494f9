#pragma once

// "到书分类外借比例统计": the books that arrived through acceptance in a period or in one
// batch, per class of a classification template, with the copies per title, the price and
// the share of the titles that were ever lent.

#include "reports/acceptance/ArrivalCounting.h"
#include "reports/common/TemplateClassFrame.h"

class frmCheckStat2 final : public reports::TemplateClassFrame
{
    Q_OBJECT

public:
    explicit frmCheckStat2(QWidget *parent = nullptr);

    QDateEdit *DTPicker1[2] = {};
    QLabel *lblDate[2] = {};
    QComboBox *cboPubl = nullptr;
    QComboBox *cboCata = nullptr;
    QComboBox *cboClassType = nullptr;
    platform::SheetGrid *spdOrd = nullptr;

    void choosePublisher(int index);
    void chooseBatch();

protected:
    void subRunStat() override;
    void subPrintStat() override;
    void layOutClasses() override;

private:
    bool batchChosen() const;
};
