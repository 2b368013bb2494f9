/*
 * Builds the condition panel of the book lending ranking and turns its state into
 * LendingConditions when the base window counts. The controls are placed first, then loadPanel()
 * loads the panel, and the grade list is read from the database last. Showing, cutting to the
 * first n and printing the ranking stay with RankingWindow, which calls countRanking().
 */
#include "reports/circulation/FrmBookTop.h"

#include "codes/basCodeFunc.h"
#include "core/LibError.h"
#include "core/LibQuery.h"
#include "reports/common/ConditionPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

using namespace Qt::StringLiterals;
using namespace reports;

namespace {

// Builds a choice list from a code table whose records start at row 2, showing field 1 and keeping
// field 0 as the item's data. The first entry has no data, so it reads back as an empty string,
// which LendingConditions takes as any.
QComboBox *listOf(QWidget *parent, const QueryResult &table)
{
    auto *combo = new QComboBox(parent);
    combo->addItem(QString::fromUtf16(kAllText));
    for (int r = 2; r < table.recordCount() + 2; ++r)
        combo->addItem(table.text(1, r), table.text(0, r));
    return combo;
}

} // namespace

FrmBookTop::FrmBookTop(QWidget *parent) : RankingWindow(circulation::copiesRankingLayout(u"图书借阅排行榜"_s, u"图书排行榜"_s, true), parent)
{
    ConditionPanel *p = panel();
    cobLendMode = new QComboBox(p);
    // countRanking() passes the index on as lendMode, so the order must stay 0 all, 1 ordinary, 2
    // copying.
    cobLendMode->addItems({QString::fromUtf16(kAllText), u"普通借阅"_s, u"复印借阅"_s});
    cboCondition = new QComboBox(p);
    cboCondition->addItems({u"借阅次数"_s, u"借阅比率"_s});
    cobRedrType = listOf(p, g_arrReaderTypeTbl);
    cobDept = listOf(p, g_arrDepartmentTbl);
    cobClass = new QComboBox(p);
    cobClass->setEditable(true);
    chkRenew = new QCheckBox(u"包含续借"_s, p);
    p->place(0, 0, u"统计类型"_s, p->cobStatType);
    p->place(0, 1, {}, p->periodBox());
    p->place(0, 2, u"借阅方式"_s, cobLendMode);
    p->place(1, 0, u"文献类型"_s, p->cboDocType);
    p->place(1, 1, u"分类模板"_s, p->cboTemplate);
    p->place(1, 2, u"排行方式"_s, cboCondition);
    p->place(2, 0, u"语    种"_s, p->cboLanguage);
    p->place(2, 1, u"馆 藏 地"_s, p->cobLoca);
    p->place(2, 2, u"记录显示"_s, Cmbcount);
    p->place(3, 0, u"读者类型"_s, cobRedrType);
    p->place(3, 1, u"系    别"_s, cobDept);
    p->place(3, 2, u"年 级 组"_s, cobClass);
    p->place(4, 0, {}, chkRenew);
    // Every condition of the ranking makes the result on show stale.
    for (QComboBox *combo : {cobLendMode, cboCondition, cobRedrType, cobDept, cobClass})
        connect(combo, &QComboBox::activated, p, &ConditionPanel::noteChange);
    // The grade can be typed, and typing alone emits no activated signal.
    connect(cobClass, &QComboBox::editTextChanged, p, &ConditionPanel::noteChange);
    connect(chkRenew, &QCheckBox::toggled, p, &ConditionPanel::noteChange);

    setHelpText(u"  指定借阅时间,按分类模板统计每类借阅排名前n位的图书,按\"借阅次数\"或者\"借阅比率\"排行。\r\n"
                u"  借阅次数:一种图书在某段时间内所有复本借阅次数之和。\r\n"
                u"  借阅比率:一种图书借阅次数与其复本数之比。\r\n"
                u"  记录显示:可任意选择排名前n条记录而不必重新统计。\r\n"
                u"  续借数据根据日志统计，速度会相对较慢，2009年升级4.0版之前没有日志的数据无法统计。"_s);
    if (!loadPanel())
        return;
    // If this select fails, the grade list stays empty, and its empty text still means any grade.
    if (LIB_DB_Select(u" SELECT itemcontent FROM tmp_itemlist WHERE itemtype = "_s + LIB_Quote(u"11"_s)
                          + u" AND itemcontent is not null ORDER BY itemcontent"_s,
                      g_arrResult)
        < 0) {
        LIB_ShowError();
        return;
    }
    cobClass->addItem(QString::fromUtf16(kAllText));
    for (int r = 2; r < g_arrResult.recordCount() + 2; ++r)
        cobClass->addItem(g_arrResult.text(0, r));
    cobClass->setCurrentIndex(0);
}

int FrmBookTop::countRanking(const CommonConditions &conditions, circulation::Ranking &ranking)
{
    circulation::LendingConditions lending;
    lending.common = conditions;
    lending.byRatio = cboCondition->currentIndex() == 1;
    lending.lendMode = cobLendMode->currentIndex();
    lending.renewals = chkRenew->isChecked();
    lending.readerType = cobRedrType->currentData().toString();
    lending.department = cobDept->currentData().toString();
    // The text is taken and not item data, because a typed grade need not be in the list.
    lending.grade = cobClass->currentText();
    return circulation::countLendingRanking(lending, ranking);
}
