#pragma once

// The pictures of themes and add-ins: the icon in the managers' lists, the picture beside the
// description and the pictures a theme sets on the windows. They come from folders anyone may
// write to and are read at every start, so one reader takes them all for the session: one
// decode per file, the managers' pictures decoded to the size they are shown at, and a bound on
// all that it decodes.

#include "platform/PictureReader.h"

#include <QPixmap>
#include <QSize>
#include <QString>

namespace addinpictures {
// the list icon, twice the small icon size for a screen of twice the density
inline constexpr QSize IconSize{32, 32};
// the picture pane of the theme and add-in managers
inline constexpr QSize PictureSize{480, 360};
// a picture to be shown that small has no business being larger
inline constexpr qint64 ShownPixels = 4096 * 1024;
inline constexpr qint64 SessionBytes = 96 << 20;
} // namespace addinpictures

// The reader of the session.
platform::PictureReader &addinPictureReader();

// The icon or picture at file, which must lie inside folder, decoded to fit shownAt; null when
// it is not there or is refused.
QPixmap readAddinPicture(const QString &folder, const QString &file, const QSize &shownAt);
