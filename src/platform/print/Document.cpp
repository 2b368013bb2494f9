/*
 * Collects text, tables and page breaks in one ordered block list. m_paragraphOpen is true only
 * while the last block is a paragraph that still takes runs, so whatever appends another kind of
 * block or empties the list must clear it.
 */
#include "platform/print/Document.h"

namespace platform::print {

void Document::addText(const QString &text)
{
    addRun(text, false);
}

void Document::addUnbrokenText(const QString &text)
{
    addRun(text, true);
}

void Document::addRun(const QString &text, bool unbroken)
{
    if (!m_paragraphOpen) {
        m_blocks.append(Paragraph{{}, m_alignment, m_spaceBefore, m_spaceAfter});
        m_paragraphOpen = true;
    }
    // std::get throws if the last block is no paragraph; the flag rules that out.
    std::get<Paragraph>(m_blocks.last()).runs.append(TextRun{text, m_font, m_color, unbroken});
}

void Document::addParagraph(const QString &text)
{
    addText(text);
    m_paragraphOpen = false;
}

void Document::addTable(std::shared_ptr<const TableSource> table)
{
    Q_ASSERT(table);
    m_paragraphOpen = false;
    m_blocks.append(TableBlock{std::move(table), m_spaceBefore, m_spaceAfter});
}

void Document::newPage()
{
    m_paragraphOpen = false;
    m_blocks.append(PageBreak{});
}

void Document::clearBlocks()
{
    m_blocks.clear();
    m_paragraphOpen = false;
}

} // namespace platform::print
