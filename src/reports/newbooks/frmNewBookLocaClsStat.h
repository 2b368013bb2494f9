#pragma once

// "新书分配统计 － 按分类统计": the new titles, copies and price per class of a classification
// template, the copies without a call number and the totals, for all, one or several picked
// locations. A class row opens the list of its titles.

#include "reports/common/ReportConditions.h"
#include "reports/common/ReportFrame.h"

namespace reports::newbooks {
class NewBookPanel;
}

class frmNewBookLocaClsStat final : public reports::ReportFrame
{
    Q_OBJECT

public:
    explicit frmNewBookLocaClsStat(QWidget *parent = nullptr);

    void chooseTemplate(int index);
    void chooseLocation(int index);
    void BuildGrid();
    void DoStat();
    void ShowDetail(int row);

    reports::newbooks::NewBookPanel *panel = nullptr;
    QComboBox *cboTemplate = nullptr;
    QComboBox *cobLoca = nullptr;
    platform::SheetGrid *spdNewBookLocaClsStat = nullptr;
    QPushButton *bookButton = nullptr;

    QString m_strSQLCond;
    QString m_strDocType;
    QString m_strStatTime;

protected:
    void subRunStat() override;
    void subPrintStat() override;

private:
    reports::LocationChoice location() const;

    reports::TemplateSets m_template; // the template the class rows show
    QStringList m_strLocaCodes;       // picked through "多选馆藏地"
    QString m_strLocaNames;
    bool m_bQueried = false;
    // The run's snapshot.
    reports::TemplateSets m_runTemplate;
    QString m_runPeriod;
    QString m_runStatTime;
    QString m_runDocType;
    QString m_runLanguage;
    QString m_runLocation;
    QString m_runBatches;
};
