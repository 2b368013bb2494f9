#pragma once

// The file writers behind the grids' export seam: Excel 97-2003 workbooks and XML documents.
// The program installs them once at start-up; tests that export grids install them too.

#include "platform/grid/GridExport.h"

namespace platform {

void installGridFileWriters();

// UTF-8 XML: the declaration, the root element, one row element per table row and in it one
// element per column (hidden ones included) named by the column's heading; characters that
// an XML name cannot hold become "_", and an empty heading or one that does not begin as a
// name gives "Col" and the column's number (from 1). Characters that XML cannot hold become
// U+FFFD. Two-space indentation. Written through
// QSaveFile; false when the file cannot be written.
bool writeXmlTable(const QString &file, const GridExportTable &table, const QString &rootElement,
                   const QString &rowElement);

} // namespace platform
