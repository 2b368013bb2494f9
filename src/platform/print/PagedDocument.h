#pragma once

// A document laid out on pages. The layout is one measuring pass over the paragraphs and the
// table rows' heights; nothing is painted until a page is asked for. It can stop after the
// first pages and go on in slices later, so that a long table's first page shows at once; the
// page count is known when the layout is complete.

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
// first to end - 1 of a table under its heading rows, and of a table its columns
// firstColumn to endColumn - 1 after its heading columns. rect is in twips from the paper's
// top-left corner; a table's includes its heading rows and columns.
struct PageFragment
{
    enum class Kind { Lines, Table };
    Kind kind = Kind::Lines;
    int block = 0;
    int first = 0;
    int end = 0;
    QRectF rect;
    int firstColumn = 0;
    int endColumn = 0;
};

class PagedDocument final
{
public:
    // Lays the whole document out.
    explicit PagedDocument(Document document);
    // Lays out at least the first pages (all of a shorter document); layOutMore does the rest.
    PagedDocument(Document document, int firstPages);
    ~PagedDocument();
    PagedDocument(const PagedDocument &) = delete;
    PagedDocument &operator=(const PagedDocument &) = delete;

    const Document &document() const { return m_document; }
    const PageSettings &pageSettings() const { return m_document.pageSettings; }
    bool isComplete() const { return !m_builder; }
    // Continues the layout for about the given time; true once it is complete.
    bool layOutMore(int milliseconds);
    // The pages laid out to the end so far: all of them once the layout is complete.
    int pageCount() const { return qMax(0, int(m_pages.size()) - (isComplete() ? 0 : 1)); }
    // page counts from 0.
    const QList<PageFragment> &fragments(int page) const { return m_pages[size_t(page)]; }

    // Paints the page with the painter in twips, origin at the paper's top-left corner.
    void paintPage(QPainter &painter, int page) const;
    // The page text's three parts with the fields filled in for the page (from 0); {pages} is
    // an ellipsis while the layout is not complete.
    QStringList pageTextParts(const PageText &text, int page) const;

private:
    class Builder;
    void paintPageText(QPainter &painter, const PageText &text, int page, const QRectF &band,
                       Qt::Alignment vertical) const;
    void paintFragment(QPainter &painter, const PageFragment &fragment) const;
    void layOutUntil(int pages);

    Document m_document;
    std::vector<std::unique_ptr<QTextLayout>> m_paragraphs; // by block; empty for others
    std::vector<QList<PageFragment>> m_pages;
    std::unique_ptr<Builder> m_builder; // while the layout is not complete
};

} // namespace platform::print
