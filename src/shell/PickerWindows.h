#pragma once

// Registers the shared picker windows that the main window opens itself: the find window
// under its menu window name "frmFindText".
void registerPickerWindows();
