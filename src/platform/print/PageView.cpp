#include "platform/print/PageView.h"

#include "platform/print/PageOutput.h"
#include "platform/print/PagedDocument.h"

namespace platform::print {

PageView::PageView(QWidget *parent) : QPrintPreviewWidget(parent)
{
    connect(this, &QPrintPreviewWidget::paintRequested, this, &PageView::paintDocument);
}

PageView::~PageView() = default;

void PageView::showDocument(std::shared_ptr<const PagedDocument> document)
{
    m_document = std::move(document);
    updatePreview();
}

void PageView::paintDocument(QPrinter *printer)
{
    // Painting nothing would leave the pages shown before.
    if (m_document)
        paintPages(*printer, *m_document, 0, m_document->pageCount() - 1);
}

} // namespace platform::print
