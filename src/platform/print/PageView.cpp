#include "platform/print/PageView.h"

#include "platform/print/PageOutput.h"
#include "platform/print/PagedDocument.h"

#include <QEvent>
#include <QGraphicsView>

namespace platform::print {

namespace {
// Layout between two looks at the event queue: short enough that the window answers at once.
constexpr int kSliceMilliseconds = 20;
} // namespace

PageView::PageView(QWidget *parent) : QPrintPreviewWidget(parent)
{
    connect(this, &QPrintPreviewWidget::paintRequested, this, &PageView::paintDocument);
    if (auto *view = findChild<QGraphicsView *>()) {
        m_viewport = view->viewport();
        m_viewport->installEventFilter(this);
    }
    m_slices.setInterval(0);
    connect(&m_slices, &QTimer::timeout, this, &PageView::layOutSlice);
}

PageView::~PageView() = default;

void PageView::showDocument(std::shared_ptr<PagedDocument> document)
{
    m_slices.stop();
    m_document = std::move(document);
    const int pages = m_document ? m_document->pageCount() : 0;
    m_shownPages = qMin(pages, 1);
    m_morePages = m_document && (m_shownPages < pages || !m_document->isComplete());
    updatePreview();
}

bool PageView::eventFilter(QObject *watched, QEvent *event)
{
    // The preview filters the events of its other parts too: only the pages' drawing counts.
    if (watched == m_viewport && event->type() == QEvent::Paint && m_morePages) {
        m_morePages = false;
        m_slices.start();
    }
    return QPrintPreviewWidget::eventFilter(watched, event);
}

void PageView::layOutSlice()
{
    if (!m_document || m_document->layOutMore(kSliceMilliseconds)) {
        m_slices.stop();
        showAllPages();
    }
}

void PageView::showAllPages()
{
    // The first page again too: its page count is known now.
    if (m_document && (m_shownPages < m_document->pageCount() || m_shownPages == 1)) {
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
