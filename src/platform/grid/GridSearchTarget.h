#pragma once

// What the find window needs of any grid: the rows and columns it walks, which of them are
// hidden, the cell texts, and a way to make a hit the grid's current and selected cell.
// Indexes are (row, column) for both grids here.

#include <QString>

namespace platform {

class GridSearchTarget
{
public:
    enum class Kind { Sheet, Outline };

    virtual ~GridSearchTarget() = default;

    virtual Kind searchKind() const = 0;
    // The sheet grid: data rows 1 to lastRow (MaxRows), header row 0; columns likewise.
    // The outline grid: rows 0 to lastRow (Rows - 1), fixed rows included.
    virtual int searchLastRow() const = 0;
    virtual int searchLastCol() const = 0;
    virtual int searchFixedRows() const = 0;
    virtual bool searchRowHidden(int row) const = 0;
    virtual bool searchColHidden(int col) const = 0;
    virtual QString searchText(int row, int col) const = 0;
    // Makes the cell current and selected; the outline grid also starts editing it.
    virtual void showSearchHit(int row, int col) = 0;
};

} // namespace platform
