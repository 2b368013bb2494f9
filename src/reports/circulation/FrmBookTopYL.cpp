/*
 * Sets up the reading-room ranking on top of RankingWindow: the constructor lays out the
 * conditions and loads the panel last, and countRanking() adds the ranking mode to the common
 * conditions. Its layout has no print name and prints no document type, language or template
 * lines.
 */
#include "reports/circulation/FrmBookTopYL.h"

#include "reports/common/ConditionPanel.h"

#include <QComboBox>

using namespace Qt::StringLiterals;
using namespace reports;

FrmBookTopYL::FrmBookTopYL(QWidget *parent) : RankingWindow(circulation::copiesRankingLayout(u"阅览图书排行榜"_s, {}, false), parent)
{
    ConditionPanel *p = panel();
    cboCondition = new QComboBox(p);
    cboCondition->addItems({u"借阅次数"_s, u"借阅比率"_s});
    p->place(0, 0, u"统计类型"_s, p->cobStatType);
    p->place(0, 1, {}, p->periodBox());
    p->place(1, 0, u"文献类型"_s, p->cboDocType);
    p->place(1, 1, u"分类模板"_s, p->cboTemplate);
    p->place(1, 2, u"排行方式"_s, cboCondition);
    p->place(2, 0, u"语种"_s, p->cboLanguage);
    p->place(2, 1, u"馆藏地"_s, p->cobLoca);
    p->place(2, 2, u"记录显示"_s, Cmbcount);
    connect(cboCondition, &QComboBox::activated, p, &ConditionPanel::noteChange);
    setHelpText(u"指定阅览时间,按分类模板统计每类阅览次数排名前n位的图书,按\"阅览次数\"或者\"阅览比率\"排行.\r\n"
                u"阅览次数:一种图书在某段时间内所有复本阅览次数之和.\r\n"
                u"阅览比率:一种图书阅览次数与其复本数之比.\r\n"
                u"记录显示:可任意选择排名前n条记录而不必重新统计."_s);
    loadPanel();
}

int FrmBookTopYL::countRanking(const CommonConditions &conditions, circulation::Ranking &ranking)
{
    // Index 1 is the ratio entry of cboCondition; index 0 ranks by the plain number of uses.
    return circulation::countReadingRanking(conditions, cboCondition->currentIndex() == 1, ranking);
}
