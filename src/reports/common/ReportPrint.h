#pragma once

// The print hand-over of a report grid: the grid's rows (row 0 the headings) copied into the
// print table, the preview's settings and the seven heading lines, then the preview shown
// modally. The heading lines come from the run's snapshot.

#include <QList>
#include <QString>
#include <QStringList>

namespace platform {
class OutlineGrid;
class SheetGrid;
}

namespace reports {

struct GridPrint
{
    QList<int> columns;       // the grid columns printed as print columns 1, 2, ...
    bool carryFirst = false;  // an empty first printed column repeats the text above it
    int keyColumn = 0;        // the grid column of the row key (print column 0); 0: none
    QString app;              // the report key of the user print layouts; empty: none
    qint16 simplePrint = 1;   // 0: the preview may add MARC columns by the row key
    QStringList headings;     // lblInfo(0) to lblInfo(6)
    QStringList titles;       // the print columns' headings in place of the grid's row 0
    bool centreCells = false; // every cell of the preview's table centred (a SheetGrid always)
    QList<int> rows;          // the grid rows printed under row 0, in order; empty: every row
    qint16 nameColumns = 1;   // the first print columns, which name the rows, on every page
};

// Nothing when the grid has no rows.
void printGrid(const platform::SheetGrid &grid, const GridPrint &print);
// The two steps of that print, for a report that reworks the print table in between: the
// table filled from the grid (false, and nothing filled, when the grid has no rows), then its
// preview with every cell centred, shown modally.
bool fillPrintTable(const platform::SheetGrid &grid, const GridPrint &print);
void showSheetPrint(const GridPrint &print);
// The same for a grid whose row 0 holds the headings and whose columns count from 0; the
// key column is a grid column there (-1: none), and the cells go over as they are shown.
// Nothing when no row is to be printed.
void printGrid(const platform::OutlineGrid &grid, const GridPrint &print);

// The preview of a print table that the caller has filled, with the settings and heading
// lines of print, shown modally.
void showPrintTable(const GridPrint &print);

// "制表日期：" with the server date and "制表人：" with the worker number.
QString tableDateLine();
QString tableWorkerLine();

} // namespace reports
