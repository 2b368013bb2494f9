#pragma once

// "阅览图书排行榜": the titles of each class ranked by their reading-room uses.

#include "reports/circulation/RankingWindow.h"

class FrmBookTopYL final : public reports::circulation::RankingWindow
{
    Q_OBJECT

public:
    explicit FrmBookTopYL(QWidget *parent = nullptr);

    QComboBox *cboCondition = nullptr;
    qint16 m_intParent = 0;

protected:
    int countRanking(const reports::CommonConditions &conditions, reports::circulation::Ranking &ranking) override;
};
