#pragma once

// The process-wide error state that every failing procedure of the common module fills and
// that LIB_ShowError reports and clears.

#include <QString>

// 0 none (or a run-time error of the caller), 1001 connection, 1003 query, 1005 statement,
// procedure call or bound parameter, 1007 log file.
inline qint32 g_lErrClass = 0;
// Classes 1003 and 1005: the Oracle error number of the failing call, -1 when it has none.
// Classes 1001 and 1007: the run-time error's number.
inline qint32 g_lErrNumber = 0;
inline QString g_strErrDescription;
inline QString g_strErrProc;

inline constexpr qint32 ERR_CLASS_CONNECT = 1001;
inline constexpr qint32 ERR_CLASS_SELECT = 1003;
inline constexpr qint32 ERR_CLASS_EXECUTE = 1005;
inline constexpr qint32 ERR_CLASS_LOGFILE = 1007;

// Beeps and records a failure of procedure `proc` in the error state.
void LIB_SetError(qint32 errClass, qint32 number, const QString &description, const QString &proc);

// Shows the message for the recorded failure (or for the current run-time error), offers a
// reconnection when the connection was lost, writes the failure to the log file, and clears
// the state; g_lErrNumber keeps the reported number. -1 for a run-time error of a window
// that was already unloaded (nothing is shown), otherwise 0.
int LIB_ShowError();
