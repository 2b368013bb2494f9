#pragma once

// An export table held in memory: rows of texts, with hidden rows and columns and the
// columns whose cells are numbers.

#include "platform/grid/GridExport.h"

#include <QSet>
#include <QStringList>

namespace ravstat::test {

class ListTable final : public platform::GridExportTable
{
public:
    QString sheetName = QStringLiteral("ExpA");
    QList<QStringList> cells;
    QSet<int> hiddenRows;
    QSet<int> hiddenCols;
    QSet<int> numberCols;
    int headings = 1;

    QString name() const override { return sheetName; }
    int rowCount() const override { return int(cells.size()); }
    int columnCount() const override { return cells.isEmpty() ? 0 : int(cells.first().size()); }
    QString text(int row, int col) const override { return cells[row].value(col); }
    bool rowHidden(int row) const override { return hiddenRows.contains(row); }
    bool columnHidden(int col) const override { return hiddenCols.contains(col); }
    QString columnHeading(int col) const override { return cells.isEmpty() ? QString() : cells[0].value(col); }
    bool numeric(int row, int col) const override { return row >= headings && numberCols.contains(col); }
    int headingRows() const override { return headings; }
};

} // namespace ravstat::test
