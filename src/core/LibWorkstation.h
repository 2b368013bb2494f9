#pragma once

// The facts about the workstation that the login needs.

#include <QString>
#include <QStringList>

// The environment variable that holds the terminal-session client's name. A remote session
// sets it for the program, as a terminal server names its client.
inline constexpr char LIB_CLIENTNAME_VARIABLE[] = "RAVSTAT_CLIENTNAME";

// The machine's host name in upper case; "" when it cannot be read.
QString LIB_GetComputerName();
// The terminal-session client's name from RAVSTAT_CLIENTNAME, full-width characters turned
// into their half-width forms; "" when the variable is not set.
QString LIB_GetClientName();
// The words of the program's command line (its arguments after the program's name, as one
// line): element 0 empty, elements 1 to n the words.
QStringList LIB_GetCommandArgs(int maxWords = 10);
// The same for a given line: a word is a run of characters other than blank and tab
// (quotes mean nothing); at most maxWords words, the rest of the line is ignored.
QStringList LIB_SplitCommandLine(QStringView line, int maxWords = 10);
