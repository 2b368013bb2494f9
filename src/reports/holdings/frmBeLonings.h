#pragma once

// "图书文物卡片": the holdings as asset cards, one per class of a template, document type and
// acquisition date, in the 23 columns of an asset card.

#include "reports/common/ReportConditions.h"
#include "reports/common/ReportFrame.h"

namespace reports::holdings {
class ListPicker;
}

class frmBeLonings final : public reports::ReportFrame
{
    Q_OBJECT

public:
    explicit frmBeLonings(QWidget *parent = nullptr);

    void chooseTemplate(int index);
    void ApplyTemplate();
    void RunCardStat();

    QComboBox *cboTemplate = nullptr;
    QComboBox *cboInMode = nullptr;
    QComboBox *cobLoca = nullptr;
    QCheckBox *chkBookStat = nullptr;
    reports::holdings::ListPicker *picBookState = nullptr;
    platform::SheetGrid *spdStat = nullptr;
    int m_lMaxRows = 0;

protected:
    void subRunStat() override { RunCardStat(); }
    void subPrintStat() override;

private:
    void InitCardGrid();

    reports::TemplateSets m_template;
    QString m_runMode;
    QString m_runLocation;
    QString m_runTemplate;
};
