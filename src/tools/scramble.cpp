// ravstat-scramble: writes the scrambled form of a database password for the "PWD" key of
// "ravlen.ini". The password is read from standard input, so that it shows neither in the
// process list nor in the shell's history.

#include "core/LibConfig.h"

#include <QTextStream>

#include <cstring>

#include <termios.h>
#include <unistd.h>

namespace {

constexpr const char *Usage =
    "usage: ravstat-scramble < password-file\n"
    "Reads a database password from the first line of standard input and prints the value\n"
    "for the PWD key of ravlen.ini. At a terminal it asks for the password and does not\n"
    "show it. The password may hold only the printable ASCII characters from ! to ~.\n";

// Typing at a terminal is not echoed while the password is read.
class HiddenInput final
{
public:
    HiddenInput()
    {
        if (::tcgetattr(STDIN_FILENO, &m_saved) != 0)
            return;
        termios quiet = m_saved;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        m_hidden = ::tcsetattr(STDIN_FILENO, TCSANOW, &quiet) == 0;
    }
    ~HiddenInput()
    {
        if (m_hidden)
            ::tcsetattr(STDIN_FILENO, TCSANOW, &m_saved);
    }
    HiddenInput(const HiddenInput &) = delete;
    HiddenInput &operator=(const HiddenInput &) = delete;

private:
    termios m_saved{};
    bool m_hidden = false;
};

QString readPassword()
{
    QTextStream in(stdin);
    if (!::isatty(STDIN_FILENO))
        return in.readLine();
    QTextStream err(stderr);
    QString password;
    {
        const HiddenInput hidden;
        err << "Database password: " << Qt::flush;
        password = in.readLine();
    }
    err << '\n';
    return password;
}

} // namespace

int main(int argc, char *argv[])
{
    QTextStream out(stdout);
    QTextStream err(stderr);

    if (argc > 1) {
        const bool help = argc == 2
            && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0);
        (help ? out : err) << Usage;
        return help ? 0 : 2;
    }

    const QString password = readPassword();
    if (password.isEmpty()) {
        err << "ravstat-scramble: the password is empty; an account without a password leaves "
               "PWD empty\n";
        return 1;
    }
    for (QChar c : password) {
        // The profile reader trims blanks around a value; other characters have no place in
        // the file's code page or are not scrambled.
        if (c.unicode() <= u' ' || c.unicode() > u'~') {
            err << "ravstat-scramble: the password may hold only the printable ASCII characters "
                   "from ! to ~\n";
            return 1;
        }
    }
    const QString stored = LIB_ScrambleIniPassword(password);
    if (stored.size() > 255) {
        err << "ravstat-scramble: the password is too long for a value of ravlen.ini\n";
        return 1;
    }
    out << stored << '\n';
    return 0;
}
