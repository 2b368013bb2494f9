#include "db/procedures/ProcedureSupport.h"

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

ScopedParameters::ScopedParameters(platform::db::Database &db, const QString &prefix)
    : m_db(db), m_prefix(prefix)
{
}

ScopedParameters::~ScopedParameters()
{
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
    return u':' + fullName;
}

} // namespace db
