#pragma once

// The pictures built into the painted progress bar: eight looks of three 8 x 10 tiles (0 the
// block's trailing cell, 1 its middle cell, 2 the fill tile and the leading cell), the 8 x 10
// background of the trough and the 59 x 13 frame, whose outer three pixels are the border.

#include <QImage>

#include <array>

namespace shell::xp {

inline constexpr int LookCount = 8;

// The tiles of look 0 ("master") to 7 ("redmet"); look must lie in that range.
const std::array<QImage, 3> &lookPictures(int look);
const QImage &blankPicture();
const QImage &framePicture();

} // namespace shell::xp
