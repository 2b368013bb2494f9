#pragma once

// Small pieces that the server procedures share.

#include "platform/db/Procedures.h"

#include <QStringList>

#include <optional>

namespace db {

// Ends a call whose arguments do not fit the procedure, as the server's compiler does.
bool failWrongArguments(platform::db::ProcedureCall &call);

// The value of a text argument; the empty text as NULL, as the server stores it.
QVariant textOrNull(const QVariant &value);

// A value handed back in an output text: NULL as "", a text as it is, an integer without a
// decimal point, any other number as its shortest decimal text without exponent.
QString outputText(const QVariant &value);

// True when the statement is a query (SELECT, or WITH before it).
bool isQueryText(const QString &sql);

// Ends the call with ORA-<number> and the number's fixed message.
bool failWith(platform::db::ProcedureCall &call, int number);

// The bound parameters of the call's arguments, in order; nothing when the call has another
// number of arguments or one of them is not a bound parameter of the wanted kind.
std::optional<QList<platform::db::Parameter *>> boundArguments(platform::db::ProcedureCall &call,
                                                               const QList<bool> &isArray);

// Element index of an input array as text; ORA-06502 when it is longer than the element size.
bool readElement(platform::db::ProcedureCall &call, const platform::db::Parameter &array, int index,
                 QString *text);

// Input parameters that a procedure binds for its own statements; they are removed from the
// caller's database when this goes out of scope. Names carry a prefix of their own, so that
// the caller's parameters are not touched.
class ScopedParameters final
{
public:
    ScopedParameters(platform::db::Database &db, const QString &prefix);
    ~ScopedParameters();
    ScopedParameters(const ScopedParameters &) = delete;
    ScopedParameters &operator=(const ScopedParameters &) = delete;

    // Adds the parameter and returns its marker (":name") for the statement text.
    QString bind(const QString &name, const QVariant &value);
    // An array parameter: the statement that names it runs once per value.
    QString bindArray(const QString &name, const QList<QVariant> &values);
    // False when a parameter could not be added (the database's last error tells why).
    bool ok() const { return m_ok; }

private:
    platform::db::Database &m_db;
    QString m_prefix;
    QStringList m_names; // the ones added, and only those are removed
    bool m_ok = true;
};

} // namespace db
