#pragma once

// "图书借阅排行榜": the titles of each class ranked by loans or loans per copy.

#include "reports/circulation/RankingWindow.h"

class QCheckBox;

class FrmBookTop final : public reports::circulation::RankingWindow
{
    Q_OBJECT

public:
    explicit FrmBookTop(QWidget *parent = nullptr);

    QComboBox *cobLendMode = nullptr;
    QComboBox *cboCondition = nullptr;
    QComboBox *cobRedrType = nullptr;
    QComboBox *cobDept = nullptr;
    QComboBox *cobClass = nullptr;
    QCheckBox *chkRenew = nullptr;

protected:
    int countRanking(const reports::CommonConditions &conditions, reports::circulation::Ranking &ranking) override;
};
