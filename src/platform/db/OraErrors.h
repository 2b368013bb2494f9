#pragma once

// The server error texts the system reads: "ORA-" + five digits + ": " + message. Both
// engines and the server procedures build their failures from here, so that the same
// failure reads the same on every engine.

#include <QString>

namespace platform::db::ora {

enum Number : int {
    UniqueViolated = 1,
    SessionKilled = 28,
    ResourceBusy = 54,
    Deadlock = 60,
    Internal = 600,
    InvalidSql = 900,
    InvalidIdentifier = 904,
    InconsistentTypes = 932,
    TableNotFound = 942,
    NameInUse = 955,
    UserCancel = 1013,
    LogonDenied = 1017,
    CannotInsertNull = 1400,
    ExactFetchTooMany = 1422,
    SubqueryTooMany = 1427,
    DivisorZero = 1476,
    InvalidNumber = 1722,
    LiteralNoMatch = 1861,
    ParentKeyNotFound = 2291,
    ChildRecordFound = 2292,
    EndOfChannel = 3113,
    NotConnected = 3114,
    BufferTooSmall = 6502,
    IndexOutOfRange = 6513,
    UnknownIdentifier = 6550,
    ValueTooLarge = 12899,
    CannotResolve = 12154,
};

// The fixed message of a number that takes no arguments (empty for the others).
QString message(int number);

// "ORA-nnnnn: " + the fixed message.
QString text(int number);

QString uniqueViolated(const QString &constraint);
QString parentKeyNotFound(const QString &constraint);
QString childRecordFound(const QString &constraint);
QString cannotInsertNull(const QString &table, const QString &column);
// name: "COL" or "T.COL"; each part is upper-cased and quoted.
QString invalidIdentifier(const QString &name);
QString unknownProcedure(const QString &name);
QString internalError(const QString &engineCode, const QString &engineText);

} // namespace platform::db::ora
