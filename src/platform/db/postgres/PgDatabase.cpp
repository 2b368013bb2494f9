#include "platform/db/postgres/PgDatabase.h"

#include "platform/db/EngineSupport.h"
#include "platform/db/OraErrors.h"
#include "platform/db/WorkTables.h"
#include "platform/db/postgres/PgErrors.h"
#include "platform/db/postgres/PgFieldTypes.h"

#include <QLocale>
#include <QStringList>
#include <QRegularExpression>
#include <QUrl>

#include <libpq-fe.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <vector>

namespace platform::db {

namespace {

struct ResultDeleter
{
    void operator()(PGresult *result) const { PQclear(result); }
};
using Result = std::unique_ptr<PGresult, ResultDeleter>;

bool succeeded(const PGresult *result)
{
    const ExecStatusType status = PQresultStatus(result);
    return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
}

QByteArray valueText(const QVariant &value, BindKind kind)
{
    switch (kind) {
    case BindKind::Integer:
        return QByteArray::number(value.toLongLong());
    case BindKind::Real:
        return QByteArray::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    case BindKind::Blob:
        return "\\x" + value.toByteArray().toHex();
    case BindKind::Text:
    case BindKind::Null:
        break;
    }
    return value.toString().toUtf8();
}

// What the fields of a received row take, read before any is copied.
qint64 rowBytes(const PGresult *result, int row)
{
    qint64 bytes = 0;
    for (int c = 0; c < PQnfields(result); ++c)
        bytes += PQgetlength(result, row, c);
    return bytes;
}

// The values of one execution as libpq takes them: texts, NULL as a null pointer.
class BoundTexts
{
public:
    explicit BoundTexts(const QList<QVariant> &values)
    {
        m_texts.reserve(values.size());
        m_pointers.reserve(values.size());
        for (const QVariant &value : values) {
            const BindKind kind = bindKind(value);
            if (kind == BindKind::Null) {
                m_pointers.push_back(nullptr);
                continue;
            }
            m_texts.push_back(valueText(value, kind));
            m_pointers.push_back(m_texts.back().constData());
        }
    }
    int count() const { return int(m_pointers.size()); }
    const char *const *values() const { return m_pointers.data(); }

private:
    std::vector<QByteArray> m_texts;
    std::vector<const char *> m_pointers;
};

// Executions of an array statement sent before their results are read: one round trip
// for each batch instead of one for each element.
constexpr int kPipelineBatch = 500;

class PgDatabase final : public Database
{
public:
    explicit PgDatabase(PGconn *conn) : m_conn(conn) {}
    ~PgDatabase() override { PQfinish(m_conn); }

    bool configure(std::optional<int> readOnlyTimeoutMs);

    Engine engine() const override { return Engine::Postgres; }
    void breakConnectionForTest() override { ::shutdown(PQsocket(m_conn), SHUT_RDWR); }
    bool setLockTimeoutForTest(int milliseconds) override
    {
        return command(QStringLiteral("SET lock_timeout = %1").arg(milliseconds), QString());
    }

protected:
    bool engineExecute(const QString &sql, const QList<QVariant> &values, Rows *rows) override;
    bool engineExecuteArray(const QString &sql, int count, const ElementValues &valuesAt) override;
    bool engineControl(Control op) override;
    bool engineConnected() const override { return !m_broken && PQstatus(m_conn) == CONNECTION_OK; }

private:
    bool command(const QString &sql, const QString &reportedSql);
    bool readPipelineResults(const QString &sql);
    bool stillConnected();
    bool failed(const PGresult *result, const QString &sql);
    static void receiveNotice(void *self, const PGresult *notice);
    static void describe(const PGresult *result, Rows *rows, std::vector<PgValueKind> *kinds);
    bool queryRows(const QString &sql, const BoundTexts &bound, Rows *rows);
    bool awaitResult(int rows);
    void cancelQuery();

    PGconn *m_conn;
    bool m_broken = false;
    bool m_killed = false; // the server said it ends this session
};

void PgDatabase::receiveNotice(void *self, const PGresult *notice)
{
    // A session ended while it was idle says so in a message that arrives between calls;
    // libpq hands it over as a notice. Other notices are of no interest here.
    if (QByteArrayView(PQresultErrorField(notice, PG_DIAG_SQLSTATE)) == "57P01")
        static_cast<PgDatabase *>(self)->m_killed = true;
}

bool PgDatabase::configure(std::optional<int> readOnlyTimeoutMs)
{
    PQsetNoticeReceiver(m_conn, &PgDatabase::receiveNotice, this);
    // Tables created at run time land in public; the compatibility functions of schema ora
    // are found after it (pg_catalog is searched first, and no ora function has the
    // signature of a built-in one).
    // Text literals are quoted by doubling apostrophes only: a backslash must stay an
    // ordinary character, whatever the server, database or role sets.
    QStringList statements = {
        QStringLiteral("SET standard_conforming_strings = on"),
        QStringLiteral("SET search_path = public, ora"),
        QStringLiteral("SET lock_timeout = '10s'"),
        // A statistic groups a period's rows in memory rather than on disk; its statements run
        // for milliseconds to seconds, where compiling them first costs more than it gains.
        QStringLiteral("SET work_mem = '64MB'"),
        QStringLiteral("SET jit = off"),
    };
    statements += workTableDefinitions(Engine::Postgres);
    if (readOnlyTimeoutMs) {
        statements << QStringLiteral("SET default_transaction_read_only = on")
                   << QStringLiteral("SET statement_timeout = %1").arg(*readOnlyTimeoutMs);
    }
    if (!command(statements.join(QLatin1StringView("; ")), QString()))
        return false;
    if (QByteArrayView(PQparameterStatus(m_conn, "standard_conforming_strings")) != "on") {
        m_lastError = ora::internalError(QStringLiteral("standard_conforming_strings"),
                                         QStringLiteral("the server keeps backslash escapes in text literals"));
        return false;
    }
    return true;
}

// Reads what the server sent while the session was idle, so that a session the server
// ended is found before a statement is sent into a closed socket (whose reset would lose the
// server's last message).
bool PgDatabase::stillConnected()
{
    if (!engineConnected()) {
        m_lastError = ora::text(ora::NotConnected);
        return false;
    }
    PQconsumeInput(m_conn);
    PQisBusy(m_conn); // parses what arrived: a message of the ended session becomes a notice
    if (PQstatus(m_conn) != CONNECTION_OK)
        return failed(nullptr, QString());
    return true;
}

bool PgDatabase::failed(const PGresult *result, const QString &sql)
{
    if (PQstatus(m_conn) != CONNECTION_OK) {
        // The call that finds the connection gone tells how; every later call is refused
        // as not connected.
        m_broken = true;
        const bool killed =
            m_killed || (result && QByteArrayView(PQresultErrorField(result, PG_DIAG_SQLSTATE)) == "57P01");
        m_lastError = ora::text(killed ? ora::SessionKilled : ora::EndOfChannel);
        return false;
    }
    m_lastError = result ? pgErrorText(result, sql)
                         : ora::internalError(QStringLiteral("libpq"),
                                              QString::fromUtf8(PQerrorMessage(m_conn)).trimmed());
    return false;
}

bool PgDatabase::command(const QString &sql, const QString &reportedSql)
{
    if (!stillConnected())
        return false;
    const Result result(PQexec(m_conn, sql.toUtf8().constData()));
    if (!result || !succeeded(result.get()))
        return failed(result.get(), reportedSql.isNull() ? sql : reportedSql);
    return true;
}

void PgDatabase::describe(const PGresult *result, Rows *rows, std::vector<PgValueKind> *kinds)
{
    const int fieldCount = PQnfields(result);
    rows->fields.resize(fieldCount);
    rows->columns.resize(fieldCount);
    kinds->resize(size_t(fieldCount));
    for (int c = 0; c < fieldCount; ++c) {
        const Oid oid = PQftype(result, c);
        const PgColumnType columnType = pgColumnType(oid);
        Field &field = rows->fields[c];
        field.name = upperAscii(QString::fromUtf8(PQfname(result, c)));
        field.type = columnType.type;
        field.definedSize = pgDefinedSize(oid, PQfmod(result, c));
        (*kinds)[size_t(c)] = columnType.kind;
    }
}

// Rows are read as they arrive, one at a time, so that the whole result never waits in
// libpq's memory beside its compact copy.
bool PgDatabase::queryRows(const QString &sql, const BoundTexts &bound, Rows *rows)
{
    if (!PQsendQueryParams(m_conn, sql.toUtf8().constData(), bound.count(), nullptr, bound.values(),
                           nullptr, nullptr, 0))
        return failed(nullptr, sql);
    PQsetSingleRowMode(m_conn);
    bool described = false;
    bool stopping = false; // a watched query told to stop: the rows still on their way are dropped
    std::vector<PgValueKind> kinds;
    for (;;) {
        if (isWatched() && !stopping && !awaitResult(rows->recordCount)) {
            cancelQuery();
            stopping = true;
        }
        PGresult *next = PQgetResult(m_conn);
        if (!next)
            break;
        const Result result(next);
        const ExecStatusType status = PQresultStatus(next);
        if (status == PGRES_SINGLE_TUPLE || status == PGRES_TUPLES_OK) {
            if (!described) {
                describe(next, rows, &kinds);
                described = true;
            }
            for (int r = 0; r < PQntuples(next) && !stopping; ++r) {
                if (isWatched() && !fetchGoesOn(rows->recordCount, true, rowBytes(next, r))) {
                    cancelQuery();
                    stopping = true;
                    break;
                }
                for (int c = 0; c < int(kinds.size()); ++c) {
                    if (PQgetisnull(next, r, c))
                        rows->columns[c].appendNull();
                    else
                        appendPgValue(rows->columns[c], PQgetvalue(next, r, c), PQgetlength(next, r, c), kinds[size_t(c)]);
                }
                ++rows->recordCount;
            }
        } else if (stopping && PQstatus(m_conn) == CONNECTION_OK
                   && QByteArrayView(PQresultErrorField(next, PG_DIAG_SQLSTATE)) == "57014") {
            continue; // the cancel that stopped it
        } else if (status != PGRES_COMMAND_OK) {
            // Rows that came before the failure are no result.
            failed(next, sql);
            *rows = Rows();
            while (PGresult *rest = PQgetResult(m_conn))
                PQclear(rest);
            return false;
        }
    }
    return true;
}

// Waits until the next result can be read without blocking, asking the watch of the query
// now and then while the server works; false when the watch stops it.
bool PgDatabase::awaitResult(int rows)
{
    while (PQisBusy(m_conn)) {
        pollfd socket{PQsocket(m_conn), POLLIN, 0};
        ::poll(&socket, 1, 25);
        if (!PQconsumeInput(m_conn))
            return true; // the connection failed: the next result says how
        if (!fetchGoesOn(rows, false))
            return false;
    }
    return true;
}

// Asks the server to stop the running statement; what it still sends is read and dropped.
void PgDatabase::cancelQuery()
{
    if (PGcancel *cancel = PQgetCancel(m_conn)) {
        char error[256];
        PQcancel(cancel, error, int(sizeof error));
        PQfreeCancel(cancel);
    }
}

bool PgDatabase::engineExecute(const QString &sql, const QList<QVariant> &values, Rows *rows)
{
    if (!stillConnected())
        return false;
    // PostgreSQL gives up a whole transaction after one failed statement; the system expects
    // a failed statement to undo only itself.
    if (m_inTransaction && !command(QStringLiteral("SAVEPOINT ravstat_stmt"), sql))
        return false;

    const BoundTexts bound(values);
    bool ok = true;
    if (rows) {
        ok = queryRows(sql, bound, rows);
    } else {
        const Result result(PQexecParams(m_conn, sql.toUtf8().constData(), bound.count(), nullptr,
                                         bound.values(), nullptr, nullptr, 0));
        ok = result && succeeded(result.get());
        if (!ok)
            failed(result.get(), sql);
    }

    if (m_inTransaction && engineConnected()) {
        // a stopped query was cancelled, which the transaction does not survive beyond its savepoint
        if (ok && fetchEnd() == FetchEnd::Whole)
            return command(QStringLiteral("RELEASE SAVEPOINT ravstat_stmt"), sql);
        const QString error = m_lastError;
        command(QStringLiteral("ROLLBACK TO SAVEPOINT ravstat_stmt; RELEASE SAVEPOINT ravstat_stmt"), sql);
        m_lastError = error;
    }
    return ok;
}

bool PgDatabase::engineExecuteArray(const QString &sql, int count, const ElementValues &valuesAt)
{
    if (!stillConnected())
        return false;
    {
        const Result prepared(PQprepare(m_conn, "", sql.toUtf8().constData(), 0, nullptr));
        if (!prepared || !succeeded(prepared.get()))
            return failed(prepared.get(), sql);
    }
    if (PQenterPipelineMode(m_conn) != 1)
        return failed(nullptr, sql);
    bool ok = true;
    for (int first = 0; first < count && ok; first += kPipelineBatch) {
        const int end = std::min(count, first + kPipelineBatch);
        for (int i = first; i < end && ok; ++i) {
            const BoundTexts bound(valuesAt(i));
            ok = PQsendQueryPrepared(m_conn, "", bound.count(), bound.values(), nullptr, nullptr, 0) == 1;
        }
        if (!ok || PQpipelineSync(m_conn) != 1) {
            failed(nullptr, sql);
            break;
        }
        ok = readPipelineResults(sql);
    }
    const QString error = m_lastError;
    PQexitPipelineMode(m_conn);
    m_lastError = error;
    return ok;
}

// The results of the executions sent since the last sync, up to its own result; false
// with the first failure's text when any failed (the ones after it were skipped).
bool PgDatabase::readPipelineResults(const QString &sql)
{
    bool ok = true;
    for (;;) {
        const Result result(PQgetResult(m_conn));
        if (!result) {
            if (PQstatus(m_conn) != CONNECTION_OK)
                return failed(nullptr, sql);
            continue; // the end of one execution's results
        }
        const ExecStatusType status = PQresultStatus(result.get());
        if (status == PGRES_PIPELINE_SYNC)
            return ok;
        if (ok && status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK
            && status != PGRES_PIPELINE_ABORTED) {
            failed(result.get(), sql);
            ok = false;
        }
    }
}

bool PgDatabase::engineControl(Control op)
{
    switch (op) {
    case Control::Begin:
        return command(QStringLiteral("BEGIN"), QString());
    case Control::Commit: {
        if (!stillConnected())
            return false;
        const Result result(PQexec(m_conn, "COMMIT"));
        if (!result || !succeeded(result.get()))
            return failed(result.get(), QStringLiteral("COMMIT"));
        // COMMIT of a transaction that the server already gave up reports ROLLBACK.
        if (QByteArrayView(PQcmdStatus(result.get())) == "ROLLBACK") {
            m_lastError = ora::internalError(QStringLiteral("25P02"),
                                             QStringLiteral("the transaction was rolled back"));
            return false;
        }
        return true;
    }
    case Control::Rollback:
        return command(QStringLiteral("ROLLBACK"), QString());
    case Control::Savepoint:
        return command(QStringLiteral("SAVEPOINT ravstat_unit"), QString());
    case Control::ReleaseSavepoint:
        return command(QStringLiteral("RELEASE SAVEPOINT ravstat_unit"), QString());
    case Control::RollbackToSavepoint:
        return command(QStringLiteral("ROLLBACK TO SAVEPOINT ravstat_unit"), QString());
    }
    return false;
}

// The passwords that a URI carries, as written and decoded; found by pattern, since libpq
// repeats a URI that it cannot parse.
QStringList uriPasswords(const QString &uri)
{
    static const QRegularExpression patterns[] = {
        QRegularExpression(QStringLiteral("^[a-z]+://[^/@:?]*:([^/@?]*)@"),
                           QRegularExpression::CaseInsensitiveOption),
        QRegularExpression(QStringLiteral("[?&]password=([^&]*)")),
    };
    QStringList passwords;
    for (const QRegularExpression &pattern : patterns) {
        const QString written = pattern.match(uri).captured(1);
        if (!written.isEmpty())
            passwords << written << QUrl::fromPercentEncoding(written.toUtf8());
    }
    return passwords;
}

} // namespace

std::unique_ptr<Database> openPostgres(const QString &uri, const QString &user,
                                       const QString &password, QString *errorText, QString *cause,
                                       std::optional<int> readOnlyTimeoutMs)
{
    // Later keywords override what the expanded URI says.
    const QByteArray uriText = uri.toUtf8();
    const QByteArray userText = user.toUtf8();
    const QByteArray passwordText = password.toUtf8();
    std::vector<const char *> keywords = {"dbname", "client_encoding"};
    std::vector<const char *> values = {uriText.constData(), "UTF8"};
    if (!user.isEmpty()) {
        keywords.push_back("user");
        values.push_back(userText.constData());
    }
    if (!password.isEmpty()) {
        keywords.push_back("password");
        values.push_back(passwordText.constData());
    }
    keywords.push_back(nullptr);
    values.push_back(nullptr);

    PGconn *conn = PQconnectdbParams(keywords.data(), values.data(), 1);
    if (!conn || PQstatus(conn) != CONNECTION_OK) {
        const QString message = QString::fromUtf8(PQerrorMessage(conn));
        if (errorText)
            *errorText = pgConnectErrorText(message);
        if (cause)
            *cause = pgConnectCause(message, uriPasswords(uri) << password);
        PQfinish(conn);
        return nullptr;
    }
    auto db = std::make_unique<PgDatabase>(conn);
    if (!db->configure(readOnlyTimeoutMs)) {
        if (errorText)
            *errorText = db->lastServerErrText();
        if (cause) // the server's own words stand in the error text
            cause->clear();
        return nullptr;
    }
    if (errorText)
        errorText->clear();
    if (cause)
        cause->clear();
    return db;
}

} // namespace platform::db
