#pragma once

// The conditions of a holdings list: the panel turned into the condition on the copies
// (over indi_acct), the condition on the records (over marc) and the readable text that the
// print heading shows.

#include "reports/holdingslists/HoldingsListPanel.h"

#include <QString>
#include <QStringList>

namespace reports::holdingslists {

// The texts of the panel's fixed lists, in entry order.
const QStringList &indexTexts();    // 题名 … 索书号
const QStringList &indexGroups();   // "02" … "91"
const QStringList &matchTexts();    // 前方匹配, 任意匹配, 完全匹配
const QStringList &rangeTexts();    // MARC号区间, 财产号区间, 条码号区间
const QStringList &batchTexts();    // 工作区, 验收批次, 送编批次, 订购批次
const QStringList &fileTexts();     // MARC号文件, 财产号文件, 条码号文件, ISBN号文件
const QStringList &useFlagTexts();  // 订购, 待编, 已编, 审校
const QStringList &useFlagOps();    // >=, =, <=

struct HoldingsListConditions
{
    QString copyCond; // " cond AND cond ...", empty for none
    QString marcCond; // " marc_rec_no in (select marc_rec_no from marc where ...)", or empty
    QString condText;
    // The range numbers as the panel shows them afterwards (trimmed, upper case, MARC
    // numbers padded to ten digits).
    QString rangeBegin, rangeEnd;
    // Set when the run must stop: the message for LIB_MsgBox ("E…" or "I…").
    QString refusal;
    bool refusedAtRange = false;

    bool refused() const { return !refusal.isEmpty(); }
    // " where …" over indi_acct, or empty when nothing restricts the list.
    QString selection() const;
};

// The panel's conditions. A number file only adds its condition on cont_tmp here; its
// numbers are stored by the run. The trimmed texts are taken as they stand in the panel.
HoldingsListConditions holdingsListConditions(const HoldingsListPanel &panel);

// The condition of an index search: over marc_idx for the group, or over the copies' call
// numbers for "索书号"; empty when the value leaves no term.
QString indexSearchCondition(IndexKind index, MatchKind match, const QString &value);

// A MARC record number of up to ten digits with leading zeros to ten; any other text as it is.
QString padMarcNo(const QString &number);

// Whether a typed additional clause is one clause: no statement separator outside its
// literals and comments, and its parentheses balanced.
bool isSingleClause(const QString &clause);

} // namespace reports::holdingslists
