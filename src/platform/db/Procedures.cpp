/*
 * Keeps one process-wide table of procedures under upper-cased names, and resolves a call's
 * arguments to literals or to the database's parameters.
 */
#include "platform/db/Procedures.h"

#include <map>

namespace platform::db {

namespace {
// A map, so that a pointer handed out by findProcedure survives later registrations.
std::map<QString, Procedure> &registry()
{
    // Built on the first call, so registration also works from the initializers of other globals.
    static std::map<QString, Procedure> procedures;
    return procedures;
}
} // namespace

Parameter *ProcedureCall::parameter(int index) const
{
    const Argument &arg = m_arguments.at(index);
    return arg.bindName.isEmpty() ? nullptr : m_db.parameter(arg.bindName);
}

QVariant ProcedureCall::value(int index) const
{
    const Argument &arg = m_arguments.at(index);
    if (arg.bindName.isEmpty())
        return arg.literal;
    const Parameter *p = m_db.parameter(arg.bindName);
    return p ? p->value() : QVariant();
}

bool ProcedureCall::fail(int number, const QString &message)
{
    m_error = oraErrorText(number, message);
    return false;
}

void registerProcedure(const QString &name, Procedure procedure)
{
    // A second registration under the same name replaces the function in place, so a pointer found
    // earlier then reaches the new one.
    registry().insert_or_assign(name.toUpper(), std::move(procedure));
}

const Procedure *findProcedure(const QString &name)
{
    const auto it = registry().find(name.toUpper());
    return it == registry().end() ? nullptr : &it->second;
}

} // namespace platform::db
