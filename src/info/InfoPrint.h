#pragma once

// Printing the detail grid of an information window: all its rows (OK, the default), or on
// Cancel the marked ones, under the caption of the selected tab followed by "清单".

#include <QSet>
#include <QString>

namespace info {

class InfoGrid;

// What Cancel says when no row is marked.
inline const QString kNothingMarked = QStringLiteral("I没有选中的记录：请先单击行首的格子选中要打印的记录。");

// Nothing for a grid without data rows; nothing but kNothingMarked on Cancel without marked
// rows. `app` names the user print layouts; the columns in `leftOut` are not printed.
void printInfoGrid(const InfoGrid &grid, const QString &tabCaption, const QString &app, const QSet<int> &leftOut = {});

} // namespace info
