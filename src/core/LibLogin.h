#pragma once

// The login: the lock-out, the worker record, the password, the workstation's location
// binding and the worker's module rights; on success the current worker (LibWorker.h).

#include "core/LibCredentials.h"

#include <QString>

#include <functional>

// 0 when the worker may work, -1 otherwise; every refusal has been shown or reported.
// workerNo is used exactly as passed (the login window trims and upper-cases it). source
// says whether the password was typed or came on the command line (see LibCredentials.h).
qint16 LIB_UserLogin(const QString &workerNo, const QString &password,
                     LoginSource source = LoginSource::Typed);

// The worker number of the last login that succeeded; empty after a login that failed.
// The password change is offered to this worker only.
QString LIB_LoggedInWorkerNo();

// What the login reads of the workstation (LibWorkstation.h): the first word of the command
// line, the computer name and the terminal-session client's name.
struct LoginWorkstation
{
    QString firstCommandWord;
    QString computerName;
    QString clientName;
};

// Test seam: while a source is set, the login reads the workstation from it.
using LoginWorkstationSource = std::function<LoginWorkstation()>;
void LIB_SetLoginWorkstationSource(LoginWorkstationSource source);
