#include "reports/use/TurnoverCounting.h"

#include "codes/basStatSort.h"
#include "core/LibError.h"
#include "core/LibQuery.h"

#include <QDate>

#include <array>

using namespace Qt::StringLiterals;

namespace reports::use {

namespace {

// Counts per date text of one column: " select substr(col,1,k), count(...) from lend_hist where ..."
int countByDate(const QString &column, const QString *location, const Period &period, QueryResult &rows)
{
    const bool year = period.kind == PeriodKind::Year;
    const QString key = u"substr("_s + column + (year ? u",1,7)"_s : u",1,10)"_s);
    QString where = location ? u" where location_f = "_s + LIB_Quote(*location) + u" and"_s : u" where "_s;
    where += year ? u" substr("_s + column + u",1,4) = "_s + LIB_Quote(period.year)
                  : u" substr("_s + column + u",1,7) = "_s + LIB_Quote(QString(period.year + u"-"_s + period.month));
    if (column == u"ret_date"_s)
        where += u" and ret_date is not null "_s;
    g_strSQL = u" select "_s + key + u","_s + u"        count("_s + key + u") "_s + u" from lend_hist "_s + where
        + u" group by "_s + key + u" order by "_s + key;
    if (LIB_DB_Select(g_strSQL, rows) < 0) {
        LIB_ShowError();
        return -1;
    }
    return 0;
}

QString classStatement(const QString &column, const QString &location, const Period &period, LendMode mode)
{
    const QString col = u"lend_hist."_s + column;
    QString sql = u" SELECT SUM(DECODE(trim(lend_hist.location_f),"_s + LIB_Quote(location.trimmed())
        + u" ,1,0)) || ',' || COUNT(lend_hist.location_f)  FROM lend_hist "_s;
    switch (period.kind) {
    case PeriodKind::Year:
        sql += u" WHERE substr("_s + col + u",1,4) = "_s + LIB_Quote(period.year);
        break;
    case PeriodKind::Month:
        sql += u" WHERE substr("_s + col + u",1,7) = "_s + LIB_Quote(QString(period.year + u"-"_s + period.month));
        break;
    case PeriodKind::Span:
        sql += u" WHERE substr("_s + col + u",1,10) >= "_s + LIB_Quote(period.from.toString(u"yyyy-MM-dd"_s))
            + u" AND substr("_s + col + u",1,10) <= "_s + LIB_Quote(period.to.toString(u"yyyy-MM-dd"_s));
        break;
    }
    if (mode == LendMode::Ordinary)
        sql += u" AND lend_hist.copy_flag = '0' "_s;
    else if (mode == LendMode::Copy)
        sql += u" AND lend_hist.copy_flag = '1' "_s;
    if (column == u"ret_date"_s)
        sql += u" AND lend_hist.ret_date is not null "_s;
    return sql;
}

qint64 numberAt(const QStringList &values, int index)
{
    return values.value(index).trimmed().toLongLong();
}

} // namespace

int turnoverRowCount(const Period &period)
{
    if (period.kind == PeriodKind::Year)
        return 12;
    return QDate(period.year.toInt(), period.month.toInt(), 1).daysInMonth();
}

int countTurnoverByDate(const QString &location, const Period &period, QList<TurnoverCounts> &rows)
{
    const int count = turnoverRowCount(period);
    QList<TurnoverCounts> counted(count);
    const std::array<std::pair<QString, qint64 TurnoverCounts::*>, 4> runs{{
        {u"lend_date"_s, &TurnoverCounts::lentHere},
        {u"lend_date"_s, &TurnoverCounts::lentAll},
        {u"ret_date"_s, &TurnoverCounts::returnedHere},
        {u"ret_date"_s, &TurnoverCounts::returnedAll},
    }};
    const int first = period.kind == PeriodKind::Year ? 5 : 8; // the month or the day of the date text
    for (std::size_t k = 0; k < runs.size(); ++k) {
        QueryResult result;
        if (countByDate(runs[k].first, k % 2 == 0 ? &location : nullptr, period, result) < 0)
            return -1;
        for (int r = 2; r < result.recordCount() + 2; ++r) {
            bool ok = false;
            const int index = result.text(0, r).mid(first, 2).toInt(&ok);
            if (!ok || index < 1 || index > count)
                continue;
            counted[index - 1].*(runs[k].second) += result.text(1, r).toLongLong();
        }
    }
    rows = counted;
    return 0;
}

int countTurnoverByClass(const QString &location, const Period &period, LendMode mode, const TemplateSets &sets,
                         QList<TurnoverCounts> &rows)
{
    if (sets.classCount() == 0)
        return -1;
    sets.install();
    QList<QStringList> loans, returns;
    if (CallGetCommonSortData(classStatement(u"lend_date"_s, location, period, mode), u"lend_hist"_s, loans) < 0
        || CallGetCommonSortData(classStatement(u"ret_date"_s, location, period, mode), u"lend_hist"_s, returns) < 0)
        return -1;
    QList<TurnoverCounts> counted(sets.classCount());
    for (int k = 0; k < counted.size(); ++k) {
        counted[k] = {numberAt(loans.value(k), 0), numberAt(loans.value(k), 1), numberAt(returns.value(k), 0),
                      numberAt(returns.value(k), 1)};
    }
    rows = counted;
    return 0;
}

} // namespace reports::use
