/*
 * Builds the shared parts of an information window and drives its tabs. Selecting a tab lays out
 * the detail grid, and if there is a current item its rows are loaded and the columns and window
 * grow to fit. The backup loan history is appended below the normal history on request, once per
 * item, with m_backupShownFor as the memory of that. Closing goes through m_fill, so a list that
 * is still filling can stop before the window is deleted.
 */
#include "info/InfoWindow.h"

#include "core/LibConfig.h"
#include "core/LibUserFont.h"
#include "info/InfoDateFrame.h"
#include "info/InfoGrid.h"
#include "info/InfoHeader.h"
#include "info/InfoPrint.h"
#include "info/InfoTabBar.h"
#include "platform/Twips.h"
#include "platform/grid/ColumnFit.h"
#include "platform/grid/OutlineGrid.h"
#include "platform/ui/WaitCursor.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QToolBar>

using namespace Qt::StringLiterals;

namespace info {

InfoWindow::InfoWindow(const InfoWindowParts &parts, QWidget *parent)
    : QWidget(parent)
    , m_tabTable(parts.tabTable)
    , m_lendHistoryKey(parts.lendHistoryKey)
{
    setObjectName(parts.name);
    setWindowTitle(parts.title);
    // Width and height are converted separately, since the twips per pixel may differ between the
    // two directions.
    resize(platform::twipsToPixels(parts.width, this), platform::twipsToPixels(parts.height, this, Qt::Vertical));
    tbStandard = new QToolBar;
    tbStandard->setObjectName(u"tbStandard"_s);
    tbStandard->setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (const auto &[name, caption] : parts.tools) {
        QAction *action = tbStandard->addAction(caption);
        action->setObjectName(name);
        m_tools.append(action);
    }
    // The lookup goes through m_tools, so it must follow the loop that fills it. It gives nullptr
    // when parts.tools has no entry of that name.
    actSearch = toolAction(u"Search"_s);
    actPrint = toolAction(u"Print"_s);
    tbStandard->addSeparator();
    m_queryKind = new QComboBox;
    m_queryKind->setObjectName(parts.queryKind);
    m_queryKind->setMinimumContentsLength(8);
    tbStandard->addWidget(m_queryKind);
    m_queryText = new QLineEdit;
    m_queryText->setObjectName(parts.queryText);
    m_queryText->setFixedWidth(platform::twipsToPixels(2245, this));
    tbStandard->addWidget(m_queryText);

    m_header = newGrid(parts.header);
    // The filter catches the header's resize events, on which its columns and rows are sized
    // again.
    m_header->installEventFilter(this);
    m_listCells = newGrid(parts.list);
    m_tabs = new QTabBar;
    m_tabs->setObjectName(parts.tabs);
    m_tabs->setExpanding(false);
    m_tabs->setUsesScrollButtons(true);
    m_tabs->installEventFilter(this);
    const InfoDateFrame date = buildInfoDateFrame();
    fraDate = date.frame;
    cboLend = date.kind;
    dtpFrom = date.from;
    dtpTo = date.to;
    cmdRefresh = date.refresh;
    cmdBak = date.backup;
    vsInfo = newGrid(u"vsInfo"_s);

    // Each helper is a child of its grid and needs no delete. The list gets the chooser alone,
    // without marks or heading sort.
    m_list = new InfoGrid(*m_listCells, InfoGrid::ColumnChooser);
    m_info = new InfoGrid(*vsInfo, InfoGrid::ColumnChooser | InfoGrid::RowMarking | InfoGrid::HeadingSort);
    for (platform::OutlineGrid *grid : {m_listCells, vsInfo}) {
        grid->setSelectionMode(platform::SelectionMode::ByRow);
        grid->setAllowUserResizing(true);
    }

    connect(m_tabs, &QTabBar::currentChanged, this, &InfoWindow::showTab);
    connect(cmdBak, &QPushButton::clicked, this, &InfoWindow::showBackupHistory);
    // No test of the tab is needed here, because showBackupHistory() ignores the call on any tab
    // but the loan history.
    connect(vsInfo, &platform::OutlineGrid::keyUp, this, [this](int *key, Qt::KeyboardModifiers) {
        if (*key == 45)
            showBackupHistory();
    });
}

QAction *InfoWindow::toolAction(const QString &name) const
{
    for (QAction *action : m_tools) {
        if (action->objectName() == name)
            return action;
    }
    return nullptr;
}

platform::OutlineGrid *InfoWindow::newGrid(const QString &name)
{
    auto *grid = new platform::OutlineGrid;
    grid->setObjectName(name);
    return grid;
}

QString InfoWindow::selectedTabKey() const
{
    return selectedInfoTab(*m_tabs);
}

// The strip is changed without a signal and showTab() is called directly, so the tab loads exactly
// once, even when it was already selected. An unknown key does nothing.
void InfoWindow::selectTab(const QString &key)
{
    if (setSelectedInfoTab(*m_tabs, key))
        showTab();
}

// Filling the strip is not signalled, so no tab is loaded until showTab() runs by another way.
void InfoWindow::fillTabs()
{
    fillInfoTabBar(*m_tabs, m_tabTable);
}

void InfoWindow::showTab()
{
    const QString key = selectedTabKey();
    m_tabs->setToolTip(key == m_lendHistoryKey ? u"按 Insert 键可显示借阅历史备份表中的借阅历史记录"_s : QString());
    // The layout comes before the item test, so a window without an item still shows the tab's
    // headings.
    layoutTab(key);
    if (currentItem().isEmpty()) {
        vsInfo->setRows(1);
        vsInfo->setTextMatrix(0, 0, QString());
        return;
    }
    // The freshly laid out tab holds no backup rows, so the memory is cleared; otherwise
    // showBackupHistory() would refuse to add them again for the same item.
    forgetBackupHistory();
    const platform::ui::WaitCursor wait;
    loadAndFit(key);
}

void InfoWindow::loadAndFit(const QString &key)
{
    loadTab(key);
    // Tested relative to this window, so a window not yet on screen is still fitted, while a grid
    // hidden within it is skipped.
    if (!vsInfo->isVisibleTo(this))
        return;
    platform::widenColumnsToContents(*vsInfo);
    platform::growToShowResult(*this);
}

void InfoWindow::showBackupHistory()
{
    const QString item = currentItem();
    // A second request for the same item would append the same rows twice.
    if (selectedTabKey() != m_lendHistoryKey || item.isEmpty() || m_backupShownFor == item)
        return;
    // Noted before loading, so a request that arrives during the load is refused as well.
    m_backupShownFor = item;
    const platform::ui::WaitCursor wait;
    // The tab is not laid out again, since that would clear the history the backup rows are to
    // follow.
    loadAndFit(kLendHistoryBak);
}

void InfoWindow::layoutInfoGrid(const QString &key, int firstWidth, int width)
{
    vsInfo->setRedraw(platform::RedrawMode::Off);
    vsInfo->clear();
    // a tab that sets a font or wrapping of its own keeps them to itself
    vsInfo->setFont(QFont());
    LIB_SetUserFont(vsInfo);
    vsInfo->setWordWrap(false);
    const InfoTab *tab = findInfoTab(m_tabTable, key);
    // A key outside the tab table gives no headings, which leaves the grid with column 0 alone.
    m_info->layout(tab ? tab->headings : QStringList(), firstWidth, width);
    vsInfo->setForeColor(Qt::black);
    vsInfo->setBackColorOutside(palette().color(QPalette::Window));
    vsInfo->setRedraw(platform::RedrawMode::On);
}

void InfoWindow::resetDateRange(const QStringList &kinds, int daysBack)
{
    {
        // Refilling the box would otherwise signal index changes; the inner block ends the silence
        // before the dates are set.
        const QSignalBlocker blocker(cboLend);
        cboLend->clear();
        cboLend->addItems(kinds);
        cboLend->setCurrentIndex(0);
    }
    // The range ends on the day the system variable gives, not on this computer's date. With
    // daysBack 30 it starts 30 days earlier. A text not in this format gives an invalid date,
    // which the date boxes ignore, keeping their old values.
    const QDate today = QDate::fromString(LIB_GetSysVar(1).toString(), u"yyyy-MM-dd"_s);
    dtpTo->setDate(today);
    dtpFrom->setDate(today.addDays(-daysBack));
}

void InfoWindow::printTab(const InfoGrid &grid, const QString &app, const QSet<int> &leftOut)
{
    printInfoGrid(grid, m_tabs->tabText(m_tabs->currentIndex()), app, leftOut);
}

void InfoWindow::closeEvent(QCloseEvent *event)
{
    // While a fill runs this turns off deletion on close, so accepting the event just hides the
    // window and the fill deletes it afterwards.
    m_fill.closeRequested(*this);
    event->accept();
}

void InfoWindow::changeEvent(QEvent *event)
{
    // Activation also changes when the window loses it, so the active state is tested before the
    // query box takes the focus.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        m_queryText->setFocus();
    QWidget::changeEvent(event);
}

bool InfoWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_tabs && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Insert && selectedTabKey() == m_lendHistoryKey) {
        showBackupHistory();
        // Consumed, so the tab strip does not handle the key as well.
        return true;
    }
    // The event is passed on after this, so the grid still handles its own resize.
    if (watched == m_header && event->type() == QEvent::Resize)
        sizeHeaderGrid(*m_header);
    return QWidget::eventFilter(watched, event);
}

} // namespace info
