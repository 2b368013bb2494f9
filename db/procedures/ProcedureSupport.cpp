/*
 * Shared groundwork for procedures: checking arguments, converting values to and from text, and
 * binding temporary parameters. The checks either end the call with an error or return nothing and
 * leave the error to the caller. ScopedParameters ties the bound names to a C++ scope, so an early
 * return also removes them.
 */
#include "db/procedures/ProcedureSupport.h"

#include "platform/db/Lexer.h"
#include "platform/db/OraErrors.h"

#include <QLocale>

#include <cmath>

using namespace Qt::StringLiterals;

namespace db {

bool failWrongArguments(platform::db::ProcedureCall &call)
{
    return call.fail(6550, u"line 1, column 7: PLS-00306: wrong number or types of arguments in call to '%1'"_s
                               .arg(call.name().toUpper()));
}

QVariant textOrNull(const QVariant &value)
{
    if (value.isNull())
        return QVariant();
    const QString text = value.toString();
    return text.isEmpty() ? QVariant() : QVariant(text);
}

QString outputText(const QVariant &value)
{
    if (value.isNull())
        return QString();
    switch (value.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
        return QString::number(value.toLongLong());
    case QMetaType::Double: {
        const double number = value.toDouble();
        // Below 1e15 a double holds whole numbers exactly, so the cast loses nothing: 12.0 becomes
        // 12. A fraction such as 0.5, a larger number or NaN goes on to the line below.
        if (std::abs(number) < 1e15 && number == std::trunc(number))
            return QString::number(qint64(number));
        return QString::number(number, 'f', QLocale::FloatingPointShortest);
    }
    default:
        return value.toString();
    }
}

bool isQueryText(const QString &sql)
{
    // The comparison expects the keyword in upper case.
    const QString keyword = platform::db::sql::leadingKeyword(sql);
    return keyword == u"SELECT" || keyword == u"WITH";
}

bool failWith(platform::db::ProcedureCall &call, int number)
{
    return call.fail(number, platform::db::ora::message(number));
}

std::optional<QList<platform::db::Parameter *>> boundArguments(platform::db::ProcedureCall &call,
                                                               const QList<bool> &isArray)
{
    // The counts must agree before the loop, which uses the same index for both lists.
    if (call.argumentCount() != isArray.size())
        return std::nullopt;
    QList<platform::db::Parameter *> parameters;
    for (int i = 0; i < call.argumentCount(); ++i) {
        platform::db::Parameter *p = call.parameter(i);
        if (!p || p->isArray() != isArray.at(i))
            return std::nullopt;
        parameters << p;
    }
    return parameters;
}

bool readElement(platform::db::ProcedureCall &call, const platform::db::Parameter &array, int index,
                 QString *text)
{
    // The text is assigned before the length check, so it is also set when the call fails. Length
    // is counted in UTF-16 units.
    const QVariant value = array.element(index);
    *text = value.isNull() ? QString() : value.toString();
    return text->size() <= array.elementSize() || failWith(call, platform::db::ora::BufferTooSmall);
}

ScopedParameters::ScopedParameters(platform::db::Database &db, const QString &prefix)
    : m_db(db), m_prefix(prefix)
{
}

ScopedParameters::~ScopedParameters()
{
    // A name that could not be added may belong to the caller, so it is not in this list and is
    // left alone.
    for (const QString &name : std::as_const(m_names))
        m_db.removeParameter(name);
}

QString ScopedParameters::bind(const QString &name, const QVariant &value)
{
    const QString fullName = m_prefix + name;
    if (m_db.addParameter(fullName, value, platform::db::ParamInput))
        m_names << fullName;
    else
        m_ok = false;
    // The marker is returned even after a failure, so ok() has to be asked before the statement
    // runs.
    return u':' + fullName;
}

QString ScopedParameters::bindArray(const QString &name, const QList<QVariant> &values)
{
    const QString fullName = m_prefix + name;
    platform::db::Parameter *p = m_db.addTable(fullName, platform::db::ParamInput, platform::db::ServerVarchar2,
                                               int(values.size()), 0);
    if (p) {
        // The name is noted as soon as the array exists, before its elements are filled.
        m_names << fullName;
        for (int i = 0; i < values.size(); ++i)
            p->setElement(i, values.at(i));
    } else {
        m_ok = false;
    }
    return u':' + fullName;
}

} // namespace db
