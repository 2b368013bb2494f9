#pragma once

// Registers the acceptance statistics windows under the names the main window opens.
void registerAcceptanceWindows();
