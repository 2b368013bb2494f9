#pragma once

#include <QHash>
#include <QString>

namespace reports::fines {

// A code table's look-up remembered for the codes of one list, which repeat from row to row.
class NameCache final
{
public:
    using LookUp = QString (*)(const QString &code);
    explicit NameCache(LookUp lookUp) : m_lookUp(lookUp) {}
    QString operator()(const QString &code)
    {
        auto found = m_names.constFind(code);
        if (found == m_names.cend())
            found = m_names.insert(code, m_lookUp(code));
        return *found;
    }

private:
    LookUp m_lookUp;
    QHash<QString, QString> m_names;
};

} // namespace reports::fines
