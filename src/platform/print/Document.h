#pragma once

// A print document as its callers build it: page settings, running text and paragraphs,
// tables, page breaks, and the texts repeated on every page. Text is added in the document's
// present font, colour, alignment and spacing, which stay until they are set again.

#include "platform/print/PageSettings.h"
#include "platform/print/TableSource.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>

#include <memory>
#include <variant>

namespace platform::print {

struct TextRun
{
    QString text;
    QFont font;
    QColor color;
    // No line ends inside the run where a line holds it from its start.
    bool unbroken = false;
};

struct Paragraph
{
    QList<TextRun> runs;
    Qt::Alignment alignment = Qt::AlignLeft;
    double spaceBefore = 0;
    double spaceAfter = 0;
};

struct TableBlock
{
    std::shared_ptr<const TableSource> table;
    double spaceBefore = 0;
    double spaceAfter = 0;
};

struct PageBreak
{
};

using Block = std::variant<Paragraph, TableBlock, PageBreak>;

// A text of every page in three parts "left|centre|right" (missing parts are empty); the
// fields {page} and {pages} become the page's number and the page count.
struct PageText
{
    QString text;
    QFont font;
    QColor color = Qt::black;
};

// A page text whose line starts at top twips below the paper's top edge; its parts are
// placed between the left and right margins like those of the header.
struct PageMark
{
    PageText text;
    double top = 0;
};

class Document
{
public:
    PageSettings pageSettings;
    // Drawn centred in the height of the top margin and of the bottom margin of every page.
    PageText header;
    PageText footer;
    QList<PageMark> pageMarks;

    const QFont &font() const { return m_font; }
    void setFont(const QFont &font) { m_font = font; }
    const QColor &textColor() const { return m_color; }
    void setTextColor(const QColor &color) { m_color = color; }
    Qt::Alignment textAlignment() const { return m_alignment; }
    // Applies to paragraphs started from now on.
    void setTextAlignment(Qt::Alignment alignment) { m_alignment = alignment; }
    // Space kept above and below each paragraph and table started from now on, in twips;
    // space above is dropped at the top of a page.
    double spaceBefore() const { return m_spaceBefore; }
    void setSpaceBefore(double twips) { m_spaceBefore = twips; }
    double spaceAfter() const { return m_spaceAfter; }
    void setSpaceAfter(double twips) { m_spaceAfter = twips; }

    // Running text: continues the open paragraph on the same line, or starts one; line
    // breaks in the text stay.
    void addText(const QString &text);
    // Running text kept on one line where a line holds it, such as a label with its value.
    void addUnbrokenText(const QString &text);
    // Adds the text and ends the paragraph; alone it prints an empty line.
    void addParagraph(const QString &text = {});
    // Ends the open paragraph and adds the table (not null).
    void addTable(std::shared_ptr<const TableSource> table);
    void newPage();

    // The blocks in order; an open paragraph is the last one.
    const QList<Block> &blocks() const { return m_blocks; }
    // Removes every block; page settings, page texts and the running state stay.
    void clearBlocks();

private:
    void addRun(const QString &text, bool unbroken);

    QList<Block> m_blocks;
    bool m_paragraphOpen = false;
    QFont m_font;
    QColor m_color = Qt::black;
    Qt::Alignment m_alignment = Qt::AlignLeft;
    double m_spaceBefore = 0;
    double m_spaceAfter = 0;
};

} // namespace platform::print
