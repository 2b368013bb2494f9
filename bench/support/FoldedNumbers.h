#pragma once

// Property numbers folded into runs for the benches' baselines, by a rule of their own: the
// same text before the trailing digits, the same width and the next value.

#include "bench/support/ReportBench.h"

#include <QHash>
#include <QString>
#include <QStringList>

namespace bench {

// "first ～ last" per run joined by " , "; with titleForm a single run of several numbers is
// "first - last".
inline QString folded(const QStringList &numbers, bool titleForm)
{
    struct Parsed
    {
        QString head;
        qint64 value = -1;
        qsizetype width = 0;
    };
    const auto parse = [](const QString &n) {
        qsizetype i = n.size();
        while (i > 0 && n.at(i - 1).isDigit())
            --i;
        Parsed p{n.left(i), -1, n.size()};
        if (i < n.size() && n.size() - i <= 18)
            p.value = n.mid(i).toLongLong();
        return p;
    };
    QStringList runs;
    qsizetype start = 0;
    for (qsizetype k = 1; k <= numbers.size(); ++k) {
        bool next = false;
        if (k < numbers.size()) {
            const Parsed a = parse(numbers.at(k - 1)), b = parse(numbers.at(k));
            next = a.value >= 0 && b.value == a.value + 1 && a.head == b.head && a.width == b.width;
        }
        if (!next) {
            runs << (k - 1 == start ? numbers.at(start) : numbers.at(start) + QStringLiteral(" ～ ") + numbers.at(k - 1));
            start = k;
        }
    }
    if (titleForm && numbers.size() > 1 && runs.size() == 1)
        return numbers.first() + QStringLiteral(" - ") + numbers.last();
    return runs.join(QStringLiteral(" , "));
}

// The property numbers of each key (the first fields of the statement) in their order.
inline bool numbersByKey(const QString &sql, int keyFields, QHash<QString, QStringList> &numbers)
{
    QueryResult result;
    if (!select(sql, result))
        return false;
    for (int r = 2; r < result.recordCount() + 2; ++r) {
        QStringList key;
        for (int f = 0; f < keyFields; ++f)
            key << result.text(f, r);
        numbers[key.join(QChar(u'\x1f'))] << result.text(keyFields, r);
    }
    return true;
}

} // namespace bench
