/*
 * Writes grid tables as XML documents and registers the two file writers, workbook and XML, with
 * the grids' export code. Element names are derived from the column headings once, before the
 * rows, and the same names serve each row. The output reaches its target only on a final commit,
 * after the XML writer has reported no error.
 */
#include "platform/export/GridFileWriters.h"

#include "platform/excel/Biff8Workbook.h"
#include "platform/text/WholeCharacters.h"

#include <QSaveFile>
#include <QXmlStreamWriter>

#include <vector>

using namespace Qt::StringLiterals;

namespace platform {

namespace {

bool isNameStart(QChar c)
{
    return c.isLetter() || c == u'_';
}

// A colon is not accepted, so a heading cannot bring in a namespace prefix: "A:B" becomes "A_B".
bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'-' || c == u'.';
}

// For the first column, "Unit Price" gives "Unit_Price" and "2nd" gives "Col1".
QString elementName(const QString &heading, int col)
{
    if (heading.isEmpty() || !isNameStart(heading.front()))
        return u"Col%1"_s.arg(col + 1);
    QString name = heading;
    for (QChar &c : name)
        if (!isNameChar(c))
            c = u'_';
    return name;
}

} // namespace

bool writeXmlTable(const QString &file, const GridExportTable &table, const QString &rootElement,
                   const QString &rowElement)
{
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    std::vector<QString> names;
    for (int c = 0; c < table.columnCount(); ++c)
        names.push_back(elementName(table.columnHeading(c), c));
    QXmlStreamWriter xml(&out);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(2);
    xml.writeStartDocument();
    // The root and row names are written as given, without elementName, so the caller must pass
    // valid XML names.
    xml.writeStartElement(rootElement);
    for (int r = 0; r < table.rowCount(); ++r) {
        xml.writeStartElement(rowElement);
        for (int c = 0; c < table.columnCount(); ++c)
            xml.writeTextElement(names[std::size_t(c)], text::xmlCharacters(table.text(r, c)));
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return !xml.hasError() && out.commit();
}

void installGridFileWriters()
{
    setGridFileWriters({
        [](const QString &file, const QList<const GridExportTable *> &sheets) {
            return excel::writeWorkbook(file, sheets);
        },
        [](const QString &file, const GridExportTable &table, const QString &root, const QString &row, int) {
            return writeXmlTable(file, table, root, row);
        },
    });
}

} // namespace platform
