#pragma once
// The files of the user print layouts. For the report key K under the configuration folder:
// "打印配置1/K" the preview table's formatting, "打印配置2/K" the whole setup grid, and
// "打印配置2/K.txt" the setup grid's texts, one GBK line per row, each cell of columns 1 to
// the last followed by "|", lines ended by CR LF.
#include <QString>

namespace platform {
class OutlineGrid;
}

inline const QString kLayoutFormatFolder = QStringLiteral("打印配置1");
inline const QString kLayoutSetupFolder = QStringLiteral("打印配置2");
// The text of a heading box that carries the hidden mark.
inline const QString kHiddenBox = QStringLiteral("隐藏");

// The report key as a file name that stays inside the layout folder: separators, characters
// that no file name may hold and control characters become "_", and a name of dots alone
// gets a "_" in front.
QString layoutFileName(const QString &key);
// The layout folder under the configuration folder, with a final "/".
QString layoutFolder(const QString &folder);

// Creates the one folder level (its parent must exist); true when it was created.
bool CreateFolder(const QString &path);
// The folder exists or was created.
bool ensureFolder(const QString &path);

// Writes path + ".txt", line breaks within a cell removed (a multi-line heading box holds
// them); false when it cannot be written.
bool SaveGridText(const platform::OutlineGrid &grid, const QString &path);
// Reads path + ".txt" into the grid: line i into row i, pieces cut at "|" into columns 1 on
// (a row's column 3 from row 1 on is the output flag, set by "-1"); false when the file
// cannot be read.
bool LoadGridText(platform::OutlineGrid &grid, const QString &path);
