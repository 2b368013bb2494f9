#pragma once

// A document laid out on pages. The layout is one measuring pass over the paragraphs and the
// table rows' heights; nothing is painted until a page is asked for, so the page count is
// known before the first page is drawn.

#include "platform/print/Document.h"

#include <QList>
#include <QRectF>
#include <QStringList>

#include <memory>
#include <vector>

class QPainter;
class QTextLayout;

namespace platform::print {

// What one page shows of one block: lines first to end - 1 of a paragraph, or body rows
// first to end - 1 of a table under its heading rows. rect is in twips from the paper's
// top-left corner; a table's includes its heading rows.
struct PageFragment
{
    enum class Kind { Lines, Table };
    Kind kind = Kind::Lines;
    int block = 0;
    int first = 0;
    int end = 0;
    QRectF rect;
};

class PagedDocument final
{
public:
    explicit PagedDocument(Document document);
    ~PagedDocument();
    PagedDocument(const PagedDocument &) = delete;
    PagedDocument &operator=(const PagedDocument &) = delete;

    const Document &document() const { return m_document; }
    const PageSettings &pageSettings() const { return m_document.pageSettings; }
    int pageCount() const { return int(m_pages.size()); }
    // page counts from 0.
    const QList<PageFragment> &fragments(int page) const { return m_pages[size_t(page)]; }

    // Paints the page with the painter in twips, origin at the paper's top-left corner.
    void paintPage(QPainter &painter, int page) const;
    // The page text's three parts with the fields filled in for the page (from 0).
    QStringList pageTextParts(const PageText &text, int page) const;

private:
    class Builder;
    void paintPageText(QPainter &painter, const PageText &text, int page, const QRectF &band,
                       Qt::Alignment vertical) const;
    void paintFragment(QPainter &painter, const PageFragment &fragment) const;

    Document m_document;
    std::vector<std::unique_ptr<QTextLayout>> m_paragraphs; // by block; empty for others
    std::vector<QList<PageFragment>> m_pages;
};

} // namespace platform::print
