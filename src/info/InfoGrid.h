#pragma once

// The aids every grid of the information windows shares: the heading row laid out for a
// tab, the number of data rows in the top-left cell, the column chooser that a mouse release
// over that cell opens, the marks of column 0 and the heading sort that column 0 may not
// start. Row 0 is the only fixed row; column 0 has no heading and is not fixed.

#include <QObject>
#include <QStringList>

#include <functional>

class QAction;
class QMenu;

namespace platform {
class OutlineGrid;
}

namespace info {

// Colour numbers of the marks: pink for a marked row, white for an unmarked one.
inline constexpr int kMarkColor = 14803455;
inline constexpr int kUnmarkedColor = 16777215;

class InfoGrid final : public QObject
{
    Q_OBJECT

public:
    enum Aid { ColumnChooser = 1, RowMarking = 2, HeadingSort = 4 };
    Q_DECLARE_FLAGS(Aids, Aid)

    InfoGrid(platform::OutlineGrid &grid, Aids aids);

    platform::OutlineGrid &grid() const { return m_grid; }

    // One fixed heading row and the headings in columns 1 to n, each column `width` twips
    // wide; column 0 `firstWidth` wide. Without keepHidden every column is shown again.
    void layout(const QStringList &headings, int firstWidth = 300, int width = 1890, bool keepHidden = false);
    // The number of data rows into the top-left cell, empty when there are fewer than `fewest`.
    void showRowCount(int fewest = 1);
    int dataRows() const;

    // A row's mark is its own flag kept with the row (it follows the row when the grid
    // sorts); the pink of its column-0 cell only shows it.
    bool isMarked(int row) const;
    void setMarked(int row, bool marked);
    QList<int> markedRows() const;

    // The entries of the chooser: the non-empty headings of columns 1 onwards with whether
    // the column is shown.
    QList<std::pair<QString, bool>> chooserEntries() const;
    // The last column whose heading equals the caption, 0 for none.
    int findColByCaption(const QString &caption) const;
    // What choosing an entry does: shows or hides the last column with that heading.
    void toggleColumn(const QString &caption);

    // Whether a release at (x, y) twips, in the grid's own coordinates, opens the chooser.
    bool overTopLeftCell(double x, double y) const;

    // Tests answer the chooser's menu instead of a user: the action to choose, or nullptr.
    static void setChooserResponder(std::function<QAction *(QMenu &)> responder);

private:
    void openChooser();
    void markByClick();

    platform::OutlineGrid &m_grid;
};

} // namespace info

Q_DECLARE_OPERATORS_FOR_FLAGS(info::InfoGrid::Aids)
