/*
 * Takes the two specifications of a MARC column out of its source text or setup text, puts them
 * back together, and fills a preview column by reading each row's record with the one that suits
 * its type.
 */
#include "print/MarcColumn.h"

#include "core/LibText.h"
#include "marc/BMMarcField.h"
#include "marc/BMMarcRead.h"
#include "platform/grid/OutlineGrid.h"

MarcSpecs marcSpecsOfSource(const QString &source)
{
    // "$200a;245a." gives "200a" and "245a"; each extraction gets its own copy, so neither depends
    // on what the other leaves behind.
    QString cn = source;
    QString us = source;
    return {LIB_ExtractBetween(cn, QStringLiteral("$"), QStringLiteral(";")).toString(),
            LIB_ExtractBetween(us, QStringLiteral(";"), QStringLiteral(".")).toString()};
}

MarcSpecs marcSpecsOfSetup(const QString &text)
{
    QString cn = text;
    QString us = text;
    return {LIB_SplitFirst(cn, QStringLiteral(";")),
            LIB_ExtractBetween(us, QStringLiteral(";"), QStringLiteral(".")).toString()};
}

QString marcSpecText(const MarcSpecs &specs)
{
    return specs.cn + u';' + specs.us + u'.';
}

void fillMarcColumn(platform::OutlineGrid &grid, int col, const MarcSpecs &specs)
{
    const QString cn = specs.cn.trimmed();
    const QString us = specs.us.trimmed();
    // Rows 0 and 1 hold the heading and the source and must not be overwritten.
    for (int row = 2; row < grid.rows(); ++row) {
        const MarcRecord record = BM_ReadMarc(grid.rowData(row).toString());
        // Type 0 takes the CN specification, every other type the US one.
        const bool usmarc = BM_GetMarcTypeId(record) != 0;
        BM_ResetFieldPos();
        grid.setTextMatrix(row, col, BM_GetSubfield(record, usmarc ? us : cn).trimmed());
    }
}
