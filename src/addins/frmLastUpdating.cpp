/*
 * Shows update notes in a grid, either grouped under header rows that fold or as a flat list. Each
 * showing of the window clears the list, reads the folder into m_UpdateItems and builds the issue
 * view; the menu then rebuilds the grid from that same list without reading files again. A view is
 * built in a fixed order: set up the empty grid with drawing off, add rows, lay out, turn drawing
 * on. m_DisplayMode must be set before a view is built, because the layout picks its columns by
 * it. The grid itself holds the group state: the merge flag marks a header row and its picture
 * tells whether the group is open.
 */
#include "addins/frmLastUpdating.h"

#include "addins/mUtility.h"
#include "platform/Twips.h"
#include "platform/grid/GridError.h"
#include "platform/grid/OutlineGrid.h"

#include <QActionGroup>
#include <QCoreApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QUrl>

#include <algorithm>

using platform::GridAlignment;
using platform::GridRange;
using platform::OutlineGrid;

namespace {

// Columns are the flag, content, category, time, level and the hidden file path. The flat list
// puts the issue before the content, which moves everything after it one place to the right.
constexpr int GroupedColumns = 6;
constexpr int FlatColumns = 7;
constexpr int HeadingHeight = 350;   // twips, also of every header row after the layout
constexpr int NewHeaderHeight = 450; // twips, until the layout runs
constexpr int FlagColumnWidth = 270;
constexpr int FlatFlagColumnWidth = 300;
constexpr int LayoutSpare = 80; // twips that the widest column leaves free
constexpr double DefaultFontSize = 9;
constexpr double SmallestFontSize = 8;
constexpr double LargestFontSize = 15;
constexpr double FontStep = 0.5;

// The grid's place: 45 twips from the left and 60 from the top, 45 from the right and the
// bottom of the window's inside.
constexpr int GridLeft = 45;
constexpr int GridTop = 60;
constexpr int GridMargin = 45;

QPixmap outlineIcon(bool plus)
{
    QPixmap icon(9, 9);
    icon.fill(Qt::white);
    QPainter painter(&icon);
    painter.setPen(QColor(128, 128, 128));
    // A one-pixel outline of width 8 covers pixels 0 to 8, which fills the 9 by 9 icon exactly.
    painter.drawRect(0, 0, 8, 8);
    painter.setPen(Qt::black);
    painter.drawLine(2, 4, 6, 4);
    if (plus)
        painter.drawLine(4, 2, 4, 6);
    return icon;
}

QPixmap popupIcon()
{
    QPixmap icon(9, 9);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    const QPointF arrow[] = {{0.5, 2.5}, {8.5, 2.5}, {4.5, 7}};
    painter.drawPolygon(arrow, 3);
    return icon;
}

// The subject stands on its own line with the description indented below it, so a cell has at
// least two lines and needs the row height fitting of layoutGrid.
QString contentText(const UpdateItem &item)
{
    return item.Subject + QStringLiteral("\r\n  ") + item.Descript;
}

} // namespace

frmLastUpdating::frmLastUpdating(QWidget *owner)
    : QDialog(owner)
    , vsUpdating(new OutlineGrid(this))
    , mnuPop(new QMenu(QStringLiteral("mnuPop"), this))
    , m_minus(outlineIcon(false))
    , m_plus(outlineIcon(true))
    , m_popup(popupIcon())
{
    setObjectName(QStringLiteral("frmLastUpdating"));
    setWindowTitle(QStringLiteral("最新更新"));
    resize(platform::twipsToPixels(7680, this), platform::twipsToPixels(4560, this, Qt::Vertical));
    vsUpdating->setObjectName(QStringLiteral("vsUpdating"));
    mnuPop->setObjectName(QStringLiteral("mnuPop"));

    const auto addMenuItem = [this](const QString &name, const QString &caption) {
        QAction *action = mnuPop->addAction(caption);
        action->setObjectName(name);
        return action;
    };
    mnuDisplayByGroup = addMenuItem(QStringLiteral("mnuDisplayByGroup"), QStringLiteral("分组显示"));
    mnuDisplayByGroup->setCheckable(true);
    mnuPop->addSeparator()->setObjectName(QStringLiteral("mnuPopLine1"));
    mnuDisplayByIssueID = addMenuItem(QStringLiteral("mnuDisplayByIssueID"), QStringLiteral("发布时间分组"));
    mnuDisplayByCatalog = addMenuItem(QStringLiteral("mnuDisplayByCatalog"), QStringLiteral("更新分类分组"));
    // An action group is exclusive by default, so checking one grouping unchecks the other.
    auto *grouping = new QActionGroup(this);
    for (QAction *action : {mnuDisplayByIssueID, mnuDisplayByCatalog}) {
        action->setCheckable(true);
        grouping->addAction(action);
    }
    mnuPop->addSeparator()->setObjectName(QStringLiteral("mnuPopLine2"));
    mnuFontZoomIn = addMenuItem(QStringLiteral("mnuFontZoomIn"), QStringLiteral("放大文本                ＋"));
    mnuFontZoomOut = addMenuItem(QStringLiteral("mnuFontZoomOut"), QStringLiteral("缩小文本                －"));
    mnuPop->addSeparator()->setObjectName(QStringLiteral("mnuPopLine3"));
    mnnViewInExplorer = addMenuItem(QStringLiteral("mnnViewInExplorer"), QStringLiteral("在浏览器中查看    F5"));

    // The handlers hang on triggered, which setChecked does not emit. Form_Load can therefore
    // reset the check marks without building a view for each of them.
    connect(mnuDisplayByGroup, &QAction::triggered, this, &frmLastUpdating::mnuDisplayByGroup_Click);
    connect(mnuDisplayByIssueID, &QAction::triggered, this, &frmLastUpdating::mnuDisplayByIssueID_Click);
    connect(mnuDisplayByCatalog, &QAction::triggered, this, &frmLastUpdating::mnuDisplayByCatalog_Click);
    connect(mnuFontZoomIn, &QAction::triggered, this, &frmLastUpdating::mnuFontZoomIn_Click);
    connect(mnuFontZoomOut, &QAction::triggered, this, &frmLastUpdating::mnuFontZoomOut_Click);
    connect(mnnViewInExplorer, &QAction::triggered, this, &frmLastUpdating::mnnViewInExplorer_Click);

    connect(vsUpdating, &OutlineGrid::mouseDown, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers modifiers, double, double) {
                vsUpdating_MouseDown(button, modifiers);
            });
    connect(vsUpdating, &OutlineGrid::mouseMove, this, &frmLastUpdating::vsUpdating_MouseMove);
    connect(vsUpdating, &OutlineGrid::clicked, this, &frmLastUpdating::vsUpdating_Click);
    connect(vsUpdating, &OutlineGrid::doubleClicked, this, &frmLastUpdating::vsUpdating_DblClick);
    connect(vsUpdating, &OutlineGrid::beforeSort, this,
            [this](int col, platform::SortSetting *, bool *cancel) { vsUpdating_BeforeSort(col, cancel); });
    connect(vsUpdating, &OutlineGrid::beforeColumnMove, this, &frmLastUpdating::vsUpdating_BeforeMoveColumn);

    // the window sees the keys before the grid
    vsUpdating->installEventFilter(this);
    // Key events go to the child widget that has the focus, such as the viewport, so each existing
    // descendant needs the filter too. A child created after this point would not be covered.
    const QList<QWidget *> parts = vsUpdating->findChildren<QWidget *>();
    for (QWidget *part : parts)
        part->installEventFilter(this);

    ShowByIssueID(); // the heading row of the issue view until the window loads
}

// Appends to m_UpdateItems without clearing it; Form_Load empties the list first. Both arguments
// are references, and Form_Load passes the members themselves, so the path is normalized in place
// and the signature assignment is then a harmless self-assignment.
bool frmLastUpdating::LoadUpdatings(QString &folderPath, QString &signature)
{
    m_Signature = signature;
    folderPath = NormalizeFolderPath(folderPath, false);
    // an empty path would name the current folder
    const QDir folder(folderPath);
    if (folderPath.isEmpty() || !folder.exists() || !QFileInfo(folderPath).isReadable())
        return false;
    // Hidden files are read as well, subfolders are not entered, and the name order fixes the
    // order of changes and groups in the views.
    const QFileInfoList files = folder.entryInfoList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QFileInfo &file : files) {
        // a file that does not load or is not accepted contributes nothing; the next is read
        if (LoadUpdateFile(file.absoluteFilePath(), m_Signature, m_UpdateItems) == UpdateFileResult::Full)
            return false;
    }
    return true;
}

void frmLastUpdating::showEvent(QShowEvent *event)
{
    // Spontaneous show events come from the window system, for example when a minimized window is
    // restored. Skipping them keeps the chosen view and avoids reading the folder again.
    if (!event->spontaneous())
        Form_Load();
    QDialog::showEvent(event);
}

void frmLastUpdating::Form_Load()
{
    m_UpdateItems.clear();
    setWindowTitle(QCoreApplication::applicationName() + QStringLiteral(" - 最新更新"));
    // The result is not needed here: after a failure the view shows the changes read up to then,
    // or just the heading row.
    LoadUpdatings(m_LoadPath, m_Signature);
    // Set ahead of ShowByIssueID, since a 2 left from an earlier showing would make layoutGrid use
    // the flat list's columns.
    m_DisplayMode = 0;
    mnuDisplayByIssueID->setChecked(true);
    mnuDisplayByCatalog->setChecked(false);
    mnuDisplayByGroup->setChecked(true);
    mnuDisplayByIssueID->setEnabled(true);
    mnuDisplayByCatalog->setEnabled(true);
    ShowByIssueID();
}

void frmLastUpdating::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    layoutGrid();
}

// Serves keys that reach the window itself; those bound for the grid are caught earlier by
// eventFilter.
void frmLastUpdating::keyPressEvent(QKeyEvent *event)
{
    if (!handleKey(event))
        QDialog::keyPressEvent(event);
}

bool frmLastUpdating::eventFilter(QObject *watched, QEvent *event)
{
    // Returning true ends the event here, so the grid does not act on a key that the window has
    // already used.
    if (event->type() == QEvent::KeyPress && handleKey(static_cast<QKeyEvent *>(event)))
        return true;
    return QDialog::eventFilter(watched, event);
}

// The window has no close button of its own; Esc closes it, also where the grid has the focus.
bool frmLastUpdating::handleKey(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape)
        reject();
    else if (event->key() == Qt::Key_F5)
        mnnViewInExplorer_Click();
    else if (event->text() == u"+")
        mnuFontZoomIn_Click();
    else if (event->text() == u"-")
        mnuFontZoomOut_Click();
    else
        return false;
    return true;
}

// --- the views -------------------------------------------------------------------------------

void frmLastUpdating::ShowByIssueID()
{
    // The pointer to member selects the field to group by, so both grouped views share one
    // routine.
    ShowGrouped(&UpdateItem::IssueID);
}

void frmLastUpdating::ShowByCatalog()
{
    ShowGrouped(&UpdateItem::Catalog);
}

// Groups follow the order in which their keys first occur; within a group the change read
// last stands first.
void frmLastUpdating::ShowGrouped(QString UpdateItem::*key)
{
    SetupGroupedGrid();
    QList<std::pair<QString, int>> groups; // key, its header row
    for (const UpdateItem &item : std::as_const(m_UpdateItems)) {
        const QString &itemKey = item.*key;
        const auto found = std::find_if(groups.cbegin(), groups.cend(),
                                        [&](const auto &group) { return group.first == itemKey; });
        // A new header goes to the end of the grid, so it moves no other header, and it must exist
        // before its first item is inserted below it.
        const int header = found != groups.cend() ? found->second : AddGroupRow(itemKey);
        if (found == groups.cend())
            groups.append({itemKey, header});
        AddGroupItemRow(item, header);
        // The inserted row pushes later headers down by one, and their stored rows must follow.
        // With keys A, B, A the headers start at rows 1 and 3; the third change goes in at row 2,
        // so the header of B moves to row 4.
        for (auto &group : groups)
            if (group.second > header)
                ++group.second;
    }
    layoutGrid();
    vsUpdating->setRedraw(platform::RedrawMode::Buffered);
}

void frmLastUpdating::ShowFlatList()
{
    SetupFlatGrid();
    for (const UpdateItem &item : std::as_const(m_UpdateItems))
        AddListRow(item);
    // Only a list with changes gets the wider flag column; it must be set before layoutGrid, which
    // subtracts this width from the room for the text.
    if (vsUpdating->rows() > 1)
        vsUpdating->setColWidth(0, FlatFlagColumnWidth);
    layoutGrid();
    vsUpdating->setRedraw(platform::RedrawMode::Buffered);
}

void frmLastUpdating::SetupGroupedGrid()
{
    setupGrid(GroupedColumns);
    const QString headings[] = {QString(), QStringLiteral("内容"), QStringLiteral("分类"), QStringLiteral("时间"),
                                QStringLiteral("级别")};
    for (int c = 0; c < int(std::size(headings)); ++c)
        vsUpdating->setTextMatrix(0, c, headings[c]);
    // The path column has no heading and stays hidden; it is there for mnnViewInExplorer_Click to
    // read.
    vsUpdating->setColHidden(5, true);
}

void frmLastUpdating::SetupFlatGrid()
{
    setupGrid(FlatColumns);
    const QString headings[] = {QString(), QStringLiteral("发布"), QStringLiteral("内容"), QStringLiteral("分类"),
                                QStringLiteral("时间"), QStringLiteral("级别")};
    for (int c = 0; c < int(std::size(headings)); ++c)
        vsUpdating->setTextMatrix(0, c, headings[c]);
    // The grouped view hides column 5 because it holds the path there. Here that column is the
    // level and must be shown again, while the path moves to column 6.
    vsUpdating->setColHidden(5, false);
    vsUpdating->setColHidden(6, true);
}

// Drawing stays suspended until the view has been built and laid out.
void frmLastUpdating::setupGrid(int columns)
{
    using namespace platform;
    vsUpdating->setRedraw(RedrawMode::Off);
    // Each rebuild returns to 9 points, so changing the view also drops the user's zoom.
    m_fontSize = DefaultFontSize;
    QFont font(QStringLiteral("宋体"));
    font.setPointSizeF(m_fontSize);
    vsUpdating->setFont(font);
    vsUpdating->clear();
    vsUpdating->setBorderStyle(BorderStyle::FlatSingle);
    vsUpdating->setBackColor(Qt::white);
    vsUpdating->setBackColorOutside(Qt::white);
    vsUpdating->setGridLines(4); // horizontal lines only
    vsUpdating->setGridColor(palette().color(QPalette::Button));
    vsUpdating->setGridLinesFixed(1);
    vsUpdating->setSelectionBackColor(QColor(49, 106, 197));
    vsUpdating->setSelectionForeColor(Qt::white);
    vsUpdating->setHighlight(HighlightMode::WithFocus);
    // These actions are offered for the whole grid; vsUpdating_BeforeSort and
    // vsUpdating_BeforeMoveColumn then refuse the cases that do not fit the view or the column.
    vsUpdating->setHeadingActions(HeadingAction::Sort | HeadingAction::ShowSortIndicator
                                  | HeadingAction::MoveColumns);
    // The grid shrinks to its heading row here, so the builders can use rows() as the index of the
    // next row to add.
    vsUpdating->setRows(1);
    vsUpdating->setCols(columns);
    vsUpdating->setFixedRows(1);
    vsUpdating->setFixedCols(0);
    // Needed for the header rows, whose key is written into several cells and drawn as one through
    // setMergeRow.
    vsUpdating->setMergeCells(MergeMode::Free);
    vsUpdating->setWordWrap(true);
    vsUpdating->setCellPicture(0, 0, m_popup);
    vsUpdating->setRowHeight(0, HeadingHeight);
    vsUpdating->setColWidth(0, FlagColumnWidth);
}

// An expanded header row at the end of the grid, its key merged across columns 1 to 4.
int frmLastUpdating::AddGroupRow(const QString &key)
{
    const int row = vsUpdating->rows();
    vsUpdating->setRows(row + 1);
    vsUpdating->setRowHeight(row, NewHeaderHeight);
    vsUpdating->setCellPicture(row, 0, m_minus);
    vsUpdating->setCellPictureAlignment(GridRange(row, 0), GridAlignment::LeftCenter);
    // Free merging joins neighbouring cells of equal text, so the key is repeated in each cell
    // that the header should span.
    for (int c = 1; c <= 4; ++c)
        vsUpdating->setTextMatrix(row, c, key);
    const GridRange keyCells(row, 1, row, 4);
    vsUpdating->setCellAlignment(keyCells, GridAlignment::LeftCenter);
    vsUpdating->setCellFontBold(keyCells, true);
    vsUpdating->setCellForeColor(keyCells, QColor(55, 104, 185));
    vsUpdating->setMergeRow(row, true); // the header mark
    return row;
}

void frmLastUpdating::AddGroupItemRow(const UpdateItem &item, int headerRow)
{
    // Inserting directly below the header, not at the end of the group, is what puts the change
    // read last on top. The caller must afterwards correct the header rows it has stored.
    const int row = headerRow + 1;
    vsUpdating->addItem(QString(), row);
    const QString cells[] = {contentText(item), item.Catalog, item.Date, item.Level, item.FilePath};
    // The cells start at column 1 because column 0 is kept for the flag; the path thus lands in
    // hidden column 5.
    for (int c = 0; c < int(std::size(cells)); ++c)
        vsUpdating->setTextMatrix(row, c + 1, cells[c]);
    vsUpdating->setCellAlignment(GridRange(row, 1, row, 4), GridAlignment::LeftTop);
}

void frmLastUpdating::AddListRow(const UpdateItem &item)
{
    // Rows are appended, so the list starts in reading order until the user sorts it.
    const int row = vsUpdating->rows();
    vsUpdating->setRows(row + 1);
    const QString cells[] = {item.IssueID, contentText(item), item.Catalog, item.Date, item.Level, item.FilePath};
    for (int c = 0; c < int(std::size(cells)); ++c)
        vsUpdating->setTextMatrix(row, c + 1, cells[c]);
    vsUpdating->setCellAlignment(GridRange(row, 1, row, 5), GridAlignment::LeftTop);
}

// The merge flag is the sole mark of a header row. The mouse handlers may pass a row that the grid
// rejects with GridError, for instance when the pointer is over no row; that counts as no header.
bool frmLastUpdating::IsGroupRow(int row) const
{
    try {
        return vsUpdating->mergeRow(row);
    } catch (const platform::GridError &) {
        return false;
    }
}

bool frmLastUpdating::IsGroupExpanded(int row) const
{
    try {
        // Copies of a pixmap share their cache key, so equal keys mean that the cell shows
        // m_minus. Drawing on m_minus later, or giving the cell a similar but separate icon, would
        // make open groups look closed.
        return vsUpdating->cellPicture(row, 0).cacheKey() == m_minus.cacheKey();
    } catch (const platform::GridError &) {
        return false;
    }
}

// The rows after the header up to the next header row are the group's.
void frmLastUpdating::SetGroupExpanded(int row, bool expanded)
{
    vsUpdating->setCellPicture(row, 0, expanded ? m_minus : m_plus);
    // The walk relies on the rows of a group standing together, which is why grouped views must
    // not be sorted.
    for (int r = row + 1; r < vsUpdating->rows() && !IsGroupRow(r); ++r)
        vsUpdating->setRowHidden(r, !expanded);
}

void frmLastUpdating::toggleGroup(int row)
{
    SetGroupExpanded(row, !IsGroupExpanded(row));
}

// Fits the columns beside the text column to their content, gives the text column the rest
// of the grid's width, and fits the row heights to the wrapped text.
void frmLastUpdating::layoutGrid()
{
    using platform::AutoSizeMode;
    // A minimized window has no useful size to fit the columns to.
    if (isMinimized())
        return;
    // At 15 twips a pixel, the margins take 3 + 3 pixels from the width and 4 + 3 from the height.
    const QSize inside(width() - platform::twipsToPixels(GridLeft + GridMargin, this),
                       height() - platform::twipsToPixels(GridTop + GridMargin, this, Qt::Vertical));
    vsUpdating->setGeometry(platform::twipsToPixels(GridLeft, this),
                            platform::twipsToPixels(GridTop, this, Qt::Vertical), std::max(0, inside.width()),
                            std::max(0, inside.height()));
    const bool flat = m_DisplayMode == 2;
    const int textCol = flat ? 2 : 1;
    // Fitting stops before the hidden path column, so its long texts do not take width from the
    // text column.
    const int lastFitted = flat ? 5 : 4;
    vsUpdating->setAutoSizeMode(AutoSizeMode::ColWidth);
    int others = vsUpdating->colWidth(0);
    for (int c = 1; c <= lastFitted; ++c) {
        if (c == textCol)
            continue;
        vsUpdating->autoSize(c);
        others += vsUpdating->colWidth(c);
    }
    const int gridWidth = int(platform::pixelsToTwips(vsUpdating->width(), vsUpdating));
    // With a grid of 7500 twips and 2700 for the other columns, the text gets 7500 - 2700 - 80 =
    // 4720. A narrow window could give a negative value, hence the lower bound of 0.
    vsUpdating->setColWidth(textCol, std::max(0, gridWidth - others - LayoutSpare));
    // Row heights come after the text column has its final width, because that width decides where
    // the text wraps.
    vsUpdating->setAutoSizeMode(AutoSizeMode::RowHeight);
    vsUpdating->autoSize(textCol);
    // Fitting the rows may change the heading and header rows too, so their fixed height is set
    // again afterwards. The flat list has no header rows and skips the loop.
    vsUpdating->setRowHeight(0, HeadingHeight);
    for (int r = vsUpdating->fixedRows(); !flat && r < vsUpdating->rows(); ++r)
        if (IsGroupRow(r))
            vsUpdating->setRowHeight(r, HeadingHeight);
}

void frmLastUpdating::applyFontSize(double points)
{
    m_fontSize = points;
    QFont font = vsUpdating->font();
    font.setPointSizeF(points);
    vsUpdating->setFont(font);
    // Both column widths and wrapped row heights depend on the font, so a new size needs the whole
    // layout.
    layoutGrid();
}

// --- the user's actions ----------------------------------------------------------------------

void frmLastUpdating::vsUpdating_MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers)
{
    // A press on the flag column toggles at once. Double clicks toggle only from column 1 on, so
    // the two handlers do not both answer for the same column.
    if (button == Qt::LeftButton && vsUpdating->mouseCol() == 0 && IsGroupRow(vsUpdating->mouseRow()))
        toggleGroup(vsUpdating->mouseRow());
}

void frmLastUpdating::vsUpdating_MouseMove()
{
    const Qt::CursorShape shape = IsGroupRow(vsUpdating->mouseRow()) ? Qt::PointingHandCursor : Qt::ArrowCursor;
    // The cursor belongs to the viewport, the widget that lies under the mouse, and is set only on
    // a change because this runs on every mouse move.
    QWidget *cells = vsUpdating->viewport();
    if (cells->cursor().shape() != shape)
        cells->setCursor(shape);
}

void frmLastUpdating::vsUpdating_Click()
{
    // This only greys the menu item; F5 calls the handler directly, so mnnViewInExplorer_Click
    // tests for a header row itself.
    mnnViewInExplorer->setEnabled(!IsGroupRow(vsUpdating->row()));
}

void frmLastUpdating::vsUpdating_DblClick()
{
    if (vsUpdating->mouseCol() >= 1 && IsGroupRow(vsUpdating->mouseRow()))
        toggleGroup(vsUpdating->mouseRow());
}

// The heading of column 0 opens the menu; only the flat list sorts.
void frmLastUpdating::vsUpdating_BeforeSort(int col, bool *cancel)
{
    // Sorting is cancelled for column 0 in every view, as its heading serves as the menu button.
    // In a grouped view a sort would tear the changes away from their headers.
    if (col == 0) {
        *cancel = true;
        mnuPop->popup(QCursor::pos());
    } else if (m_DisplayMode != 2) {
        *cancel = true;
    }
}

// Column 0 keeps its place: it neither moves nor gives way to another column.
void frmLastUpdating::vsUpdating_BeforeMoveColumn(int col, int *position, bool *cancel)
{
    if (col == 0 || *position == 0)
        *cancel = true;
}

void frmLastUpdating::mnuDisplayByGroup_Click()
{
    // The action has already switched its check mark when triggered arrives, so this is the new
    // state.
    const bool grouped = mnuDisplayByGroup->isChecked();
    mnuDisplayByIssueID->setEnabled(grouped);
    mnuDisplayByCatalog->setEnabled(grouped);
    if (!grouped) {
        m_DisplayMode = 2;
        ShowFlatList();
    } else if (mnuDisplayByIssueID->isChecked()) {
        m_DisplayMode = 0;
        ShowByIssueID();
    } else {
        m_DisplayMode = 1;
        ShowByCatalog();
    }
}

void frmLastUpdating::mnuDisplayByIssueID_Click()
{
    // Choosing the current grouping again must not rebuild the view, which would reopen closed
    // groups and reset the font size. Mode 2 does not get here from the menu, as both items are
    // disabled in the flat list.
    if (m_DisplayMode == 0)
        return;
    m_DisplayMode = 0;
    ShowByIssueID();
}

void frmLastUpdating::mnuDisplayByCatalog_Click()
{
    if (m_DisplayMode == 1)
        return;
    m_DisplayMode = 1;
    ShowByCatalog();
}

void frmLastUpdating::mnuFontZoomIn_Click()
{
    // Half points are exact in a double, so the steps meet the limit precisely: from 9 it takes 12
    // steps up to 15, or 2 down to 8.
    if (m_fontSize < LargestFontSize)
        applyFontSize(m_fontSize + FontStep);
}

void frmLastUpdating::mnuFontZoomOut_Click()
{
    if (m_fontSize > SmallestFontSize)
        applyFontSize(m_fontSize - FontStep);
}

// Opens the file that the current change came from; a header row, the heading row or a grid
// without changes opens nothing.
void frmLastUpdating::mnnViewInExplorer_Click()
{
    const int row = vsUpdating->row();
    // Row 0 is the heading, so with no changes the grid has no row that passes this test.
    if (row < vsUpdating->fixedRows() || row >= vsUpdating->rows() || IsGroupRow(row))
        return;
    // Both setups put the path in the last column, 5 when grouped and 6 when flat, so counting
    // from the end serves either view.
    const QString path = vsUpdating->textMatrix(row, vsUpdating->cols() - 1);
    if (!path.isEmpty())
        QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}
