#pragma once

// Connects the condition panels' dialog seams to the program's own dialogs; called once at
// start-up.

namespace reports {

void registerReportDialogs();

} // namespace reports
