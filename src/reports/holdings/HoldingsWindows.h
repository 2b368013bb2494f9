#pragma once

// Registers the holdings statistics under their window names, so that the main window's
// commands open them.
void registerHoldingsWindows();
