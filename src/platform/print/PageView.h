#pragma once

// The page view: the pages of a laid-out document as they will print, with the zoom and
// page navigation of QPrintPreviewWidget.

#include <QPrintPreviewWidget>

#include <memory>

namespace platform::print {

class PagedDocument;

class PageView final : public QPrintPreviewWidget
{
    Q_OBJECT

public:
    explicit PageView(QWidget *parent = nullptr);
    ~PageView() override;

    // Shows the document's pages at once; a document without pages shows one blank page.
    void showDocument(std::shared_ptr<const PagedDocument> document);
    const std::shared_ptr<const PagedDocument> &document() const { return m_document; }

private:
    void paintDocument(QPrinter *printer);

    std::shared_ptr<const PagedDocument> m_document;
};

} // namespace platform::print
