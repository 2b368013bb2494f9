#pragma once
// Property numbers and other numbered texts: the next number, and a sorted list of numbers
// folded into ranges for the listings.
#include "core/QueryResult.h"

#include <QList>
#include <QString>
#include <QStringList>

// The text with its trailing number increased by 1, as many digits kept at least ("A009"
// gives "A010", "0099" "0100", "999" "1000"). The number is counted as text, so it may
// have any length. Empty for an empty text and for one that does not end in a digit.
QString BM_IncNumberString(const QString &text);

// The numbers of the first column, in their order, as runs: "A001 ～ A003 , A005 , B001".
// A number continues a run when it is the previous number increased by 1 at the same width
// ("A099", "A100" run on; "A999", "A1000" do not).
QString BM_FoldNumberRanges(const QueryResult &result);

// The runs of numbers[first] to numbers[first + count - 1] by the same rule, as pairs of
// their first and last number.
struct NumberRun
{
    QString first;
    QString last;
};
QList<NumberRun> BM_NumberRuns(const QStringList &numbers, qsizetype first, qsizetype count);
// The runs written as the listings write them.
QString BM_FoldRuns(const QList<NumberRun> &runs);
