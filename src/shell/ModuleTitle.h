#pragma once

// The main-window title that every module of the family bears and by which a running module
// is found: the family's product title, the major version, ".", the minor version, " - " and
// the module word.

#include <QString>

namespace shell {

// The fixed text that every module of the family puts first.
inline constexpr QStringView ProductTitle = u"Ravlen";
// The module word of this program.
inline constexpr QStringView ModuleWord = u"统计";

// The release date of this build, "yyyy-mm-dd", as the about window shows it.
inline constexpr QStringView ReleaseDate = u"2018-05-02";

int programMajorVersion();
int programMinorVersion();
int programRevision();

// The title of the main window of the module with this word, in this program's version.
QString familyWindowTitle(QStringView moduleWord);

} // namespace shell
