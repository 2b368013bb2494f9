/*
 * Turns failed PostgreSQL results and failed connection attempts into the texts built by the ora
 * functions. A failed statement goes by its SQLSTATE: codes that need a name or a second look come
 * first, then a table of fixed texts, then the 08 class and a catch-all that keeps the code and
 * message. A failed connection leaves only a message, which is searched for known phrases and,
 * separately, prepared for the log.
 */
#include "platform/db/postgres/PgErrors.h"

#include "platform/db/Lexer.h"
#include "platform/db/OraErrors.h"

#include <libpq-fe.h>

namespace platform::db {

namespace {

QString field(const PGresult *result, int code)
{
    // libpq returns a null pointer for a field the result does not have; fromUtf8 makes an empty
    // string of it.
    return QString::fromUtf8(PQresultErrorField(result, code));
}

// The name in "column "x" does not exist", "column t.x does not exist",
// "function foo(integer) does not exist".
QString objectName(const QString &message, QLatin1StringView prefix)
{
    // Only the prefix's length is used. A marker that is not found gives -1, and left(-1) keeps
    // the whole string: "function foo(integer) does not exist" shrinks to foo(integer), then to
    // foo.
    QString name = message.mid(prefix.size());
    name = name.left(name.indexOf(QLatin1StringView(" does not exist")));
    name = name.left(name.indexOf(u'('));
    name.remove(u'"');
    return name.trimmed();
}

} // namespace

QString pgErrorText(const PGresult *result, const QString &sql)
{
    const QString state = field(result, PG_DIAG_SQLSTATE);
    const QString message = field(result, PG_DIAG_MESSAGE_PRIMARY);
    const QString constraint = field(result, PG_DIAG_CONSTRAINT_NAME).toUpper();

    if (state == u"23505")
        return ora::uniqueViolated(constraint);
    if (state == u"23503") {
        // The same SQLSTATE serves both sides of a foreign key; the statement tells which.
        const QString verb = sql::leadingKeyword(sql);
        // An UPDATE can break either side, so the message decides: "update or delete on table"
        // means child rows still use the old key, "insert or update on table" that the new value
        // has no parent.
        const bool parentSide =
            verb == u"DELETE"
            || (verb != u"INSERT" && message.startsWith(QLatin1StringView("update or delete")));
        return parentSide ? ora::childRecordFound(constraint) : ora::parentKeyNotFound(constraint);
    }
    if (state == u"23502")
        return ora::cannotInsertNull(field(result, PG_DIAG_TABLE_NAME), field(result, PG_DIAG_COLUMN_NAME));
    if (state == u"42703")
        return ora::invalidIdentifier(objectName(message, QLatin1StringView("column ")));
    if (state == u"42883") {
        // 42883 also covers operators; "operator does not exist: integer = text" is about operand
        // types and holds no identifier to report.
        if (message.startsWith(QLatin1StringView("operator does not exist")))
            return ora::text(ora::InconsistentTypes);
        return ora::invalidIdentifier(objectName(message, QLatin1StringView("function ")));
    }

    static const struct
    {
        const char *state;
        int number;
    } simple[] = {
        {"55P03", ora::ResourceBusy},    {"40P01", ora::Deadlock},
        {"42601", ora::InvalidSql},      {"42P01", ora::TableNotFound},
        {"42804", ora::InconsistentTypes}, {"42P07", ora::NameInUse},
        {"42P06", ora::NameInUse},
        {"22P02", ora::InvalidNumber},   {"22012", ora::DivisorZero},
        {"22007", ora::LiteralNoMatch},  {"22008", ora::LiteralNoMatch},
        {"21000", ora::SubqueryTooMany}, {"22001", ora::ValueTooLarge},
        {"57014", ora::UserCancel},      {"28P01", ora::LogonDenied},
        {"28000", ora::LogonDenied},     {"57P01", ora::SessionKilled},
        {"57P02", ora::EndOfChannel},    {"57P03", ora::EndOfChannel},
    };
    for (const auto &s : simple) {
        if (state == QLatin1StringView(s.state))
            return ora::text(s.number);
    }
    if (state.startsWith(QLatin1StringView("08")))
        return ora::text(ora::EndOfChannel);
    // An error raised by libpq itself carries no SQLSTATE, so its whole message is used.
    if (state.isEmpty())
        return ora::internalError(QStringLiteral("libpq"),
                                  QString::fromUtf8(PQresultErrorMessage(result)).trimmed());
    return ora::internalError(state, message);
}

QString pgConnectErrorText(const QString &message)
{
    // libpq hands a refused connection over as text only; these are the refusals of the
    // server's authentication (28P01, 28000) and of libpq when a password is needed.
    static const char *const refusals[] = {
        "authentication failed", "no pg_hba.conf entry", "no password supplied", "role \"",
    };
    for (const char *refusal : refusals) {
        if (message.contains(QLatin1StringView(refusal)))
            return ora::text(ora::LogonDenied);
    }
    return ora::text(ora::CannotResolve);
}

QString pgConnectCause(const QString &message, const QStringList &secrets)
{
    QString cause = message.simplified();
    for (const QString &secret : secrets) {
        // Replacing an empty string would put the mask around every character.
        if (!secret.isEmpty())
            cause.replace(secret, QStringLiteral("********"));
    }
    return cause;
}

} // namespace platform::db
