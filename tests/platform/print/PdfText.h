#pragma once

// Reads PDF files back with poppler's pdftotext and pdfinfo.

#include <QString>

// The text of one page (from 1) or of all pages (0), or a null string when pdftotext fails.
QString pdfPageText(const QString &fileName, int page);
// The page count pdfinfo reports, -1 when it fails.
int pdfPageCount(const QString &fileName);
