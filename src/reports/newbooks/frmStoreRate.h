#pragma once

// "馆藏增长年度统计": for one year, one location or all, one document type or all, and each
// class of a classification template, the copies taken in during each month and the year, the
// holdings before the year, the year's growth ratio, the holdings at its end and the lost
// copies among them. In mode "lt" ("文献更新指数分析") the circulation records of the copies
// are counted by their location.

#include "reports/common/ReportConditions.h"
#include "reports/common/ReportFrame.h"

class QScrollBar;

class frmStoreRate final : public reports::ReportFrame
{
    Q_OBJECT

public:
    // m_type "dc" or "lt", fixed for the window's life.
    explicit frmStoreRate(const QString &type, QWidget *parent = nullptr);

    void chooseTemplate(int index);
    void BuildGrid();
    void DoStat();

    const QString m_type;
    QLineEdit *txtYear = nullptr;
    QScrollBar *sbYear = nullptr;
    QComboBox *cobLoca = nullptr;
    QComboBox *cboDocType = nullptr;
    QComboBox *cboTemplate = nullptr;
    platform::SheetGrid *spdStoreRate = nullptr;

protected:
    void subRunStat() override;
    void subPrintStat() override;

private:
    void stepYear(int position);
    reports::LocationChoice location() const;

    int m_lastYearPosition = 0;
    reports::TemplateSets m_template; // the template the class rows show
    // The run's snapshot, for the print headings.
    QString m_runYear;
    QString m_runLocation;
    QString m_runDocType;
    QString m_runTemplate;
};
