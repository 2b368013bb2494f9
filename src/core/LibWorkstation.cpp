/*
 * Reads the host name, a client name from an environment variable and the words of the command
 * line.
 */
#include "core/LibWorkstation.h"

#include <QCoreApplication>
#include <QSysInfo>

QString LIB_GetComputerName()
{
    return QSysInfo::machineHostName().toUpper();
}

QString LIB_GetClientName()
{
    QString name = qEnvironmentVariable(LIB_CLIENTNAME_VARIABLE);
    for (QChar &c : name) {
        // The full-width forms lie in the same order as 0x21 to 0x7E, so one subtraction maps
        // them: 0xFF21 gives 0x41, "A".
        if (c.unicode() >= 0xFF01 && c.unicode() <= 0xFF5E)
            c = QChar(char16_t(c.unicode() - 0xFF01 + 0x21));
        else if (c.unicode() == 0x3000)
            c = u' ';
    }
    return name;
}

QStringList LIB_GetCommandArgs(int maxWords)
{
    const QStringList arguments = QCoreApplication::arguments();
    // The arguments are joined with blanks, so one that itself holds a blank is split into several
    // words.
    return LIB_SplitCommandLine(arguments.mid(1).join(u' '), maxWords);
}

QStringList LIB_SplitCommandLine(QStringView line, int maxWords)
{
    QStringList words{QString()};
    qsizetype i = 0;
    while (i < line.size()) {
        if (line.at(i) == u' ' || line.at(i) == u'\t') {
            ++i;
            continue;
        }
        // Element 0 counts in the size: with maxWords 2 the loop stops once three elements are
        // held.
        if (words.size() > maxWords)
            break;
        qsizetype end = i;
        while (end < line.size() && line.at(end) != u' ' && line.at(end) != u'\t')
            ++end;
        words.append(line.sliced(i, end - i).toString());
        i = end;
    }
    return words;
}
