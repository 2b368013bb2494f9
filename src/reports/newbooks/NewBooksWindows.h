#pragma once

// Registers the new-book allocation windows and the collection growth window, and opens the title lists behind the rows of the
// location and class statistics.
void registerNewBooksWindows();
