#pragma once

// Registers the cataloguing statistic windows under their names in the window registry.
void registerCataloguingWindows();
