#include "platform/print/PageView.h"

#include "platform/print/PageOutput.h"
#include "platform/print/PagedDocument.h"

#include <QEvent>
#include <QGraphicsView>

namespace platform::print {

PageView::PageView(QWidget *parent) : QPrintPreviewWidget(parent)
{
    connect(this, &QPrintPreviewWidget::paintRequested, this, &PageView::paintDocument);
    if (auto *view = findChild<QGraphicsView *>())
        view->viewport()->installEventFilter(this);
}

PageView::~PageView() = default;

void PageView::showDocument(std::shared_ptr<const PagedDocument> document)
{
    m_document = std::move(document);
    const int pages = m_document ? m_document->pageCount() : 0;
    m_shownPages = qMin(pages, 1);
    m_morePages = m_shownPages < pages;
    updatePreview();
}

bool PageView::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Paint && m_morePages) {
        m_morePages = false;
        QMetaObject::invokeMethod(this, &PageView::showAllPages, Qt::QueuedConnection);
    }
    return QPrintPreviewWidget::eventFilter(watched, event);
}

void PageView::showAllPages()
{
    if (m_document && m_shownPages < m_document->pageCount()) {
        m_shownPages = m_document->pageCount();
        updatePreview();
    }
}

void PageView::paintDocument(QPrinter *printer)
{
    // Painting nothing would leave the pages shown before.
    if (m_document)
        paintPages(*printer, *m_document, 0, m_shownPages - 1);
}

} // namespace platform::print
