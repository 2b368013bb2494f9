#pragma once

// Money of the desk lists in whole cents: read from the database once, summed as integers and
// shown with two decimals, so that a total is exactly the sum of the amounts shown.

#include <QHash>
#include <QString>
#include <QtGlobal>

namespace reports::fines {

using Cents = qint64;

// A stored amount (a money column read as a number) in cents.
Cents toCents(double amount);
// "1234.50", "-0.05", "0.00"
QString moneyText(Cents cents);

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
