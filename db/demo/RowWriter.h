#pragma once

// Inserts rows into one table with bound array parameters: one statement carries a chunk of
// rows, and no value is ever spelled into the SQL text.

#include <QList>
#include <QStringList>
#include <QVariant>

namespace db::demo {

struct DemoContext;

class RowWriter final
{
public:
    RowWriter(DemoContext &context, const QString &table, const QStringList &columns);

    // One value per column; a null QVariant is NULL.
    void add(const QList<QVariant> &row);
    // Writes what is left; false (with the context's error set) when any chunk failed.
    bool finish();

private:
    void flush();

    DemoContext &m_context;
    QString m_table;
    QStringList m_columns;
    QList<QList<QVariant>> m_rows;
    bool m_failed = false;
};

// Writes a small table in one go; false with the context's error set when it failed.
bool writeRows(DemoContext &context, const QString &table, const QStringList &columns,
               const QList<QList<QVariant>> &rows);

// Runs one statement over the table, with values bound to its ":name" markers; false with the
// context's error set when it failed.
bool runStatement(DemoContext &context, const QString &table, const QString &sql,
                  const QList<std::pair<QString, QVariant>> &values = {});

} // namespace db::demo
