#pragma once

// The seam through which the export module writes grids as Excel workbooks and XML files.
// A grid hands a writer its tables as read-only views of text cells; the writer that the
// export module installs decides the file's layout. Without an installed writer these
// exports write nothing and report failure.

#include <QList>
#include <QString>

#include <functional>

namespace platform {

// One table of text cells, indexed from 0, as a writer reads it.
class GridExportTable
{
public:
    virtual ~GridExportTable() = default;
    virtual QString name() const = 0;
    virtual int rowCount() const = 0;
    virtual int columnCount() const = 0;
    virtual QString text(int row, int col) const = 0;
    virtual bool rowHidden(int row) const = 0;
    virtual bool columnHidden(int col) const = 0;
    // The heading of a column (the XML export names its elements after them).
    virtual QString columnHeading(int col) const = 0;
    // True when the cell holds a number that a workbook keeps as a number, not as text.
    virtual bool numeric(int, int) const { return false; }
    // How many of the first rows are headings (a workbook repeats them on a continuation sheet).
    virtual int headingRows() const { return 0; }
};

struct GridFileWriters
{
    // An Excel 97-2003 workbook with one worksheet per table; text cells, numeric cells as numbers.
    std::function<bool(const QString &file, const QList<const GridExportTable *> &sheets)> workbook;
    // UTF-8 XML: root element, one row element per table row, one element per column.
    std::function<bool(const QString &file, const GridExportTable &table, const QString &rootElement,
                       const QString &rowElement, int options)>
        xml;
};

void setGridFileWriters(GridFileWriters writers);
const GridFileWriters &gridFileWriters();

} // namespace platform
