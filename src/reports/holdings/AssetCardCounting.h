#pragma once

// The asset cards of the holdings: per class of a template, document type and acquisition
// date the number of copies and their price sum, counted for all classes in one statement,
// and the cards of the copies without a call number after them.

#include "reports/common/ReportConditions.h"
#include "reports/holdings/HoldingsCounting.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace reports::holdings {

struct CardConditions
{
    bool newIntake = true;    // dated by the acceptance batch; else retrospective, by intake date
    bool anyLocation = true;  // "所有馆藏地"
    QString locationCode;     // empty for a name the location table lacks: no copy
    QStringList statusCodes;  // empty: every status
    int maxRows = 10000;      // the class cards a run may give; more fail the run (reported)
};

struct AssetCard
{
    QString classCode; // empty for the cards of copies without a call number
    QString docType;
    QString date;      // as the database wrote it
    QString copies;
    QString price;     // empty when no copy of a class card has a price
};

// The class cards, class by class in the template's order and by document type and date
// within a class, then those without a call number. Everything runs
// in one transaction, rolled back when a step fails.
Outcome countAssetCards(const CardConditions &conditions, const TemplateSets &sets, QList<AssetCard> &cards);

// The answer to "最大记录输出值": its absolute value rounded to the nearest integer (halves
// to the even one); nullopt when it is not a number or lies outside 32 bits.
std::optional<int> maxRowsAnswer(const QString &answer);

// The calendar-year boundaries from the date to today; "未知" when the date is blank or has
// no year.
QString yearsInUse(const QString &date, const QString &today);

} // namespace reports::holdings
