#pragma once

// One sheet of the result grid: data rows 1 to maxRows and data columns 1 to maxCols, with
// the column headings in row 0 and the row headings in column 0. Holds every rule of the
// sheet: typed cells and their display texts, column-level settings that later rows
// inherit, spans, hidden and selected rows, and sorting. The model answers the cell
// painter's roles; it has no widget and works without a screen.

#include "platform/grid/GridModelBase.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace platform {

enum class SheetCellType { General, Text, Number, Percent, CheckBox, ComboBox };
enum class HAlign { Left = 0, Right = 1, Center = 2, General = 3 };
enum class SortOrder { Ascending = 1, Descending = 2 };

// A range of the addressed sheet. `column` and `all` are column-level settings: they hold
// for every data row of the column, now and later. Ranges are clipped to the sheet.
class SheetRange
{
public:
    enum class Kind { Cell, Block, Column, Row, All };

    static SheetRange cell(int col, int row) { return {Kind::Cell, col, row, col, row}; }
    static SheetRange block(int col1, int row1, int col2, int row2) { return {Kind::Block, col1, row1, col2, row2}; }
    static SheetRange column(int col) { return {Kind::Column, col, 1, col, -1}; }
    static SheetRange row(int row) { return {Kind::Row, 1, row, -1, row}; }
    static SheetRange all() { return {Kind::All, 1, 1, -1, -1}; }

    Kind kind;
    int col1;
    int row1;
    int col2;
    int row2;

private:
    SheetRange(Kind k, int c1, int r1, int c2, int r2)
        : kind(k), col1(c1), row1(r1), col2(c2), row2(r2)
    {
    }
};

// The cell settings that may be given per cell or per column; `mask` says which are given.
struct SheetFormat
{
    enum Field : quint8 { FieldType = 1, FieldAlign = 2, FieldFore = 4, FieldBack = 8, FieldBold = 16, FieldLock = 32 };
    quint8 mask = 0;
    SheetCellType type = SheetCellType::General;
    int decimals = 0;
    double minimum = 0;
    double maximum = 0;
    bool multiLine = false;
    bool comboEditable = false;
    QStringList comboItems;
    HAlign align = HAlign::General;
    QRgb fore = 0;
    QRgb back = 0;
    bool bold = false;
    bool locked = false;

    bool operator==(const SheetFormat &other) const;
};
size_t qHash(const SheetFormat &format, size_t seed = 0);

// The texts of a column's data rows, made only when a cell is read, so that a sheet can hold a
// large result without a string per cell. Index 0 is data row 1.
class SheetColumnSource
{
public:
    virtual ~SheetColumnSource() = default;
    virtual int size() const = 0;
    // Sets `text` to the cell's text, reusing its buffer where it can, so that a pass over
    // many cells with one text makes no allocation per cell.
    virtual void text(int index, QString &text) const = 0;
    // As text, the first `most` characters only (all of them when the text is shorter).
    virtual void textHead(int index, QString &text, qsizetype most) const;
};

class SheetGridModel final : public GridModelBase
{
    Q_OBJECT

public:
    static constexpr double DefaultColWidth = 9.0;
    static constexpr double DefaultRowHeaderWidth = 6.0;
    static constexpr double DefaultRowHeight = 15.0;

    explicit SheetGridModel(QObject *parent = nullptr);

    // QAbstractTableModel: model row r is grid row r (0 the headings), model column c grid column c.
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QString displayHead(const QModelIndex &index, qsizetype most) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // The font bold cells are drawn in is the grid's font made bold.
    void setBaseFont(const QFont &font);

    QString name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    // Columns, headings and column settings of another sheet, for a new sheet.
    void copyDesign(const SheetGridModel &from);

    int maxRows() const { return int(m_rows.size()) - 1; }
    int maxCols() const { return int(m_columns.size()) - 1; }
    void setMaxRows(int rows);
    void setMaxCols(int cols);
    void insertRows(int row, int count);
    void deleteRows(int row, int count);
    void deleteCols(int col, int count);
    void clearText(const SheetRange &range);

    void spanCells(int col, int row, int numCols, int numRows);
    // The span holding the cell, or the cell itself.
    void spanAt(int col, int row, int *col1, int *row1, int *col2, int *row2) const;
    struct Span
    {
        int col, row, cols, rows;
    };
    const std::vector<Span> &spans() const { return m_spans; }

    QString text(int col, int row) const;
    // The first `most` characters of text(col, row), made without the rest of a long one.
    QString textHead(int col, int row, qsizetype most) const;
    // Calls visit(row, text, bold) for each data row of a column with what text() and
    // fontBold() give, resolving each distinct cell format once instead of once a cell.
    void visitColumnTexts(int col, const std::function<void(int, QStringView, bool)> &visit) const;
    // Data rows 1 to the source's size (at most maxRows) of the column read as if each cell had
    // been written its source text with setText, and lose their own cell settings. The texts
    // are stored in the cells only when the column is written or cleared, its type changes, or
    // rows are inserted, deleted or sorted; rows beyond a lowered maxRows leave the source.
    void setColumnSource(int col, std::shared_ptr<const SheetColumnSource> source);
    void setText(int col, int row, const QString &text);
    double value(int col, int row) const;
    void setValue(int col, int row, double value);

    void setCellType(const SheetRange &range, SheetCellType type);
    SheetCellType cellType(int col, int row) const;
    void setNumberFormat(const SheetRange &range, int decimals, double minimum, double maximum);
    void setPercentFormat(const SheetRange &range, int decimals);
    void setTextType(const SheetRange &range, bool multiLine);
    void setCheckBoxType(const SheetRange &range);
    void setComboBoxType(const SheetRange &range, const QString &tabSeparatedItems, bool editable);
    int comboIndex(int col, int row) const;
    void setComboIndex(int col, int row, int index);
    int comboCount(int col, int row) const;
    // The resolved settings of a data cell (column-level ones where the cell has none).
    SheetFormat effectiveFormat(int col, int row) const;

    void setHAlign(const SheetRange &range, HAlign align);
    Qt::Alignment alignment(int col, int row) const;
    void setForeColor(const SheetRange &range, const QColor &color);
    void setBackColor(const SheetRange &range, const QColor &color);
    QColor foreColor(int col, int row) const; // invalid when the cell has none
    QColor backColor(int col, int row) const;
    void setFontBold(const SheetRange &range, bool bold);
    bool fontBold(int col, int row) const;
    void setLocked(const SheetRange &range, bool locked);
    bool locked(int col, int row) const;

    bool colHidden(int col) const;
    void setColHidden(int col, bool hidden);
    bool rowHidden(int row) const;
    void setRowHidden(int row, bool hidden);
    double colWidth(int col) const;
    void setColWidth(int col, double units);
    double rowHeight(int row) const;
    void setRowHeight(int row, double units);

    bool isRowSelected(int row) const;
    void setRowSelected(int row, bool selected);
    int selectedRowCount() const;
    void clearSelection();
    // The block selection, or false when there is none.
    bool selectionBlock(int *col1, int *row1, int *col2, int *row2) const;
    void setSelectionBlock(int col1, int row1, int col2, int row2);
    void clearSelectionBlock();

    int activeCol() const { return m_activeCol; }
    int activeRow() const { return m_activeRow; }
    void setActiveCell(int col, int row);

    void sortRows(const SheetRange &block, int keyCol, SortOrder order);

private:
    struct Cell
    {
        QString text;
        double value = 0;
        quint32 format = 0;
        bool hasValue = false;
    };
    struct Row
    {
        std::vector<Cell> cells; // may be shorter than the sheet is wide: the rest are empty
        double height = -1;
        bool hidden = false;
        bool selected = false;
    };
    struct Column
    {
        double width = DefaultColWidth;
        bool hidden = false;
        quint32 format = 0;
        // Data rows 1 to sourceRows read their texts from the source; the cells there are
        // empty and without a format of their own until the texts are stored.
        std::shared_ptr<const SheetColumnSource> source;
        int sourceRows = 0;
    };
    struct Bounds
    {
        int col1, row1, col2, row2;
        bool columnLevel;
        bool empty() const { return col1 > col2 || row1 > row2; }
    };

    bool inSheet(int col, int row) const;
    bool isData(int col, int row) const;
    const Cell *cellAt(int col, int row) const;
    // Makes the cell writable, storing the texts of its column's source first.
    Cell &cellRef(int col, int row);
    // The source that holds a data cell's text, or nullptr.
    const SheetColumnSource *sourceOf(int col, int row) const;
    void storeSourceTexts(int col1, int col2);
    SheetFormat resolve(quint32 columnFormat, quint32 cellFormat) const;
    quint32 intern(const SheetFormat &format);
    Bounds bounds(const SheetRange &range, bool headers) const;
    template<typename Change>
    void applyFormat(const SheetRange &range, quint8 fields, Change change);
    void storeText(Cell &cell, const SheetFormat &format, const QString &text);
    void storeValue(Cell &cell, const SheetFormat &format, double value);
    QString displayText(const Cell &cell, const SheetFormat &format) const;
    QString dataText(int col, int row, const SheetFormat &format) const;
    void convertContent(Cell &cell, const SheetFormat &from, const SheetFormat &to);
    void dropSpans(int col1, int row1, int col2, int row2);

    QString m_name;
    std::vector<Row> m_rows;       // index 0 holds the column headings
    std::vector<Column> m_columns; // index 0 is the row-heading column
    std::vector<SheetFormat> m_formats;
    QHash<SheetFormat, quint32> m_formatIds;
    std::vector<Span> m_spans;
    bool m_hasBlock = false;
    int m_block[4] = {0, 0, 0, 0};
    int m_activeCol = 1;
    int m_activeRow = 1;
    QFont m_boldFont;
};

} // namespace platform
