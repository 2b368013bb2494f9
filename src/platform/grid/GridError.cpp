/*
 * Builds the grid's run-time errors and throws them by number, each with a fixed message that the
 * file errors end with the file's path.
 */
#include "platform/grid/GridError.h"

namespace platform {

// Keeps the text as UTF-8 bytes too, since what() returns a pointer that must stay valid while the
// exception lives.
GridError::GridError(int number, const QString &description)
    : m_number(number)
    , m_description(description)
    , m_what(description.toUtf8())
{
}

void GridError::raiseSubscript()
{
    throw GridError(SubscriptOutOfRange, QStringLiteral("Subscript out of range"));
}

void GridError::raiseFileAccess(const QString &file)
{
    throw GridError(FileAccessError, QStringLiteral("Path/File access error: ") + file);
}

void GridError::raiseInvalidFormat(const QString &file)
{
    throw GridError(InvalidFileFormat, QStringLiteral("Invalid file format: ") + file);
}

} // namespace platform
