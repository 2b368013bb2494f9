#pragma once

// Registers the staff workload sheets under their window names, so that the main window's
// commands open them.
void registerWorkloadWindows();
