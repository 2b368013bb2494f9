#pragma once

// The system parameters of the login and the password rule, read so that a value the
// administrator mistyped switches its feature off instead of stopping every login.

#include <QString>

// System parameter code as a 16-bit whole number (blanks around it allowed). A missing or
// empty value reads as 0; any other value that is not such a number is written to the log
// file (once per value) and reads as 0 too.
qint16 LIB_GetSysParaShort(int code);

// Writes to the log file, once per parameter and value, that the value is not usable.
void LIB_LogBadSysPara(int code, const QString &value);

// True when system parameter 74 is "1": passwords are stored as their digest.
bool LIB_PasswordsAsDigest();
