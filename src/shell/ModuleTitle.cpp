/*
 * Builds the family's window titles from version numbers compiled in; version 3.2 with the word
 * "X" gives "Ravlen3.2 - X", without a space after the product title.
 */
#include "shell/ModuleTitle.h"

namespace shell {

int programMajorVersion()
{
    return RAVSTAT_VERSION_MAJOR;
}

int programMinorVersion()
{
    return RAVSTAT_VERSION_MINOR;
}

int programRevision()
{
    return RAVSTAT_VERSION_PATCH;
}

QString familyWindowTitle(QStringView moduleWord)
{
    return ProductTitle + QString::number(programMajorVersion()) + u'.'
        + QString::number(programMinorVersion()) + u" - " + moduleWord;
}

} // namespace shell
