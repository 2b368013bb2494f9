#pragma once

// The base data loaded after the connection (the message catalogue and the system
// parameters), and the checks of the logged-in worker's module rights.

#include "core/QueryResult.h"

#include <QString>
#include <QVariant>

// Rows of sys_comm_para: field 0 the parameter number as text, field 1 its value.
inline QueryResult g_arrSysPara;

// Loads the message catalogue and the system parameters; 0, or -1 after reporting the
// failed select.
int LIB_LoadBaseData();

// The value of system parameter number as stored; no value when the number is not in the
// table, the empty text before the table is loaded.
QVariant LIB_GetSysPara(int number);

// True when the logged-in worker holds the module right; otherwise, with showMessage, tells
// the worker so ("ECM504" with the module code).
bool LIB_CheckRight(const QString &moduleCode, bool showMessage);
// The same check without a message.
bool LIB_HasRight(const QString &moduleCode);
