#pragma once

// Field type numbers and values of PostgreSQL results (text format), by type OID.

#include "platform/db/ResultColumn.h"

namespace platform::db {

enum class PgValueKind { Integer, Real, Bytes, Text };

struct PgColumnType
{
    int type;
    PgValueKind kind;
};

PgColumnType pgColumnType(unsigned oid);

// The declared width of a varchar(n) or char(n) column from its type modifier, else 0.
int pgDefinedSize(unsigned oid, int typeModifier);

// Appends the value of a result cell (text format) to its column.
void appendPgValue(ResultColumn &column, const char *text, int length, PgValueKind kind);

} // namespace platform::db
