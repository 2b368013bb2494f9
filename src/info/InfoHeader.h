#pragma once

// The header of an information window: three bands of three caption/value pairs on a grid of
// 7 rows and 10 columns without cell lines. Captions in columns 1, 4, 7 and values in columns
// 2, 5, 8 of rows 1, 3, 5; the other rows and columns are spacers.

#include <array>

#include <QString>

namespace platform {
class OutlineGrid;
}

namespace info {

inline constexpr std::array<int, 3> kHeadRows{1, 3, 5};
inline constexpr std::array<int, 3> kHeadCols{2, 5, 8};

// The captions by band (row) and pair (column).
using HeadCaptions = std::array<std::array<QString, 3>, 3>;

// Lays the header out with its captions, in the window's colours, the values empty.
void initHeaderGrid(platform::OutlineGrid &grid, const HeadCaptions &captions);
// Sizes the columns and rows for the grid's size: spacer columns 200 twips, caption columns
// 1000 (or what the font needs), the value columns sharing the rest; rows 0 and 6 200 twips,
// rows 2 and 4 sharing what rows 1, 3, 5 leave. Nothing goes below zero.
void sizeHeaderGrid(platform::OutlineGrid &grid);

} // namespace info
