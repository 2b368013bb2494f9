#pragma once

// Registers the property-account window under its window name, so that the main window's
// command opens it.
void registerAccountWindows();
