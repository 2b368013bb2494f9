#pragma once

// The counting of the holdings by location or document type and by class of a template,
// over the condition of the holdings panel.

#include "reports/common/ClassGrouping.h"
#include "reports/common/ReportConditions.h"
#include "reports/holdings/HoldingsCond.h"

#include <QList>
#include <QString>

namespace reports::holdings {

struct HoldingsFigures
{
    double titles = 0;
    double copies = 0;
    double price = 0;
    double realPrice = 0;
};

struct GroupRow
{
    QString code; // the location or document-type code; empty for copies without one
    HoldingsFigures figures;
};

struct GroupCount
{
    QList<GroupRow> rows;   // by ascending code; the row without a code last
    HoldingsFigures total;  // distinct titles over the whole condition, the sums of the rows
    bool hasTitleTotal = false;
};

enum class Outcome { Failed, Empty, Counted };

// Failed: reported through the error reporter. Empty: no copy matches (nothing is shown).
// A failed title total keeps the rows, with hasTitleTotal false.
Outcome countByGroup(const QString &condition, Grouping grouping, GroupCount &count);

struct ClassCount
{
    QList<HoldingsFigures> classes; // one per class of the template, in its order
    HoldingsFigures noCallNo;       // copies without a call number
    HoldingsFigures total;          // every copy of the condition
};

// The template's classes are counted with the template itself, whatever another window
// loaded since. Failed (reported) when a statement fails or the template has no class.
Outcome countByClass(const QString &condition, const TemplateSets &sets, ClassCount &count);

// A piece of a counted line: the number its text begins with; empty or no number 0.
double leadingNumber(const QString &text);

// part / total, 0 when the total is not positive.
double shareOf(double part, double total);

} // namespace reports::holdings
