#pragma once

// Registers the circulation statistics under their window names, so that the main window's
// commands open them.
void registerCirculationWindows();
