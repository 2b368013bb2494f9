#pragma once

// A user at a sheet grid: clicks on cells and headings, and typing into a cell.

#include "platform/grid/SheetGrid.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>

namespace ravstat::test {

inline void clickCell(platform::SheetGrid &grid, int col, int row,
                      Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, modifiers, grid.cellRect(col, row).center());
}

inline void doubleClickCell(platform::SheetGrid &grid, int col, int row)
{
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, grid.cellRect(col, row).center());
}

// Clicks the cell, types the text (Chinese included) into its editor and presses Enter.
inline void typeInto(platform::SheetGrid &grid, int col, int row, const QString &text)
{
    clickCell(grid, col, row);
    QTest::keyClick(grid.viewport(), Qt::Key_F2);
    QWidget *editor = grid.editorWidget();
    if (!editor)
        return;
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_Delete);
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(editor, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(editor, &release);
    }
    QTest::keyClick(editor, Qt::Key_Return);
}

} // namespace ravstat::test
