#pragma once

// A worker's record in the worker table and the comparison of a password with the stored
// value, shared by the login, the override authorisation and the password change.

#include <QString>

// How the password reached the program. A sibling module starts this one with the stored
// value of the password on its command line; a password typed by a user must be the password
// itself.
enum class LoginSource { Typed, CommandLine };

struct WorkerRecord
{
    QString password; // as stored: plain text or digest; a null column reads as ""
    QString flag;     // "0": disabled
    QString code2;    // "0": no override right
};

enum class WorkerLookup { Found, Unknown, Disabled, Failed };

// Reads the worker's record. Unknown ("ECM500") and disabled ("ECM501") workers are told to
// the user, a failed query is reported (LIB_ShowError); only Found fills record.
WorkerLookup LIB_ReadWorkerRecord(const QString &workerNo, WorkerRecord &record);

// True when the typed password opens the stored value. Without a password rule the letter
// case does not count. With digests stored (parameter 74), a stored digest is opened by the
// digest of the password; the stored text itself counts only when it came on the command
// line, or when the stored value is still a plain password.
bool LIB_PasswordMatches(const QString &password, const QString &stored, LoginSource source);

// The value to store for a new password: the password itself, or its digest when digests are
// stored (upper-cased first when there is no rule). Throws std::overflow_error for a password
// too long to digest.
QString LIB_StoredPasswordValue(const QString &password);
