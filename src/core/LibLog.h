#pragma once

// The daily log file of the workstation and the business log of the library database.

#include <QDateTime>
#include <QString>

#include <functional>

// Appends "yyyy-mm-dd hh:mm:ss;" and text as one line (code page 936, CR LF) to the day's
// file "yyyy-mm-dd_Log.log" in the log folder. procName names the caller and is not written.
// 0, or -1 with the error state set (class 1007). The file is only ever a regular file that is
// not a symlink, in a log folder that is not one: a refused one leaves the text on standard
// error with the reason, and -1. Before
// the log folder is known (before LIB_ReadIniFile) the text goes to standard error alone, and 0.
int LIB_WriteLogFile(const QString &procName, const QString &text);

// A failed start-up as one line "ravstat: " + text on standard error, written before its
// message is shown: a start without a screen, or with nobody at it, can still be diagnosed.
void LIB_WriteStartupFailure(const QString &text);

// A file from outside that the program leaves out, and why: one line "ravstat: " + file + the
// reason on standard error and the same in the day's log file (once its folder is known).
void LIB_WriteRefusedFile(const QString &file, const QString &reason);

// Writes one business-log record through the server procedure xt_log_detl, with the current
// worker, workstation and location name. 0, or -1 with the error state of the call.
int LIB_WriteSysLog(const QString &logCode, const QString &value1, const QString &value2,
                    const QString &value3, const QString &key, const QString &text,
                    const QString &flag);

// The name of a location code for the business log. The code tables install their look-up
// when they load; until then a code stands for its own name.
using LocationNameLookup = std::function<QString(const QString &code)>;
void LIB_SetLocationNameLookup(LocationNameLookup lookup);

// Test seam: the workstation clock that dates the log lines; empty for the real clock.
using LogClock = std::function<QDateTime()>;
void LIB_SetLogClock(LogClock clock);
