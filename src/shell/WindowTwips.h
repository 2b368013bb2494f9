#pragma once

// The system's windows give their sizes and places in twips; on its screen 15 twips make one
// pixel.

#include <QRect>
#include <QSize>

namespace shell {

inline constexpr double kScreenTwipsPerPixel = 15.0;

inline int twipsToPx(int twips)
{
    return qRound(twips / kScreenTwipsPerPixel);
}

inline QRect twipsRect(int left, int top, int width, int height)
{
    return {twipsToPx(left), twipsToPx(top), twipsToPx(width), twipsToPx(height)};
}

inline QSize twipsSize(int width, int height)
{
    return {twipsToPx(width), twipsToPx(height)};
}

} // namespace shell
