#pragma once

// The one database session of the process, its transactions, the server's clock and the
// end of the program.

#include "platform/db/Database.h"

#include <functional>
#include <memory>

// The open database of the session; every query, statement, parameter and procedure call of
// the program goes through it. Empty until LIB_DB_Connect has succeeded.
inline std::unique_ptr<platform::db::Database> g_oraDatabase;
// True when the MARC text column of the server is wider than 2000.
inline bool g_bWideMarc = false;
// The byte length to which search terms are cut.
inline qint16 g_iIdxContMaxLen = 60;
// The major version of the server.
inline qint16 g_nOraVersion = 0;

// Opens the database named by g_strDbName with g_strDbUser and g_strDbPassword; a relative
// SQLite path counts from the program folder. 0, or -1 with the error state set (class 1001):
// the description follows the Oracle-style text with what IT can act on (the missing
// "ravlen.ini" or database file, the server's words with its address, the refused account).
int LIB_DB_Connect();
// Closes nothing: the connection lasts until the process ends.
int LIB_DB_Close();
// Begin and roll back the session's transaction; errors are ignored.
int LIB_DB_BeginTrans();
int LIB_DB_Rollback();
// Commits the session's transaction: 0, or -1 with the error state set (class 1005) when the
// commit failed and the transaction's statements were undone.
int LIB_DB_CommitTrans();
// Closes the database routine and ends the process at once. Callers return right after the
// call, so that nothing more happens where a test's exit handler lets it return.
void LIB_Exit(int exitCode = 0);
// Test seam: while a handler is set, LIB_Exit hands it the exit code in place of ending the
// process, and returns.
using ExitHandler = std::function<void(int exitCode)>;
void LIB_SetExitHandler(ExitHandler handler);
// The server's current date and time "yyyy-mm-ddhh:mm:ss"; "" on failure (reported at once).
QString LIB_GetServerDate();
// The major version of the server, from NLS_DATABASE_PARAMETERS.
qint16 LIB_GetOraVersion();
