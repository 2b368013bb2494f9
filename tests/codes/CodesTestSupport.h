#pragma once

// What the tests of the code tables share: the session connected to the demo library "tiny"
// or to a library of its own with the schema only, statements run on the session, and the
// error state cleared between tests.

#include "support/TestDatabase.h"

#include <QStringList>

namespace ravstat::test {

// The demo library "tiny" of the engine, generated once per test program.
QString tinyLibrary(Engine engine);

// A new database of the engine with the library schema and nothing in it.
QString emptyLibrary(Engine engine);

// Connects the session (g_oraDatabase) to dsn with the server procedures registered and
// loads the message catalogue and the system parameters; false with a warning.
bool connectSession(const QString &dsn);

// Runs the statements on the session in order; false (with a warning) at the first failure.
bool execute(const QStringList &statements);

// A loan of the loan history, as the class conditions see it.
struct Loan
{
    QString callNo;
    QString scheme;
    QString reader;
    QString lendDate;
    QString record = QStringLiteral("0000000001");
};
// Adds the loans to lend_hist through the session; false (with a warning) on failure.
// Replaces the loan history with these loans.
bool insertLoans(const QList<Loan> &loans);

// A table of the session's database renamed while this lives, so that every select of it
// fails; restored afterwards.
class MissingTable final
{
public:
    explicit MissingTable(const QString &table);
    ~MissingTable();
    MissingTable(const MissingTable &) = delete;
    MissingTable &operator=(const MissingTable &) = delete;

private:
    QString m_table;
};

void clearErrorState();

} // namespace ravstat::test
