#pragma once

// Where the painted progress bar draws: its frame, the tiles of the fill (style 0) and the
// three cells of the moving block (any other style), as lists of drawings that the control
// carries out on its surface. Pure functions of the bar's properties and painting state.

#include <QList>
#include <QRect>
#include <QSize>

namespace shell::xp {

enum class Picture {
    Clear,  // the whole surface is cleared
    Frame,  // a piece of the frame picture (source)
    Fill,   // picture 2 of the look: the fill tile and the block's leading cell
    Middle, // picture 1: the block's middle cell
    Trail,  // picture 0: the block's trailing cell
    Blank,  // the background that erases block cells
};

// A whole picture (or, for Frame, its source rectangle) drawn into target.
struct Drawing
{
    Picture picture = Picture::Clear;
    QRect target;
    QRect source;

    friend bool operator==(const Drawing &, const Drawing &) = default;
};

// What the painting reads of the control.
struct Bar
{
    QSize size;         // inner size in pixels
    QSize tile{8, 10};  // the size of the look's pictures
    int value = 0;
    int min = 0;
    int max = 100;
};

// The painting state; every reset rebuilds it.
struct Painting
{
    int width = 0;
    int height = 0;
    int tileWidth = 0;
    int tileHeight = 0;
    int nextTile = 4;  // x of the next fill tile
    double extent = 0; // painted, in value units above Min
    double threshold = 0;
    double lastValue = 0;
    double increment = 0;
    bool full = false;
    int block = 4; // x of the block's trailing cell
};

// Clears the surface, draws the frame and starts the painting afresh at the bar's value.
QList<Drawing> resetBar(Painting &painting, const Bar &bar);
// The painting of a new value (already stored in bar.value) in the style.
QList<Drawing> paintValue(Painting &painting, const Bar &bar, int style);

} // namespace shell::xp
