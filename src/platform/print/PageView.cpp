#include "platform/print/PageView.h"

#include "platform/print/PageOutput.h"
#include "platform/print/PagedDocument.h"
#include "platform/Twips.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace platform::print {

namespace {
// Layout between two looks at the event queue: short enough that the window answers at once.
constexpr int kSliceMilliseconds = 20;
// Grey ground around and between the pages, in pixels.
constexpr int kGap = 10;
} // namespace

PageView::PageView(QWidget *parent) : QAbstractScrollArea(parent)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    m_slices.setInterval(0);
    connect(&m_slices, &QTimer::timeout, this, &PageView::layOutSlice);
}

PageView::~PageView() = default;

void PageView::showDocument(std::shared_ptr<PagedDocument> document)
{
    m_slices.stop();
    m_document = std::move(document);
    m_painted.clear();
    m_shownPages = m_document ? 1 : 0;
    m_morePages = m_document && (m_document->pageCount() > 1 || !m_document->isComplete());
    updateScrollRange();
    verticalScrollBar()->setValue(0);
    viewport()->update();
}

QPageLayout::Orientation PageView::orientation() const
{
    return m_document ? m_document->pageSettings().orientation : PageSettings().orientation;
}

int PageView::pageDpi() const
{
    const PageSettings settings = m_document ? m_document->pageSettings() : PageSettings();
    // As wide as the view with its scroll bar, shown or not: the bar coming or going must not
    // change the size of the pages, which would change whether it is needed.
    const int width = std::max(1, contentsRect().width() - verticalScrollBar()->sizeHint().width() - 2 * kGap);
    return std::max(1, int(width * kTwipsPerInch / settings.pageWidth()));
}

QSize PageView::pageSize() const
{
    return pagePixels(m_document ? m_document->pageSettings() : PageSettings(), pageDpi());
}

int PageView::pageStep() const
{
    return pageSize().height() + kGap;
}

void PageView::updateScrollRange()
{
    QScrollBar *bar = verticalScrollBar();
    const int height = viewport()->height();
    bar->setRange(0, std::max(0, kGap + m_shownPages * pageStep() - height));
    bar->setPageStep(height);
    bar->setSingleStep(std::max(1, pageStep() / 20));
}

void PageView::resizeEvent(QResizeEvent *event)
{
    // The same place of the same page stays at the top.
    QScrollBar *bar = verticalScrollBar();
    const double range = bar->maximum() + bar->pageStep();
    const double place = range > 0 ? bar->value() / range : 0;
    QAbstractScrollArea::resizeEvent(event);
    m_painted.clear();
    updateScrollRange();
    bar->setValue(qRound(place * (bar->maximum() + bar->pageStep())));
}

bool PageView::viewportEvent(QEvent *event)
{
    const bool handled = QAbstractScrollArea::viewportEvent(event);
    if (event->type() == QEvent::Paint && m_morePages) {
        m_morePages = false;
        m_slices.start();
    }
    return handled;
}

void PageView::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    painter.fillRect(event->rect(), Qt::gray);
    if (m_shownPages == 0)
        return;
    const QSize size = pageSize();
    const int step = pageStep();
    const int scrolled = verticalScrollBar()->value();
    const auto pageAt = [&](int y) { return std::clamp((scrolled + y - kGap) / step, 0, m_shownPages - 1); };
    const int inSight = pageAt(0);
    const int lastInSight = pageAt(viewport()->height());
    std::erase_if(m_painted, [&](const auto &entry) { return entry.first < inSight || entry.first > lastInSight; });
    const int first = pageAt(event->rect().top());
    const int last = pageAt(event->rect().bottom());
    const int left = (viewport()->width() - size.width()) / 2;
    const int shadow = std::max(2, size.width() / 100);
    for (int page = first; page <= last; ++page) {
        const QRect paper(QPoint(left, kGap + page * step - scrolled), size);
        painter.fillRect(paper.translated(shadow, shadow), QColor(64, 64, 64));
        painter.drawPixmap(paper.topLeft(), pagePixmap(page, size));
    }
}

const QPixmap &PageView::pagePixmap(int page, const QSize &size)
{
    const auto found = m_painted.find(page);
    if (found != m_painted.end())
        return found->second;
    const qreal ratio = viewport()->devicePixelRatioF();
    QPixmap pixmap;
    if (page < m_document->pageCount()) {
        // Painted as the printer paints, at the screen's resolution of the page.
        pixmap = QPixmap::fromImage(pageImage(*m_document, page, qRound(pageDpi() * ratio)));
    } else {
        pixmap = QPixmap(size * ratio);
        pixmap.fill(Qt::white);
    }
    pixmap.setDevicePixelRatio(ratio);
    return m_painted.emplace(page, std::move(pixmap)).first->second;
}

void PageView::layOutSlice()
{
    const bool complete = !m_document || m_document->layOutMore(kSliceMilliseconds);
    if (m_document)
        m_shownPages = std::max(1, m_document->pageCount());
    updateScrollRange();
    if (complete) {
        m_slices.stop();
        // The pages drawn so far name the page count now.
        m_painted.clear();
    }
    viewport()->update();
}

} // namespace platform::print
