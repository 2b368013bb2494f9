#pragma once

// Lengths of the system's windows, grids and pages are twips: 1/1440 inch, 1/20 point.
// This is the one place where twips become device pixels (15 twips per pixel at 96 DPI).

#include <QPaintDevice>

#include <cmath>

namespace platform {

inline constexpr double kTwipsPerInch = 1440.0;
inline constexpr double kTwipsPerPoint = 20.0;

constexpr double twipsToPoints(double twips)
{
    return twips / kTwipsPerPoint;
}

constexpr double pointsToTwips(double points)
{
    return points * kTwipsPerPoint;
}

// Device pixels at the given resolution (dots per inch), and back.
constexpr double twipsToPixels(double twips, double dpi)
{
    return twips * dpi / kTwipsPerInch;
}

constexpr double pixelsToTwips(double pixels, double dpi)
{
    return pixels * kTwipsPerInch / dpi;
}

// Whole device pixels through the logical DPI of the device drawn on, so that screen and
// printer agree; 96 DPI without a device.
inline int logicalDpi(const QPaintDevice *device, Qt::Orientation orientation)
{
    if (!device)
        return 96;
    return orientation == Qt::Horizontal ? device->logicalDpiX() : device->logicalDpiY();
}

inline int twipsToPixels(double twips, const QPaintDevice *device,
                         Qt::Orientation orientation = Qt::Horizontal)
{
    return int(std::lround(twipsToPixels(twips, double(logicalDpi(device, orientation)))));
}

inline double pixelsToTwips(double pixels, const QPaintDevice *device,
                            Qt::Orientation orientation = Qt::Horizontal)
{
    return pixelsToTwips(pixels, double(logicalDpi(device, orientation)));
}

// The result grid's own units: a column-width unit is 120 twips (about one average character
// of the default font), a row-height unit 20 twips (one point).
inline constexpr double TwipsPerColumnUnit = 120.0;
inline constexpr double TwipsPerRowUnit = 20.0;

} // namespace platform
