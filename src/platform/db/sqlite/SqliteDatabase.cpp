#include "platform/db/sqlite/SqliteDatabase.h"

#include "platform/db/EngineSupport.h"
#include "platform/db/OraErrors.h"
#include "platform/db/WorkTables.h"
#include "platform/db/sqlite/SqliteConstraints.h"
#include "platform/db/sqlite/SqliteErrors.h"
#include "platform/db/sqlite/SqliteFieldTypes.h"
#include "platform/db/sqlite/SqliteFunctions.h"
#include "platform/db/sqlite/SqliteStatementCache.h"

#include <QFileInfo>

#include <sqlite3.h>

#include <algorithm>

namespace platform::db {

namespace {

constexpr int defaultBusyTimeoutMs = 10000;
constexpr int statementCacheSize = 200;
// Virtual machine steps between two calls of the progress handler of a watched query.
constexpr int ProgressSteps = 20000;

void appendValue(sqlite3_stmt *stmt, int column, ResultColumn &values)
{
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER:
        values.appendInteger(sqlite3_column_int64(stmt, column));
        break;
    case SQLITE_FLOAT:
        values.appendReal(sqlite3_column_double(stmt, column));
        break;
    case SQLITE_TEXT:
        values.appendText(reinterpret_cast<const char *>(sqlite3_column_text(stmt, column)),
                          sqlite3_column_bytes(stmt, column));
        break;
    case SQLITE_BLOB: {
        const void *data = sqlite3_column_blob(stmt, column);
        values.appendVariant(QByteArray(static_cast<const char *>(data), sqlite3_column_bytes(stmt, column)));
        break;
    }
    default:
        values.appendNull();
        break;
    }
}

// What the fields of the current row take as the engine holds them, read before any is copied.
qint64 rowBytes(sqlite3_stmt *stmt, int columnCount)
{
    qint64 bytes = 0;
    for (int c = 0; c < columnCount; ++c) {
        const int type = sqlite3_column_type(stmt, c);
        bytes += type == SQLITE_TEXT || type == SQLITE_BLOB ? sqlite3_column_bytes(stmt, c) : qint64(sizeof(qint64));
    }
    return bytes;
}

int bindValue(sqlite3_stmt *stmt, int index, const QVariant &value)
{
    switch (bindKind(value)) {
    case BindKind::Null:
        return sqlite3_bind_null(stmt, index);
    case BindKind::Integer:
        return sqlite3_bind_int64(stmt, index, value.toLongLong());
    case BindKind::Real:
        return sqlite3_bind_double(stmt, index, value.toDouble());
    case BindKind::Blob: {
        const QByteArray bytes = value.toByteArray();
        return sqlite3_bind_blob64(stmt, index, bytes.constData(), sqlite3_uint64(bytes.size()),
                                   SQLITE_TRANSIENT);
    }
    case BindKind::Text: {
        const QByteArray utf8 = value.toString().toUtf8();
        return sqlite3_bind_text64(stmt, index, utf8.constData(), sqlite3_uint64(utf8.size()),
                                   SQLITE_TRANSIENT, SQLITE_UTF8);
    }
    }
    return SQLITE_MISUSE;
}

// Leaves a cached statement ready for its next use, however the run ended.
struct ResetGuard
{
    sqlite3_stmt *stmt;
    ~ResetGuard()
    {
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
};

class SqliteDatabase final : public Database
{
public:
    explicit SqliteDatabase(sqlite3 *db) : m_db(db), m_statements(db, statementCacheSize) {}
    ~SqliteDatabase() override { closeHandle(); }

    bool configure(bool readOnly);

    Engine engine() const override { return Engine::Sqlite; }
    void breakConnectionForTest() override { closeHandle(); }
    bool setLockTimeoutForTest(int milliseconds) override
    {
        return m_db && sqlite3_busy_timeout(m_db, milliseconds) == SQLITE_OK;
    }

protected:
    bool engineExecute(const QString &sql, const QList<QVariant> &values, Rows *rows) override;
    bool engineControl(Control op) override;
    bool engineConnected() const override { return m_db != nullptr; }

private:
    bool run(const QString &sql, const QList<QVariant> &values, Rows *rows);
    static int progress(void *self)
    {
        auto *db = static_cast<SqliteDatabase *>(self);
        return db->fetchGoesOn(db->m_watchedRows, false) ? 0 : 1;
    }
    static QList<bool> describeColumns(sqlite3_stmt *stmt, Rows *rows);
    static void typeByValues(const QString &sql, const QList<bool> &typedByValue, Rows *rows);
    bool runAll(const QStringList &statements);
    void emptyWorkTables(QStringView namedIn);
    bool failed(int code, const QString &sql);
    void closeHandle();

    sqlite3 *m_db;
    SqliteStatementCache m_statements;
    SqliteConstraints m_constraints;
    int m_watchedRows = 0; // rows of the watched query so far
};

bool SqliteDatabase::configure(bool readOnly)
{
    sqlite3_extended_result_codes(m_db, 1);
    if (!registerOracleFunctions(m_db))
        return false;
    QStringList statements = {
        QStringLiteral("PRAGMA foreign_keys=ON"),
        QStringLiteral("PRAGMA case_sensitive_like=ON"),
        QStringLiteral("PRAGMA busy_timeout=%1").arg(defaultBusyTimeoutMs),
        // A statistic reads millions of rows: a page cache of 64 MiB and the file mapped into
        // memory spare it most of the copying of pages.
        QStringLiteral("PRAGMA cache_size=-65536"),
        QStringLiteral("PRAGMA mmap_size=1073741824"),
    };
    // a read-only connection takes the journal mode that the writing ones have set
    if (!readOnly)
        statements += QStringLiteral("PRAGMA journal_mode=WAL");
    statements += workTableDefinitions(Engine::Sqlite);
    if (readOnly)
        statements += QStringLiteral("PRAGMA query_only=ON");
    return runAll(statements);
}

bool SqliteDatabase::runAll(const QStringList &statements)
{
    for (const QString &statement : statements) {
        if (!run(statement, {}, nullptr))
            return false;
    }
    return true;
}

void SqliteDatabase::closeHandle()
{
    m_statements.clear();
    if (m_db)
        sqlite3_close_v2(m_db);
    m_db = nullptr;
}

bool SqliteDatabase::failed(int code, const QString &sql)
{
    m_lastError = sqliteErrorText(m_db, code, sql, m_constraints);
    return false;
}

bool SqliteDatabase::run(const QString &sql, const QList<QVariant> &values, Rows *rows)
{
    if (!m_db) {
        m_lastError = ora::text(ora::NotConnected);
        return false;
    }
    int rc = SQLITE_OK;
    sqlite3_stmt *stmt = m_statements.get(sql, &rc);
    if (!stmt) {
        if (rc != SQLITE_OK)
            return failed(rc, sql);
        m_lastError = ora::text(ora::InvalidSql);
        return false;
    }
    ResetGuard guard{stmt};

    for (qsizetype i = 0; i < values.size(); ++i) {
        rc = bindValue(stmt, int(i + 1), values.at(i));
        if (rc != SQLITE_OK)
            return failed(rc, sql);
    }

    // A watched query is asked about between rows and, through the progress handler, while
    // the engine works towards the next one.
    const bool watched = rows && isWatched();
    m_watchedRows = 0;
    if (watched)
        sqlite3_progress_handler(m_db, ProgressSteps, &SqliteDatabase::progress, this);
    // The engine holds every value of a watched query to its memory budget: a value past it,
    // kept or only made on the way (a text put together of long ones), fails inside the engine
    // before it takes the memory.
    const qint64 budget = watched ? watchedMaxBytes() : 0;
    const int lengthLimit = sqlite3_limit(m_db, SQLITE_LIMIT_LENGTH, -1);
    if (budget > 0)
        sqlite3_limit(m_db, SQLITE_LIMIT_LENGTH, int(std::min<qint64>(budget, lengthLimit)));
    // The first step comes before the columns are read: a statement kept from before a
    // change of the schema is prepared again inside it.
    rc = sqlite3_step(stmt);
    const int columnCount = rows ? sqlite3_column_count(stmt) : 0;
    const QList<bool> typedByValue = rows ? describeColumns(stmt, rows) : QList<bool>();

    int recordCount = 0;
    for (; rc == SQLITE_ROW; rc = sqlite3_step(stmt)) {
        if (!rows)
            continue;
        if (watched && !fetchGoesOn(recordCount, true, rowBytes(stmt, columnCount)))
            break;
        for (int c = 0; c < columnCount; ++c)
            appendValue(stmt, c, rows->columns[c]);
        m_watchedRows = ++recordCount;
    }
    if (watched)
        sqlite3_progress_handler(m_db, 0, nullptr, nullptr);
    if (budget > 0) {
        sqlite3_limit(m_db, SQLITE_LIMIT_LENGTH, lengthLimit);
        if ((rc & 0xff) == SQLITE_TOOBIG)
            stopAtByteLimit();
    }
    const bool stopped = watched && fetchEnd() != FetchEnd::Whole;
    if (rc != SQLITE_DONE && !stopped) {
        if (rows)
            *rows = Rows();
        return failed(rc, sql);
    }

    if (rows) {
        rows->recordCount = recordCount;
        typeByValues(sql, typedByValue, rows);
    }
    return true;
}

// The names, declared types and widths of the result's columns. The list tells which columns
// have no declared type: expressions, which typeByValues types once their values are read.
QList<bool> SqliteDatabase::describeColumns(sqlite3_stmt *stmt, Rows *rows)
{
    const int columnCount = sqlite3_column_count(stmt);
    rows->fields.resize(columnCount);
    rows->columns.resize(columnCount);
    QList<bool> typedByValue(columnCount);
    for (int c = 0; c < columnCount; ++c) {
        Field &field = rows->fields[c];
        field.name = upperAscii(QString::fromUtf8(sqlite3_column_name(stmt, c)));
        const char *declType = sqlite3_column_decltype(stmt, c);
        typedByValue[c] = !declType || !*declType;
        if (!typedByValue[c]) {
            const DeclaredType declared = sqliteDeclaredType(QString::fromUtf8(declType));
            field.type = declared.type;
            field.definedSize = declared.definedSize;
        }
    }
    return typedByValue;
}

void SqliteDatabase::typeByValues(const QString &sql, const QList<bool> &typedByValue, Rows *rows)
{
    QStringList items;
    for (qsizetype c = 0; c < typedByValue.size(); ++c) {
        if (!typedByValue[c])
            continue;
        if (items.isEmpty())
            items = selectItems(sql);
        rows->fields[c].type = sqliteExpressionType(
            rows->columns[c], c < items.size() ? QStringView(items.at(c)) : QStringView());
    }
}

bool SqliteDatabase::engineExecute(const QString &sql, const QList<QVariant> &values, Rows *rows)
{
    const bool ok = run(sql, values, rows);
    // An auto-committed statement ends its transaction: rows it left in a work table go.
    if (!m_inTransaction)
        emptyWorkTables(sql);
    return ok;
}

void SqliteDatabase::emptyWorkTables(QStringView namedIn)
{
    if (!m_db)
        return;
    const QString error = m_lastError;
    for (const QString &table : workTableNames()) {
        if (namedIn.isNull() || namedIn.contains(table, Qt::CaseInsensitive))
            run(QStringLiteral("DELETE FROM temp.") + table, {}, nullptr);
    }
    m_lastError = error;
}

bool SqliteDatabase::engineControl(Control op)
{
    switch (op) {
    case Control::Begin:
        return run(QStringLiteral("BEGIN"), {}, nullptr);
    case Control::Commit:
        if (!run(QStringLiteral("COMMIT"), {}, nullptr))
            return false;
        emptyWorkTables(QStringView());
        return true;
    case Control::Rollback: {
        // SQLite itself rolls back after some failures; there is then nothing left to undo.
        const bool ok = (m_db && sqlite3_get_autocommit(m_db))
                        || run(QStringLiteral("ROLLBACK"), {}, nullptr);
        emptyWorkTables(QStringView());
        return ok;
    }
    case Control::Savepoint:
        return run(QStringLiteral("SAVEPOINT ravstat_unit"), {}, nullptr);
    case Control::ReleaseSavepoint:
        return run(QStringLiteral("RELEASE SAVEPOINT ravstat_unit"), {}, nullptr);
    case Control::RollbackToSavepoint:
        return run(QStringLiteral("ROLLBACK TO SAVEPOINT ravstat_unit"), {}, nullptr);
    }
    return false;
}

} // namespace

std::unique_ptr<Database> openSqlite(const QString &path, QString *errorText, QString *cause, bool readOnly)
{
    const auto fail = [&](const QString &why) {
        if (errorText)
            *errorText = ora::text(ora::CannotResolve);
        if (cause)
            *cause = QStringLiteral("the database file \"%1\" %2").arg(path, why);
        return nullptr;
    };
    if (!QFileInfo::exists(path))
        return fail(QStringLiteral("does not exist"));
    sqlite3 *handle = nullptr;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &handle,
                                   readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) {
        const QString why = QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close_v2(handle);
        return fail((readOnly ? QStringLiteral("cannot be opened for reading: ")
                              : QStringLiteral("cannot be opened for writing: "))
                    + why);
    }
    auto db = std::make_unique<SqliteDatabase>(handle);
    if (!db->configure(readOnly))
        return fail(QStringLiteral("cannot be used: ") + db->lastServerErrText());
    if (errorText)
        errorText->clear();
    if (cause)
        cause->clear();
    return db;
}

} // namespace platform::db
