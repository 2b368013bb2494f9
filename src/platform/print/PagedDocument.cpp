/*
 * Breaks a document into pages in one forward pass over its blocks, then paints a page from the
 * fragments recorded for it. Both constructors create the Builder, which carries the position from
 * step to step; layOutUntil steps it up to a page count and layOutMore up to a time. Dropping the
 * Builder marks the layout complete and lets the last page count. Paragraph layouts are kept by
 * block index and drawn by line range, while a table is asked again for its heights and widths
 * when painted, so these must match those used in the layout.
 */
#include "platform/print/PagedDocument.h"

#include "platform/print/TwipsText.h"
#include "platform/text/WholeCharacters.h"

#include <QElapsedTimer>
#include <QPainter>
#include <QTextLayout>

#include <climits>
#include <cmath>

namespace platform::print {

namespace {

// Lengths that agree to this are equal; sums of row heights carry rounding.
constexpr double kEpsilon = 0.01;

// Joins the runs into one text, with a format range for each. Positions are counted on the
// converted parts, not on run.text, so they hold even where the conversion changes a length.
std::unique_ptr<QTextLayout> layOutParagraph(const Paragraph &paragraph, double width)
{
    QString text;
    QList<QTextLayout::FormatRange> formats;
    UnbrokenParts unbroken;
    for (const TextRun &run : paragraph.runs) {
        const QString part = withLineSeparators(text::drawnText(run.text));
        QTextCharFormat format;
        format.setFont(twipsFont(run.font));
        format.setForeground(run.color);
        // A format range holds start and length, an unbroken part start and end: 3 characters
        // after the first 5 give {5, 3} here and {5, 8} below.
        formats.append({int(text.size()), int(part.size()), format});
        if (run.unbroken)
            unbroken.append({int(text.size()), int(text.size() + part.size())});
        text += part;
    }
    // Without runs there is no first font to take, so the default font stands in.
    const QFont base = paragraph.runs.isEmpty() ? QFont() : paragraph.runs.first().font;
    auto layout = std::make_unique<QTextLayout>(text, twipsFont(base));
    layout->setFormats(formats);
    layoutLines(*layout, width, true, paragraph.alignment, unbroken);
    return layout;
}

using ColumnBands = std::vector<std::pair<int, int>>;

// Columns first to the last in bands of at most room width, a wider column alone: as few bands
// as a fill of full pages needs, each then as near an even share of the width as that count
// allows, so that no last page holds the one column left over.
ColumnBands columnBands(const TableSource &table, int first, double room)
{
    const int columns = table.columnCount();
    if (first >= columns)
        return {};
    // Widths of 3, 4 and 5 give 0, 3, 7 and 12, so that columns 1 and 2 together are 12 - 3 = 9
    // wide.
    std::vector<double> left(size_t(columns) + 1, 0); // by column, the width of those before it
    for (int c = 0; c < columns; ++c)
        left[size_t(c) + 1] = left[size_t(c)] + table.columnWidth(c);
    const auto width = [&left](int from, int end) { return left[size_t(end)] - left[size_t(from)]; };
    // From each column: where the fullest band ends, and how many bands filled so need.
    std::vector<int> fullEnd(size_t(columns) + 1, columns);
    std::vector<int> needed(size_t(columns) + 1, 0);
    // Goes backwards because a band's count builds on that of the band after it. A band from c can
    // end no later than the one from c + 1, so the search starts there and moves left; it stops at
    // c + 1, which leaves a too wide column alone.
    for (int c = columns - 1; c >= first; --c) {
        int end = fullEnd[size_t(c) + 1];
        while (end > c + 1 && width(c, end) > room + kEpsilon)
            --end;
        fullEnd[size_t(c)] = end;
        needed[size_t(c)] = 1 + needed[size_t(end)];
    }
    ColumnBands bands;
    // Six columns of 2 in a room of 10 would fill as 5 and 1. Two bands are needed, the share is
    // 6, and the first band shrinks from 5 columns to 3, which leaves 3 for the second.
    for (int start = first, count = needed[size_t(first)]; start < columns; --count) {
        const double share = width(start, columns) / count;
        int end = fullEnd[size_t(start)];
        // A band may give up a column while the rest still fits into the bands left. With one band
        // left this can't hold, so the last band reaches the last column.
        while (end - 1 > start && needed[size_t(end) - 1] <= count - 1
               && std::abs(width(start, end - 1) - share) < std::abs(width(start, end) - share))
            --end;
        bands.push_back({start, end});
        start = end;
    }
    return bands;
}

} // namespace

// One pass over the blocks, keeping the position on the present page; a table goes one
// band of rows at a time, so that the pass can stop between pages.
class PagedDocument::Builder
{
public:
    // Keeps references into paged, whose m_document is declared before m_builder and is therefore
    // already built here.
    explicit Builder(PagedDocument &paged)
        : m_paged(paged), m_settings(paged.m_document.pageSettings),
          m_top(m_settings.marginTop), m_bottom(m_settings.pageHeight() - m_settings.marginBottom)
    {
    }

    // Lays out the next block, or the next band of rows of a table; false when none is left.
    bool step()
    {
        const QList<Block> &blocks = m_paged.m_document.blocks();
        if (m_block >= blocks.size())
            return false;
        // The overload for the block's type moves m_block on when the block is done. A table with
        // rows left keeps m_block, so the next step returns to it.
        std::visit([this](const auto &block) { add(block); }, blocks[m_block]);
        return m_block < blocks.size();
    }

private:
    // Places the paragraph line by line, so it can break between any two lines. With room for 3 of
    // 5 lines, it leaves the fragments 0 to 3 and 3 to 5 on two pages.
    void add(const Paragraph &paragraph)
    {
        const int index = int(m_block++);
        auto layout = layOutParagraph(paragraph, m_settings.bodyWidth());
        addSpace(paragraph.spaceBefore);
        for (int i = 0; i < layout->lineCount(); ++i) {
            const double height = layout->lineAt(i).height();
            // On an empty page the line is placed whatever its height; a new page would give it no
            // more room and leave a blank one behind.
            if (!m_pageEmpty && m_y + height > m_bottom + kEpsilon)
                startPage();
            // Fetched again for each line, since startPage adds to m_pages and may move the lists
            // in it.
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
        // May run past the bottom margin; the next line or table then starts a page, which resets
        // the position and drops the rest of the space.
        m_y += paragraph.spaceAfter;
        m_paged.m_paragraphs[size_t(index)] = std::move(layout);
    }

    // Places as many rows as one page takes, once for each band of columns. m_row, m_bands and the
    // heading sizes carry over to the next call for the same table.
    void add(const TableBlock &block)
    {
        const TableSource &table = *block.table;
        if (!m_inTable) {
            startTable(table);
            addSpace(block.spaceBefore);
        }
        const int rows = table.rowCount();
        const double first = m_row < rows ? table.rowHeight(m_row) : 0;
        // The headings must fit together with the first row to come, so that they don't stand
        // alone at the foot of a page.
        if (!m_pageEmpty && m_y + m_headingHeight + first > m_bottom + kEpsilon)
            startPage();
        // From position 20 on a page ending at 100, a heading of 10 and rows of 30 reach 60 and
        // 90. A third row would end at 120, so it waits for the next page.
        const int start = m_row;
        const double top = m_y;
        m_y += m_headingHeight;
        // A row taller than a whole page still gets a page of its own.
        while (m_row < rows && (m_row == start || m_y + table.rowHeight(m_row) <= m_bottom + kEpsilon))
            m_y += table.rowHeight(m_row++);
        // The columns that do not fit go on the pages that follow, at the same height.
        const double bottom = m_y;
        for (std::size_t band = 0; band < m_bands.size(); ++band) {
            if (band > 0) {
                startPage();
                // startPage has put the position back to the top; what follows the table must
                // stand below this band.
                m_y = bottom;
            }
            const auto [firstColumn, endColumn] = m_bands[band];
            const double width = m_headingWidth + tableWidth(table, firstColumn, endColumn);
            currentPage().append({PageFragment::Kind::Table, int(m_block), start, m_row,
                                  QRectF(m_settings.marginLeft, top, width, bottom - top), firstColumn, endColumn});
        }
        m_pageEmpty = false;
        // m_inTable stays set, so the next call repeats the headings but neither the space before
        // nor the start at the first body row.
        if (m_row < rows) {
            startPage();
            return;
        }
        m_y += block.spaceAfter;
        m_inTable = false;
        ++m_block;
    }

    // Starts a page even from an empty one: a break as the first block leaves a blank page before
    // the text, and two in a row leave one between.
    void add(const PageBreak &)
    {
        ++m_block;
        currentPage();
        startPage();
    }

    // The heading rows and columns and the bands of the other columns.
    void startTable(const TableSource &table)
    {
        m_inTable = true;
        // A table may report more heading rows than it has rows; paintFragment uses the same
        // limit, and the two must agree.
        const int headingRows = qMin(table.headingRowCount(), table.rowCount());
        m_headingHeight = 0;
        for (int row = 0; row < headingRows; ++row)
            m_headingHeight += table.rowHeight(row);
        m_row = headingRows;
        const int columns = table.columnCount();
        const int headingColumns = qBound(0, table.headingColumnCount(), columns);
        m_headingWidth = tableWidth(table, 0, headingColumns);
        m_bands = columnBands(table, headingColumns, m_settings.bodyWidth() - m_headingWidth);
        // A table of heading columns alone has no band, yet needs one pass for its fragment. The
        // band added is empty, and paintFragment skips it.
        if (m_bands.empty())
            m_bands.push_back({headingColumns, columns});
    }

    void addSpace(double space)
    {
        // Space at the top of a page is dropped, so the first block there starts right at the
        // margin.
        if (!m_pageEmpty)
            m_y += space;
    }

    QList<PageFragment> &currentPage()
    {
        // The first page is made on demand, so a document without blocks has no pages.
        if (m_paged.m_pages.empty())
            m_paged.m_pages.emplace_back();
        return m_paged.m_pages.back();
    }

    void startPage()
    {
        // Makes sure the page being left exists; otherwise the new one would become the first.
        currentPage();
        m_paged.m_pages.emplace_back();
        m_y = m_top;
        m_pageEmpty = true;
    }

    PagedDocument &m_paged;
    const PageSettings &m_settings;
    const double m_top;
    const double m_bottom;
    // Starts from m_top, which must therefore be declared before it.
    double m_y = m_top;
    // Tells whether anything has been placed on the page; a line or table is not moved on from an
    // empty page.
    bool m_pageEmpty = true;
    qsizetype m_block = 0;
    // The table being laid out: its next row, heading sizes and bands of columns.
    bool m_inTable = false;
    int m_row = 0;
    double m_headingHeight = 0;
    double m_headingWidth = 0;
    ColumnBands m_bands;
};

// No page count reaches INT_MAX, so the layout runs until the blocks are used up.
PagedDocument::PagedDocument(Document document) : PagedDocument(std::move(document), INT_MAX)
{
}

PagedDocument::PagedDocument(Document document, int firstPages)
    : m_document(std::move(document)), m_builder(std::make_unique<Builder>(*this))
{
    // Must come before the layout, which stores each paragraph under its block index.
    m_paragraphs.resize(size_t(m_document.blocks().size()));
    layOutUntil(firstPages);
}

// Defined here, where Builder and QTextLayout are complete types, as their unique_ptr members
// need.
PagedDocument::~PagedDocument() = default;

void PagedDocument::layOutUntil(int pages)
{
    // pageCount leaves out the page being filled, so for one page the loop runs until the second
    // has begun or the document ends. A step may add several pages, so more than asked for can be
    // ready.
    while (m_builder && pageCount() < pages) {
        if (!m_builder->step())
            m_builder.reset();
    }
}

bool PagedDocument::layOutMore(int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    // The time is checked between steps, so a long paragraph, which is one step, can overrun it.
    while (m_builder && !timer.hasExpired(milliseconds)) {
        if (!m_builder->step())
            m_builder.reset();
    }
    return isComplete();
}

QStringList PagedDocument::pageTextParts(const PageText &text, int page) const
{
    QStringList parts = text::drawnText(text.text).split(u'|');
    // Missing parts become empty and those after the third are dropped, so callers can index all
    // three: "A|B" gives "A", "B" and an empty part.
    parts.resize(3);
    for (QString &part : parts) {
        part.replace(QStringLiteral("{page}"), QString::number(page + 1));
        part.replace(QStringLiteral("{pages}"), isComplete() ? QString::number(pageCount()) : QStringLiteral("…"));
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
        // TextDontClip lets text outgrow its band, which the page marks rely on, since their band
        // has no height.
        if (!parts[i].isEmpty())
            painter.drawText(band, int(horizontal[i] | vertical | Qt::TextDontClip), parts[i]);
    }
}

void PagedDocument::paintFragment(QPainter &painter, const PageFragment &fragment) const
{
    if (fragment.kind == PageFragment::Kind::Lines) {
        const QTextLayout &layout = *m_paragraphs[size_t(fragment.block)];
        // Line positions count from the paragraph's top. If the fragment starts with a line at 36
        // and its rect at 72, the origin is 36 and that line lands on 72.
        const QPointF origin(fragment.rect.left(),
                             fragment.rect.top() - layout.lineAt(fragment.first).y());
        for (int i = fragment.first; i < fragment.end; ++i)
            layout.lineAt(i).draw(&painter, origin);
        return;
    }
    const TableSource &table = *std::get<TableBlock>(m_document.blocks()[fragment.block]).table;
    const int headingColumns = qBound(0, table.headingColumnCount(), table.columnCount());
    const double headingWidth = tableWidth(table, 0, headingColumns);
    // Rows first to last: the heading columns, then the fragment's band of columns.
    const auto paintBand = [&](const QRectF &band, int first, int last) {
        // Fragments hold an end past the last row and column, while paintRows takes the last one
        // itself, hence the - 1.
        if (headingColumns > 0)
            table.paintRows(painter, QRectF(band.left(), band.top(), headingWidth, band.height()), first, last, 0,
                            headingColumns - 1);
        if (fragment.endColumn > fragment.firstColumn)
            table.paintRows(painter,
                            QRectF(band.left() + headingWidth, band.top(), band.width() - headingWidth, band.height()),
                            first, last, fragment.firstColumn, fragment.endColumn - 1);
    };
    QRectF band = fragment.rect;
    const int headingRows = qMin(table.headingRowCount(), table.rowCount());
    if (headingRows > 0) {
        double height = 0;
        for (int row = 0; row < headingRows; ++row)
            height += table.rowHeight(row);
        band.setHeight(height);
        paintBand(band, 0, headingRows - 1);
        // Moves the band below the headings with its height unchanged; setBottom then stretches it
        // over the body rows. A rect from 100 to 400 with 30 of headings gives a body band from
        // 130 to 400.
        band.moveTop(band.bottom());
    }
    if (fragment.end > fragment.first) {
        band.setBottom(fragment.rect.bottom());
        paintBand(band, fragment.first, fragment.end - 1);
        // A page that continues a group names it again in its first row, as the heading
        // columns name the rows on every band of columns.
        const int first = fragment.first;
        const QRectF firstRow(band.left(), band.top(), band.width(), table.rowHeight(first));
        double x = firstRow.left();
        // Paints over the row already drawn where the group began on an earlier row. x moves on
        // for cells that need nothing too, so that the next cell keeps its place.
        const auto paintGroupCell = [&](int column) {
            const double width = table.columnWidth(column);
            const int group = table.groupRow(first, column);
            if (group != first)
                table.paintCellInto(painter, QRectF(x, firstRow.top(), width, firstRow.height()), group, column);
            x += width;
        };
        for (int c = 0; c < headingColumns; ++c)
            paintGroupCell(c);
        for (int c = fragment.firstColumn; c < fragment.endColumn; ++c)
            paintGroupCell(c);
    }
}

// The page must be one already laid out, as the index is not checked. Page texts go first, so the
// blocks are painted over them where they meet.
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
