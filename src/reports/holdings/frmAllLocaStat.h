#pragma once

// "馆藏分类统计": the holdings per class of a classification template, the copies without a
// call number and the totals, each figure also as a share of its total.

#include "reports/common/ReportConditions.h"
#include "reports/common/ReportFrame.h"
#include "reports/holdings/HoldingsCond.h"

class QComboBox;
class QPushButton;

namespace platform {
class SheetGrid;
}

namespace reports::holdings {
class HoldingsPanel;
}

class frmAllLocaStat final : public reports::ReportFrame
{
    Q_OBJECT

public:
    explicit frmAllLocaStat(QWidget *parent = nullptr);

    void chooseTemplate(int index);
    void BuildGrid();
    void DoStat();
    void ShowDrillDown(int row, const QString &separator);

    reports::holdings::HoldingsPanel *panel = nullptr;
    QComboBox *cboTemplate = nullptr;
    platform::SheetGrid *spdAllLocaStat = nullptr;
    QPushButton *bookButton = nullptr;

    QString m_strSQLCond;
    QString m_strDocType;
    QString m_strLocType;
    QString m_strLocName;
    QString m_strStatTime;
    bool m_bHasResult = false;

protected:
    void subRunStat() override;
    void subPrintStat() override;

private:
    reports::TemplateSets m_template;  // the template the class rows show
    reports::holdings::HoldingsSettings m_run;
    reports::TemplateSets m_runTemplate; // the template the run counted with
    QString m_runTemplateName;
    QString m_runLanguage;
    QStringList m_runClassNames;       // the drill-down's choice list of the run
};
