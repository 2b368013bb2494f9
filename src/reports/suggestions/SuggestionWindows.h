#pragma once

// Registers the purchase-suggestion and publisher statistics under the names the main window
// opens.
void registerSuggestionWindows();
