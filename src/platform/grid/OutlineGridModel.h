#pragma once

// The table of the outlined grid: rows 0 to rows - 1 and columns 0 to cols - 1, the first
// fixedRows and fixedCols of them headings. Holds every rule of the grid that needs no
// screen: raw cell texts and their display (column formats, code lists, check boxes),
// formatting that moves with its row or column, row, column and cell data, sorting,
// subtotal rows and the outline, the blocks of equal cells that merge, and the grid file
// content. Every row or column index is checked: one outside the grid raises GridError 381.

#include "platform/grid/GridModelBase.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QJsonObject>
#include <QPixmap>
#include <QVariant>

#include <memory>
#include <vector>

namespace platform {

struct GridBlock;

enum class GridAlignment {
    LeftTop = 0, LeftCenter = 1, LeftBottom = 2,
    CenterTop = 3, CenterCenter = 4, CenterBottom = 5,
    RightTop = 6, RightCenter = 7, RightBottom = 8,
    General = 9, // text left, numbers right
};
enum class ColDataType { String = 8, Boolean = 11 };
enum class SortSetting { None = 0, GenericAscending = 1, GenericDescending = 2, StringAscending = 7, UseColSort = 10 };
enum class ClearWhere { Everywhere = 0, Scrollable = 1 };
enum class ClearWhat { Everything = 0, Text = 1, Formatting = 2 };
enum class MergeMode { Never = 0, Free = 1 };
enum class SubtotalPosition { Below = 0, Above = 1 };
enum class SubtotalFunction { Clear = 1, Sum = 2, Count = 4 };

// A block of cells given by two corners in any order.
struct GridRange
{
    GridRange(int row, int col) : row1(row), col1(col), row2(row), col2(col) {}
    GridRange(int r1, int c1, int r2, int c2) : row1(r1), col1(c1), row2(r2), col2(c2) {}
    int row1, col1, row2, col2;
};

Qt::Alignment toQtAlignment(GridAlignment alignment);

class OutlineGridModel final : public GridModelBase
{
    Q_OBJECT

public:
    static constexpr int DefaultColWidth = 960; // twips

    explicit OutlineGridModel(QObject *parent = nullptr);
    ~OutlineGridModel() override;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    // Grid-wide settings that decide how cells are drawn.
    void setBaseFont(const QFont &font);
    bool wordWrap() const { return m_wordWrap; }
    void setWordWrap(bool wrap);
    TextStyle textStyle() const { return m_textStyle; }
    void setTextStyle(TextStyle style);
    TextStyle textStyleFixed() const { return m_textStyleFixed; }
    void setTextStyleFixed(TextStyle style);
    MergeMode mergeCells() const { return m_mergeMode; }
    void setMergeCells(MergeMode mode);

    // Size and structure.
    int rows() const;
    void setRows(int rows);
    int cols() const { return m_cols; }
    void setCols(int cols);
    int fixedRows() const { return m_fixedRows; }
    void setFixedRows(int rows);
    int fixedCols() const { return m_fixedCols; }
    void setFixedCols(int cols);
    void addItem(const QString &tabSeparatedCells, int index = -1);
    void removeItem(int index);
    void clear(ClearWhere where = ClearWhere::Everywhere, ClearWhat what = ClearWhat::Everything);

    // Cells.
    QString textMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString &text);
    // What the cell shows: a code's caption, a column format applied, nothing for a check box.
    QString displayText(int row, int col) const;
    QVariant rowData(int row) const;
    void setRowData(int row, const QVariant &value);
    QVariant colData(int col) const;
    void setColData(int col, const QVariant &value);
    QVariant cellData(int row, int col) const;
    void setCellData(const GridRange &range, const QVariant &value);

    // Cell formatting. A cell without its own alignment has its column's (non-fixed cells);
    // colours and fonts without their own are invalid here and are the grid's to fill in.
    void setCellAlignment(const GridRange &range, GridAlignment alignment);
    GridAlignment cellAlignment(int row, int col) const;
    void setCellBackColor(const GridRange &range, const QColor &color);
    QColor cellBackColor(int row, int col) const;
    void setCellForeColor(const GridRange &range, const QColor &color);
    QColor cellForeColor(int row, int col) const;
    void setCellFont(const GridRange &range, const QFont &font);
    void setCellFontBold(const GridRange &range, bool bold);
    bool hasCellFont(int row, int col) const;
    QFont cellFont(int row, int col) const; // the base font where the cell has none
    void setCellTextStyle(const GridRange &range, TextStyle style);
    TextStyle cellTextStyle(int row, int col) const;
    void setCellPicture(int row, int col, const QPixmap &picture);
    QPixmap cellPicture(int row, int col) const;
    void setCellPictureAlignment(const GridRange &range, GridAlignment alignment);
    bool isChecked(int row, int col) const;
    void setChecked(int row, int col, bool checked);

    // Columns (widths in twips).
    int colWidth(int col) const;
    void setColWidth(int col, int twips);
    GridAlignment colAlignment(int col) const;
    void setColAlignment(int col, GridAlignment alignment);
    QString colFormat(int col) const;
    void setColFormat(int col, const QString &pattern);
    ColDataType colDataType(int col) const;
    void setColDataType(int col, ColDataType type);
    QString colComboList(int col) const;
    void setColComboList(int col, const QString &list);
    bool colHidden(int col) const;
    void setColHidden(int col, bool hidden);
    SortSetting colSort(int col) const;
    void setColSort(int col, SortSetting setting);
    void moveCol(int col, int newPosition);
    bool mergeCol(int col) const;
    void setMergeCol(int col, bool merge);

    // Rows (heights in twips; -1 for the grid's default).
    int rowHeight(int row) const;
    void setRowHeight(int row, int twips);
    bool rowHidden(int row) const;
    void setRowHidden(int row, bool hidden);
    void moveRow(int row, int newPosition);
    bool mergeRow(int row) const;
    void setMergeRow(int row, bool merge);
    bool isSubtotal(int row) const;
    bool isCollapsed(int row) const;
    int rowOutlineLevel(int row) const;

    // Sorting, subtotals and the outline.
    void sort(SortSetting setting, int col1, int col2);
    void subtotal(SubtotalFunction function, int groupOn, int totalOn, const QString &format, const QColor &back,
                  const QColor &fore, bool bold, const QString &caption, SubtotalPosition position);
    void outline(int level);
    void toggleGroup(int row);

    // Blocks of equal cells that merge, meeting the given visible rows and columns.
    void mergeBlocks(const std::vector<int> &rows, const std::vector<int> &cols, std::vector<GridBlock> &out) const;

    // The grid file content: the structure and formatting, with texts and data when complete.
    // The most rows a grid file may hold: as many as the largest table the program shows (the
    // report builder's million rows) and a few heading rows.
    static constexpr int kMaxFileRows = 1'000'000 + 100;
    // The longest text a cell takes from a grid file, as a worksheet cell holds; the rest of
    // a longer one is left out.
    static constexpr qsizetype kMaxFileCellText = 32767;
    // the pictures of a file's cells, decoded
    static constexpr qint64 kMaxFilePictureBytes = 256 << 20;
    QJsonObject toJson(bool complete) const;
    void fromJson(const QJsonObject &json, bool complete);

private:
    struct Style;
    struct Cell;
    struct Row;
    struct Column;

    void checkRow(int row) const;
    void checkCol(int col) const;
    void checkRange(const GridRange &range) const;
    const Cell *cellAt(int row, int col) const;
    Cell &cellRef(int row, int col);
    const Style &styleOf(int row, int col) const;
    quint32 intern(const Style &style);
    template<typename Change>
    void applyStyle(const GridRange &range, Change change);
    void updateOutline();
    int visibleNeighbour(int row, int step) const;
    bool mergesVertically(int rowA, int rowB, int col) const;
    bool inRowMerge(int row, int col) const;
    void structureChanged();

    std::vector<Row> m_rows;
    std::vector<Column> m_columns;
    std::vector<Style> m_styles;
    int m_cols = 0;
    int m_fixedRows = 1;
    int m_fixedCols = 1;
    bool m_wordWrap = false;
    TextStyle m_textStyle = TextStyle::Flat;
    TextStyle m_textStyleFixed = TextStyle::Flat;
    MergeMode m_mergeMode = MergeMode::Never;
    QFont m_baseFont;
};

} // namespace platform
