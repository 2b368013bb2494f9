#pragma once

// The pictures of themes and add-ins: the icon in the managers' lists, the picture beside the
// description and the pictures a theme sets on the windows. They come from folders anyone may
// write to and are read at every start, so one reader takes them all for the session: one
// decode per file, the managers' pictures decoded to the size they are shown at, a budget on
// all that it decodes and a share of it for each theme or add-in folder.

#include "platform/PictureReader.h"

#include <QPixmap>
#include <QSize>
#include <QString>

#include <chrono>

namespace addinpictures {
// the list icon, twice the small icon size for a screen of twice the density
inline constexpr QSize IconSize{32, 32};
// the picture pane of the theme and add-in managers
inline constexpr QSize PictureSize{480, 360};
// a picture to be shown that small has no business being larger
inline constexpr qint64 ShownPixels = 4096 * 1024;
inline constexpr qint64 SessionBytes = 96 << 20;
// a theme's pictures at their own size, the backgrounds of a few windows
inline constexpr qint64 FolderBytes = 24 << 20;
// a folder's pictures take a few milliseconds to decode; the process's time for one picture
inline constexpr std::chrono::milliseconds SessionTime{3000};
inline constexpr std::chrono::milliseconds FolderTime{500};
} // namespace addinpictures

// The reader of the session.
platform::PictureReader &addinPictureReader();

// The icon or picture at file, which must lie inside folder, decoded to fit shownAt; null when
// it is not there or is refused.
QPixmap readAddinPicture(const QString &folder, const QString &file, const QSize &shownAt);
