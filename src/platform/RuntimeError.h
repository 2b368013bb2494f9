#pragma once

// The current run-time error of the process: what a window's error handling has caught and
// hands to the central error reporter, which reads and clears it. Number 0 means none.

#include <QString>

namespace platform {

// The run-time error numbers the system tells apart.
enum RuntimeErrorNumber : qint32 {
    RuntimeErrorNone = 0,
    RuntimeErrorInvalidCall = 5,       // an invalid call or argument
    RuntimeErrorOverflow = 6,          // an arithmetic overflow
    RuntimeErrorSubscriptOutOfRange = 9, // an element that does not exist
    RuntimeErrorDiskFull = 61,         // a file could not be written to its end
    RuntimeErrorPermissionDenied = 70, // a file exists but cannot be opened for writing
    RuntimeErrorPathNotFound = 76,     // the folder of a file does not exist
    RuntimeErrorObjectUnloaded = 364,  // the window was already unloaded
};

struct RuntimeError
{
    qint32 number = RuntimeErrorNone;
    QString description;
};

RuntimeError currentRuntimeError();
void setRuntimeError(qint32 number, const QString &description);
void clearRuntimeError();

} // namespace platform
