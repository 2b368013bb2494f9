#include "platform/db/WorkTables.h"

namespace platform::db {

namespace {

struct WorkTable
{
    QLatin1StringView name;
    QLatin1StringView columns;
    QLatin1StringView key = {}; // indexed columns, if any
};

constexpr WorkTable workTables[] = {
    {QLatin1StringView("tj_tmp_rate"),
     QLatin1StringView("marc_rec_no TEXT, call_no TEXT, itemcount NUMERIC(12,4), "
                       "lendcount NUMERIC(12,4), lendrate NUMERIC(12,4), sub_stat_code TEXT, "
                       "row_num INTEGER")},
    {QLatin1StringView("tj_tmp_item"),
     QLatin1StringView("marc_rec_no TEXT, call_no TEXT, cls_id TEXT, total_count INTEGER"),
     QLatin1StringView("marc_rec_no, call_no")},
    // The rows of a statistic's period, copied once so that each class reads only its own.
    {QLatin1StringView("tj_tmp_use"),
     QLatin1StringView("marc_rec_no TEXT, call_no TEXT, cls_id TEXT, copies INTEGER, uses INTEGER, lent INTEGER"),
     QLatin1StringView("call_no, cls_id")},
    // The rows of a period counted per scheme and leading characters of the call number (and
    // per location, kind and value where a statistic splits by them), which its classes read.
    {QLatin1StringView("tj_tmp_group"),
     QLatin1StringView("cls_id TEXT, call_no TEXT, location_f TEXT, kind TEXT, value TEXT, n INTEGER"),
     QLatin1StringView("call_no, cls_id")},
    // The arrived copies of a period with their call-number classes ("c") and the classes of
    // their loans ("l"), which the class statements of the arrival figures read.
    {QLatin1StringView("tj_tmp_arrival"),
     QLatin1StringView("kind TEXT, marc_rec_no TEXT, prop_no TEXT, cls_id TEXT, call_no TEXT, price NUMERIC(12,2)"),
     QLatin1StringView("call_no, cls_id")},
    {QLatin1StringView("tj_tmp_table"), QLatin1StringView("text TEXT")},
    // The readers of a file, which the reader search looks up by certificate number.
    {QLatin1StringView("lt_tmp_table"), QLatin1StringView("text TEXT"), QLatin1StringView("text")},
    {QLatin1StringView("cont_tmp"), QLatin1StringView("text TEXT")},
};

} // namespace

const QStringList &workTableNames()
{
    static const QStringList names = [] {
        QStringList list;
        for (const WorkTable &t : workTables)
            list.append(t.name);
        return list;
    }();
    return names;
}

QStringList workTableDefinitions(Engine engine)
{
    // SQLite has no ON COMMIT clause: its backend empties the tables itself.
    const QLatin1StringView tail = engine == Engine::Postgres
                                       ? QLatin1StringView(" ON COMMIT DELETE ROWS")
                                       : QLatin1StringView();
    QStringList statements;
    for (const WorkTable &t : workTables) {
        statements.append(QLatin1StringView("CREATE TEMP TABLE ") + t.name + u" (" + t.columns
                          + u')' + tail);
        if (!t.key.isEmpty())
            statements.append(QLatin1StringView("CREATE INDEX ") + t.name + u"_key ON " + t.name + u" ("
                              + t.key + u')');
    }
    return statements;
}

} // namespace platform::db

namespace platform::db {

QString sessionSchema(Engine engine)
{
    return engine == Engine::Postgres ? QStringLiteral("pg_temp.") : QStringLiteral("temp.");
}

QString sessionTableQuery(Engine engine, const QString &table)
{
    const QString name = table.toLower();
    if (engine == Engine::Postgres)
        return QStringLiteral("SELECT CASE WHEN to_regclass('pg_temp.%1') IS NULL THEN 0 ELSE 1 END").arg(name);
    return QStringLiteral("SELECT count(*) FROM sqlite_temp_master WHERE type = 'table' AND lower(name) = '%1'").arg(name);
}

} // namespace platform::db
