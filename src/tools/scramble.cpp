// ravstat-scramble: writes the scrambled form of a database password for the "PWD" key of
// "ravlen.ini". The password is read from standard input, so that it shows neither in the
// process list nor in the shell's history.

#include "core/LibConfig.h"

#include <QTextStream>

#include <cstdio>

int main()
{
    QTextStream in(stdin);
    QTextStream out(stdout);
    QTextStream err(stderr);

    const QString password = in.readLine();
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
