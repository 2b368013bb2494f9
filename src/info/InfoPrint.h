#pragma once

// Printing the detail grid of an information window: all its rows, or on Cancel the marked
// ones, under the caption of the selected tab followed by "清单".

#include <QSet>
#include <QString>

namespace info {

class InfoGrid;

// Nothing for a grid without data rows or, on Cancel, without marked rows. `app` names the
// user print layouts; the columns in `leftOut` are not printed.
void printInfoGrid(const InfoGrid &grid, const QString &tabCaption, const QString &app, const QSet<int> &leftOut = {});

} // namespace info
