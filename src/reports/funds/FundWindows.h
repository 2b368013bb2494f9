#pragma once

// Registers the acquisitions fund statistics under their window names, so that the main
// window's commands open them.
void registerFundWindows();
