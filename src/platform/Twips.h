#pragma once

// Lengths of the system's windows, grids and pages are twips: 1/1440 inch, 1/20 point.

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

} // namespace platform
