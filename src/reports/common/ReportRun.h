#pragma once

// What every run holds while it counts: the busy pointer, restored however the run ends, and
// the database transaction of the run, rolled back unless the run commits it; and how it reads.

#include <QString>

class QueryResult;

namespace reports {

// Runs a query of the run in g_strSQL, so that a failure is logged with its own statement; a
// failure is reported through LIB_ShowError and gives false.
bool selectReported(const QString &sql, QueryResult &result);
// The same for a query of MARC heading columns, read as text however they are stored.
bool selectMarcReported(const QString &sql, QueryResult &result);
// The same for a statement of the run.
bool executeReported(const QString &sql);
// Whether the library is served by PostgreSQL, where some statements take a form of their own.
bool onPostgres();
// Once a work table is filled: PostgreSQL plans the statements that read it from statistics it
// does not gather for temporary tables by itself, so they are gathered there; SQLite needs none.
bool analyseWorkTable(const QString &table);

class RunTransaction final
{
public:
    RunTransaction();
    ~RunTransaction();
    RunTransaction(const RunTransaction &) = delete;
    RunTransaction &operator=(const RunTransaction &) = delete;
    void commit();

private:
    bool m_open = true;
};

// Gives every copy of "item" whose in-date differs from that of its accession record the
// latter's, committed at once, and logs each copy changed with its old and new date. -1 after a
// failure, which has been reported.
int correctItemInDates();
// The copies that correctItemInDates changes: prop_no, the in-date of item and that of the
// accession record. False after a failure, which has been reported.
bool selectItemInDatesToCorrect(QueryResult &changed);

} // namespace reports
