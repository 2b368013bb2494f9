#pragma once

// Saving a chart as a bitmap picture: the Save As dialog, its starting folder and the
// checked write.

#include <QString>

#include <functional>

class QImage;
class QWidget;

namespace charts {

// The program folder when it can be written to, otherwise the user's pictures folder (or
// home folder): the Save As dialog starts there.
QString defaultChartFolder(const QString &programFolder);

// The Save As dialog "Save Statistic Chart" for "Chart Files (*.BMP)", asking before an
// existing file is overwritten; the chosen path with ".BMP" added when it has no suffix, or
// the empty text when the user cancels.
QString askChartFileName(QWidget *owner, const QString &folder);

// Test seam: while set, answers the dialog in place of the user; given the folder.
using ChartFileDialogResponder = std::function<QString(const QString &folder)>;
void setChartFileDialogResponder(ChartFileDialogResponder responder);

// Writes the picture as a bitmap file, whole or not at all. False with the reason when the
// file could not be written.
bool writeChartPicture(const QImage &picture, const QString &path, QString &failure);

} // namespace charts
