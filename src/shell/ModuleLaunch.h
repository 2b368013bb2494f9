#pragma once

// How one program of the family starts another with the worker's credentials: the worker
// number stands on the command line after the option "--password-stdin", and the password
// comes on the program's standard input, ended by a line break, so that it never shows in
// the process list. Programs are started from absolute paths only, never through the search
// path.

#include <QString>
#include <QStringList>

#include <optional>

class QIODevice;

namespace shell {

inline constexpr QStringView PasswordStdinOption = u"--password-stdin";

enum class LaunchWait { No, UntilFinished };

// Starts the program with the arguments and hands it the password. With LaunchWait::No the
// program runs on by itself and this returns at once; otherwise this returns when it has
// ended. False when the path is not absolute or the program cannot be started.
bool startWithPassword(const QString &program, const QStringList &arguments,
                       const QString &password, LaunchWait wait);

// The receiving end, for a program's start-up: the arguments after the program's name.
struct LaunchCredentials
{
    QString workerNo;
    QString password;
};
// The credentials when the arguments are the option and a worker number, the password read
// from the first line of input; nothing for any other command line.
std::optional<LaunchCredentials> readLaunchCredentials(const QStringList &arguments,
                                                       QIODevice &input);

} // namespace shell
