#pragma once

class frmRedrInfo;

// Registers the reader information window under the name the main window's menu opens.
void registerReaderInfoWindows();

// What the menu does to the window before each showing: no reader, the window set up afresh.
void prepareReaderInfoWindow(frmRedrInfo &window);
