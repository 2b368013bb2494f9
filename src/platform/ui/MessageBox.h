#pragma once

// System-modal message boxes: in front of every window, blocking the program until the user
// answers. The box beeps first when asked to.

#include <QString>

#include <functional>

class QMessageBox;

namespace platform::ui {

enum class MessageIcon { Stop, Information, Exclamation, Question, None };
enum class MessageButtons { Ok, OkCancel, YesNoCancel };
enum MessageResult : int { MessageOk = 1, MessageCancel = 2, MessageYes = 6, MessageNo = 7 };

struct MessageBoxStyle
{
    MessageIcon icon = MessageIcon::Stop;
    MessageButtons buttons = MessageButtons::Ok;
    bool cancelIsDefault = false; // with OkCancel or YesNoCancel: Enter answers Cancel
    bool beep = false;
};

// MessageOk for OK, MessageYes for Yes, MessageNo for No, MessageCancel for Cancel, Esc and
// the close box. A box with OK only answers MessageOk however it is closed; Yes is the
// default button of a Yes/No/Cancel box unless Cancel is.
int showMessageBox(const QString &title, const QString &text, const MessageBoxStyle &style);

// Test seam: while a responder is set, it is called with every box once the box is shown and
// answers it as a user would (a click, a key). A box it leaves open is closed by its close box.
using MessageBoxResponder = std::function<void(QMessageBox &box)>;
void setMessageBoxResponder(MessageBoxResponder responder);

} // namespace platform::ui
