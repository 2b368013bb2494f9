#pragma once

// "荐购分类统计": the catalogue recommendations and reader suggestions of a date range per
// class of a classification template, with the shares of the titles ordered and accessioned.

#include "reports/common/TemplateClassFrame.h"

#include <array>

class QRadioButton;

class frmSuggestClsStat final : public reports::TemplateClassFrame
{
    Q_OBJECT

public:
    explicit frmSuggestClsStat(QWidget *parent = nullptr);

    std::array<QDateEdit *, 2> DTPicker1{};
    std::array<QRadioButton *, 3> optMarcType{};
    QComboBox *cboSuggType = nullptr;
    platform::SheetGrid *spdList = nullptr;

protected:
    void subRunStat() override;
    void subPrintStat() override;
    void layOutClasses() override;

private:
    int marcTypeIndex() const;
};
