/*
 * Scales by the logical DPI of the device along the axis asked for, rounding to whole pixels on
 * the way to pixels but keeping fractions on the way back.
 */
#include "platform/grid/Twips.h"

#include <QPaintDevice>

#include <cmath>

namespace platform {

namespace {
int logicalDpi(const QPaintDevice *device, Qt::Orientation orientation)
{
    // Without a device, 1440 twips count as 96 pixels.
    if (!device)
        return 96;
    return orientation == Qt::Horizontal ? device->logicalDpiX() : device->logicalDpiY();
}
} // namespace

int twipsToPixels(double twips, const QPaintDevice *device, Qt::Orientation orientation)
{
    return int(std::lround(twips * logicalDpi(device, orientation) / TwipsPerInch));
}

double pixelsToTwips(double pixels, const QPaintDevice *device, Qt::Orientation orientation)
{
    return pixels * TwipsPerInch / logicalDpi(device, orientation);
}

} // namespace platform
