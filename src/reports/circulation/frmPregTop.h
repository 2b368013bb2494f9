#pragma once

// "图书预约排行榜" (kind 0) and "图书委托排行榜" (kind 1): the titles of each class ranked by
// their requests.

#include "reports/circulation/RankingWindow.h"

class frmPregTop final : public reports::circulation::RankingWindow
{
    Q_OBJECT

public:
    explicit frmPregTop(qint16 intFrmType, QWidget *parent = nullptr);

    const qint16 intFrmType;

protected:
    int countRanking(const reports::CommonConditions &conditions, reports::circulation::Ranking &ranking) override;
};
