#pragma once

// Registers the collection-use statistics under their window names, so that the main
// window's commands open them.
void registerUseWindows();
