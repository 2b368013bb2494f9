/*
 * Increments numbers held as text and folds sorted lists of them into ranges. BM_FoldNumberRanges
 * copies the first result column into a list, BM_NumberRuns groups it into runs by asking
 * BM_IncNumberString for each expected successor, and BM_FoldRuns writes the runs out.
 */
#include "marc/BMNumberRange.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

bool isDigit(QChar c)
{
    // Only ASCII digits count, because the increment steps the character code and carries at '9'.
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
    // The carry moves left through trailing nines: "A099" becomes "A090", "A000", then "A100". If
    // it runs out of digits, i rests just before them, or at -1.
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

namespace {

bool runsOn(const QString &previous, const QString &number)
{
    return number.size() == previous.size() && number == BM_IncNumberString(previous);
}

} // namespace

QList<NumberRun> BM_NumberRuns(const QStringList &numbers, qsizetype first, qsizetype count)
{
    QList<NumberRun> runs;
    for (qsizetype i = first; i < first + count; ++i) {
        const QString &number = numbers.at(i);
        // A repeated number is not its own successor, so it starts a new run.
        if (!runs.isEmpty() && runsOn(runs.back().last, number))
            runs.back().last = number;
        else
            runs.append({number, number});
    }
    return runs;
}

QString BM_FoldRuns(const QList<NumberRun> &runs)
{
    QStringList texts;
    texts.reserve(runs.size());
    for (const NumberRun &run : runs)
        texts.append(runText(run.first, run.last));
    return texts.join(u" , "_s);
}

QString BM_FoldNumberRanges(const QueryResult &result)
{
    QStringList numbers;
    numbers.reserve(qMax(0, result.recordCount()));
    for (int r = 0; r < result.recordCount(); ++r)
        numbers.append(result.text(0, r + 2));
    return BM_FoldRuns(BM_NumberRuns(numbers, 0, numbers.size()));
}
