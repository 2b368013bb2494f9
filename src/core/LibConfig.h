#pragma once

// Connection values read from "ravlen.ini" before the connection.

#include <QString>

inline QString g_strDbName;
inline QString g_strDbUser;
inline QString g_strDbPassword;
