#pragma once

// Registers the periodical lists under their window names, so that the main window's
// commands open them.
void registerPeriodicalWindows();
