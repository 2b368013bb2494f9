#pragma once

// Registers the acquisitions order statistics under their window names, so that the main
// window's commands open them.
void registerOrderWindows();
