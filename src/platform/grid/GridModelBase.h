#pragma once

// What the two grid models share: the roles their cells answer for the cell painter, and
// the drawing switch. While drawing is off the model is inside one model reset, so bulk
// filling emits nothing per cell and views re-read everything once when it is switched on.

#include <QAbstractTableModel>

namespace platform {

enum GridRole : int {
    CellKindRole = Qt::UserRole + 1, // GridCellKind
    TextStyleRole,                   // TextStyle
    PictureAlignmentRole,            // Qt::Alignment of the DecorationRole pixmap
    WordWrapRole,                    // bool: the text breaks into several lines
    FixedCellRole,                   // bool: a heading cell, drawn as such
};

enum class GridCellKind { Text, CheckBox, ComboBox };

// Drawn 3D effect of a cell's text; the numbers are those the system's code uses.
enum class TextStyle { Flat = 0, Raised = 1, Inset = 2 };

class GridModelBase : public QAbstractTableModel
{
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;

    // Off: no signal reaches a view until it is switched on again, which resets the model once.
    void setSuspended(bool suspended);

    // The first `most` characters of a cell's text as it shows (Qt::DisplayRole), all of it when
    // it is shorter: the painter needs no more of a cell than its room can show, and a model
    // that makes its texts as they are read then makes only that part.
    virtual QString displayHead(const QModelIndex &index, qsizetype most) const;

signals:
    // Row heights, column widths or hidden flags changed from this row and column on
    // (-1: none of that kind).
    void geometryChanged(int firstRow, int firstCol);

protected:
    bool live() const { return !m_suspended; }
    void notifyCells(int row1, int col1, int row2, int col2);
    void notifyGeometry(int firstRow, int firstCol);

private:
    bool m_suspended = false;
};

} // namespace platform
