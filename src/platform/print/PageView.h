#pragma once

// The page view: the pages of a laid-out document as they will print, one under the other on
// a grey ground, each as wide as the view. Only the pages in sight are painted, when they come
// into sight, so that a list of thousands of pages shows and scrolls at once.

#include <QAbstractScrollArea>
#include <QPageLayout>
#include <QPixmap>
#include <QTimer>

#include <map>
#include <memory>

namespace platform::print {

class PagedDocument;

class PageView final : public QAbstractScrollArea
{
    Q_OBJECT

public:
    explicit PageView(QWidget *parent = nullptr);
    ~PageView() override;

    // Shows the document's first page at once, from its top. Once that page has been drawn on
    // the screen, a document laid out in part goes on in slices between the window's events,
    // and its pages join the view as they are laid out; the pages' texts name the page count
    // when the layout is complete. A document without pages shows one blank page.
    void showDocument(std::shared_ptr<PagedDocument> document);
    std::shared_ptr<const PagedDocument> document() const { return m_document; }
    // The pages the view holds so far.
    int pageCount() const { return m_shownPages; }
    QPageLayout::Orientation orientation() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool viewportEvent(QEvent *event) override;

private:
    // The page's resolution on the screen, whole dots per inch as a device reports them, and
    // its size there: as wide as the view allows.
    int pageDpi() const;
    // The page's size on the screen and the distance from one page's top to the next.
    QSize pageSize() const;
    int pageStep() const;
    void updateScrollRange();
    void layOutSlice();
    const QPixmap &pagePixmap(int page, const QSize &size);

    std::shared_ptr<PagedDocument> m_document;
    int m_shownPages = 0;
    bool m_morePages = false; // the layout goes on after the first drawing
    QTimer m_slices;
    // The pages painted for the present size, kept while they are in sight.
    std::map<int, QPixmap> m_painted;
};

} // namespace platform::print
