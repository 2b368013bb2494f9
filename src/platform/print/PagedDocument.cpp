#include "platform/print/PagedDocument.h"

#include "platform/print/TwipsText.h"

#include <QPainter>
#include <QTextLayout>

namespace platform::print {

namespace {

// Lengths that agree to this are equal; sums of row heights carry rounding.
constexpr double kEpsilon = 0.01;

std::unique_ptr<QTextLayout> layOutParagraph(const Paragraph &paragraph, double width)
{
    QString text;
    QList<QTextLayout::FormatRange> formats;
    for (const TextRun &run : paragraph.runs) {
        const QString part = withLineSeparators(run.text);
        QTextCharFormat format;
        format.setFont(twipsFont(run.font));
        format.setForeground(run.color);
        formats.append({int(text.size()), int(part.size()), format});
        text += part;
    }
    const QFont base = paragraph.runs.isEmpty() ? QFont() : paragraph.runs.first().font;
    auto layout = std::make_unique<QTextLayout>(text, twipsFont(base));
    layout->setFormats(formats);
    layoutLines(*layout, width, true, paragraph.alignment);
    return layout;
}

} // namespace

// One pass over the blocks, keeping the position on the present page.
class PagedDocument::Builder
{
public:
    explicit Builder(PagedDocument &paged)
        : m_paged(paged), m_settings(paged.m_document.pageSettings),
          m_top(m_settings.marginTop), m_bottom(m_settings.pageHeight() - m_settings.marginBottom)
    {
    }

    void add(int index, const Paragraph &paragraph)
    {
        auto layout = layOutParagraph(paragraph, m_settings.bodyWidth());
        addSpace(paragraph.spaceBefore);
        for (int i = 0; i < layout->lineCount(); ++i) {
            const double height = layout->lineAt(i).height();
            if (!m_pageEmpty && m_y + height > m_bottom + kEpsilon)
                startPage();
            QList<PageFragment> &page = currentPage();
            if (!page.isEmpty() && page.last().kind == PageFragment::Kind::Lines
                && page.last().block == index) {
                page.last().end = i + 1;
                page.last().rect.setBottom(m_y + height);
            } else {
                page.append({PageFragment::Kind::Lines, index, i, i + 1,
                             QRectF(m_settings.marginLeft, m_y, m_settings.bodyWidth(), height)});
            }
            m_y += height;
            m_pageEmpty = false;
        }
        m_y += paragraph.spaceAfter;
        m_paged.m_paragraphs[size_t(index)] = std::move(layout);
    }

    void add(int index, const TableBlock &block)
    {
        const TableSource &table = *block.table;
        const int headingRows = qMin(table.headingRowCount(), table.rowCount());
        double headingHeight = 0;
        for (int row = 0; row < headingRows; ++row)
            headingHeight += table.rowHeight(row);

        addSpace(block.spaceBefore);
        int row = headingRows;
        const int rows = table.rowCount();
        do {
            const double first = row < rows ? table.rowHeight(row) : 0;
            if (!m_pageEmpty && m_y + headingHeight + first > m_bottom + kEpsilon)
                startPage();
            const int start = row;
            const double top = m_y;
            m_y += headingHeight;
            // A row taller than a whole page still gets a page of its own.
            while (row < rows && (row == start || m_y + table.rowHeight(row) <= m_bottom + kEpsilon))
                m_y += table.rowHeight(row++);
            currentPage().append({PageFragment::Kind::Table, index, start, row,
                                  QRectF(m_settings.marginLeft, top, tableWidth(table), m_y - top)});
            m_pageEmpty = false;
            if (row < rows)
                startPage();
        } while (row < rows);
        m_y += block.spaceAfter;
    }

    void add(int, const PageBreak &)
    {
        currentPage();
        startPage();
    }

private:
    void addSpace(double space)
    {
        if (!m_pageEmpty)
            m_y += space;
    }

    QList<PageFragment> &currentPage()
    {
        if (m_paged.m_pages.empty())
            m_paged.m_pages.emplace_back();
        return m_paged.m_pages.back();
    }

    void startPage()
    {
        m_paged.m_pages.emplace_back();
        m_y = m_top;
        m_pageEmpty = true;
    }

    PagedDocument &m_paged;
    const PageSettings &m_settings;
    const double m_top;
    const double m_bottom;
    double m_y = m_top;
    bool m_pageEmpty = true;
};

PagedDocument::PagedDocument(Document document) : m_document(std::move(document))
{
    const QList<Block> &blocks = m_document.blocks();
    m_paragraphs.resize(size_t(blocks.size()));
    Builder builder(*this);
    for (int i = 0; i < blocks.size(); ++i)
        std::visit([&](const auto &block) { builder.add(i, block); }, blocks[i]);
}

PagedDocument::~PagedDocument() = default;

QStringList PagedDocument::pageTextParts(const PageText &text, int page) const
{
    QStringList parts = text.text.split(u'|');
    parts.resize(3);
    for (QString &part : parts) {
        part.replace(QStringLiteral("{page}"), QString::number(page + 1));
        part.replace(QStringLiteral("{pages}"), QString::number(pageCount()));
    }
    return parts;
}

void PagedDocument::paintPageText(QPainter &painter, const PageText &text, int page,
                                  const QRectF &band, Qt::Alignment vertical) const
{
    if (text.text.isEmpty())
        return;
    const QStringList parts = pageTextParts(text, page);
    const Qt::Alignment horizontal[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    painter.setFont(twipsFont(text.font));
    painter.setPen(text.color);
    for (int i = 0; i < 3; ++i) {
        if (!parts[i].isEmpty())
            painter.drawText(band, int(horizontal[i] | vertical | Qt::TextDontClip), parts[i]);
    }
}

void PagedDocument::paintFragment(QPainter &painter, const PageFragment &fragment) const
{
    if (fragment.kind == PageFragment::Kind::Lines) {
        const QTextLayout &layout = *m_paragraphs[size_t(fragment.block)];
        const QPointF origin(fragment.rect.left(),
                             fragment.rect.top() - layout.lineAt(fragment.first).y());
        for (int i = fragment.first; i < fragment.end; ++i)
            layout.lineAt(i).draw(&painter, origin);
        return;
    }
    const TableSource &table = *std::get<TableBlock>(m_document.blocks()[fragment.block]).table;
    QRectF band = fragment.rect;
    const int headingRows = qMin(table.headingRowCount(), table.rowCount());
    if (headingRows > 0) {
        double height = 0;
        for (int row = 0; row < headingRows; ++row)
            height += table.rowHeight(row);
        band.setHeight(height);
        table.paintRows(painter, band, 0, headingRows - 1);
        band.moveTop(band.bottom());
    }
    if (fragment.end > fragment.first) {
        band.setBottom(fragment.rect.bottom());
        table.paintRows(painter, band, fragment.first, fragment.end - 1);
    }
}

void PagedDocument::paintPage(QPainter &painter, int page) const
{
    const PageSettings &settings = m_document.pageSettings;
    painter.save();
    const double left = settings.marginLeft;
    const double width = settings.bodyWidth();
    paintPageText(painter, m_document.header, page, QRectF(left, 0, width, settings.marginTop),
                  Qt::AlignVCenter);
    paintPageText(painter, m_document.footer, page,
                  QRectF(left, settings.pageHeight() - settings.marginBottom, width,
                         settings.marginBottom),
                  Qt::AlignVCenter);
    for (const PageMark &mark : m_document.pageMarks)
        paintPageText(painter, mark.text, page, QRectF(left, mark.top, width, 0), Qt::AlignTop);
    for (const PageFragment &fragment : m_pages[size_t(page)])
        paintFragment(painter, fragment);
    painter.restore();
}

} // namespace platform::print
