#pragma once

// The message catalogue and the message box through which every message reaches the user.
// A message is a catalogue code (kind letter, two area letters, three digits, then an
// optional argument) or a literal whose first character is the kind: "E" error,
// "I" information, "W" warning, "Q" question with Cancel as default, "S" question with OK as
// default.

#include "core/QueryResult.h"

#include <QString>

// Rows of msg_mst: field 0 msg_id, field 1 msg_content; loaded by LIB_LoadBaseData.
inline QueryResult g_arrMsgTable;

// The catalogue text for the code at the start of text, its first "%S" replaced by the
// argument after the code and its first "\N" by a carriage return; text itself when the
// catalogue lacks the code or is not loaded.
QString LIB_GetMessage(const QString &text);

// The title of the program's message boxes: the library's name.
QString LIB_MsgBoxTitle();

// Shows the box for the message under the library's name; 1 for OK (and for boxes with OK
// only), 2 for Cancel.
int LIB_MsgBox(const QString &text);

// While one lives, the text of every message box is also written to standard error and to the
// log of the day, under its heading, before the box shows: a login from the command line may
// run where nobody sees the box. Echoes do not nest.
class LIB_MessageEcho final
{
public:
    explicit LIB_MessageEcho(const QString &heading);
    ~LIB_MessageEcho();
    LIB_MessageEcho(const LIB_MessageEcho &) = delete;
    LIB_MessageEcho &operator=(const LIB_MessageEcho &) = delete;

    // A message that the user reads elsewhere than in a box (the status line).
    void write(const QString &message) const;

private:
    QString m_heading;
};
