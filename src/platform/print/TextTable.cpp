#include "platform/print/TextTable.h"

#include "platform/print/TwipsText.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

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

} // namespace

TextTable::Face::Face(const QFont &styleFont)
    : font(twipsFont(styleFont)), metrics(font), lineHeight(singleLineHeight(font))
{
}

TextTable::TextTable(QList<Column> columns, int headingRows)
    : m_columns(std::move(columns)), m_headingRows(qMax(0, headingRows)), m_heading(QFont()),
      m_body(QFont())
{
}

void TextTable::setStyle(const Style &style)
{
    m_style = style;
    m_heading = Face(style.headingFont);
    m_body = Face(style.bodyFont);
    std::fill(m_rowHeights.begin(), m_rowHeights.end(), -1.0);
}
void TextTable::reserveRows(int rows)
{
    m_cells.reserve(qsizetype(rows) * m_columns.size());
    m_rowHeights.reserve(size_t(rows));
}

void TextTable::appendRow(QStringList cells)
{
    cells.resize(m_columns.size());
    m_cells.append(std::move(cells));
    m_rowHeights.push_back(-1.0);
}

void TextTable::setText(int row, int column, const QString &text)
{
    Q_ASSERT(row >= 0 && row < rowCount() && column >= 0 && column < columnCount());
    m_cells[qsizetype(row) * m_columns.size() + column] = text;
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

int TextTable::rowCount() const
{
    return int(m_rowHeights.size());
}

bool TextTable::fitsOneLine(const QString &text, const Face &face, double width) const
{
    if (text.contains(u'\n') || text.contains(u'\r'))
        return false;
    return !m_style.wordWrap || face.metrics.horizontalAdvance(text) <= width;
}

double TextTable::textHeight(const QString &text, const Face &face, double width) const
{
    if (fitsOneLine(text, face, width))
        return face.lineHeight;
    QTextLayout layout(withLineSeparators(text), face.font);
    return layoutLines(layout, width, m_style.wordWrap, Qt::AlignLeft);
}

double TextTable::rowHeight(int row) const
{
    double &height = m_rowHeights[size_t(row)];
    if (height < 0) {
        double text = 0;
        for (int c = 0; c < columnCount(); ++c) {
            const double width = m_columns[c].width - 2 * m_style.paddingX;
            text = qMax(text, textHeight(this->text(row, c), rowFace(row), width));
        }
        height = qMax(m_style.minimumRowHeight, text + 2 * m_style.paddingY);
    }
    return height;
}

void TextTable::paintCell(QPainter &painter, const QRectF &cell, const QString &text,
                          const Face &face, Qt::Alignment alignment) const
{
    if (text.isEmpty())
        return;
    const QRectF inner = cell.adjusted(m_style.paddingX, 0, -m_style.paddingX, 0);
    if (fitsOneLine(text, face, inner.width())) {
        painter.drawText(inner, int(alignment | Qt::AlignVCenter | Qt::TextSingleLine), text);
        return;
    }
    QTextLayout layout(withLineSeparators(text), face.font);
    const double height = layoutLines(layout, inner.width(), m_style.wordWrap, alignment);
    painter.save();
    painter.setClipRect(cell, Qt::IntersectClip);
    layout.draw(&painter, QPointF(inner.left(), inner.top() + (inner.height() - height) / 2));
    painter.restore();
}

void TextTable::paintRows(QPainter &painter, const QRectF &target, int first, int last) const
{
    painter.save();
    painter.setPen(m_style.textColor);
    double y = target.top();
    std::vector<double> rowTops;
    rowTops.reserve(size_t(last - first + 2));
    for (int row = first; row <= last; ++row) {
        rowTops.push_back(y);
        const double height = rowHeight(row);
        const bool heading = row < m_headingRows;
        if (heading && m_style.headingBackground.isValid())
            painter.fillRect(QRectF(target.left(), y, tableWidth(*this), height),
                             m_style.headingBackground);
        const Face &face = rowFace(row);
        painter.setFont(face.font);
        double x = target.left();
        for (int c = 0; c < columnCount(); ++c) {
            const Qt::Alignment alignment =
                heading ? Qt::AlignHCenter : (m_columns[c].alignment & Qt::AlignHorizontal_Mask);
            paintCell(painter, QRectF(x, y, m_columns[c].width, height), text(row, c),
                      face, alignment);
            x += m_columns[c].width;
        }
        y += height;
    }
    rowTops.push_back(y);

    if (m_style.gridWidth > 0) {
        painter.setPen(QPen(m_style.gridColor, m_style.gridWidth));
        const double right = target.left() + tableWidth(*this);
        for (double top : rowTops)
            painter.drawLine(QPointF(target.left(), top), QPointF(right, top));
        double x = target.left();
        painter.drawLine(QPointF(x, target.top()), QPointF(x, y));
        for (const Column &column : m_columns) {
            x += column.width;
            painter.drawLine(QPointF(x, target.top()), QPointF(x, y));
        }
    }
    painter.restore();
}

} // namespace platform::print
