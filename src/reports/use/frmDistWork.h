#pragma once

// "图书借还周转统计": the loans and returns of each picked location against those of the whole
// library, with the location's shares and its turnover (returns / loans), per month, per day
// or per class of a template, one sheet per location.

#include "reports/common/ReportConditions.h"
#include "reports/common/ReportFrame.h"
#include "reports/use/TurnoverCounting.h"

class QListWidget;

namespace reports {
class PeriodPanel;
}

class frmDistWork final : public reports::ReportFrame
{
    Q_OBJECT

public:
    explicit frmDistWork(QWidget *parent = nullptr);

    // The user's choices, also for tests.
    void chooseStatMode(int index);
    void chooseTemplate(int index);
    void tickLocations(bool ticked);
    void acceptLocations();
    void cancelLocations();

    reports::PeriodPanel *panel = nullptr;
    QComboBox *cobStatMode = nullptr;
    QComboBox *cobLendMode = nullptr;
    QComboBox *cboTemplate = nullptr;
    QCheckBox *chkLoc = nullptr;
    QWidget *picLoc = nullptr;
    QListWidget *lstLoc = nullptr;
    QPushButton *cmdAll = nullptr;
    QPushButton *cmdNone = nullptr;
    QPushButton *cmdOk = nullptr;
    QPushButton *cmdCancel = nullptr;
    platform::SheetGrid *spdDistWork = nullptr;

protected:
    void subRunStat() override;
    void subPrintStat() override;

private:
    bool byClass() const;
    void setSheetHead(int sheet);
    void showTemplateClasses();
    // The counts of every location of a run, the period read once; false after a failure.
    bool countLocations(const QStringList &locations, const reports::Period &period,
                        QList<QList<reports::use::TurnoverCounts>> &rows);
    void fillSheet(const QList<reports::use::TurnoverCounts> &rows, const reports::Period &period);

    reports::TemplateSets m_template;
    reports::Period m_runPeriod;
};
