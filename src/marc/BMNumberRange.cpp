#include "marc/BMNumberRange.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

QString runText(const QString &first, const QString &last)
{
    return first == last ? first : first + u" ～ "_s + last;
}

} // namespace

QString BM_IncNumberString(const QString &text)
{
    if (text.isEmpty() || !isDigit(text.back()))
        return QString();
    QString next = text;
    qsizetype i = next.size() - 1;
    for (; i >= 0 && isDigit(next.at(i)); --i) {
        if (next.at(i) != u'9') {
            next[i] = QChar(next.at(i).unicode() + 1);
            return next;
        }
        next[i] = u'0';
    }
    // every digit was 9: the number grows by one digit
    next.insert(i + 1, u'1');
    return next;
}

QString BM_FoldNumberRanges(const QueryResult &result)
{
    if (result.recordCount() <= 0)
        return QString();
    QStringList runs;
    QString first = result.text(0, 2);
    QString last = first;
    for (int r = 2; r <= result.recordCount(); ++r) {
        const QString number = result.text(0, r + 1);
        if (number != BM_IncNumberString(last)) {
            runs.append(runText(first, last));
            first = number;
        }
        last = number;
    }
    runs.append(runText(first, last));
    return runs.join(u" , "_s);
}
