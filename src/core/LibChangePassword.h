#pragma once

// The change of a worker's password, offered after a login of that worker.

#include <QString>

// Stores the new password (trimmed of blanks) for the worker whom the last login accepted
// and commits it; true when stored. A password that breaks the rule, a confirmation that
// differs, another worker and a failed update are told to the user and give false.
bool LIB_ChangePassword(const QString &workerNo, const QString &newPassword,
                        const QString &confirmation);
