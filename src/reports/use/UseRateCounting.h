#pragma once

// The use rate per class of a template: the lendable copies (or titles) held under the
// conditions against those of them lent in a loan period, and the same for the whole
// collection, counted without a class.

#include "reports/common/ReportConditions.h"

#include <QDate>
#include <QList>

namespace reports::use {

struct UseRateConditions
{
    bool byTitle = false;    // "按种统计": distinct records; else distinct copies
    LocationChoice location; // of the copy
    QString docTypeCode;     // empty: every document type
    QDate inFrom, inTo;      // the copies' accession dates
    QDate lendFrom, lendTo;  // the loans' dates
    TemplateSets templateSets;
};

struct UseRateFigures
{
    qint64 holdings = 0; // lendable (status 41) now
    qint64 loans = 0;    // lent in the period, whatever the status now
};

struct UseRateResult
{
    QList<UseRateFigures> classes; // in the template's order
    UseRateFigures total;          // distinct over the whole set, in a class or not
};

// Holdings are classed by the copy's call
// number, loans by the call number recorded with the loan. A template without classes gives
// only the total. -1 after a failure (reported).
int countUseRate(const UseRateConditions &conditions, UseRateResult &result);

} // namespace reports::use
