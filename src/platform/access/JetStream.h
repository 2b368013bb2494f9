#pragma once

// One table written into a new Jet 4 file as its rows arrive. Text, memo, double and long
// fields; memo values stand off the row on long-value pages. Only the page being filled is
// held in memory, so a table of any length takes the same memory; the file is complete once
// finish() has written the row count and the usage maps.

#include "platform/access/JetFile.h"
#include "platform/access/JetLayout.h"

#include <QBitArray>
#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

#include <vector>

class QIODevice;

namespace platform::access {

struct JetField
{
    enum Kind { Text, Memo, Double, Long };
    QString name;
    Kind kind = Text;
    int size = JetTextSize; // characters of a text field, 1 to 255
};

// The pages of the largest file the engine opens: 2 GB.
inline constexpr qint64 JetMaxPages = (qint64(2) << 30) / JetPageSize;

class JetStream final
{
public:
    // Writes the header, the catalog and the table's definition into device, which is open
    // for writing, empty and seekable. maxPages: the file may not grow beyond it.
    bool begin(QIODevice &device, const QString &table, const std::vector<JetField> &fields,
               qint64 maxPages = JetMaxPages);
    // One row, a value per field: a null value is NULL; text and memo fields take the value's
    // text, number fields its number.
    bool append(const QList<QVariant> &row);
    // Writes the pages still open, the row count, the map of the table's pages and the
    // database's map of free pages.
    bool finish();

    qint64 rowCount() const { return m_rows; }
    const QString &errorText() const { return m_error; }

private:
    struct OpenPage
    {
        int number = 0;
        std::vector<QByteArray> rows;
        int used = 0;
    };

    bool fail(const QString &text);
    int allocatePage();
    bool writePage(int number, const QByteArray &page);
    // The row's place on the open page, the page written and a new one opened when it is full.
    bool place(OpenPage &page, const QByteArray &row, bool longValues, int *pageNumber, int *rowIndex);
    bool flush(OpenPage &page, bool longValues);
    // The 12 bytes that a memo value leaves in its row, its text stored on long-value pages.
    bool longValue(const QString &text, QByteArray *reference);

    QIODevice *m_device = nullptr;
    std::vector<JetField> m_fields;
    std::vector<layout::Column> m_columns;
    int m_mapPage = 0;
    int m_nextPage = 0;
    qint64 m_maxPages = JetMaxPages;
    qint64 m_rows = 0;
    OpenPage m_data;
    OpenPage m_long;
    QBitArray m_ownedPages;  // data and long-value pages
    QByteArray m_catalogMaps; // page 1 until finish() names the global map's bitmap pages
    QString m_error;
};

} // namespace platform::access
