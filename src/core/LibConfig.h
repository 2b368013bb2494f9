#pragma once

// The configuration file "ravlen.ini", the table of working folders and the system
// variables.

#include <QCoreApplication>
#include <QString>
#include <QVariant>

#include <array>

// Connection values read from "ravlen.ini" before the connection.
inline QString g_strDbName;
inline QString g_strDbUser;
inline QString g_strDbPassword;
// The read-only account of typed report queries, where IT has set one up ("REPORT_UID" and
// the scrambled "REPORT_PWD" beside "UID"); empty: the queries use the program's account.
inline QString g_strReportDbUser;
inline QString g_strReportDbPassword;

// The working folders, each ending in "/": 0 the program folder, 1 BIN, 2 DOC, 3 CFG,
// 4 LOG, 5 TMP, 6 DAT, 7 CFG/BM/BaseParam, 8 CFG/BM/CardParam, 9 CFG/BM/Template,
// 10 CFG/BM/Z3950. The program neither creates them nor tests that they exist.
inline std::array<QString, 11> g_arrPaths;

// The server's date and time as the last call of LIB_GetSysVar keys 0, 1 or 9 read it.
inline QString g_strServerDateTime;

// Reads the connection values from "ravlen.ini" in the program folder (the executable's
// folder) and builds the folder table. A missing file, section or key gives empty values.
int LIB_ReadIniFile(const QString &programFolder = QCoreApplication::applicationDirPath());

// The password from its scrambled form in "PWD"; empty when a check character is wrong.
QString LIB_UnscrambleIniPassword(const QString &stored);
// The scrambled form of a password, as "PWD" stores it.
QString LIB_ScrambleIniPassword(const QString &password);

// A system variable by key: 0 the server's date and time, 1 the server's date "yyyy-mm-dd",
// 4 the worker number, 8 true, 9 the server's date and time "yyyy-mm-dd hh:mm:ss",
// 12 DOC, 13 TMP, 14 CFG, 15 LOG and 17 CFG/BM/BaseParam folders; the empty text for any
// other key. Keys 0, 1 and 9 ask the server at every call.
QVariant LIB_GetSysVar(int key);
