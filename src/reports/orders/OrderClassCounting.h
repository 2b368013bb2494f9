#pragma once

// The order lines counted by class number and grouped under the main classes. Before it
// counts, the run tidies the class numbers of the lines in scope in one transaction: upper
// case without blanks, numbers of no main class cleared, empty ones filled from the class
// index of the catalogued record and tidied again. A failed statement rolls all of it back.

#include "reports/orders/OrderCounting.h"

#include "core/QueryResult.h"

namespace reports::orders {

struct ClassConditions
{
    QString vendor;    // empty: every vendor
    QString catalogue; // empty: the catalogues first ordered from `from` to `to`
    QString from;
    QString to;
    QString docType;   // empty: every document type
};

// The order_record terms of the lines in scope, without a table prefix.
QString orderClassFilter(const ClassConditions &c);

// The five tidying statements in one transaction; false after a rollback and a report.
bool normalizeOrderClass(const QString &filter);

// The main-class text of a class number: the letter, a blank and the class name of
// `mainClasses` (cls_no, cls_name), "未分配类号" for none, "不正确的类号" for another letter.
QString mainClassText(const QueryResult &mainClasses, const QString &classNumber);

// The tidying and the count: one row of 7 cells per class number.
OrderRows countOrderClasses(const ClassConditions &c, const QueryResult &mainClasses);

} // namespace reports::orders
