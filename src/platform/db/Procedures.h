#pragma once

// Server procedures: the library database's stored procedures and packages, written once in
// C++ over the database interface and registered by name. An anonymous block
// "Begin NAME(args); end;" or "Begin PKG.NAME(:A,:B); End;" run through
// Database::executeSql is dispatched here. An unknown name fails with ORA-06550.

#include "platform/db/Database.h"

#include <functional>

namespace platform::db {

// One call of a server procedure, as the block named it.
class ProcedureCall
{
public:
    struct Argument
    {
        QString bindName; // without the colon; empty for a literal
        QVariant literal; // null for NULL (and for the empty literal '')
    };

    ProcedureCall(Database &db, const QString &name, QList<Argument> arguments)
        : m_db(db), m_name(name), m_arguments(std::move(arguments)) {}

    Database &database() { return m_db; }
    QString name() const { return m_name; }
    int argumentCount() const { return int(m_arguments.size()); }
    const Argument &argument(int index) const { return m_arguments.at(index); }

    // The parameter a bound argument names, nullptr for a literal or an unknown name.
    Parameter *parameter(int index) const;
    // A literal argument's value, or a bound scalar's value.
    QVariant value(int index) const;

    // Ends the call with the server error ORA-<number>: <message>; returns false so that a
    // procedure can write `return call.fail(...)`.
    bool fail(int number, const QString &message);
    QString errorText() const { return m_error; }

private:
    Database &m_db;
    QString m_name;
    QList<Argument> m_arguments;
    QString m_error;
};

// Returns true on success. On failure the procedure calls call.fail(...) or leaves the
// database's last error (a statement it ran failed) to be reported.
using Procedure = std::function<bool(ProcedureCall &)>;

// name: "SYS_GetServerDate", "TJ_SORT.GetCommonSortData", ... matched without regard to case.
void registerProcedure(const QString &name, Procedure procedure);
const Procedure *findProcedure(const QString &name);

} // namespace platform::db
