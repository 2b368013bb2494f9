/*
 * Opens a connection by its DSN and carries the work that does not depend on the engine: named
 * parameters, blocks, transactions and result sets. Queries and commands go through runStatement()
 * or, for blocks, runBlock(), and reach the engine by engineExecute() and engineControl(). A
 * failure returns false or null and leaves its text in m_lastError. Dynasets and statements share
 * m_link, a pointer to the database pointer, so they can notice that their database is gone or be
 * moved to another one.
 */
#include "platform/db/Database.h"

#include "platform/db/Block.h"
#include "platform/db/OraErrors.h"
#include "platform/db/Rewrite.h"
#include "platform/db/postgres/PgDatabase.h"
#include "platform/db/sqlite/SqliteDatabase.h"

#include <QDir>

#include <optional>

namespace platform::db {

// The number is padded to five digits, so 942 gives ORA-00942. The message goes in last, which
// keeps a %1 inside it from being taken for a placeholder.
QString oraErrorText(int number, const QString &message)
{
    return QStringLiteral("ORA-%1: %2").arg(number, 5, 10, QLatin1Char('0')).arg(message);
}

namespace {

// readOnlyTimeoutMs: empty for a connection that may write.
std::unique_ptr<Database> openDsn(const QString &dsn, const QString &user, const QString &password,
                                  const QString &baseDir, std::optional<int> readOnlyTimeoutMs,
                                  QString *errorText, QString *cause)
{
    const QString name = dsn.trimmed();
    const QLatin1StringView sqlitePrefix("sqlite:");
    if (name.startsWith(sqlitePrefix, Qt::CaseInsensitive)) {
        // A relative path is taken from baseDir and an absolute one stays as it is:
        // sqlite:data/a.db with base /srv opens /srv/data/a.db.
        const QString path = QDir(baseDir).absoluteFilePath(name.mid(sqlitePrefix.size()));
        // SQLite is told only that the connection is read-only; the length of the timeout goes to
        // PostgreSQL alone.
        return openSqlite(path, errorText, cause, readOnlyTimeoutMs.has_value());
    }
    if (name.startsWith(QLatin1StringView("postgresql://"), Qt::CaseInsensitive)
        || name.startsWith(QLatin1StringView("postgres://"), Qt::CaseInsensitive)) {
        return openPostgres(name, user, password, errorText, cause, readOnlyTimeoutMs);
    }
    if (errorText)
        *errorText = ora::text(ora::CannotResolve);
    // the text itself is not repeated: it may hold an account's password
    if (cause)
        *cause = name.isEmpty() ? QStringLiteral("no DSN is given")
                                : QStringLiteral("the DSN is neither \"sqlite:<file>\" nor a "
                                                 "\"postgresql://\" URI");
    return nullptr;
}

} // namespace

std::unique_ptr<Database> Database::open(const QString &dsn, const QString &user,
                                         const QString &password, const QString &baseDir,
                                         QString *errorText, QString *cause)
{
    return openDsn(dsn, user, password, baseDir, std::nullopt, errorText, cause);
}

std::unique_ptr<Database> Database::openReadOnly(const QString &dsn, const QString &user,
                                                 const QString &password, const QString &baseDir,
                                                 int statementTimeoutMs, QString *errorText,
                                                 QString *cause)
{
    return openDsn(dsn, user, password, baseDir, statementTimeoutMs, errorText, cause);
}

// Dynasets and statements may outlive the database. Their shared link then reads null, and their
// refresh() returns false.
Database::~Database()
{
    *m_link = nullptr;
}

// Hands over the link and the parameters, so that another Database can take the place of this one
// for the objects already made. Until adoptSession() the link reads null and those objects cannot
// refresh.
Database::Session Database::releaseSession()
{
    Session session{std::move(m_link), {}};
    *session.link = nullptr;
    // A new link is made at once because the destructor and adoptSession() write through m_link
    // without a check.
    m_link = std::make_shared<Database *>(this);
    session.parameters.reserve(m_parameters.size());
    // Moving the owning pointers leaves the Parameter objects where they are, so pointers that
    // callers hold stay valid.
    for (auto &[name, p] : m_parameters)
        session.parameters.push_back(std::move(p));
    m_parameters.clear();
    return session;
}

void Database::adoptSession(Session &&session)
{
    for (auto &p : session.parameters) {
        // A name already present here wins; the incoming parameter of that name is destroyed by
        // the clear below.
        if (!parameter(p->name()))
            keepParameter(std::move(p));
    }
    session.parameters.clear();
    if (!session.link)
        return;
    *m_link = nullptr;
    // Objects made here before the adoption held the old link, which now reads null for good.
    // Those that came with the session point to this database from here on.
    m_link = std::move(session.link);
    *m_link = this;
}

// Returns false in every case, so that a caller can record the error and leave in one statement.
bool Database::fail(const QString &errorText)
{
    m_lastError = errorText;
    return false;
}

void Database::fill(Dynaset &dynaset, Rows &&rows)
{
    dynaset.m_fields = std::move(rows.fields);
    dynaset.m_columns = std::move(rows.columns);
    // Dynaset::column() tells a stale column by its row count alone. Without this clear, a refresh
    // that brings as many rows as before would go on showing the old values.
    dynaset.m_madeColumns.clear();
    dynaset.m_recordCount = rows.recordCount;
    dynaset.m_position = 0;
    dynaset.m_open = true;
}

std::unique_ptr<Dynaset> Database::createDynaset(const QString &sql, int /*options*/)
{
    Rows rows;
    // fetchGoesOn() measures and shows the rows through this pointer while the query runs. It is
    // reset before the local rows are moved away or go out of scope.
    m_fetching = m_watch ? &rows : nullptr;
    const bool ran = runQuery(sql, &rows);
    m_fetching = nullptr;
    if (!ran)
        return nullptr;
    std::unique_ptr<Dynaset> dynaset(new Dynaset(m_link, sql));
    fill(*dynaset, std::move(rows));
    return dynaset;
}

std::unique_ptr<Dynaset> Database::createDynaset(const QString &sql, const FetchWatch &watch, FetchEnd *end)
{
    m_watch = &watch;
    m_fetchEnd = FetchEnd::Whole;
    m_firstShown = false;
    std::unique_ptr<Dynaset> dynaset = createDynaset(sql);
    m_watch = nullptr;
    // The reason is reported also when the query failed and no dynaset is returned.
    if (end)
        *end = m_fetchEnd;
    return dynaset;
}

// Returns false when the fetch has to end, with the reason in m_fetchEnd. Once a reason is set,
// later calls keep answering false without asking the watch again.
bool Database::fetchGoesOn(int rows, bool beforeRow, qint64 rowBytes)
{
    if (!m_watch || m_fetchEnd != FetchEnd::Whole)
        return m_fetchEnd == FetchEnd::Whole;
    // The limit applies only when a further row arrives: with maxRows 100, a result of exactly 100
    // rows still ends as Whole, and the 101st makes it RowLimit.
    if (beforeRow && m_watch->maxRows > 0 && rows >= m_watch->maxRows) {
        m_fetchEnd = FetchEnd::RowLimit;
        return false;
    }
    if (beforeRow && m_fetching && m_watch->maxBytes > 0) {
        // the row that comes counts before it is kept: one row can be larger than the budget
        qint64 bytes = qint64(rows + 1) * m_watch->rowBytes + rowBytes;
        // The estimate adds a fixed cost per row, the coming row and the columns so far: with 9
        // rows kept, 16 bytes a row and 500 coming, it is 10 * 16 + 500 = 660 plus the columns.
        for (const ResultColumn &column : std::as_const(m_fetching->columns))
            bytes += column.memoryBytes();
        if (bytes > m_watch->maxBytes) {
            m_fetchEnd = FetchEnd::ByteLimit;
            return false;
        }
    }
    if (beforeRow && m_fetching && m_watch->showFirst && !m_firstShown && m_watch->firstRows > 0 &&
        rows >= m_watch->firstRows) {
        // The first rows are shown once per watched fetch, when a row beyond them arrives. A
        // result of firstRows rows or fewer ends without this call.
        m_firstShown = true;
        m_watch->showFirst(m_fetching->fields, m_fetching->columns, rows);
    }
    // between rows the watch is asked every 64 rows: rows come fast
    if (beforeRow && rows % 64 != 0)
        return true;
    // Before rows this is reached at counts 0, 64, 128 and so on; a call that is not before a row
    // asks at any count.
    if (m_watch->keepGoing && !m_watch->keepGoing(rows)) {
        m_fetchEnd = FetchEnd::Stopped;
        return false;
    }
    return true;
}

bool Database::runQuery(const QString &sql, Rows *rows)
{
    m_lastError.clear();
    if (!engineConnected())
        return fail(ora::text(ora::NotConnected));
    // A block calls a procedure and has no rows to give, so it is refused as a query.
    if (isBlock(sql))
        return fail(ora::text(ora::InvalidSql));
    return runStatement(sql, rows);
}

bool Database::executeSql(const QString &sql)
{
    m_lastError.clear();
    if (!engineConnected())
        return fail(ora::text(ora::NotConnected));
    if (isBlock(sql))
        return runBlock(sql);
    return runStatement(sql, nullptr);
}

// The text runs at once, and an object is returned only after it succeeded; its refresh() runs the
// same text again.
std::unique_ptr<SqlStmt> Database::createSql(const QString &sql, int /*options*/)
{
    if (!executeSql(sql))
        return nullptr;
    return std::unique_ptr<SqlStmt>(new SqlStmt(m_link, sql));
}

// Makes the work of body all or nothing. Outside a transaction it opens one of its own; inside one
// it sets a savepoint, so that a failure undoes body's work and keeps what the transaction did
// earlier.
template <typename Body> bool Database::runAsOneStatement(Body body)
{
    if (!m_inTransaction) {
        if (!engineControl(Control::Begin))
            return false;
        // A nested call, such as an array statement run by a procedure, then takes the savepoint
        // path and does not try to begin a second transaction.
        m_inTransaction = true; // the statements of body see the transaction
        const bool ok = body();
        m_inTransaction = false;
        if (ok) {
            if (engineControl(Control::Commit))
                return true;
            // The text is saved first because the rollback can overwrite m_lastError, and the
            // caller needs the original cause.
            const QString error = m_lastError;
            engineControl(Control::Rollback);
            return fail(error);
        }
        const QString error = m_lastError;
        engineControl(Control::Rollback);
        return fail(error);
    }
    if (!engineControl(Control::Savepoint))
        return false;
    if (body())
        return engineControl(Control::ReleaseSavepoint);
    const QString error = m_lastError;
    // Rolling back to a savepoint leaves the savepoint itself in place, so it is released as well.
    if (engineControl(Control::RollbackToSavepoint))
        engineControl(Control::ReleaseSavepoint);
    return fail(error);
}

bool Database::runStatement(const QString &sql, Rows *rows)
{
    const EngineSql engineSql = rewriteForEngine(sql, engine());
    if (!engineSql.error.isEmpty())
        return fail(engineSql.error);
    QList<const Parameter *> bound;
    bound.reserve(engineSql.bindNames.size());
    // -1 means that no array has been met; 0 is a real size, so an empty array still takes the
    // array path.
    int arraySize = -1;
    for (const QString &name : engineSql.bindNames) {
        const Parameter *p = parameter(name);
        if (!p)
            return fail(QStringLiteral("no parameter named %1").arg(name));
        if (p->isArray()) {
            if (arraySize >= 0 && p->arraySize() != arraySize)
                return fail(QStringLiteral("array parameters of different sizes in one statement"));
            arraySize = p->arraySize();
        }
        bound.append(p);
    }

    auto valuesAt = [&bound](int element) {
        QList<QVariant> values;
        values.reserve(bound.size());
        // A plain parameter repeats its value for every element: an array of 3 beside one plain
        // value gives three executions with that value in each.
        for (const Parameter *p : bound)
            values.append(p->isArray() ? p->element(element) : p->value());
        return values;
    };

    // Without arrays the element number is not used, so 0 serves as a filler.
    if (arraySize < 0)
        return engineExecute(engineSql.text, valuesAt(0), rows);
    if (rows)
        return fail(QStringLiteral("a query cannot take an array parameter"));
    return runAsOneStatement([&] { return engineExecuteArray(engineSql.text, arraySize, valuesAt); });
}

// Stops at the first element that fails; runAsOneStatement() around it undoes the elements before.
bool Database::engineExecuteArray(const QString &sql, int count, const ElementValues &valuesAt)
{
    for (int i = 0; i < count; ++i) {
        if (!engineExecute(sql, valuesAt(i), nullptr))
            return false;
    }
    return true;
}

bool Database::runBlock(const QString &sql)
{
    const std::optional<BlockCall> block = parseBlock(sql);
    if (!block)
        return fail(ora::text(ora::InvalidSql));
    const Procedure *procedure = findProcedure(block->name);
    if (!procedure)
        return fail(ora::unknownProcedure(block->name));
    // Bind names are checked before the transaction or savepoint is opened, so a missing parameter
    // fails without any work to undo.
    for (const ProcedureCall::Argument &arg : block->arguments) {
        if (!arg.bindName.isEmpty() && !parameter(arg.bindName))
            return fail(QStringLiteral("no parameter named %1").arg(arg.bindName));
    }

    ProcedureCall call(*this, block->name, block->arguments);
    return runAsOneStatement([&] {
        if ((*procedure)(call)) {
            m_lastError.clear(); // failures the procedure chose to ignore
            return true;
        }
        // The procedure's own text comes first, then the error of its last failed statement. The
        // general text covers a procedure that returned false and left neither.
        if (!call.errorText().isEmpty())
            m_lastError = call.errorText();
        else if (m_lastError.isEmpty())
            m_lastError = ora::internalError(QStringLiteral("procedure"), block->name);
        return false;
    });
}

Parameter *Database::addParameter(const QString &name, const QVariant &value, int ioType)
{
    if (parameter(name)) {
        fail(QStringLiteral("a parameter named %1 already exists").arg(name));
        return nullptr;
    }
    return keepParameter(std::make_unique<Parameter>(name, ioType, value));
}

Parameter *Database::addTable(const QString &name, int ioType, int serverType, int arraySize,
                              int elementSize)
{
    if (parameter(name)) {
        fail(QStringLiteral("a parameter named %1 already exists").arg(name));
        return nullptr;
    }
    // An array of size 0 is accepted; only negative sizes are refused.
    if (arraySize < 0 || elementSize < 0) {
        fail(QStringLiteral("invalid array size for parameter %1").arg(name));
        return nullptr;
    }
    return keepParameter(std::make_unique<Parameter>(name, ioType, serverType, arraySize, elementSize));
}

// The name must not be taken yet: emplace() keeps the existing entry, and the new object would be
// destroyed while its pointer is returned. The callers check this with parameter().
Parameter *Database::keepParameter(std::unique_ptr<Parameter> parameter)
{
    Parameter *kept = parameter.get();
    m_parameters.emplace(kept->name().toCaseFolded(), std::move(parameter));
    return kept;
}

Parameter *Database::parameter(const QString &name) const
{
    // Names are folded on storing and on lookup, so :Id and :ID mean the same parameter.
    const auto it = m_parameters.find(name.toCaseFolded());
    return it == m_parameters.end() ? nullptr : it->second.get();
}

bool Database::removeParameter(const QString &name)
{
    // Erasing destroys the parameter, so pointers returned by addParameter() or addTable() for it
    // end here.
    if (m_parameters.erase(name.toCaseFolded()) == 0)
        return fail(QStringLiteral("no parameter named %1").arg(name));
    return true;
}

bool Database::beginTrans()
{
    m_lastError.clear();
    if (!engineConnected())
        return fail(ora::text(ora::NotConnected));
    if (m_inTransaction)
        return fail(QStringLiteral("a transaction is already open"));
    if (!engineControl(Control::Begin))
        return false;
    // Set only after the engine agreed, so a failed begin leaves the session outside a
    // transaction.
    m_inTransaction = true;
    return true;
}

bool Database::commitTrans()
{
    m_lastError.clear();
    // Committing with no transaction open counts as success and does not reach the engine.
    if (!m_inTransaction)
        return true;
    m_inTransaction = false;
    if (engineControl(Control::Commit))
        return true;
    // A commit that failed must not leave the engine inside a transaction that the session
    // believes closed: later statements would silently join it.
    const QString error = m_lastError;
    engineControl(Control::Rollback);
    return fail(error);
}

bool Database::rollback()
{
    m_lastError.clear();
    if (!m_inTransaction)
        return true;
    // The session counts as outside a transaction even when the engine reports that the rollback
    // failed.
    m_inTransaction = false;
    return engineControl(Control::Rollback);
}

bool Dynaset::refresh()
{
    Database *db = *m_link;
    if (!db)
        return false;
    if (!m_open) {
        db->m_lastError = QStringLiteral("the dynaset is closed");
        return false;
    }
    // The new rows are collected apart, so a query that fails leaves the dynaset with its former
    // rows and position.
    Database::Rows rows;
    if (!db->runQuery(m_sql, &rows))
        return false;
    Database::fill(*this, std::move(rows));
    return true;
}

// Converts a column to variants on first request and keeps the list for later ones. The reference
// holds until a refresh or close() clears the lists; field must be a valid column index.
const QList<QVariant> &Dynaset::column(int field) const
{
    if (m_madeColumns.size() != m_columns.size())
        m_madeColumns.resize(m_columns.size());
    QList<QVariant> &made = m_madeColumns[field];
    const ResultColumn &values = m_columns.at(field);
    if (made.size() != values.size()) {
        made.clear();
        made.reserve(values.size());
        for (int row = 0; row < values.size(); ++row)
            made.append(values.value(row));
    }
    return made;
}

void Dynaset::close()
{
    // The text and the link stay, but refresh() refuses a closed dynaset, so closing is final.
    m_open = false;
    m_fields.clear();
    m_columns.clear();
    m_madeColumns.clear();
    m_recordCount = 0;
    m_position = 0;
}

bool SqlStmt::refresh()
{
    Database *db = *m_link;
    // Parameters are looked up again on each run, so the statement uses their present values.
    return db && db->executeSql(m_sql);
}

} // namespace platform::db
