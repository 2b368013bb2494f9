#pragma once

// The purchase suggestions of a date range per class of a classification template: the
// titles suggested (one per order number and source), the suggestions, and how many of the
// titles were ordered and accessioned. The titles are gathered, classified and marked in two
// session work tables, StatRecmCls (catalogue recommendations) and StatSuggestCls (reader
// suggestions, and at the end every title of the chosen kind), inside the run's transaction,
// which is rolled back afterwards; the classes then count only those rows.

#include "reports/common/ReportConditions.h"

#include <QList>
#include <QString>

namespace reports::suggestions {

enum class SuggestionKind { All, Catalogue, Reader };
enum class MarcTypeFilter { All, Chinese, Western };

struct SuggestionClassConditions
{
    QString from; // "yyyy-mm-dd", both days whole
    QString to;
    SuggestionKind kind = SuggestionKind::All;
    MarcTypeFilter marcType = MarcTypeFilter::All;
};

struct SuggestionFigures
{
    double titles = 0;
    double suggestions = 0;
    double ordered = 0;
    double accessioned = 0;
};

struct SuggestionClassCount
{
    QList<SuggestionFigures> classes; // one per class of the template, in its order
    SuggestionFigures total;          // every title of the kind and MARC type
};

// The scheme of a call number that has none: the one named "中图法", else "01".
QString fallbackScheme();

// Counts with the template itself, whatever another window loaded since. False after the
// failure was reported: a failed statement, or a template without classes (its own message,
// before anything runs). count is only changed on success. The library's own tables, suggest
// among them, are only read.
bool countSuggestionClasses(const SuggestionClassConditions &conditions, const TemplateSets &sets,
                            SuggestionClassCount &count);

} // namespace reports::suggestions
