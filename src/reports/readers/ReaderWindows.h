#pragma once

// Registers the reader analyses under their window names, so that the main window's commands
// open them.
void registerReaderWindows();
