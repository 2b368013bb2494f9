#pragma once

// Registers the reader ranking windows under the names their commands open.
void registerRankingWindows();
