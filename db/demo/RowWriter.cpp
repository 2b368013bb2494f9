/*
 * Buffers rows for one table and inserts them in chunks, each chunk as a single statement over one
 * array parameter per column. The parameters exist only while a chunk is being flushed, so several
 * writers can be filled side by side on one context. Rows still in the buffer reach the database
 * only through finish(), which also reports a failure of an earlier chunk.
 */
#include "db/demo/RowWriter.h"

#include "db/demo/DemoContext.h"
#include "platform/db/Database.h"

using namespace Qt::StringLiterals;

namespace db::demo {

namespace {

// Rows per insert statement: 4500 rows go out as 2000 and 2000 from add() and 500 from finish().
constexpr int kChunkRows = 2000;

bool isNumber(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
        return true;
    default:
        return false;
    }
}

} // namespace

RowWriter::RowWriter(DemoContext &context, const QString &table, const QStringList &columns)
    : m_context(context), m_table(table), m_columns(columns)
{
}

void RowWriter::add(const QList<QVariant> &row)
{
    Q_ASSERT(row.size() == m_columns.size());
    m_rows << row;
    if (m_rows.size() >= kChunkRows)
        flush();
}

bool RowWriter::finish()
{
    flush();
    return !m_failed;
}

void RowWriter::flush()
{
    // After a failed chunk later rows are dropped, so callers may go on adding and the first error
    // stays in the context.
    if (m_rows.isEmpty() || m_failed) {
        m_rows.clear();
        return;
    }
    platform::db::Database &db = m_context.db;
    const int count = int(m_rows.size());
    QStringList names;
    // One type and width serve the whole column: a single number makes it numeric, otherwise it is
    // text as wide as its longest string. The strings ab and abcde with a NULL between them give
    // width 5; a column of NULLs stays text of width 1.
    for (int column = 0; column < m_columns.size(); ++column) {
        int serverType = platform::db::ServerVarchar2;
        int elementSize = 1;
        for (const QList<QVariant> &row : std::as_const(m_rows)) {
            const QVariant &value = row.at(column);
            if (isNumber(value))
                serverType = platform::db::ServerNumber;
            else if (value.typeId() == QMetaType::QString)
                elementSize = std::max(elementSize, int(static_cast<const QString *>(value.constData())->size()));
        }
        const QString name = u"demo_col%1"_s.arg(column);
        platform::db::Parameter *parameter =
            db.addTable(name, platform::db::ParamInput, serverType, count, elementSize);
        if (!parameter) {
            m_failed = true;
            break;
        }
        for (int row = 0; row < count; ++row)
            parameter->setElement(row, m_rows.at(row).at(column));
        names << name;
    }

    QStringList markers;
    for (const QString &name : std::as_const(names))
        markers << u':' + name;
    const QString sql = u"insert into %1 (%2) values (%3)"_s.arg(m_table, m_columns.join(u", "_s),
                                                                  markers.join(u", "_s));
    if (m_failed || !db.executeSql(sql)) {
        m_failed = true;
        m_context.error = u"%1: %2"_s.arg(m_table, db.lastServerErrText());
    }
    // Every chunk uses the same parameter names, so they are removed after a failure too; names
    // holds just those that were created.
    for (const QString &name : std::as_const(names))
        db.removeParameter(name);
    m_rows.clear();
}

bool writeRows(DemoContext &context, const QString &table, const QStringList &columns,
               const QList<QList<QVariant>> &rows)
{
    RowWriter writer(context, table, columns);
    for (const QList<QVariant> &row : rows)
        writer.add(row);
    return writer.finish();
}

bool runStatement(DemoContext &context, const QString &table, const QString &sql,
                  const QList<std::pair<QString, QVariant>> &values)
{
    platform::db::Database &db = context.db;
    for (const auto &[name, value] : values)
        db.addParameter(name, value, platform::db::ParamInput);
    const bool done = db.executeSql(sql);
    if (!done)
        context.error = table + u": "_s + db.lastServerErrText();
    // The values are unbound whether or not the statement succeeded, which frees their names for
    // the next one.
    for (const auto &value : values)
        db.removeParameter(value.first);
    return done;
}

} // namespace db::demo
