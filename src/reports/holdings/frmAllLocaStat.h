#pragma once

// "馆藏分类统计": the holdings per class of a classification template, the copies without a
// call number and the totals, each figure also as a share of its total.

#include "reports/common/ReportConditions.h"
#include "reports/holdings/HoldingsStatFrame.h"

class QComboBox;

class frmAllLocaStat final : public reports::holdings::HoldingsStatFrame
{
    Q_OBJECT

public:
    explicit frmAllLocaStat(QWidget *parent = nullptr);

    void chooseTemplate(int index);
    void BuildGrid();
    void DoStat() override;
    void ShowDrillDown(int row, const QString &separator);

    QComboBox *cboTemplate = nullptr;
    platform::SheetGrid *spdAllLocaStat = nullptr;

    QString m_strLocName;

protected:
    void subPrintStat() override;

private:
    reports::TemplateSets m_template;  // the template the class rows show
    reports::TemplateSets m_runTemplate; // the template the run counted with
    QString m_runTemplateName;
    QStringList m_runClassNames;       // the drill-down's choice list of the run
};
