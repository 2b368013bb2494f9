#pragma once

// The counting of the subscription list by class: one row per subscriber's share of an order
// line, classed either by the classification template through the title's call numbers or
// by the class number the order line carries. A function that returns -1 has reported the
// failure through LIB_ShowError and left its result as it was.

#include "reports/common/ReportConditions.h"
#include "reports/periodicals/PeriodicalConditions.h"

#include <QList>

namespace reports::periodicals {

// One subscriber's share of an order line under its class.
struct ClassShare
{
    QString className; // the class, "其他分类法", "未分配索书号" or "未分配分类号"
    QString classNo;   // the class's ranges, the call number, " ", or the line's class number
    QString title;
    QString location;  // the subscriber's code
    double copies = 0;
    double price = 0;  // the annual price of the order line
    QString remark;
};

// A class of the template as the list names it: its name and the range texts of all its rows
// (every scheme) joined by ";".
struct ClassEntry
{
    QString name;
    QString ranges;
};
QList<ClassEntry> classEntries(const TemplateSets &sets);

// The shares by call number: titles without any call number once per share under
// "未分配索书号", the others once per share and call number, under the template class that
// covers the call number or under "其他分类法" with the call number itself. The window's
// template is put into the code tables first, so that the class found is always one of its
// own.
int countSharesByCallNo(const PanelChoice &choice, const TemplateSets &sets, QList<ClassShare> &rows);

// The shares by the order line's class number, under the label kindNoLabel gives it.
int countSharesByKindNo(const PanelChoice &choice, QList<ClassShare> &rows);

// "未分配分类号" for an empty class number, a one-character number itself, the first two
// characters when it begins with a digit, otherwise its first character.
QString kindNoLabel(const QString &kindNo);

// The order in which the list shows its rows: by class number, descending (two numbers by
// value, anything else as text, so blank and empty ones last), then the rows of one class
// brought together where its first row stands, so that each class gets one subtotal.
void orderShares(QList<ClassShare> &rows);

} // namespace reports::periodicals
