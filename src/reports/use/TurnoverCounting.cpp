#include "reports/use/TurnoverCounting.h"

#include "core/LibQuery.h"
#include "core/LibSession.h"
#include "reports/common/ClassGrouping.h"
#include "reports/common/ClassTotals.h"
#include "reports/common/ReportRun.h"

#include <QDate>

#include <array>

using namespace Qt::StringLiterals;

namespace reports::use {

namespace {

// The two date columns: the loans by their lending date, the returns by their return date.
constexpr std::array<std::pair<char16_t, const char16_t *>, 2> kColumns{{{u'L', u"lend_date"}, {u'R', u"ret_date"}}};

// The history rows of the period counted per date key, each a statement of its own that the
// engine may spread over several workers: "A" the loans of the library, "L" those of each
// location, read from the indexes of the dates alone. PostgreSQL counts the returns of every
// location, "T", which also sum to the library's. SQLite sorts the rows it groups unless an
// index of the date's leading characters hands them over in order, so it counts the library's
// loans and returns through those indexes, "A" and "S", and the returns of the locations alone,
// "R".
QStringList dateCounts(const QStringList &locations, const Period &period)
{
    const QString length = period.kind == PeriodKind::Year ? u"7"_s : u"10"_s;
    const auto key = [&](const QString &column) -> QString { return u"substr("_s + column + u",1,"_s + length + u')'; };
    QStringList quoted;
    for (const QString &location : locations)
        quoted << LIB_Quote(location);
    const QString atLocations = u" location_f IN ("_s + quoted.join(u',') + u')';
    const bool inKeyOrder = !onPostgres();
    const auto library = [&](const QString &kind, const QString &column) -> QString {
        const QString grouped = inKeyOrder ? key(column) : column;
        return u" SELECT '"_s + kind + u"', '', "_s + key(column) + u", COUNT(*) FROM lend_hist WHERE 1=1"_s
            + periodRange(grouped, period) + u" GROUP BY "_s + key(column);
    };
    const auto perLocation = [&](const QString &kind, const QString &column, const QString &where) -> QString {
        return u" SELECT '"_s + kind + u"', location_f, "_s + key(column) + u", COUNT(*) FROM lend_hist WHERE"_s + where
            + periodRange(column, period) + u" GROUP BY location_f, "_s + key(column);
    };
    QStringList statements{library(u"A"_s, u"lend_date"_s), perLocation(u"L"_s, u"lend_date"_s, atLocations)};
    if (inKeyOrder)
        statements << perLocation(u"R"_s, u"ret_date"_s, atLocations) << library(u"S"_s, u"ret_date"_s);
    else
        statements << perLocation(u"T"_s, u"ret_date"_s, u" 1=1"_s);
    return statements;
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

// The sums over the groups: the loans and the returns of the library (those that name a
// location), then those of each location.
QStringList classSums(const QStringList &locations)
{
    const auto sum = [](const QString &kind, const QString &test) -> QString {
        return u"SUM(CASE WHEN g.kind = '"_s + kind + u"' AND "_s + test + u" THEN g.n ELSE 0 END)"_s;
    };
    QStringList sums{sum(u"L"_s, u"g.location_f IS NOT NULL"_s), sum(u"R"_s, u"g.location_f IS NOT NULL"_s)};
    for (const QString &location : locations) {
        const QString here = u"trim(g.location_f) = "_s + LIB_Quote(location.trimmed());
        sums << sum(u"L"_s, here) << sum(u"R"_s, here);
    }
    return sums;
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
    const int first = period.kind == PeriodKind::Year ? 5 : 8; // the month or the day of the date text
    for (const QString &statement : dateCounts(locations, period)) {
        QueryResult result;
        if (!selectReported(statement, result))
            return -1;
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
                const QChar k = kind.at(0);
                if (k == u'A')
                    c.lentAll += n;
                if (k == u'L' && here)
                    c.lentHere += n;
                if ((k == u'R' || k == u'T') && here)
                    c.returnedHere += n;
                if (k == u'S' || k == u'T')
                    c.returnedAll += n;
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
    // One statement over the groups for every class; the groups are a work table so that the
    // period's pass stays free of the trimmed comparison, which PostgreSQL runs on one worker only.
    ClassSums perClass;
    if (!sumByClass(u" SELECT * FROM tj_tmp_group"_s, classSums(locations), sets, perClass))
        return -1;
    QList<QList<TurnoverCounts>> counted(locations.size(), QList<TurnoverCounts>(sets.classCount()));
    for (int k = 0; k < sets.classCount(); ++k) {
        const QList<double> &f = perClass.classes.at(k);
        for (int l = 0; l < counted.size(); ++l)
            counted[l][k] = {qint64(f.at(2 * l + 2)), qint64(f.at(0)), qint64(f.at(2 * l + 3)), qint64(f.at(1))};
    }
    transaction.commit();
    rows = counted;
    return 0;
}

} // namespace reports::use
