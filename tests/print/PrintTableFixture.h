#pragma once
// Print hand-overs as the reports fill them.
#include "print/PrintTable.h"

#include <QStringList>

namespace ravstat::test {

// Headings in row 0 (column 0 unused), row keys "K<r>" in column 0, cell (c, r) "r-c".
inline void fillPrintTable(const QStringList &headings, int rows)
{
    const int cols = int(headings.size());
    g_vPrintData.resize(cols, rows);
    g_lPrintCols = cols;
    g_lPrintRows = rows;
    for (int c = 1; c <= cols; ++c)
        g_vPrintData(c, 0) = headings.at(c - 1);
    for (int r = 1; r <= rows; ++r) {
        g_vPrintData(0, r) = QStringLiteral("K%1").arg(r);
        for (int c = 1; c <= cols; ++c)
            g_vPrintData(c, r) = QStringLiteral("%1-%2").arg(r).arg(c);
    }
}

inline QStringList headingsOf(int cols)
{
    QStringList headings;
    for (int c = 1; c <= cols; ++c)
        headings.append(QStringLiteral("H%1").arg(c));
    return headings;
}

} // namespace ravstat::test
