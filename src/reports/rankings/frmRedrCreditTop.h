#pragma once

// "读者积分排行": the readers ranked by their points earned in total, remaining or used, or
// by the points of one credit item between two days, under reader conditions; a click shows
// the entries behind the figure.

#include "reports/rankings/RankingCounting.h"
#include "reports/rankings/RankingFrame.h"

#include <array>

class QDateEdit;

class frmRedrCreditTop final : public reports::rankings::RankingFrame
{
    Q_OBJECT

public:
    explicit frmRedrCreditTop(QWidget *parent = nullptr);

    // Fills the credit items and the grade groups; false when a list cannot be read (reported).
    bool loadLists();
    // The Click of cboType: the ranking emptied, the dates offered for a credit item only.
    void chooseType(int index);

    QComboBox *cboType = nullptr;
    QComboBox *cobRedrType = nullptr;
    QComboBox *cobDept = nullptr;
    QComboBox *cobClass = nullptr;
    std::array<QDateEdit *, 2> DTPicker1{};

protected:
    void subRunStat() override;
    void subPrintStat() override;
    void subPrintDetail() override {}
    void showDetail(int row) override;

private:
    reports::rankings::CreditConditions conditions() const;

    QStringList m_creditCodes; // of the items after the three figures
    QStringList m_creditNames;
    reports::rankings::CreditConditions m_run; // of the ranking on show
    QString m_runType;
};
