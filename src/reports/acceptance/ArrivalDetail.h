#pragma once

// The copies taken into the collection in a range of intake dates, one row per copy, under
// the conditions of the arrived-books detail: fund, locations, countries, languages, supplier,
// a property-number range and, optionally, only copies accepted against an order.

#include <QString>
#include <QStringList>

#include <optional>

class QueryResult;

namespace reports::acceptance {

struct ArrivalDetailConditions
{
    QString from;                       // "yyyy-mm-dd", compared with the whole in_date text
    QString to;
    bool orderedOnly = false;           // only copies of an order record, its supplier tested
    std::optional<QString> fundCode;    // nullopt: every fund
    QStringList locationCodes;          // empty: every location
    QStringList countryCodes;           // compared with the upper-cased record code
    QStringList languageCodes;
    std::optional<QString> supplierCode;
    std::optional<QString> propFrom;    // both set or neither; compared as text
    std::optional<QString> propTo;
};

// The columns of a row of the result, as the grid and its look-ups read them.
enum ArrivalDetailColumn {
    DetailPropNo,
    DetailMarcRecNo,
    DetailBatchNo,
    DetailPrice,
    DetailFundSrc,
    DetailCallNo,
    DetailInDate,
    DetailStatus,
    DetailCarrier,
    DetailLocation,
    DetailLanguage,
    DetailCountry,
    DetailSupplier,
    DetailTitle,
    DetailAuthor,
    DetailPublisher,
    DetailPubYear,
    DetailIsbn,
};

// The statement of the conditions; every value is quoted.
QString arrivalDetailSql(const ArrivalDetailConditions &conditions);

// Runs it into rows (ordered by property number). False after the failure was reported;
// rows is then left as it was.
bool queryArrivalDetail(const ArrivalDetailConditions &conditions, QueryResult &rows);

// The sum of the price column in whole cents, an empty price counting 0.
qint64 arrivalPriceCents(const QueryResult &rows);

// "合计： n 册，总价： 00.00 元".
QString arrivalSumText(qint64 copies, qint64 cents);

} // namespace reports::acceptance
