#pragma once

// The spreadsheet-like result grid. Cell methods take (column, row); data rows and columns
// count from 1, and row 0 and column 0 are the column and row headings. Row and Col are
// an addressing cursor for text() and value(); the active cell the user sees is separate.
// Reads past the last row or column give the empty text, writes there are ignored.
// Only the user's actions raise the signals; writes by code raise none.

#include "platform/grid/GridWidget.h"
#include "platform/grid/SheetGridModel.h"

#include <memory>
#include <vector>

class QTabBar;

namespace platform {

class SheetGridView;

enum class SheetOperationMode { Normal = 0, ReadOnly = 1, SingleSelect = 3, MultiSelect = 4, ExtendedSelect = 5 };

class SheetGrid final : public GridWidget
{
    Q_OBJECT

public:
    explicit SheetGrid(QWidget *parent = nullptr);
    ~SheetGrid() override;

    // Size and structure of the addressed sheet.
    int maxRows() const;
    void setMaxRows(int rows);
    int maxCols() const;
    void setMaxCols(int cols);
    void insertRows(int row, int count);
    void deleteRows(int row, int count);
    void deleteCols(int col, int count);
    void clearText(const SheetRange &range);
    void spanCells(int col, int row, int numCols, int numRows);

    // Cell access.
    int row() const { return m_row; }
    void setRow(int row) { m_row = row; }
    int col() const { return m_col; }
    void setCol(int col) { m_col = col; }
    QString text() const;
    void setText(const QString &text);
    double value() const;
    void setValue(double value);
    QString getText(int col, int row) const;
    // The first `most` characters of getText, made without the rest of a long text.
    QString getTextHead(int col, int row, qsizetype most) const;
    void setText(int col, int row, const QString &text);
    double value(int col, int row) const;
    void setValue(int col, int row, double value);
    // The texts of a column's data rows from a source, made when a cell is read (see SheetGridModel).
    void setColumnSource(int col, std::shared_ptr<const SheetColumnSource> source);

    // Cell types.
    void setCellType(const SheetRange &range, SheetCellType type);
    SheetCellType cellType(int col, int row) const;
    void setNumberFormat(const SheetRange &range, int decimals, double minimum, double maximum);
    void setPercentFormat(const SheetRange &range, int decimals);
    void setTextType(const SheetRange &range, bool multiLine = false);
    void setCheckBoxType(const SheetRange &range);
    void setComboBoxType(const SheetRange &range, const QString &tabSeparatedItems, bool editable);
    int comboIndex(int col, int row) const;
    void setComboIndex(int col, int row, int index);
    int comboCount(int col, int row) const;

    // Formatting and protection. A colour read from a cell without its own is the drawn one.
    void setHAlign(const SheetRange &range, HAlign align);
    void setForeColor(const SheetRange &range, const QColor &color);
    QColor foreColor(int col, int row) const;
    void setBackColor(const SheetRange &range, const QColor &color);
    QColor backColor(int col, int row) const;
    void setFontBold(const SheetRange &range, bool bold);
    void setLocked(const SheetRange &range, bool locked);
    bool locked(int col, int row) const;
    void setSelectionColor(const QColor &color);
    QColor selectionColor() const { return m_selectionColor; }

    // Columns and rows; widths in column units, heights in row units.
    bool colHidden(int col) const;
    void setColHidden(int col, bool hidden);
    bool rowHidden(int row) const;
    void setRowHidden(int row, bool hidden);
    void setRowHeadersVisible(bool visible);
    void setColHeadersVisible(bool visible);
    double colWidth(int col) const;
    void setColWidth(int col, double units);
    double rowHeight(int row) const;
    void setRowHeight(int row, double units);
    // Width of the widest display text of data rows 1 to maxRows (hidden ones included).
    double widestTextWidth(int col) const;
    double twipsToColWidth(int twips) const;
    int colWidthToTwips(double units) const;

    // Selection, operation mode and the active cell (of the displayed sheet).
    SheetOperationMode operationMode() const { return m_mode; }
    void setOperationMode(SheetOperationMode mode);
    bool isRowSelected(int row) const;
    void setRowSelected(int row, bool selected);
    int selectedRowCount() const;
    void clearSelection();
    void setSelection(int col, int row, int col2, int row2);
    int activeRow() const;
    int activeCol() const;
    void setActiveCell(int col, int row);

    // Sorting, sheets (numbered from 1), drawing.
    void sortRows(const SheetRange &block, int keyCol, SortOrder order);
    SortOrder lastSortOrder() const { return m_lastSortOrder; }
    int sheetCount() const { return int(m_sheets.size()); }
    void setSheetCount(int count);
    int sheet() const { return m_sheet; }
    void setSheet(int sheet);
    QString sheetName(int sheet) const;
    void setSheetName(int sheet, const QString &name);
    int activeSheet() const { return m_activeSheet; }
    void setActiveSheet(int sheet);
    bool redraw() const { return m_redraw; }
    void setRedraw(bool redraw);

    // Exports of the addressed sheet (the workbook: of every sheet). False when nothing was
    // written. The log file is accepted and left alone.
    bool exportToTextFile(const QString &file, const QString &cellDelimiter, const QString &colDelimiter,
                          const QString &rowDelimiter, int flags, const QString &logFile);
    bool exportToExcel(const QString &file, const QString &sheetName, const QString &logFile);
    bool exportExcelBook(const QString &file, const QString &logFile);
    bool exportToXml(const QString &file, const QString &rootElement, const QString &rowElement, int options,
                     const QString &logFile);

    // GridSearchTarget, over the displayed sheet.
    Kind searchKind() const override { return Kind::Sheet; }
    int searchLastRow() const override;
    int searchLastCol() const override;
    int searchFixedRows() const override { return 1; }
    bool searchRowHidden(int row) const override;
    bool searchColHidden(int col) const override;
    QString searchText(int row, int col) const override;
    void showSearchHit(int row, int col) override;

    // A cell's rectangle in the cell area.
    QRect cellRect(int col, int row) const;
    SheetGridModel *sheetModel(int sheet) const;

signals:
    void clicked(int col, int row);
    void doubleClicked(int col, int row);
    void cellChanged(int col, int row);
    void leavingCell(int col, int row, int newCol, int newRow, bool *cancel);
    void selectionChanged();
    // Keys that have a code; setting it to 0 swallows the key.
    void keyDown(int *keyCode, Qt::KeyboardModifiers modifiers);
    void displayedSheetChanged(int oldSheet, int newSheet);

protected:
    void changeEvent(QEvent *event) override;

private:
    friend class SheetGridView;

    SheetGridModel &addressed() const;
    SheetGridModel &displayed() const;
    std::unique_ptr<SheetGridModel> newSheet(int number);
    void updateTabs();

    // The user's actions.
    void userPress(QMouseEvent *event, int row, int col) override;
    void userRelease(QMouseEvent *event, int row, int col) override;
    void userDoubleClick(QMouseEvent *event, int row, int col) override;
    void userKeyPress(QKeyEvent *event) override;
    void userInputMethod(QInputMethodEvent *event) override;
    void handleKey(QKeyEvent *event);
    bool moveActiveByUser(int col, int row);
    void selectRowsByUser(int row, Qt::KeyboardModifiers modifiers);
    void toggleCheckByUser(int col, int row);
    bool canEdit(int col, int row) const;
    void startEdit(const QString *typed);
    void commitEdit() override;
    void editorKeyCode(int *keyCode, Qt::KeyboardModifiers modifiers) override;
    void editorLeavingKey(QKeyEvent *event) override;

    std::vector<std::unique_ptr<SheetGridModel>> m_sheets;
    QTabBar *m_tabs;
    int m_sheet = 1;
    int m_activeSheet = 1;
    int m_row = 0;
    int m_col = 0;
    SheetOperationMode m_mode = SheetOperationMode::Normal;
    SortOrder m_lastSortOrder = SortOrder::Ascending;
    QColor m_selectionColor;
    bool m_redraw = true;
    bool m_rowHeadersVisible = true;
    bool m_colHeadersVisible = true;
    bool m_updatingTabs = false;
    int m_pressCol = -1;
    int m_pressRow = -1;
    int m_anchorRow = 1;
};

} // namespace platform
