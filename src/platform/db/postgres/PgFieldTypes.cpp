/*
 * Maps PostgreSQL type OIDs to the field type numbers of Database.h and to the way a cell's text
 * is parsed. The kind chosen by pgColumnType is what appendPgValue expects for the cells of that
 * column.
 */
#include "platform/db/postgres/PgFieldTypes.h"

#include "platform/db/Database.h"

#include <charconv>

namespace platform::db {

namespace {
// Type OIDs of the PostgreSQL catalogue (pg_type), fixed since its first releases.
enum Oid : unsigned {
    ByteaOid = 17,
    Int8Oid = 20,
    Int2Oid = 21,
    Int4Oid = 23,
    Float4Oid = 700,
    Float8Oid = 701,
    BpcharOid = 1042,
    VarcharOid = 1043,
    DateOid = 1082,
    TimestampOid = 1114,
    TimestampTzOid = 1184,
    NumericOid = 1700,
};
} // namespace

PgColumnType pgColumnType(unsigned oid)
{
    switch (oid) {
    case Int2Oid:
    case Int4Oid: return {TypeInteger, PgValueKind::Integer};
    case Int8Oid: return {TypeLong, PgValueKind::Integer};
    case NumericOid:
    case Float4Oid:
    case Float8Oid: return {TypeDouble, PgValueKind::Real};
    // Dates and timestamps are typed as dates, but their cells stay the text the server sent.
    case DateOid:
    case TimestampOid:
    case TimestampTzOid: return {TypeDate, PgValueKind::Text};
    case ByteaOid: return {TypeRaw, PgValueKind::Bytes};
    default: return {TypeText, PgValueKind::Text}; // text, varchar, bpchar, name, unknown, ...
    }
}

int pgDefinedSize(unsigned oid, int typeModifier)
{
    // A character type's modifier is its width plus the four bytes of a varlena header.
    if ((oid == VarcharOid || oid == BpcharOid) && typeModifier >= 4)
        return typeModifier - 4;
    return 0;
}

void appendPgValue(ResultColumn &column, const char *text, int length, PgValueKind kind)
{
    switch (kind) {
    case PgValueKind::Integer: {
        qint64 value = 0;
        // from_chars needs no terminating zero and ignores the locale. An empty or out-of-range
        // number fails here and ends up as text below.
        if (std::from_chars(text, text + length, value).ec == std::errc()) {
            column.appendInteger(value);
            return;
        }
        break;
    }
    case PgValueKind::Real: {
        double value = 0;
        if (std::from_chars(text, text + length, value).ec == std::errc()) {
            column.appendReal(value);
            return;
        }
        break;
    }
    case PgValueKind::Bytes:
        // The hex form of bytea: \x4142 becomes the two bytes 41 and 42. Without the prefix the
        // cell is kept as text.
        if (length >= 2 && text[0] == '\\' && text[1] == 'x') {
            column.appendVariant(QByteArray::fromHex(QByteArray::fromRawData(text + 2, length - 2)));
            return;
        }
        break;
    case PgValueKind::Text:
        break;
    }
    column.appendText(text, length);
}

} // namespace platform::db
