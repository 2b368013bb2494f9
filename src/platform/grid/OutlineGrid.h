/*
 * Declares a Qt grid widget that puts cell content and structure in an OutlineGridModel and keeps
 * the cursor, selection, colours, editing options and drag state in itself. Many accessors are
 * one-line forwards to the model, so sizes, texts and formats have no second copy here; methods
 * that also involve the grid's own state are declared without a body. Mouse and key input arrives
 * through overridden hooks of GridWidget, and the signals let slots watch a user's action or,
 * through pointer arguments, change or refuse it. The befriended OutlineGridView shares the
 * private state, and GridPrintLayout together with the render methods serves printing.
 */
#pragma once

// The outlined grid: rows 0 to rows() - 1 and columns 0 to cols() - 1, the first
// fixedRows() and fixedCols() of them headings but otherwise ordinary cells. Cell methods
// take (row, column). Row and Col are the user's current cell (-1 none); the selection
// runs from it to (RowSel, ColSel). Widths, heights and positions are in twips. An index
// outside the grid raises GridError 381. Only the user's actions raise the signals, except
// cellEntered, which also follows the current cell set by code.

#include "platform/grid/GridView.h"
#include "platform/grid/GridWidget.h"
#include "platform/grid/OutlineGridModel.h"

namespace platform {

class OutlineGridView;

// The numbers in these enums are explicit and not always consecutive: Editable has no 1, and
// GridFileFormat goes from 1 to 6. A cast from an integer therefore needs its own check, since
// static_cast<GridFileFormat>(2) compiles but matches no enumerator.
enum class HighlightMode { Never = 0, Always = 1, WithFocus = 2 };
enum class SelectionMode { Free = 0, ByRow = 1 };
enum class ScrollBars { None = 0, Horizontal = 1, Vertical = 2, Both = 3 };
enum class BorderStyle { None = 0, FlatSingle = 1 };
enum class Editable { None = 0, KeyboardMouse = 2 };
enum class RedrawMode { Off = 0, On = 1, Buffered = 2 };
enum class AutoSizeMode { ColWidth = 0, RowHeight = 1 };
enum class GridFileFormat { Complete = 0, FormatOnly = 1, Excel = 6 };
// Each value is a separate bit so that actions can be combined: Sort with MoveColumns is 1 | 4 =
// 5, and all three together are 7. A new action has to take the next free bit, 8.
enum class HeadingAction { Sort = 1, ShowSortIndicator = 2, MoveColumns = 4 };
Q_DECLARE_FLAGS(HeadingActions, HeadingAction)

// What the page component needs to print the grid as it is shown.
struct GridPrintLayout
{
    // One visible row or column. Hidden ones are left out, so a position in the vector is not a
    // grid index: with row 2 hidden, the entries are rows 0, 1, 3 and so on, and rows[2].index is
    // 3.
    struct Line
    {
        int index;
        int twips;
    };
    std::vector<Line> rows; // visible rows in order, the visible fixed ones first
    std::vector<Line> cols; // visible columns in order
    // Counts visible fixed rows only, so it can be smaller than OutlineGrid::fixedRows(): with two
    // fixed rows of which row 0 is hidden, it is 1.
    int fixedRows = 0;      // how many of `rows` are fixed
    std::vector<GridBlock> merged;
};

class OutlineGrid final : public GridWidget
{
    Q_OBJECT

public:
    explicit OutlineGrid(QWidget *parent = nullptr);
    ~OutlineGrid() override;

    // Returns a pointer that can modify the model even when the grid is const, because const
    // covers the pointer member and not the object it points to. A const OutlineGrid reference is
    // therefore no promise that the cells stay unchanged.
    OutlineGridModel *model() const { return m_model; }

    // Size and structure.
    int rows() const { return m_model->rows(); }
    void setRows(int rows);
    int cols() const { return m_model->cols(); }
    void setCols(int cols);
    int fixedRows() const { return m_model->fixedRows(); }
    void setFixedRows(int rows);
    int fixedCols() const { return m_model->fixedCols(); }
    void setFixedCols(int cols);
    void addItem(const QString &tabSeparatedCells, int index = -1);
    void removeItem(int index);
    void clear(ClearWhere where = ClearWhere::Everywhere, ClearWhat what = ClearWhat::Everything);

    // Cells and the current cell.
    QString textMatrix(int row, int col) const { return m_model->textMatrix(row, col); }
    // Writes to the cell named by its arguments and leaves the current cell and selection fields
    // as they are, so code can fill the grid without moving the user's cursor.
    void setTextMatrix(int row, int col, const QString &text) { m_model->setTextMatrix(row, col, text); }
    int row() const { return m_row; }
    void setRow(int row);
    int col() const { return m_col; }
    void setCol(int col);
    QString text() const;
    void setText(const QString &text);
    int rowSel() const { return m_rowSel; }
    void setRowSel(int row);
    int colSel() const { return m_colSel; }
    void setColSel(int col);
    void select(int row, int col, int rowSel = -1, int colSel = -1);
    QVariant rowData(int row) const { return m_model->rowData(row); }
    void setRowData(int row, const QVariant &value) { m_model->setRowData(row, value); }
    QVariant colData(int col) const { return m_model->colData(col); }
    void setColData(int col, const QVariant &value) { m_model->setColData(col, value); }
    QVariant cellData(int row, int col) const { return m_model->cellData(row, col); }
    void setCellData(const GridRange &range, const QVariant &value) { m_model->setCellData(range, value); }

    // Cell formatting. Colours and fonts read from a cell without its own are the drawn ones.
    void setCellAlignment(const GridRange &range, GridAlignment alignment) { m_model->setCellAlignment(range, alignment); }
    GridAlignment cellAlignment(int row, int col) const { return m_model->cellAlignment(row, col); }
    void setCellBackColor(const GridRange &range, const QColor &color) { m_model->setCellBackColor(range, color); }
    // The colours for the whole grid are members of this class and not of the model, so unlike
    // cellFont this is not a one-line forward: a cell without its own colour has to be answered
    // from those members.
    QColor cellBackColor(int row, int col) const;
    void setCellForeColor(const GridRange &range, const QColor &color) { m_model->setCellForeColor(range, color); }
    QColor cellForeColor(int row, int col) const;
    void setCellFont(const GridRange &range, const QFont &font) { m_model->setCellFont(range, font); }
    void setCellFontBold(const GridRange &range, bool bold) { m_model->setCellFontBold(range, bold); }
    QFont cellFont(int row, int col) const { return m_model->cellFont(row, col); }
    void setCellTextStyle(const GridRange &range, TextStyle style) { m_model->setCellTextStyle(range, style); }
    void setCellPicture(int row, int col, const QPixmap &picture) { m_model->setCellPicture(row, col, picture); }
    QPixmap cellPicture(int row, int col) const { return m_model->cellPicture(row, col); }
    void setCellPictureAlignment(const GridRange &range, GridAlignment alignment)
    {
        m_model->setCellPictureAlignment(range, alignment);
    }
    bool isChecked(int row, int col) const { return m_model->isChecked(row, col); }
    void setChecked(int row, int col, bool checked) { m_model->setChecked(row, col, checked); }

    // Columns.
    int colWidth(int col) const { return m_model->colWidth(col); }
    // Passes the width on without comparing it with the column limits: after setColWidthMin(600),
    // setColWidth(2, 300) still hands 300 to the model.
    void setColWidth(int col, int twips) { m_model->setColWidth(col, twips); }
    // Stores the limit and nothing more. Columns that are already narrower keep their width, and
    // nothing here checks that the minimum stays below the maximum.
    void setColWidthMin(int twips) { m_colWidthMin = twips; }
    void setColWidthMax(int twips) { m_colWidthMax = twips; }
    GridAlignment colAlignment(int col) const { return m_model->colAlignment(col); }
    void setColAlignment(int col, GridAlignment alignment) { m_model->setColAlignment(col, alignment); }
    QString colFormat(int col) const { return m_model->colFormat(col); }
    void setColFormat(int col, const QString &pattern) { m_model->setColFormat(col, pattern); }
    ColDataType colDataType(int col) const { return m_model->colDataType(col); }
    void setColDataType(int col, ColDataType type) { m_model->setColDataType(col, type); }
    QString colComboList(int col) const { return m_model->colComboList(col); }
    void setColComboList(int col, const QString &list) { m_model->setColComboList(col, list); }
    bool colHidden(int col) const { return m_model->colHidden(col); }
    void setColHidden(int col, bool hidden) { m_model->setColHidden(col, hidden); }
    SortSetting colSort(int col) const { return m_model->colSort(col); }
    void setColSort(int col, SortSetting setting) { m_model->setColSort(col, setting); }
    // Column numbers are positions, so a move renumbers the columns in between: moving column 3 to
    // position 1 makes the old columns 1 and 2 into 2 and 3. A number that a caller noted before
    // the move may name another column afterwards; colData travels better as an identity if the
    // caller needs one.
    void moveCol(int col, int newPosition);
    int colLeft(int col) const;
    bool mergeCol(int col) const { return m_model->mergeCol(col); }
    void setMergeCol(int col, bool merge) { m_model->setMergeCol(col, merge); }

    // Rows.
    int rowHeight(int row) const;
    // Hands the height to the model without applying the minimum from setRowHeightMin, so the
    // minimum cannot be relied on at this point.
    void setRowHeight(int row, int twips) { m_model->setRowHeight(row, twips); }
    void setRowHeightMin(int twips);
    bool rowHidden(int row) const { return m_model->rowHidden(row); }
    void setRowHidden(int row, bool hidden) { m_model->setRowHidden(row, hidden); }
    void moveRow(int row, int newPosition) { m_model->moveRow(row, newPosition); }
    int rowTop(int row) const;
    void showCell(int row, int col);
    bool mergeRow(int row) const { return m_model->mergeRow(row); }
    void setMergeRow(int row, bool merge) { m_model->setMergeRow(row, merge); }
    bool isSubtotal(int row) const { return m_model->isSubtotal(row); }
    bool isCollapsed(int row) const { return m_model->isCollapsed(row); }
    int rowOutlineLevel(int row) const { return m_model->rowOutlineLevel(row); }

    // Look of the whole grid.
    QColor backColor() const { return m_backColor; }
    void setBackColor(const QColor &color);
    QColor foreColor() const { return m_foreColor; }
    void setForeColor(const QColor &color);
    QColor backColorFixed() const { return m_backColorFixed; }
    void setBackColorFixed(const QColor &color);
    QColor foreColorFixed() const { return m_foreColorFixed; }
    void setForeColorFixed(const QColor &color);
    QColor backColorOutside() const { return m_backColorOutside; }
    void setBackColorOutside(const QColor &color);
    QColor selectionBackColor() const { return m_selectionBack; }
    void setSelectionBackColor(const QColor &color);
    QColor selectionForeColor() const { return m_selectionFore; }
    void setSelectionForeColor(const QColor &color);
    QColor gridColor() const { return m_gridColor; }
    void setGridColor(const QColor &color);
    QColor gridColorFixed() const { return m_gridColorFixed; }
    void setGridColorFixed(const QColor &color);
    QColor outerBorderColor() const { return m_outerBorderColor; }
    void setOuterBorderColor(const QColor &color);
    int gridLines() const { return m_gridLines; }
    void setGridLines(int style);
    int gridLinesFixed() const { return m_gridLinesFixed; }
    void setGridLinesFixed(int style);
    int gridLineWidth() const { return m_gridLineWidth; }
    // Takes pixels, unlike the widths, heights and positions, which are in twips. A twip is 1/1440
    // inch, so at 96 pixels per inch one pixel equals 15 twips; convert before adding a line width
    // to a column width.
    void setGridLineWidth(int pixels);
    void setTextStyle(TextStyle style) { m_model->setTextStyle(style); }
    void setTextStyleFixed(TextStyle style) { m_model->setTextStyleFixed(style); }
    bool wordWrap() const { return m_model->wordWrap(); }
    void setWordWrap(bool wrap) { m_model->setWordWrap(wrap); }
    HighlightMode highlight() const { return m_highlight; }
    void setHighlight(HighlightMode mode);
    void setFocusRect(bool shown);
    // Only records the mode. A selection that already exists keeps its four corner values, even if
    // it covers part of a row when ByRow is set.
    void setSelectionMode(SelectionMode mode) { m_selectionMode = mode; }
    void setScrollBars(ScrollBars bars);
    void setExtendLastCol(bool extend);
    // The parameter has no name because it is ignored. Callers that want sizes fitted to the
    // content have to call autoSize themselves.
    void setAutoResize(bool) {} // the grid never sizes itself
    void setAllowUserResizing(bool allow) { m_allowUserResizing = allow; }
    void setBorderStyle(BorderStyle style);

    // Editing.
    void setEditable(Editable editable) { m_editable = editable; }
    void editCell();
    QString editText() const;
    void setEditText(const QString &text);
    int editSelStart() const;
    void setEditSelStart(int start);
    int editSelLength() const;
    void setEditSelLength(int length);
    // Only stores the limit. An editor that is already open is not told about it here, and the
    // same holds for the mask below.
    void setEditMaxLength(int characters) { m_editMaxLength = characters; }
    void setEditMask(const QString &mask) { m_editMask = mask; }
    // Set from beforeEdit: a list for this edit, "..." for a button, "" for a plain editor.
    void setComboList(const QString &list) { m_comboList = list; }

    // Sorting, merging, subtotals and the outline.
    void sort(SortSetting setting);
    // Replaces the whole set instead of adding to it: passing MoveColumns alone switches Sort and
    // ShowSortIndicator off.
    void setHeadingActions(HeadingActions actions) { m_headingActions = actions; }
    void setMergeCells(MergeMode mode) { m_model->setMergeCells(mode); }
    // Only records the position; subtotal rows that already exist are not moved by this call.
    void setSubtotalPosition(SubtotalPosition position) { m_subtotalPosition = position; }
    void setOutlineButtons(bool shown);
    void setOutlineCol(int col);
    // matchFrom and totalOnly are accepted and change nothing.
    void subtotal(SubtotalFunction function, int groupOn = -1, int totalOn = -1, const QString &format = {},
                  const QColor &back = {}, const QColor &fore = {}, bool bold = false, const QString &caption = {},
                  int matchFrom = -1, bool totalOnly = false);
    void outline(int level);

    // Sizing, drawing, the mouse, files, printing.
    AutoSizeMode autoSizeMode() const { return m_autoSizeMode; }
    void setAutoSizeMode(AutoSizeMode mode) { m_autoSizeMode = mode; }
    void autoSize(int col1, int col2 = -1);
    RedrawMode redraw() const { return m_redraw; }
    void setRedraw(RedrawMode mode);
    int mouseRow() const { return m_mouseRow; }
    int mouseCol() const { return m_mouseCol; }
    void saveGrid(const QString &file, GridFileFormat format, int options = 0);
    void loadGrid(const QString &file, GridFileFormat format, int options = 0);
    // Returned by value, so it is a snapshot. Widths, hidden rows or merges changed later do not
    // reach it, and the caller has to ask again.
    GridPrintLayout printLayout() const;
    // Paints the rows, and of them columns firstCol to lastCol (all of them when lastCol < 0).
    void renderRows(QPainter &painter, const QRectF &target, int firstRow, int lastRow, bool withFixedRows,
                    int firstCol = 0, int lastCol = -1) const;
    // Paints the one cell into target, as high and wide as target whatever its own size: a
    // page that continues a group of rows shows the group's cell again over its first row.
    void renderCell(QPainter &painter, const QRectF &target, int row, int col) const;

    // GridSearchTarget.
    Kind searchKind() const override { return Kind::Outline; }
    // The last valid index, not a count: 10 rows give 9, and an empty grid gives -1, so a loop
    // from 0 up to and including it does not run at all.
    int searchLastRow() const override { return rows() - 1; }
    int searchLastCol() const override { return cols() - 1; }
    int searchFixedRows() const override { return fixedRows(); }
    bool searchRowHidden(int row) const override { return rowHidden(row); }
    bool searchColHidden(int col) const override { return colHidden(col); }
    QString searchText(int row, int col) const override { return textMatrix(row, col); }
    void showSearchHit(int row, int col) override;

    // A cell's rectangle in the cell area (pixels).
    QRect cellRect(int row, int col) const;

signals:
    void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, double x, double y);
    void mouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, double x, double y);
    void mouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, double x, double y);
    // Carries no cell or position, so a slot that needs one has to ask the grid.
    void clicked();
    void doubleClicked();
    // The key code is passed by pointer so that a slot can replace it. The rule given at
    // beforeEdit about direct connections applies here too.
    void keyUp(int *keyCode, Qt::KeyboardModifiers modifiers);
    void editorKeyDown(int row, int col, int *keyCode, Qt::KeyboardModifiers modifiers);
    // Because changes made by code raise no signal, a slot may correct the text with setEditText
    // without being called again for its own change.
    void editTextChanged();
    // The slot answers by writing through cancel, which works only over a direct connection: a
    // queued slot would run after the grid has gone on, with a pointer to a variable that may no
    // longer exist. If several slots are connected they share one variable, and the last one to
    // write decides.
    void beforeEdit(int row, int col, bool *cancel);
    void afterEdit(int row, int col);
    void cellButtonClicked(int row, int col);
    void cellEntered();
    // Reports only the corner (RowSel, ColSel), before and after. The current cell at the other
    // end of the selection is not among the arguments.
    void beforeSelectionChange(int oldRowSel, int oldColSel, int newRowSel, int newColSel, bool *cancel);
    void userResized(int row, int col);
    // A slot can replace the order as well as refuse the sort, so the order first proposed need
    // not be the one that afterSort reports.
    void beforeSort(int col, SortSetting *order, bool *cancel);
    void afterSort(int col, SortSetting order);
    // newPosition is writable, so a slot can send the column to another place instead of refusing
    // the move, for instance to keep it out of the fixed columns.
    void beforeColumnMove(int col, int *newPosition, bool *cancel);

protected:
    // Qt calls this after a change of font, palette, style or enabled state has already taken
    // effect, so the new values can be read from the widget inside it.
    void changeEvent(QEvent *event) override;

private:
    // Gives the view direct access to the private members below. Renaming one of them or changing
    // its meaning can therefore affect the view as well as this class.
    friend class OutlineGridView;

    // Held as a single value, so two kinds of drag can't be active at once. m_dragIndex is a bare
    // number, and only the kind of drag tells whether 3 means row 3 or column 3.
    enum class Drag { None, Cells, Rows, Heading, ResizeCol, ResizeRow };

    int defaultRowHeight() const;
    int firstDataCol() const;
    // The cursor and selection fields are stored apart from the model's counts, so a shrinking
    // model can leave them outside the grid: with m_row at 8, going from 10 rows to 5 makes 4 the
    // last valid row.
    void clampCursor();
    void setCurrent(int row, int col, int rowSel, int colSel);
    // Separate from setCurrent because beforeSelectionChange lets a slot refuse a selection made
    // by the user, whereas one made by code does not raise that signal.
    bool selectByUser(int row, int col, int rowSel, int colSel);
    QRect outlineButtonRect(int row) const;
    void headingSort(int col);
    // The user's counterpart of setChecked, which goes straight to the model and raises no signal
    // from here.
    void toggleCheckByUser(int row, int col);

    // These overrides are private here, yet the base class can still call them, because access is
    // checked against the class through which a virtual call is made.
    void userPress(QMouseEvent *event, int row, int col) override;
    void userMove(QMouseEvent *event, int row, int col) override;
    void userRelease(QMouseEvent *event, int row, int col) override;
    void userDoubleClick(QMouseEvent *event, int row, int col) override;
    void userKeyPress(QKeyEvent *event) override;
    void userKeyRelease(QKeyEvent *event) override;
    // typed is a pointer, so it can be null, which is different from an empty string; test it
    // before reading it.
    void startEdit(const QString *typed, bool byClick);
    void commitEdit() override;
    void editorKeyCode(int *keyCode, Qt::KeyboardModifiers modifiers) override;
    void editorLeavingKey(QKeyEvent *event) override;

    // Has no initializer, unlike the numeric and enum members below, and the inline accessors use
    // it without a null test. The constructor has to set it before anything calls one of them.
    OutlineGridModel *m_model;
    // The four fields start at 1, which with one fixed row and one fixed column is the first
    // ordinary cell. In a grid with a single row, 1 is already out of range.
    int m_row = 1;
    int m_col = 1;
    int m_rowSel = 1;
    int m_colSel = 1;
    // A default-constructed QColor is invalid, so these colours hold no usable value until one is
    // assigned.
    QColor m_backColor;
    QColor m_foreColor;
    QColor m_backColorFixed;
    QColor m_foreColorFixed;
    QColor m_backColorOutside;
    QColor m_selectionBack;
    QColor m_selectionFore;
    QColor m_gridColor;
    QColor m_gridColorFixed;
    QColor m_outerBorderColor;
    int m_gridLines = 1;
    int m_gridLinesFixed = 1;
    int m_gridLineWidth = 1;
    HighlightMode m_highlight = HighlightMode::Always;
    bool m_focusRect = true;
    SelectionMode m_selectionMode = SelectionMode::Free;
    bool m_allowUserResizing = false;
    Editable m_editable = Editable::None;
    int m_editMaxLength = 0;
    QString m_editMask;
    // One string for the whole grid, separate from the lists that setColComboList stores in the
    // model for each column. A beforeEdit slot should therefore choose by the row and column it
    // receives.
    QString m_comboList;
    HeadingActions m_headingActions;
    // Belongs together with m_sortedOrder: -1 and None say that no column is marked as sorted.
    // Change both together, or the order would be paired with the wrong column.
    int m_sortedCol = -1;
    SortSetting m_sortedOrder = SortSetting::None;
    SubtotalPosition m_subtotalPosition = SubtotalPosition::Above;
    bool m_outlineButtons = false;
    int m_outlineCol = 0;
    AutoSizeMode m_autoSizeMode = AutoSizeMode::ColWidth;
    int m_colWidthMin = 0;
    int m_colWidthMax = 0;
    int m_rowHeightMin = 0;
    RedrawMode m_redraw = RedrawMode::On;
    // Starts at -1, which is not a valid row, so callers of mouseRow() and mouseCol() have to test
    // for it before using the result as an index.
    int m_mouseRow = -1;
    int m_mouseCol = -1;
    Drag m_drag = Drag::None;
    int m_dragIndex = -1;
    bool m_settingEditText = false;
};

} // namespace platform

// A scoped enum has no built-in | operator, so without this line HeadingAction::Sort |
// HeadingAction::MoveColumns would not compile. It stands outside the namespace and therefore uses
// the qualified name.
Q_DECLARE_OPERATORS_FOR_FLAGS(platform::HeadingActions)
