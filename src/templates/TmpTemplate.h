#pragma once

// The ad-hoc template: rows that the user types in a report window, turned into the same
// template sets that LoadStatTemplate gives for a stored template, so that the class
// conditions and the server counting calls treat both alike. Nothing of it is stored.

#include "core/QueryResult.h"

#include <QList>
#include <QString>

// One row of the ad-hoc template dialog. Rows with exactly the same name (case and blanks
// included) form one class.
struct TmpTemplateRow
{
    QString name;
    QString scheme; // the scheme's name as the dialog shows it
    QString ranges;
};

struct TmpTemplateSets
{
    QueryResult classes; // SUB_STAT_CODE, SUB_STAT_NAME: one record per distinct name
    QueryResult ranges;  // SUB_STAT_CODE, CLS_ID, COMP_CLS: one record per row
};

// Class k (from 1) of the distinct names in the order of their first rows gets the code k
// with two digits at least; each row gives a range record with its class's code, the
// scheme's cls_id ("" when the name names no scheme) and its ranges text as it stands.
TmpTemplateSets TmpTemplateSetsOf(const QList<TmpTemplateRow> &rows);

// A class code: the number with two digits at least (01 ... 99, 100).
QString ClassCodeText(qint64 number);
