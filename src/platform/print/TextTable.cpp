/*
 * Keeps a table's texts row after row in one list and measures a row when its height is first
 * asked for. rowHeight stores the height and the cells' advances together; paintRows calls it
 * before it reads those advances, which lets paintCell place a single line without laying it out.
 * A height of -1 marks a row as not measured, and a change of style or text sets it back to that.
 */
#include "platform/print/TextTable.h"

#include "platform/print/TwipsText.h"
#include "platform/text/WholeCharacters.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <utility>
#include <vector>

namespace platform::print {

namespace {

// The height of one line of Latin and Chinese text in the font; fallback fonts can make
// it taller than the font's own height.
double singleLineHeight(const QFont &font)
{
    QTextLayout layout(QStringLiteral("Ag\u6C49\u5B57"), font);
    return layoutLines(layout, 1e9, false, Qt::AlignLeft);
}

// Characters that take their own advance whatever stands beside them (nearly: kerning is
// small); other scripts, marks and controls are shaped.
bool spacesAlone(char16_t unit)
{
    // Surrogates lie outside these ranges, so a character made of two units is shaped.
    static constexpr std::pair<char16_t, char16_t> kRanges[] = {
        {0x0020, 0x007E}, {0x00A0, 0x02AF}, {0x2010, 0x2027}, {0x2030, 0x205E},
        {0x3000, 0x30FF}, {0x3400, 0x4DBF}, {0x4E00, 0x9FFF}, {0xFF01, 0xFF5E},
    };
    for (const auto &[first, last] : kRanges) {
        if (unit >= first && unit <= last)
            return true;
    }
    return false;
}

// A sum of advances this far inside the width fits whatever kerning does.
constexpr double kClearFit = 0.97;

} // namespace

// The metrics and the line height come from the converted member font, not from styleFont, so they
// are in the same units as the column widths.
TextTable::Face::Face(const QFont &styleFont)
    : font(twipsFont(styleFont)), metrics(font), lineHeight(singleLineHeight(font))
{
}

// Adds up advances remembered per character, where -1 means not measured yet. One character that
// needs shaping sends the whole text to the font metrics.
double TextTable::Face::advance(const QString &text, double width) const
{
    // Shaping every cell would be most of the measuring pass.
    if (charAdvances.empty())
        charAdvances.assign(0x10000, -1.0f);
    double sum = 0;
    for (const QChar ch : text) {
        if (!spacesAlone(ch.unicode()))
            return metrics.horizontalAdvance(text);
        float &advance = charAdvances[ch.unicode()];
        if (advance < 0)
            advance = float(metrics.horizontalAdvance(ch));
        sum += advance;
    }
    // Near the width, kerning could decide whether the text fits, so it is measured exactly. For a
    // width of 100 a sum of 96 is taken as it is, and one of 98 is measured.
    return sum <= kClearFit * width ? sum : metrics.horizontalAdvance(text);
}

// The limit for the heading columns reads m_columns, since columns has been moved from by then.
TextTable::TextTable(QList<Column> columns, int headingRows, int headingColumns)
    : m_columns(std::move(columns)), m_headingRows(qMax(0, headingRows)),
      m_headingColumns(qBound(0, headingColumns, int(m_columns.size()))), m_heading(QFont()),
      m_body(QFont())
{
}

void TextTable::setStyle(const Style &style)
{
    m_style = style;
    m_heading = Face(style.headingFont);
    m_body = Face(style.bodyFont);
    // Heights and advances depend on the fonts and the padding; resetting the heights makes
    // rowHeight renew both.
    std::fill(m_rowHeights.begin(), m_rowHeights.end(), -1.0);
}

void TextTable::reserveRows(int rows)
{
    m_cells.reserve(qsizetype(rows) * m_columns.size());
    m_rowHeights.reserve(size_t(rows));
    m_advances.reserve(size_t(rows) * size_t(m_columns.size()));
}

void TextTable::appendRow(QStringList cells)
{
    // Pads or cuts the row to the column count; the index row * columns + column relies on full
    // rows.
    cells.resize(m_columns.size());
    for (QString &cell : cells)
        cell = text::drawnText(std::move(cell));
    m_cells.append(std::move(cells));
    m_rowHeights.push_back(-1.0);
    // The new advances mean nothing until rowHeight has measured the row.
    m_advances.resize(m_advances.size() + size_t(m_columns.size()));
}

void TextTable::setText(int row, int column, const QString &text)
{
    Q_ASSERT(row >= 0 && row < rowCount() && column >= 0 && column < columnCount());
    m_cells[qsizetype(row) * m_columns.size() + column] = text::drawnText(text);
    m_rowHeights[size_t(row)] = -1.0;
}

QString TextTable::text(int row, int column) const
{
    return m_cells.value(qsizetype(row) * m_columns.size() + column);
}

int TextTable::columnCount() const
{
    return int(m_columns.size());
}

double TextTable::columnWidth(int column) const
{
    return m_columns[column].width;
}

int TextTable::headingRowCount() const
{
    return m_headingRows;
}

int TextTable::headingColumnCount() const
{
    return m_headingColumns;
}

int TextTable::rowCount() const
{
    return int(m_rowHeights.size());
}

bool TextTable::oneLine(float advance, double width) const
{
    // A negative advance marks text with line breaks. Without word wrap, text that is too wide
    // still counts as one line, and paintCell clips it.
    return advance >= 0 && (!m_style.wordWrap || advance <= width);
}

double TextTable::innerWidth(int column) const
{
    return m_columns[column].width - 2 * m_style.paddingX;
}

double TextTable::rowHeight(int row) const
{
    double &height = m_rowHeights[size_t(row)];
    if (height >= 0)
        return height;
    const Face &face = rowFace(row);
    double text = 0;
    for (int c = 0; c < columnCount(); ++c) {
        const size_t cell = size_t(row) * size_t(columnCount()) + size_t(c);
        const QString &content = m_cells[qsizetype(cell)];
        const bool breaks = content.contains(u'\n') || content.contains(u'\r');
        // Stored for painting as well, so paintCell makes the same choice between one line and a
        // layout.
        m_advances[cell] = breaks ? -1.0f : float(face.advance(content, innerWidth(c)));
        if (oneLine(m_advances[cell], innerWidth(c))) {
            text = qMax(text, face.lineHeight);
        } else {
            QTextLayout layout(withLineSeparators(content), face.font);
            text = qMax(text, layoutLines(layout, innerWidth(c), m_style.wordWrap, Qt::AlignLeft));
        }
    }
    // With a line of 240 and a padding of 40 the row is 320 high, or 400 if that is the minimum.
    height = qMax(m_style.minimumRowHeight, text + 2 * m_style.paddingY);
    return height;
}

void TextTable::paintCell(QPainter &painter, const QRectF &cell, const QString &text,
                          float advance, const Face &face, Qt::Alignment alignment) const
{
    if (text.isEmpty())
        return;
    const QRectF inner = cell.adjusted(m_style.paddingX, 0, -m_style.paddingX, 0);
    const bool single = oneLine(advance, inner.width());
    // Clipping is left out for a single line that fits, which saves the painter's save and
    // restore.
    const bool clipped = !single || advance > inner.width();
    if (clipped) {
        painter.save();
        painter.setClipRect(cell, Qt::IntersectClip);
    }
    if (single) {
        // The advance is known from measuring: placing the line here saves laying it out again.
        double x = inner.left();
        if (alignment & Qt::AlignHCenter)
            x += (inner.width() - advance) / 2;
        else if (alignment & Qt::AlignRight)
            x = inner.right() - advance;
        // Centres ascent and descent together: with 180 and 60 around a centre of 200, the
        // baseline is 260 and the text spans 80 to 320.
        const double baseline =
            cell.center().y() + (face.metrics.ascent() - face.metrics.descent()) / 2;
        painter.drawText(QPointF(x, baseline), text);
    } else {
        QTextLayout layout(withLineSeparators(text), face.font);
        const double height = layoutLines(layout, inner.width(), m_style.wordWrap, alignment);
        layout.draw(&painter, QPointF(inner.left(), inner.top() + (inner.height() - height) / 2));
    }
    if (clipped)
        painter.restore();
}

void TextTable::paintRows(QPainter &painter, const QRectF &target, int first, int last, int firstColumn,
                          int lastColumn) const
{
    painter.save();
    painter.setPen(m_style.textColor);
    const double width = tableWidth(*this, firstColumn, lastColumn + 1);
    double y = target.top();
    std::vector<double> rowTops;
    // One top for each row and the bottom edge of the last, as the grid has one line more than
    // there are rows.
    rowTops.reserve(size_t(last - first + 2));
    const Face *font = nullptr; // set on the painter
    for (int row = first; row <= last; ++row) {
        rowTops.push_back(y);
        // Must come before the cells are painted, since it fills m_advances for a row not yet
        // measured.
        const double height = rowHeight(row);
        const bool heading = row < m_headingRows;
        if (heading && m_style.headingBackground.isValid())
            painter.fillRect(QRectF(target.left(), y, width, height), m_style.headingBackground);
        const Face &face = rowFace(row);
        if (&face != font) {
            painter.setFont(face.font);
            font = &face;
        }
        double x = target.left();
        for (int c = firstColumn; c <= lastColumn; ++c) {
            const Qt::Alignment alignment =
                heading ? Qt::AlignHCenter : (m_columns[c].alignment & Qt::AlignHorizontal_Mask);
            const size_t cell = size_t(row) * size_t(columnCount()) + size_t(c);
            paintCell(painter, QRectF(x, y, m_columns[c].width, height), m_cells[qsizetype(cell)],
                      m_advances[cell], face, alignment);
            x += m_columns[c].width;
        }
        y += height;
    }
    rowTops.push_back(y);

    // The grid is drawn after all rows, so that no heading background covers its lines.
    if (m_style.gridWidth > 0) {
        painter.setPen(QPen(m_style.gridColor, m_style.gridWidth));
        const double right = target.left() + width;
        for (double top : rowTops)
            painter.drawLine(QPointF(target.left(), top), QPointF(right, top));
        double x = target.left();
        painter.drawLine(QPointF(x, target.top()), QPointF(x, y));
        for (int c = firstColumn; c <= lastColumn; ++c) {
            x += m_columns[c].width;
            painter.drawLine(QPointF(x, target.top()), QPointF(x, y));
        }
    }
    painter.restore();
}

} // namespace platform::print
