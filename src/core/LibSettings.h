#pragma once

// The last value of a control in the user's settings: section = the name of the control's
// window, key = the control's name.

class QWidget;

// Stores the control's value: a combo box or list its text, a check box its state
// (0 off, 1 on, 2 grey), an option button whether it is on, a text box its text. Other controls and
// controls without a name store nothing; it never fails.
void LIB_SaveControlSetting(QWidget *control);
