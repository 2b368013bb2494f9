#pragma once

// The database interface the system is written against: one database object per session,
// result sets with record count and typed fields, statement execution, named scalar and
// array parameters that live on the database until removed, one session-wide transaction,
// and the server's last error text in the form "ORA-nnnnn: message".
//
// Two engines stand behind it: SQLite (embedded, the default) and PostgreSQL. Every
// statement text passes through one rewrite step before it reaches the engine (see
// Rewrite.h); an anonymous block "Begin NAME(args); end;" is dispatched to a server
// procedure registered in C++ (see Procedures.h).

#include "platform/db/ResultColumn.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace platform::db {

enum class Engine { Sqlite, Postgres };

// Field type numbers as the result layout reads them. Any other number (dates, long and raw
// columns) is a type whose cells the result layout leaves empty.
enum FieldType : int {
    TypeInteger = 3,
    TypeLong = 4,
    TypeDouble = 7,
    TypeDate = 8,
    TypeText = 10,
    TypeRaw = 23,
};

enum ParamIo : int { ParamInput = 1, ParamOutput = 2, ParamInputOutput = 3 };
enum ServerType : int { ServerVarchar2 = 1, ServerNumber = 2, ServerChar = 96 };

struct Field
{
    QString name;      // as the server reports it: ASCII letters upper-cased
    int type = TypeText;
    int definedSize = 0; // declared width of a VARCHAR(n) column, 0 when unknown
};

// A named bind variable. Scalar parameters hold one value; array parameters (added with
// addTable) hold arraySize elements and make a statement run once per element.
class Parameter
{
public:
    Parameter(const QString &name, int ioType, const QVariant &value);
    Parameter(const QString &name, int ioType, int serverType, int arraySize, int elementSize);

    QString name() const { return m_name; }
    int ioType() const { return m_ioType; }
    int serverType() const { return m_serverType; }
    void setServerType(int type) { m_serverType = type; }

    QVariant value() const { return m_value; }
    void setValue(const QVariant &value) { m_value = value; }

    bool isArray() const { return m_isArray; }
    int arraySize() const { return int(m_elements.size()); }
    int elementSize() const { return m_elementSize; }
    QVariant element(int index) const;
    bool setElement(int index, const QVariant &value); // false when index is out of range

private:
    QString m_name;
    int m_ioType;
    int m_serverType = ServerVarchar2;
    QVariant m_value;
    bool m_isArray = false;
    int m_elementSize = 0;
    QList<QVariant> m_elements;
};

class Database;

// How a kept dynaset or statement reaches its database: the pointer follows the session
// through a reconnection (Database::handOver) and is null once no database holds it.
using DatabaseLink = std::shared_ptr<Database *>;

// A query result, fetched whole when it is opened. Values are null for SQL NULL, qint64 for
// integers, double for other numbers, QString for text, QByteArray for raw data. The rows are
// kept in the engine's compact form (ResultColumn.h); values are made when they are read.
class Dynaset
{
public:
    virtual ~Dynaset() = default;

    int recordCount() const { return m_recordCount; }
    int fieldCount() const { return int(m_fields.size()); }
    const Field &field(int index) const { return m_fields.at(index); }
    const QList<Field> &fields() const { return m_fields; }

    // Cursor over the records.
    void moveFirst() { m_position = 0; }
    void moveNext() { ++m_position; }
    bool isEof() const { return m_position >= m_recordCount; }
    // Null past the last record.
    QVariant value(int field) const
    {
        return isEof() ? QVariant() : m_columns.at(field).value(m_position);
    }

    // Direct access by field and record (record from 0).
    QVariant at(int field, int record) const { return m_columns.at(field).value(record); }
    // A field's values in the engine's form; the result layout reads them without a copy.
    const ResultColumn &resultColumn(int field) const { return m_columns.at(field); }
    // A field's values as QVariants, made on the first call for the field and kept.
    const QList<QVariant> &column(int field) const;

    // Runs the query again with the current parameter values and moves to the first record;
    // false on failure (the database's last error text tells why) and the dynaset keeps its
    // old rows. A closed dynaset cannot be refreshed, nor one whose database is gone.
    bool refresh();
    // The database the dynaset runs on: the one that took over its session after a
    // reconnection, nullptr when there is none.
    Database *database() const { return *m_link; }
    // Releases the rows.
    void close();
    bool isOpen() const { return m_open; }

protected:
    friend class Database;
    Dynaset(DatabaseLink link, const QString &sql) : m_link(std::move(link)), m_sql(sql) {}

    DatabaseLink m_link;
    QString m_sql;
    QList<Field> m_fields;
    QList<ResultColumn> m_columns; // one per field, recordCount values each
    mutable QList<QList<QVariant>> m_madeColumns; // column(): per field, empty until asked for
    int m_recordCount = 0;
    int m_position = 0;
    bool m_open = true;
};

// An executed statement that can be executed again with the current parameter values.
// Closing it only marks it closed: it keeps its text and can still be executed again.
class SqlStmt
{
public:
    // false when it fails or its database is gone.
    bool refresh();
    void close() { m_open = false; }
    bool isOpen() const { return m_open; }
    // As Dynaset::database.
    Database *database() const { return *m_link; }

private:
    friend class Database;
    SqlStmt(DatabaseLink link, const QString &sql) : m_link(std::move(link)), m_sql(sql) {}

    DatabaseLink m_link;
    QString m_sql;
    bool m_open = true;
};

// One session with its database. Outside beginTrans ... commitTrans/rollback every statement
// commits at once.
class Database
{
public:
    // dsn: "sqlite:<file>" (relative to baseDir) or a PostgreSQL URI "postgresql://...".
    // user and password are given to PostgreSQL when not empty. nullptr on failure, with the
    // reason ("ORA-nnnnn: ...") in *errorText and, in *cause, what an administrator can act on:
    // the file that is missing, the server's own words with its address, the account refused.
    // A password never stands in the cause.
    static std::unique_ptr<Database> open(const QString &dsn, const QString &user,
                                          const QString &password, const QString &baseDir,
                                          QString *errorText, QString *cause = nullptr);
    // The same database for queries only; the engine itself refuses every write. SQLite: the
    // file opened read-only with query_only; PostgreSQL: every transaction read-only, each
    // statement stopped after statementTimeoutMs. A caller that runs outside input keeps each
    // query inside beginTrans ... rollback, so that no setting it changes outlives it.
    static std::unique_ptr<Database> openReadOnly(const QString &dsn, const QString &user,
                                                  const QString &password, const QString &baseDir,
                                                  int statementTimeoutMs, QString *errorText,
                                                  QString *cause = nullptr);
    virtual ~Database();

    virtual Engine engine() const = 0;

    // Queries. nullptr on failure; lastServerErrText() tells why.
    std::unique_ptr<Dynaset> createDynaset(const QString &sql, int options = 0);

    // A query of outside input, watched while it runs: its rows come only as far as the watch
    // lets them, and the engine is stopped where the watch says so.
    struct FetchWatch
    {
        int maxRows = 0; // the most rows kept; a query with more stops there (0: no limit)
        // Asked now and then while the engine works and its rows come (rows: how many came so
        // far); false stops the query, which keeps the rows that came.
        std::function<bool(int rows)> keepGoing;
        // Given once, when firstRows rows have come and more follow, the rows so far, for a
        // caller that shows them before the query ends; the copies share nothing with the rest.
        int firstRows = 0;
        std::function<void(const QList<Field> &fields, const QList<ResultColumn> &columns, int rows)> showFirst;
        // The most memory the kept rows may take; the query stops before the row that would pass
        // it, the first row too, counting each field's size as the engine gives it, before the
        // value is copied (0: no limit). On SQLite no value may take more inside the engine
        // either, even one only made on the way to a row; the query stops there as well.
        qint64 maxBytes = 0;
        // What the caller keeps for each row beside the columns, counted in maxBytes.
        qint64 rowBytes = 0;
    };
    enum class FetchEnd { Whole, RowLimit, ByteLimit, Stopped };
    // As createDynaset; *end tells whether the set holds every row of the query.
    std::unique_ptr<Dynaset> createDynaset(const QString &sql, const FetchWatch &watch, FetchEnd *end);

    // False once the connection is lost: every later call fails, and only a new one helps.
    bool isConnected() const { return engineConnected(); }

    // A statement, a query (its rows are discarded) or an anonymous block. Named parameters
    // that the text writes as ":name" are bound from the database's parameters; an array
    // parameter runs the statement once per element.
    bool executeSql(const QString &sql);

    // Executes the statement once and keeps it for SqlStmt::refresh. nullptr on failure.
    std::unique_ptr<SqlStmt> createSql(const QString &sql, int options = 0);

    // Parameters, matched by name without regard to case. The database owns them; a pointer
    // stays valid until the parameter is removed.
    Parameter *addParameter(const QString &name, const QVariant &value, int ioType);
    Parameter *addTable(const QString &name, int ioType, int serverType, int arraySize,
                        int elementSize);
    Parameter *parameter(const QString &name) const;
    bool removeParameter(const QString &name);

    // What a session hands over to the database that replaces it after a reconnection: its
    // parameters (the pointers to them stay valid) and its kept dynasets and statements.
    struct Session
    {
        DatabaseLink link;
        std::vector<std::unique_ptr<Parameter>> parameters;
    };
    // Takes the session out of this database: its kept objects then reach no database until
    // another one adopts the session. Calls on this database go on as before.
    Session releaseSession();
    // Takes over a session released by an earlier database; its parameters join this one's.
    void adoptSession(Session &&session);

    // The session's one transaction. Commit and rollback without an open transaction are
    // accepted and change nothing.
    bool beginTrans();
    bool commitTrans();
    bool rollback();
    bool inTransaction() const { return m_inTransaction; }

    // "ORA-nnnnn: message" of the last call that failed on this database; empty after a
    // statement, query or transaction call that succeeded, so the number always belongs to
    // the call that just failed. Parameter calls that succeed leave it as it is (a wrapper
    // removes its parameters before it reports). A failure that never reached the server
    // (an unknown parameter name, ...) gives a text without "ORA-"; any statement on a lost
    // connection gives ORA-03114.
    QString lastServerErrText() const { return m_lastError; }

    // Seams for tests. breakConnectionForTest drops the connection as a failing network or
    // server would: every later call fails (SQLite closes its handle: ORA-03114; PostgreSQL
    // shuts its socket: ORA-03113 for the call that finds it, ORA-03114 after).
    // setLockTimeoutForTest shortens the wait for a lock held by another connection.
    virtual void breakConnectionForTest() = 0;
    virtual bool setLockTimeoutForTest(int milliseconds) = 0;

protected:
    Database() = default;

    // What a backend provides. The common layer has already rewritten the text for the
    // engine, replaced the ":name" markers by the engine's positional markers and collected
    // their values in order. A backend reports a failure by returning false after setting
    // m_lastError to the "ORA-nnnnn: ..." text (OraErrors.h).
    struct Rows
    {
        QList<Field> fields;
        QList<ResultColumn> columns; // one per field
        int recordCount = 0;
    };
    // rows is nullptr for statements (a query's rows are then discarded). Inside an open
    // transaction a failing statement undoes only itself.
    virtual bool engineExecute(const QString &sql, const QList<QVariant> &values, Rows *rows) = 0;
    // A statement run once per element of an array parameter: valuesAt(i) gives the values
    // of element i. It runs as one statement (the caller undoes all of it on failure), so
    // the elements need no statement-level protection of their own.
    using ElementValues = std::function<QList<QVariant>(int)>;
    virtual bool engineExecuteArray(const QString &sql, int count, const ElementValues &valuesAt);

    // One savepoint name serves every nesting level: each level releases or rolls back to
    // the savepoint it set before the next outer level acts.
    enum class Control { Begin, Commit, Rollback, Savepoint, ReleaseSavepoint, RollbackToSavepoint };
    virtual bool engineControl(Control op) = 0;
    virtual bool engineConnected() const = 0;

    // For the backends, in the row loop of a query (beforeRow: rows have come and another is
    // there, its fields taking rowBytes as the engine holds them) and while the engine works on
    // it: false once a watched query is to stop, the reason in m_fetchEnd. Always true for a
    // query without a watch.
    bool fetchGoesOn(int rows, bool beforeRow, qint64 rowBytes = 0);
    bool isWatched() const { return m_watch != nullptr; }
    FetchEnd fetchEnd() const { return m_fetchEnd; }
    // The watched query's memory budget (0: none), for a backend whose engine holds each value
    // to it; a query that the engine stops there ends as one past the budget.
    qint64 watchedMaxBytes() const { return m_watch ? m_watch->maxBytes : 0; }
    void stopAtByteLimit() { m_fetchEnd = FetchEnd::ByteLimit; }

    QString m_lastError;
    bool m_inTransaction = false;

private:
    friend class Dynaset;
    friend class SqlStmt;

    bool fail(const QString &errorText);
    Parameter *keepParameter(std::unique_ptr<Parameter> parameter);
    bool runQuery(const QString &sql, Rows *rows);
    bool runStatement(const QString &sql, Rows *rows);
    bool runBlock(const QString &sql);
    static void fill(Dynaset &dynaset, Rows &&rows);
    // Runs body as one statement: inside an open transaction a failure undoes all that body
    // did; outside one, body runs in its own transaction that commits when it succeeds.
    template <typename Body> bool runAsOneStatement(Body body);

    // by case-folded name: a statement of many markers finds each of them at once
    std::unordered_map<QString, std::unique_ptr<Parameter>> m_parameters;
    const FetchWatch *m_watch = nullptr;
    FetchEnd m_fetchEnd = FetchEnd::Whole;
    Rows *m_fetching = nullptr; // the rows of a watched query while they come
    bool m_firstShown = false;
    DatabaseLink m_link = std::make_shared<Database *>(this);
};

// "ORA-" + five digits + ": " + message.
QString oraErrorText(int number, const QString &message);

} // namespace platform::db
