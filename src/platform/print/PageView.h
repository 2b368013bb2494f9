#pragma once

// The page view: the pages of a laid-out document as they will print, with the zoom and
// page navigation of QPrintPreviewWidget.

#include <QPrintPreviewWidget>
#include <QTimer>

#include <memory>

namespace platform::print {

class PagedDocument;

class PageView final : public QPrintPreviewWidget
{
    Q_OBJECT

public:
    explicit PageView(QWidget *parent = nullptr);
    ~PageView() override;

    // Shows the document's first page at once and all its pages as soon as the first has
    // been drawn on the screen and the layout is complete: a document laid out in part goes
    // on in slices between the window's events. The preview paints every page it shows,
    // which takes a while for a long list. A document without pages shows one blank page.
    void showDocument(std::shared_ptr<PagedDocument> document);
    std::shared_ptr<const PagedDocument> document() const { return m_document; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void paintDocument(QPrinter *printer);
    void layOutSlice();
    void showAllPages();

    std::shared_ptr<PagedDocument> m_document;
    int m_shownPages = 0;
    bool m_morePages = false; // the rest follows the first drawing
    QTimer m_slices;
    QWidget *m_viewport = nullptr;
};

} // namespace platform::print
