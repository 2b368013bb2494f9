/*
 * Keeps one error for the whole process in a function-local static; setting replaces it, and
 * reading returns a copy without clearing it.
 */
#include "platform/RuntimeError.h"

namespace platform {

namespace {
RuntimeError &current()
{
    static RuntimeError error;
    return error;
}
} // namespace

RuntimeError currentRuntimeError()
{
    return current();
}

void setRuntimeError(qint32 number, const QString &description)
{
    current() = RuntimeError{number, description};
}

void clearRuntimeError()
{
    current() = RuntimeError{};
}

} // namespace platform
