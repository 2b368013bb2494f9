#pragma once

// "荐购分类统计": the catalogue recommendations and reader suggestions of a date range per
// class of a classification template, with the shares of the titles ordered and accessioned.

#include "reports/common/ReportConditions.h"
#include "reports/common/ReportFrame.h"

#include <array>

class QRadioButton;

class frmSuggestClsStat final : public reports::ReportFrame
{
    Q_OBJECT

public:
    explicit frmSuggestClsStat(QWidget *parent = nullptr);

    void chooseTemplate(int index);

    std::array<QDateEdit *, 2> DTPicker1{};
    std::array<QRadioButton *, 3> optMarcType{};
    QComboBox *cboSuggType = nullptr;
    QComboBox *cboTemplate = nullptr;
    platform::SheetGrid *spdList = nullptr;

protected:
    void subRunStat() override;
    void subPrintStat() override;

private:
    void layOutClasses();
    int marcTypeIndex() const;

    reports::TemplateSets m_template; // the template the class rows show and a run counts with
    QStringList m_runHeadings;        // lines 1, 2, 5 and 6 of the print, as the last run had them
};
