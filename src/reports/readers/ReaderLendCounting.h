#pragma once

// The reader lending statistics: valid readers, borrowers, loans, renewals (log type '41003'
// of the business log) and reader-days per group of readers, the groups formed by any of eight
// reader attributes. Three grouped statements; the loan and renewal groups are joined to the
// groups of valid readers by their values, and groups without a valid reader appear nowhere.

#include "reports/common/ReportConditions.h"

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace reports::readers {

// The attributes in their fixed order: reader type, unit, grade, department, sex,
// occupation, a segment of the certificate number, year of registration.
enum LendAttribute { ReaderType, Unit, Grade, Department, Sex, Occupation, CertSegment, RegistrationYear };
inline constexpr int kLendAttributes = 8;

enum class LendMode { All, Normal, Copy };

struct LendCountConditions
{
    std::array<bool, kLendAttributes> groups{};
    int segmentStart = 1; // characters segmentStart to segmentEnd of the certificate number
    int segmentEnd = 5;
    Period period;
    LocationChoice location;
    bool validInRange = true; // valid within validFrom..validTo, else valid now (redr_flag '1')
    QString validFrom, validTo; // yyyy-mm-dd
    LendMode lendMode = LendMode::All;
    bool loansOfValidOnly = false; // loans and renewals of valid readers only
};

// The grouping list: the fragments of the ticked attributes in their order, joined by ",".
QString lendGroupingList(const LendCountConditions &conditions);

struct LendGroup
{
    QStringList values; // the raw values of the ticked attributes, in their order
    double validReaders = 0;
    double borrowers = 0;
    double loans = 0;
    double renewals = 0;
    double readerDays = 0;
};

struct LendCount
{
    std::vector<LendGroup> groups; // in the order of the grouping list
    LendGroup total;
};

enum class LendCountOutcome { Failed, NoReaders, Counted };

// Failed: a statement failed (reported). NoReaders: no valid reader under the conditions.
LendCountOutcome countReaderLending(const LendCountConditions &conditions, LendCount &count);

} // namespace reports::readers
