#pragma once

// A code table's look-up called once per code of a run, for lists of many rows.

#include <QHash>
#include <QString>

namespace reports::accounts {

class NameCache
{
public:
    explicit NameCache(QString (*lookUp)(const QString &)) : m_lookUp(lookUp) {}
    const QString &operator()(const QString &code)
    {
        auto it = m_names.constFind(code);
        if (it == m_names.cend())
            it = m_names.insert(code, m_lookUp(code));
        return *it;
    }

private:
    QString (*m_lookUp)(const QString &);
    QHash<QString, QString> m_names;
};

} // namespace reports::accounts
