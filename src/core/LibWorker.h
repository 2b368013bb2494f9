#pragma once

// The current worker, set by the login.

#include "core/QueryResult.h"

#include <QString>

// The worker number exactly as the login attempt passed it.
inline QString g_strWorkerNo;
// The workstation name, upper case.
inline QString g_strComputerName;
// 1 when the first command-line word is "-t": the workstation is the terminal client.
inline qint16 g_nTerminalMode = 0;
// The worker's password value as the worker table stores it (plain or digest text).
inline QString g_strWorkerPassword;
// The location bound to this workstation for the worker ("99999" for "ROOT" unbound).
inline QString g_strWorkerLocation;
// Field 0: the module codes granted to the worker.
inline QueryResult g_arrUserRights;
