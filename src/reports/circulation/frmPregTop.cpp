/*
 * Sets up the ranking window for reservations or entrusted requests. It hands RankingWindow a
 * ten-column layout, places the panel's controls and supplies the counting; the base class holds
 * the result and shows its top rows.
 */
#include "reports/circulation/frmPregTop.h"

#include "reports/common/ConditionPanel.h"

#include <QComboBox>

using namespace Qt::StringLiterals;
using namespace reports;

namespace {

// A free function of the kind, since the base class needs the layout before intFrmType is
// initialised. The eight headings belong to columns 1 and 3 to 9; column 10 holds the record
// number.
circulation::RankingLayout requestLayout(qint16 kind)
{
    const QString caption = kind == 0 ? u"图书预约排行榜"_s : u"图书委托排行榜"_s;
    return {caption,
            10,
            {7},
            {},
            {u"类名"_s, u"题名"_s, u"责任者"_s, u"出版社"_s, u"出版年"_s, u"ISBN"_s, u"索书号"_s,
             kind == 0 ? u"预约次数"_s : u"委托次数"_s},
            caption,
            {},
            true};
}

} // namespace

frmPregTop::frmPregTop(qint16 kind, QWidget *parent) : RankingWindow(requestLayout(kind), parent), intFrmType(kind)
{
    ConditionPanel *p = panel();
    p->place(0, 0, u"统计类型"_s, p->cobStatType);
    p->place(0, 1, {}, p->periodBox());
    p->place(1, 0, u"文献类型"_s, p->cboDocType);
    p->place(1, 1, u"分类模板"_s, p->cboTemplate);
    p->place(2, 0, u"语种"_s, p->cboLanguage);
    p->place(2, 1, u"馆藏地"_s, p->cobLoca);
    p->place(2, 2, u"记录显示"_s, Cmbcount);
    setHelpText((kind == 0 ? u"指定预约时间,按分类模板统计每类预约申请前n位的图书,按申请次数排行。"_s
                           : u"指定委托时间,按分类模板统计每类委托申请前n位的图书,按申请次数排行。"_s)
                + u"\r\n记录显示:可任意选择排名前n条记录而不必重新统计。"_s);
    // Comes last, after the controls have their places; its result is not used here.
    loadPanel();
}

int frmPregTop::countRanking(const CommonConditions &conditions, circulation::Ranking &ranking)
{
    return circulation::countRequestRanking(intFrmType, conditions, ranking);
}
