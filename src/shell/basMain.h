#pragma once

// The start of the process. The login window shows at once as the splash screen while the
// configuration is read, the database is connected and the base data are loaded; each of
// these steps that fails ends the program with its message. Then the window waits for the
// login, which runs at once when the command line carries the credentials.

#include <QString>
#include <QStringList>

class QIODevice;

// The command line: the text after the program's path. After the split of the credentials it
// holds what follows the worker part.
inline QString g_strCommandLine;

namespace shell {

// What a command line gives the login window.
struct CommandLineLogin
{
    QString workerNo; // for the worker box, as written
    QString password; // for the password box
    bool logIn = false;
    QString error; // for standard error: the options that gave no worker number
};

// Splits the command line at its first "/"; the part before it is the worker number and
// commandLine keeps the rest. A password is taken only from the first line of input, with the
// option "--password-stdin" before the worker (ModuleLaunch.h), and only then does the login
// run at once; a password written after the slash is never used, since every user can read
// the command lines of the processes. A leading "-t" is the login's switch to the terminal
// client's name and no part of the credentials. An option is never taken for a worker number:
// the option without exactly one worker after it, or an option of no meaning here, leaves the
// worker box empty, and error says why.
CommandLineLogin commandLineLogin(QString &commandLine, QIODevice &input);

// What the start-up reads: the program folder with "ravlen.ini", the process's arguments
// after the program's name, and its standard input.
struct StartupSource
{
    QString programFolder;
    QStringList arguments;
    QIODevice *input = nullptr;
};

} // namespace shell

// The start-up of the process from its own program folder, arguments and standard input.
// It returns once the login window waits for the user or the main window is open.
void Main();
void Main(const shell::StartupSource &source);
