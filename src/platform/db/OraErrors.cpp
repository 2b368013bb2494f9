/*
 * Builds the ORA-style failure texts that callers hand on as errors. Failures without arguments go
 * from text() through message(), which maps the number to its wording, while the functions with
 * parameters fill a wording of their own from names or engine details. Both routes end in
 * oraErrorText, which joins number and message, so the prefix is laid out in one place. No state
 * is kept between calls.
 */
#include "platform/db/OraErrors.h"

#include "platform/db/Database.h"

#include <QStringList>

namespace platform::db::ora {

namespace {
// Constraint and object names are shown under the owner of the library's schema.
QString owned(const QString &name)
{
    // The name keeps the case the caller gave: PK_BOOK becomes LIB.PK_BOOK, and pk_book stays in
    // lower case. cannotInsertNull spells the owner out itself, because there each part is quoted.
    return QStringLiteral("LIB.") + name;
}
} // namespace

QString message(int number)
{
    // The switch is on a plain int, so a number without a case falls to the empty string. A new
    // fixed error needs a case here besides its enumerator, or text() yields a prefix with nothing
    // after it.
    switch (number) {
    case SessionKilled: return QStringLiteral("your session has been killed");
    case ResourceBusy:
        return QStringLiteral("resource busy and acquire with NOWAIT specified or timeout expired");
    case Deadlock: return QStringLiteral("deadlock detected while waiting for resource");
    case InvalidSql: return QStringLiteral("invalid SQL statement");
    case InconsistentTypes: return QStringLiteral("inconsistent datatypes");
    case TableNotFound: return QStringLiteral("table or view does not exist");
    case NameInUse: return QStringLiteral("name is already used by an existing object");
    case UserCancel: return QStringLiteral("user requested cancel of current operation");
    case LogonDenied: return QStringLiteral("invalid username/password; logon denied");
    case ExactFetchTooMany:
        return QStringLiteral("exact fetch returns more than requested number of rows");
    case SubqueryTooMany: return QStringLiteral("single-row subquery returns more than one row");
    case DivisorZero: return QStringLiteral("divisor is equal to zero");
    case InvalidNumber: return QStringLiteral("invalid number");
    case LiteralNoMatch: return QStringLiteral("literal does not match format string");
    case EndOfChannel: return QStringLiteral("end-of-file on communication channel");
    case NotConnected: return QStringLiteral("not connected to ORACLE");
    case BufferTooSmall:
        return QStringLiteral("PL/SQL: numeric or value error: character string buffer too small");
    case IndexOutOfRange:
        return QStringLiteral(
            "PL/SQL: index for PL/SQL table out of range for host language array");
    case ValueTooLarge: return QStringLiteral("value too large for column");
    case CannotResolve:
        return QStringLiteral("TNS:could not resolve the connect identifier specified");
    default: return QString();
    }
}

QString text(int number)
{
    return oraErrorText(number, message(number));
}

QString uniqueViolated(const QString &constraint)
{
    return oraErrorText(UniqueViolated,
                        QStringLiteral("unique constraint (%1) violated").arg(owned(constraint)));
}

QString parentKeyNotFound(const QString &constraint)
{
    return oraErrorText(
        ParentKeyNotFound,
        QStringLiteral("integrity constraint (%1) violated - parent key not found")
            .arg(owned(constraint)));
}

QString childRecordFound(const QString &constraint)
{
    return oraErrorText(ChildRecordFound,
                        QStringLiteral("integrity constraint (%1) violated - child record found")
                            .arg(owned(constraint)));
}

QString cannotInsertNull(const QString &table, const QString &column)
{
    // Both values go into one arg() call, which fills the two markers in a single pass, so a %2
    // inside a table name is left alone. Table books and column id give ("LIB"."BOOKS"."ID").
    return oraErrorText(CannotInsertNull, QStringLiteral("cannot insert NULL into (\"LIB\".\"%1\".\"%2\")")
                                              .arg(table.toUpper(), column.toUpper()));
}

QString invalidIdentifier(const QString &name)
{
    // Each dotted part is quoted by itself, so t.col reads "T"."COL". An empty name still splits
    // into one part and shows as a bare pair of quotes.
    QStringList parts = name.split(u'.');
    for (QString &part : parts)
        part = u'"' + part.toUpper() + u'"';
    return oraErrorText(InvalidIdentifier, parts.join(u'.') + QStringLiteral(": invalid identifier"));
}

QString unknownProcedure(const QString &name)
{
    // Line and column are fixed words of the message, not worked out from the block that was run.
    return oraErrorText(
        UnknownIdentifier,
        QStringLiteral("line 1, column 7: PLS-00201: identifier '%1' must be declared")
            .arg(name.toUpper()));
}

QString internalError(const QString &engineCode, const QString &engineText)
{
    return oraErrorText(Internal, QStringLiteral("internal error code, arguments: [%1], [%2]")
                                      .arg(engineCode, engineText));
}

} // namespace platform::db::ora
