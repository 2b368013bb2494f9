#pragma once

// Registers the book information window under the name the main window's menu opens.
void registerBookInfoWindows();
