#pragma once

// The picture of the login window: its design size and the splash picture itself.

#include <QPixmap>
#include <QSizeF>

namespace shell {

// The picture's size in twips on a screen with the given twips per pixel. It is drawn for
// 6165 x 3300 twips at 15 twips per pixel and grows by 15 / twips per pixel on screens of a
// finer resolution.
QSizeF logoPictureTwips(double twipsPerPixelX, double twipsPerPixelY);

// The splash picture in its design size of 411 x 220 pixels: a calm gradient with the
// program's name, a dark band along the bottom for the white status line.
QPixmap paintLogoPicture();

} // namespace shell
