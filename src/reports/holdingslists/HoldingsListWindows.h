#pragma once

// Registers the holdings-list window under the name that its menu and toolbar commands open.
void registerHoldingsListWindows();
