#pragma once

// The yearly growth of the collection per class of a template: the copies taken in during each
// month of the year and during the whole year, those held at its end (taken in up to it) and
// the lost ones among them.

#include "reports/common/ReportConditions.h"

#include <QList>
#include <QString>

#include <array>
#include <optional>

namespace reports::newbooks {

// What the growth counts: the copies by their accession records and distribution location, or
// the circulation records of the copies by their location.
enum class GrowthRecords { Accessions, Items };

struct GrowthConditions
{
    GrowthRecords records = GrowthRecords::Accessions;
    QString year;        // four digits
    QString docTypeName; // "[全部]": no condition
    QString docTypeCode; // empty for a name the code table does not know: nothing matches it
    LocationChoice location;
};

struct GrowthFigures
{
    std::array<qint64, 12> months{};
    qint64 year = 0; // taken in during the year
    qint64 held = 0; // taken in up to the year's end
    qint64 lost = 0; // lost among those held

    qint64 before() const { return held - year; }
};

struct GrowthCount
{
    QList<GrowthFigures> classes; // one per class of the template, in its order
    GrowthFigures noCallNo;       // copies without a call number
};

// The table the records are read from: "indi_acct" or "item".
QString growthTable(GrowthRecords records);

// The condition over that table and marc, each clause " AND ...", every value quoted: copies
// taken in up to the year's end, the document type and the location as chosen.
QString growthCondition(const GrowthConditions &conditions);

// The figures of every class of the sets and of the copies without a call number. A copy counts
// once in each class its call number lies in, however many records list that call number.
// False after a failure, which has been reported (a template without classes too).
bool countGrowth(const GrowthConditions &conditions, const TemplateSets &sets, GrowthCount &count);

// The year's intake as a share of the holdings before it, 0.125 for 12.5 %; nullopt when
// nothing was held before the year.
std::optional<double> growthRatio(const GrowthFigures &figures);

} // namespace reports::newbooks
