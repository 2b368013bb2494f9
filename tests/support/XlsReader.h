/*
 * Loads a whole workbook into plain Qt values, so that tests can compare it without touching the
 * freexl handle. The reader goes sheet by sheet, selecting each one before asking for its size and
 * cells, and a single error code carried in the result stops all loops at the first failure. A
 * second step flattens a sheet to strings.
 */
#pragma once

// Reads an .xls workbook back through libfreexl: every worksheet's name and cells, a text
// cell as QString, a number as double, an empty cell as an invalid QVariant.

#include <freexl.h>

#include <QFile>
#include <QList>
#include <QString>
#include <QVariant>

namespace ravstat::test {

struct XlsSheet
{
    QString name;
    QList<QList<QVariant>> rows;
};

struct XlsBook
{
    // After a failure the sheets read so far remain, the last perhaps with a short row, so check
    // this before the cells.
    int error = FREEXL_OK; // FREEXL_OK when the file was read
    QList<XlsSheet> sheets;
};

inline XlsBook readXls(const QString &path)
{
    XlsBook book;
    const void *handle = nullptr;
    book.error = freexl_open(QFile::encodeName(path).constData(), &handle);
    unsigned int count = 0;
    if (book.error == FREEXL_OK)
        book.error = freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &count);
    for (unsigned short s = 0; book.error == FREEXL_OK && s < count; ++s) {
        XlsSheet sheet;
        const char *name = nullptr;
        unsigned int rows = 0;
        unsigned short cols = 0;
        // The order matters: freexl gives dimensions and cell values for the active worksheet.
        if ((book.error = freexl_get_worksheet_name(handle, s, &name)) != FREEXL_OK
            || (book.error = freexl_select_active_worksheet(handle, s)) != FREEXL_OK
            || (book.error = freexl_worksheet_dimensions(handle, &rows, &cols)) != FREEXL_OK)
            break;
        sheet.name = QString::fromUtf8(name);
        for (unsigned int r = 0; r < rows && book.error == FREEXL_OK; ++r) {
            QList<QVariant> cells;
            for (unsigned short c = 0; c < cols; ++c) {
                FreeXL_CellValue value;
                // This break leaves only the column loop; the row and sheet loops end through
                // their test of book.error.
                if ((book.error = freexl_get_cell_value(handle, r, c, &value)) != FREEXL_OK)
                    break;
                switch (value.type) {
                case FREEXL_CELL_INT:
                    // Widened to double, so a test need not know whether the file stores 5 as an
                    // integer or a floating-point number.
                    cells.append(double(value.value.int_value));
                    break;
                case FREEXL_CELL_DOUBLE:
                    cells.append(value.value.double_value);
                    break;
                case FREEXL_CELL_TEXT:
                case FREEXL_CELL_SST_TEXT:
                    cells.append(QString::fromUtf8(value.value.text_value));
                    break;
                default:
                    // Dates and times have cell types of their own in freexl, so they land here
                    // too and look like empty cells.
                    cells.append(QVariant());
                }
            }
            sheet.rows.append(cells);
        }
        book.sheets.append(sheet);
    }
    // Closing is harmless to the result, since fromUtf8 has copied the names and texts out of
    // freexl's memory.
    if (handle)
        freexl_close(handle);
    return book;
}

// The cells of a sheet as texts ("" for empty, numbers as QString::number), for comparing.
inline QList<QStringList> xlsTexts(const XlsSheet &sheet)
{
    QList<QStringList> rows;
    for (const auto &row : sheet.rows) {
        QStringList texts;
        // QString::number keeps six significant digits: 3.0 gives "3", but 1234567 gives
        // "1.23457e+06".
        for (const QVariant &cell : row)
            texts.append(!cell.isValid() ? QString()
                         : cell.typeId() == QMetaType::Double ? QString::number(cell.toDouble())
                                                               : cell.toString());
        rows.append(texts);
    }
    return rows;
}

} // namespace ravstat::test
