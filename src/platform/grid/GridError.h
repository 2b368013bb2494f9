#pragma once

// The run-time error a grid raises when code addresses a row or column it does not have,
// or when a grid file cannot be written or read. Callers that follow an "on error" path
// catch it and hand number and description on to the program's run-time error state.

#include <QString>

#include <exception>

namespace platform {

class GridError final : public std::exception
{
public:
    // 381: the row or column index lies outside the grid.
    static constexpr int SubscriptOutOfRange = 381;
    // 75: a grid file could not be written, read or understood.
    static constexpr int FileAccessError = 75;
    // 321: a file that is not a grid file of this program.
    static constexpr int InvalidFileFormat = 321;

    GridError(int number, const QString &description);

    int number() const noexcept { return m_number; }
    QString description() const { return m_description; }
    const char *what() const noexcept override { return m_what.constData(); }

    [[noreturn]] static void raiseSubscript();
    [[noreturn]] static void raiseFileAccess(const QString &file);
    [[noreturn]] static void raiseInvalidFormat(const QString &file);

private:
    int m_number;
    QString m_description;
    QByteArray m_what;
};

} // namespace platform
