#pragma once

// The windows of the classification templates that the main window opens.

void registerTemplateWindows();
