#pragma once

// A table of cell texts for the page layout: columns with widths in twips and alignment,
// heading rows in their own font, grid lines, and rows as high as their wrapped texts.

#include "platform/print/TableSource.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

namespace platform::print {

class TextTable final : public TableSource
{
public:
    struct Column
    {
        double width = 1440.0;
        // Horizontal alignment of the body cells; headings are centred. Cells are centred
        // vertically.
        Qt::Alignment alignment = Qt::AlignLeft;
    };

    struct Style
    {
        QFont headingFont;
        QFont bodyFont;
        QColor textColor = Qt::black;
        QColor headingBackground; // invalid: none
        QColor gridColor = Qt::black;
        double gridWidth = 10.0;
        double paddingX = 60.0;
        double paddingY = 30.0;
        double minimumRowHeight = 300.0;
        bool wordWrap = true;
    };

    // The heading columns stand in front of every band of columns when the table is wider
    // than the page.
    explicit TextTable(QList<Column> columns, int headingRows = 1, int headingColumns = 0);

    const Style &style() const { return m_style; }
    void setStyle(const Style &style);

    void reserveRows(int rows);
    // Appends a row; missing cells stay empty, cells beyond the last column are dropped.
    void appendRow(QStringList cells);
    // The row must exist.
    void setText(int row, int column, const QString &text);
    QString text(int row, int column) const;

    int columnCount() const override;
    double columnWidth(int column) const override;
    int headingRowCount() const override;
    int headingColumnCount() const override;
    int rowCount() const override;
    double rowHeight(int row) const override;
    void paintRows(QPainter &painter, const QRectF &target, int first, int last, int firstColumn,
                   int lastColumn) const override;

private:
    // A font of the style in twips, with what measuring needs of it.
    struct Face
    {
        explicit Face(const QFont &styleFont);
        // The advance of a text without line breaks, exact unless it clearly fits the width.
        double advance(const QString &text, double width) const;

        QFont font;
        QFontMetricsF metrics;
        double lineHeight;
        mutable std::vector<float> charAdvances; // by UTF-16 unit, < 0 until measured
    };

    const Face &rowFace(int row) const { return row < m_headingRows ? m_heading : m_body; }
    double innerWidth(int column) const;
    // Whether a text of that advance (< 0: with line breaks) stands on one line.
    bool oneLine(float advance, double width) const;
    void paintCell(QPainter &painter, const QRectF &cell, const QString &text, float advance,
                   const Face &face, Qt::Alignment alignment) const;

    QList<Column> m_columns;
    int m_headingRows;
    int m_headingColumns;
    Style m_style;
    Face m_heading;
    Face m_body;
    QList<QString> m_cells; // row by row
    mutable std::vector<double> m_rowHeights; // < 0 until measured
    // Per cell, the advance of its text on one line, < 0 for a text with line breaks; set
    // when its row is measured.
    mutable std::vector<float> m_advances;
};

} // namespace platform::print
