#pragma once

// The template step of the per-class report windows: the template chosen in the window's
// list is loaded into the template sets and its classes are listed in the window's grid.

#include <QString>

namespace platform {
class SheetGrid;
}

// The code of the template chosen in a report window; blank stands for the ad-hoc template.
inline QString g_strTemplateCode;

// How a window lists the classes.
enum class ClassGridForm {
    // one row per class: the name in column 1, the code in column 2, every other cell empty
    NamesAndCodes,
    // one row per class and a last row "馆藏合计": the name in column 1, the class's range
    // texts in column 2 joined by ";", columns 1 to 7 otherwise empty
    NamesAndRanges,
};

// Loads the template of g_strTemplateCode (the ad-hoc one when it is blank, through
// LoadTmpTemplate) and lists its classes in the grid. False when the stored template could
// not be loaded: the failure has been reported and the grid is left as it was. A window whose
// result is on display takes true as a change of its conditions.
bool subLoadTemplate(platform::SheetGrid &grid, ClassGridForm form);
