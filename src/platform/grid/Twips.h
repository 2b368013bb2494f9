#pragma once

// Geometry of windows and grids is given in twips (1/1440 inch). The one place where twips
// become device pixels, through the logical DPI of the device drawn on (15 twips per pixel
// at 96 DPI), so that screen and printer agree.

#include <Qt>

class QPaintDevice;

namespace platform {

inline constexpr int TwipsPerInch = 1440;

int twipsToPixels(double twips, const QPaintDevice *device, Qt::Orientation orientation = Qt::Horizontal);
double pixelsToTwips(double pixels, const QPaintDevice *device, Qt::Orientation orientation = Qt::Horizontal);

// The result grid's own units: a column-width unit is 120 twips (about one average character
// of the default font), a row-height unit 20 twips (one point).
inline constexpr double TwipsPerColumnUnit = 120.0;
inline constexpr double TwipsPerRowUnit = 20.0;

} // namespace platform
