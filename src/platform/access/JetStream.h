#pragma once

// One table written into a new Jet 4 file as its rows arrive. Text, memo, double and long
// fields; memo values stand off the row on long-value pages, each memo field's on pages of its
// own. Only the pages being filled are held in memory, so a table of any length takes the same
// memory; the file is complete once finish() has written the row count and the usage maps.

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
    // Writes the pages still open, the row count, the maps of the table's data pages and of
    // each memo field's long-value pages, and the database's map of free pages.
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
    // The row's place on the open page of owner (0: the table's data pages, then the
    // long-value pages of each memo field), the page written and a new one opened when it is full.
    bool place(int owner, const QByteArray &row, int *pageNumber, int *rowIndex);
    bool flush(int owner);
    // The 12 bytes that a memo value leaves in its row, its text stored on its owner's
    // long-value pages.
    bool longValue(int owner, const QString &text, QByteArray *reference);
    // The map of the pages named in pages, its bitmap pages written.
    bool ownedMap(const QBitArray &pages, QByteArray *map);
    QByteArray definition() const;

    QIODevice *m_device = nullptr;
    std::vector<JetField> m_fields;
    std::vector<layout::Column> m_columns;
    int m_mapPage = 0;   // the first of the map pages
    int m_tablePage = 0; // the first page of the table's definition, after the map pages
    int m_nextPage = 0;
    qint64 m_maxPages = JetMaxPages;
    qint64 m_rows = 0;
    // Each owner has its page being filled and its pages, so that a memo field's long values
    // stand on pages of its own, named in its own map, apart from the table's data pages.
    std::vector<OpenPage> m_open;
    std::vector<QBitArray> m_ownedPages;
    std::vector<int> m_ownerOf; // of each field: the owner of its long values, 0 if it has none
    std::vector<layout::ColumnMaps> m_columnMaps;
    QByteArray m_catalogMaps; // page 1 until finish() names the global map's bitmap pages
    QString m_error;
};

} // namespace platform::access
