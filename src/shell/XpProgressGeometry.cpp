#include "shell/XpProgressGeometry.h"

namespace shell::xp {

namespace {

// The fill of style 0: tiles 8 pixels wide with gaps of 2 from x = 4; the last one is
// squeezed so that the fill ends at the inner edge W - 3.
QList<Drawing> fillStep(Painting &p, const Bar &bar)
{
    QList<Drawing> drawings;
    const int v = bar.value;
    if (v <= bar.min || v < p.lastValue)
        drawings = resetBar(p, bar);
    p.increment = v - p.lastValue;
    p.lastValue = v;
    // no window sets an empty range, whose scale would be undefined
    if (bar.max == bar.min)
        return drawings;
    const double pixelsPerUnit = double(p.width) / (bar.max - bar.min);
    if (v < bar.min + p.threshold)
        return drawings;
    if (bar.max == 100 || v <= 0)
        p.threshold += (bar.max - bar.min) / 100.0;
    p.extent += p.increment;

    const int tileHeight = p.height - 6;
    while (p.nextTile < p.extent * pixelsPerUnit) {
        if (p.nextTile + 10 >= p.width) {
            const int gap = (p.width - 3) - p.nextTile;
            if (gap > 0)
                drawings.append({Picture::Fill, QRect(p.nextTile, 3, gap, tileHeight), {}});
            p.full = true;
        }
        if (p.full)
            break;
        drawings.append({Picture::Fill, QRect(p.nextTile, 3, p.tileWidth, tileHeight), {}});
        p.nextTile += 10;
    }
    return drawings;
}

// The moving block: three cells 4 pixels wide, 5 apart, 5 pixels further right each time;
// at the right edge the rest of the trough is blanked and the block starts again at x = 2.
QList<Drawing> blockStep(Painting &p)
{
    QList<Drawing> drawings;
    const int cell = p.tileWidth / 2;
    const int h = p.height - 6;
    const int x = p.block;
    if (x != 2 && x != 4)
        drawings.append({Picture::Blank, QRect(x - 5, 3, cell, h), {}});
    if (x + 20 < p.width)
        drawings.append({Picture::Fill, QRect(x + 10, 3, cell, h), {}});
    if (x + 10 < p.width)
        drawings.append({Picture::Middle, QRect(x + 5, 3, cell, h), {}});
    if (x + 5 < p.width)
        drawings.append({Picture::Trail, QRect(x, 3, cell, h), {}});
    if (x + 5 >= p.width) {
        const int gap = (p.width - 3) - x;
        if (gap > 0)
            drawings.append({Picture::Blank, QRect(x, 3, gap, h), {}});
        p.block = 2;
    } else {
        p.block = x + 5;
    }
    return drawings;
}

} // namespace

QList<Drawing> resetBar(Painting &p, const Bar &bar)
{
    const int w = bar.size.width();
    const int h = bar.size.height();
    p.width = w;
    p.height = h;
    p.tileWidth = bar.tile.width();
    p.tileHeight = bar.tile.height();
    p.block = 4;
    p.nextTile = 4;
    p.lastValue = bar.value;
    p.extent = p.threshold = bar.value - bar.min;
    p.increment = 0;
    p.full = false;

    // the frame picture is 59 x 13: corners of 3 x 3, edges 3 wide, the trough inside
    return {
        {Picture::Clear, QRect(0, 0, w, h), {}},
        {Picture::Frame, QRect(0, 0, 3, 3), QRect(0, 0, 3, 3)},
        {Picture::Frame, QRect(w - 3, 0, 3, 3), QRect(56, 0, 3, 3)},
        {Picture::Frame, QRect(w - 3, h - 3, 3, 3), QRect(56, 10, 3, 3)},
        {Picture::Frame, QRect(0, h - 3, 3, 3), QRect(0, 10, 3, 3)},
        {Picture::Frame, QRect(3, 0, w - 6, 3), QRect(3, 0, 12, 3)},
        {Picture::Frame, QRect(w - 3, 3, 3, h - 6), QRect(56, 3, 3, 3)},
        {Picture::Frame, QRect(3, h - 3, w - 6, 3), QRect(3, 10, 1, 3)},
        {Picture::Frame, QRect(0, 3, 3, h - 6), QRect(0, 3, 3, 3)},
        {Picture::Frame, QRect(3, 3, w - 6, h - 6), QRect(4, 4, 51, 7)},
    };
}

QList<Drawing> paintValue(Painting &painting, const Bar &bar, int style)
{
    if (style == 0)
        return fillStep(painting, bar);
    if (bar.value == bar.max)
        return resetBar(painting, bar);
    return blockStep(painting);
}

} // namespace shell::xp
