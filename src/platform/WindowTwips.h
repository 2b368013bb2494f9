#pragma once

// The places and sizes of a window's controls are given in twips; these turn them into
// pixels of the window's screen.

#include "platform/Twips.h"

#include <QRect>
#include <QSize>

namespace platform {

inline QRect twipsRect(const QPaintDevice *window, int left, int top, int width, int height)
{
    return {twipsToPixels(left, window), twipsToPixels(top, window, Qt::Vertical), twipsToPixels(width, window),
            twipsToPixels(height, window, Qt::Vertical)};
}

inline QSize twipsSize(const QPaintDevice *window, int width, int height)
{
    return {twipsToPixels(width, window), twipsToPixels(height, window, Qt::Vertical)};
}

} // namespace platform
