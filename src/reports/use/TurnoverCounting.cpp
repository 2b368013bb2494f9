#include "reports/use/TurnoverCounting.h"

#include "codes/basStatSort.h"
#include "core/LibQuery.h"
#include "reports/common/ClassGrouping.h"
#include "reports/common/ReportRun.h"

#include <QDate>

#include <array>

using namespace Qt::StringLiterals;

namespace reports::use {

namespace {

// The two date columns: the loans by their lending date, the returns by their return date.
constexpr std::array<std::pair<char16_t, const char16_t *>, 2> kColumns{{{u'L', u"lend_date"}, {u'R', u"ret_date"}}};

// The history rows of the period counted per date key: "A" the loans of the library, "L" those
// of each location (both read from the indexes of the lending date alone), "R" the returns of
// every location, summed for the library.
QString dateCounts(const QStringList &locations, const Period &period)
{
    const QString length = period.kind == PeriodKind::Year ? u"7"_s : u"10"_s;
    const auto key = [&](const QString &column) -> QString { return u"substr("_s + column + u",1,"_s + length + u')'; };
    QStringList quoted;
    for (const QString &location : locations)
        quoted << LIB_Quote(location);
    const QString lent = key(u"lend_date"_s), returned = key(u"ret_date"_s);
    return u" SELECT 'A', '', "_s + lent + u", COUNT(*) FROM lend_hist WHERE 1=1"_s + periodRange(u"lend_date"_s, period)
        + u" GROUP BY "_s + lent + u" UNION ALL SELECT 'L', location_f, "_s + lent
        + u", COUNT(*) FROM lend_hist WHERE location_f IN ("_s + quoted.join(u',') + u')'
        + periodRange(u"lend_date"_s, period) + u" GROUP BY location_f, "_s + lent
        + u" UNION ALL SELECT 'R', location_f, "_s + returned + u", COUNT(*) FROM lend_hist WHERE 1=1"_s
        + periodRange(u"ret_date"_s, period) + u" GROUP BY location_f, "_s + returned;
}

QString modeCondition(LendMode mode)
{
    switch (mode) {
    case LendMode::Ordinary:
        return u" AND lend_hist.copy_flag = '0'"_s;
    case LendMode::Copy:
        return u" AND lend_hist.copy_flag = '1'"_s;
    case LendMode::All:
        break;
    }
    return {};
}

// The loans and returns of the period counted once per kind, location, scheme and the leading
// characters of the call number that the classes test, into tj_tmp_group.
bool fillGroups(const Period &period, LendMode mode, const TemplateSets &sets)
{
    const QString prefix = classPrefix(u"lend_hist"_s, sets);
    QStringList parts;
    for (const auto &[kind, column] : kColumns) {
        const QString col = u"lend_hist."_s + QString::fromUtf16(column);
        parts << u" SELECT '"_s + kind + u"', lend_hist.location_f, lend_hist.cls_id, "_s + prefix
                + u", COUNT(*) FROM lend_hist WHERE 1=1"_s + periodRange(col, period) + modeCondition(mode)
                + u" GROUP BY lend_hist.location_f, lend_hist.cls_id, "_s + prefix;
    }
    return executeReported(u"INSERT INTO tj_tmp_group (kind, location_f, cls_id, call_no, n)"_s
                           + parts.join(u" UNION ALL"_s));
}

// The statement over the groups of one kind to which the package appends each class's condition.
QString classCounts(char16_t kind, const QString &location)
{
    return u" SELECT SUM(DECODE(trim(lend_hist.location_f),"_s + LIB_Quote(location.trimmed())
        + u" ,lend_hist.n,0)) || ',' || SUM(CASE WHEN lend_hist.location_f IS NULL THEN 0 ELSE lend_hist.n END)"
          u" FROM tj_tmp_group lend_hist WHERE lend_hist.kind = '"_s
        + kind + u'\'';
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

int countTurnoverByDate(const QStringList &locations, const Period &period, QList<QList<TurnoverCounts>> &rows)
{
    const int count = turnoverRowCount(period);
    QList<QList<TurnoverCounts>> counted(locations.size(), QList<TurnoverCounts>(count));
    if (locations.isEmpty()) {
        rows = counted;
        return 0;
    }
    QueryResult result;
    if (!selectReported(dateCounts(locations, period), result))
        return -1;
    const int first = period.kind == PeriodKind::Year ? 5 : 8; // the month or the day of the date text
    for (int r = 2; r < result.recordCount() + 2; ++r) {
        bool ok = false;
        const int index = result.text(2, r).mid(first, 2).toInt(&ok);
        if (!ok || index < 1 || index > count)
            continue;
        const QString kind = result.text(0, r);
        const QString location = result.text(1, r);
        const qint64 n = result.text(3, r).toLongLong();
        for (qsizetype l = 0; l < locations.size(); ++l) {
            TurnoverCounts &c = counted[l][index - 1];
            const bool here = location == locations.at(l);
            if (kind == u"A"_s)
                c.lentAll += n;
            else if (kind == u"L"_s && here)
                c.lentHere += n;
            else if (kind == u"R"_s) {
                c.returnedAll += n;
                if (here)
                    c.returnedHere += n;
            }
        }
    }
    rows = counted;
    return 0;
}

int countTurnoverByClass(const QStringList &locations, const Period &period, LendMode mode, const TemplateSets &sets,
                         QList<QList<TurnoverCounts>> &rows)
{
    if (sets.classCount() == 0)
        return -1;
    sets.install();
    RunTransaction transaction;
    if (!fillGroups(period, mode, sets))
        return -1;
    QList<QList<TurnoverCounts>> counted;
    for (const QString &location : locations) {
        QList<QStringList> loans, returns;
        if (CallGetCommonSortData(classCounts(u'L', location), u"lend_hist"_s, loans) < 0
            || CallGetCommonSortData(classCounts(u'R', location), u"lend_hist"_s, returns) < 0)
            return -1;
        QList<TurnoverCounts> classes(sets.classCount());
        for (int k = 0; k < classes.size(); ++k) {
            classes[k] = {numberAt(loans.value(k), 0), numberAt(loans.value(k), 1), numberAt(returns.value(k), 0),
                          numberAt(returns.value(k), 1)};
        }
        counted << classes;
    }
    transaction.commit();
    rows = counted;
    return 0;
}

} // namespace reports::use
