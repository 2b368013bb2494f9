/*
 * Searches the grids of one window or of several for a text and shows each hit in its grid.
 * FindTextInit takes the owner window and its candidates, buildGridList turns the chosen scope
 * into a list of controls, and cmdFind_Click walks that list with findInGrid. The place reached is
 * kept between clicks in m_gridIndex, m_current and m_hit, so each click goes on from the last
 * hit. Closing in any way only hides the window, which keeps its earlier texts.
 */
#include "codes/pickers/frmFindText.h"

#include "platform/grid/GridSearchTarget.h"
#include "platform/ui/MessageBox.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using platform::GridSearchTarget;

namespace {

// Null for an owner that is no main window or whose central widget is no MDI area; FindTextInit
// tells the two kinds of owner apart by this.
QMdiArea *mdiAreaOf(QWidget *owner)
{
    auto *main = qobject_cast<QMainWindow *>(owner);
    return main ? qobject_cast<QMdiArea *>(main->centralWidget()) : nullptr;
}

GridSearchTarget *gridOf(QWidget *control)
{
    // A cast across to the search interface: it gives null for a null pointer and for a widget
    // that does not implement it.
    return dynamic_cast<GridSearchTarget *>(control);
}

// The grids of the window, in the window's control order.
QList<QPointer<QWidget>> gridsOf(QWidget &window)
{
    QList<QPointer<QWidget>> grids;
    const QList<QWidget *> controls = window.findChildren<QWidget *>();
    for (QWidget *control : controls) {
        if (gridOf(control))
            grids.append(control);
    }
    return grids;
}

// The window's active control: the widget that has or last had its focus, taken as the grid
// it belongs to when it is part of one.
QWidget *activeControl(QWidget &window)
{
    QWidget *focus = window.focusWidget();
    // Focus in a child of a grid, such as a cell editor, leads up to the grid. Focus outside a
    // grid is returned as it is, and cmdFind_Click then passes over it.
    for (QWidget *w = focus; w && w != &window; w = w->parentWidget()) {
        if (gridOf(w))
            return w;
    }
    return focus;
}

void uncheck(QRadioButton &option)
{
    // Qt does not let the ticked button of an exclusive set be cleared, so exclusivity is lifted
    // for the moment.
    option.setAutoExclusive(false);
    option.setChecked(false);
    option.setAutoExclusive(true);
}

} // namespace

frmFindText::frmFindText(QWidget *parent)
    : QDialog(parent)
    , cmbValue(new QComboBox(this))
    , optSearch{new QRadioButton(u"当前列表(&G)"_s), new QRadioButton(u"当前窗体(&W)"_s),
                new QRadioButton(u"所有窗体(&A)"_s)}
    , optWay{new QRadioButton(u"向前"_s), new QRadioButton(u"向后"_s)}
    , chkWhole(new QCheckBox(u"全字匹配(&O)"_s, this))
    , chkCase(new QCheckBox(u"区分大小写(&S)"_s, this))
    , cmdFind(new QPushButton(u"查找下一个(&N)"_s, this))
    , cmdCancel(new QPushButton(u"取消"_s, this))
    , cmdHelp(new QPushButton(u"帮助(&H)"_s, this))
{
    setObjectName(u"frmFindText"_s);
    setWindowTitle(u"查找文本"_s);
    // a fixed dialog in front of its owner, without a task-bar entry
    setWindowFlags(Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    cmbValue->setObjectName(u"cmbValue"_s);
    cmbValue->setEditable(true);
    // Enter does not add the typed text to the list; entries come only from addEarlierText.
    cmbValue->setInsertPolicy(QComboBox::NoInsert);
    cmdFind->setDefault(true);
    cmdFind->setEnabled(false);

    auto *label = new QLabel(u"查找内容(&F)："_s, this);
    label->setBuddy(cmbValue);
    auto *scope = new QGroupBox(u"查找"_s, this);
    auto *scopeLayout = new QVBoxLayout(scope);
    // The layout makes the box the parent of the buttons, so scope and direction each form an
    // exclusive set of their own.
    for (QRadioButton *option : optSearch)
        scopeLayout->addWidget(option);
    auto *way = new QGroupBox(u"方向"_s, this);
    auto *wayLayout = new QVBoxLayout(way);
    for (QRadioButton *option : optWay)
        wayLayout->addWidget(option);
    wayLayout->addStretch();
    optSearch[0]->setChecked(true);
    optWay[1]->setChecked(true);

    auto *buttons = new QVBoxLayout;
    buttons->addWidget(cmdFind);
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdHelp);
    buttons->addStretch();
    auto *layout = new QGridLayout(this);
    layout->addWidget(label, 0, 0);
    layout->addWidget(cmbValue, 0, 1, 1, 2);
    layout->addWidget(scope, 1, 0, 2, 1);
    layout->addWidget(way, 1, 1);
    auto *checks = new QVBoxLayout;
    checks->addWidget(chkWhole);
    checks->addWidget(chkCase);
    layout->addLayout(checks, 2, 1, 1, 2);
    layout->addLayout(buttons, 0, 3, 3, 1);
    setFixedSize(430, 190);

    // Blanks alone count as no text, in line with the trimming in cmdFind_Click.
    connect(cmbValue, &QComboBox::editTextChanged, this,
            [this](const QString &text) { cmdFind->setEnabled(!text.trimmed().isEmpty()); });
    connect(cmdFind, &QPushButton::clicked, this, &frmFindText::cmdFind_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmFindText::cmdCancel_Click);
}

void frmFindText::FindTextInit(QWidget *owner)
{
    // Without an owner the earlier owner and grid list stay as they are.
    if (!owner)
        return;
    m_owner = owner;
    QMdiArea *area = mdiAreaOf(owner);
    m_ownerIsMdi = area != nullptr;
    m_candidates.clear();
    if (area) {
        // Creation order keeps the search order the same whichever window is in front.
        const QList<QMdiSubWindow *> subWindows = area->subWindowList(QMdiArea::CreationOrder);
        for (QMdiSubWindow *sub : subWindows) {
            if (sub->widget() && sub->isEnabled() && sub->widget()->isEnabled())
                m_candidates.append(sub->widget());
        }
        // the windows that the main window owns in front of it
        const QList<QWidget *> owned = owner->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
        for (QWidget *window : owned) {
            const Qt::WindowType type = window->windowType();
            // Leaves out plain child widgets, popups, disabled windows and the find window itself.
            if (window != this && window->isWindow() && window->isEnabled()
                && (type == Qt::Window || type == Qt::Dialog || type == Qt::Tool))
                m_candidates.append(window);
        }
    }
    buildGridList();
    setControls();
}

void frmFindText::buildGridList()
{
    m_grids.clear();
    // m_gridIndex counts from 1; 0 means there is nothing to search.
    m_gridIndex = 0;
    if (!m_owner)
        return;
    QWidget *searched = m_owner;
    if (m_ownerIsMdi) {
        QMdiSubWindow *sub = mdiAreaOf(m_owner)->currentSubWindow();
        // With no current sub-window the first two scopes end up with an empty list.
        searched = sub ? sub->widget() : nullptr;
    }
    if (optSearch[0]->isChecked()) {
        if (QWidget *control = searched ? activeControl(*searched) : nullptr)
            m_grids.append(control);
    } else if (optSearch[1]->isChecked()) {
        if (searched)
            m_grids = gridsOf(*searched);
    } else if (optSearch[2]->isChecked()) {
        for (const QPointer<QWidget> &window : std::as_const(m_candidates)) {
            // The list holds guarded pointers, so a window destroyed since FindTextInit reads as
            // null and is skipped.
            if (window)
                m_grids.append(gridsOf(*window));
        }
    }
    if (!m_grids.isEmpty())
        m_gridIndex = 1;
}

void frmFindText::setControls()
{
    cmdFind->setEnabled(false);
    optSearch[0]->setEnabled(false);
    optSearch[1]->setEnabled(false);
    uncheck(*optSearch[2]);
    if (m_owner) {
        cmdFind->setEnabled(true);
        optSearch[0]->setEnabled(true);
        optSearch[1]->setEnabled(true);
        optSearch[2]->setEnabled(m_ownerIsMdi);
    }
}

void frmFindText::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    // Runs when the visible find window loses activation, not when it gains it or is hidden.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && isVisible()) {
        // Must come before setControls, which clears the third scope option that the list is built
        // from.
        buildGridList();
        setControls();
    }
}

void frmFindText::addEarlierText(const QString &text)
{
    // The comparison respects case, so "abc" and "ABC" become two entries.
    if (cmbValue->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0) {
        // adding an item must not replace what is typed
        const QString typed = cmbValue->currentText();
        cmbValue->addItem(text);
        cmbValue->setEditText(typed);
    }
}

void frmFindText::cmdFind_Click()
{
    const QString text = cmbValue->currentText().trimmed();
    pickers::FindOptions options;
    // optWay[0] walks towards the first cell, optWay[1] towards the last.
    options.backward = optWay[0]->isChecked();
    options.wholeCell = chkWhole->isChecked();
    options.matchCase = chkCase->isChecked();
    // Taken before m_hit may be cleared below, so a search for a changed text still goes on from
    // m_current instead of from the grid's first or last cell.
    const bool continued = m_hit;
    if (text != m_lastText && m_hit) {
        addEarlierText(text);
        m_hit = false;
    }
    // With no grid to search the click ends without a message.
    if (m_gridIndex == 0)
        return;
    // The list is walked from the current grid to its end in both directions; only the walk inside
    // a grid runs backward.
    for (int i = m_gridIndex; i <= m_grids.size(); ++i) {
        QWidget *control = m_grids.at(i - 1);
        GridSearchTarget *grid = gridOf(control);
        // Passes over a control destroyed since the list was built and an active control that is
        // no grid.
        if (!grid)
            continue;
        // Only the grid of the last hit is resumed; each later one starts at its first or last
        // cell.
        const pickers::GridCell start =
            i == m_gridIndex && continued ? m_current : pickers::freshStart(*grid, options.backward);
        pickers::GridCell hit;
        if (pickers::findInGrid(*grid, start, text, options, &hit)) {
            m_gridIndex = i;
            m_lastText = text;
            m_hit = true;
            // One column past the hit, or the same cell would be found again. A forward hit at row
            // 2, column 3 resumes at column 4; a column beyond the edge makes findInGrid go on to
            // the next row.
            m_current = {hit.row, hit.col + (options.backward ? -1 : 1)};
            grid->showSearchHit(hit.row, hit.col);
            return;
        }
    }
    platform::ui::MessageBoxStyle style;
    style.icon = platform::ui::MessageIcon::Exclamation;
    // m_hit is still true here only if the same text was found before, so the message tells a
    // finished search from one without any hit.
    platform::ui::showMessageBox(u"提示"_s, m_hit ? u"已搜索指定区域！"_s : u"未找到搜索文本！"_s, style);
    m_lastText.clear();
    m_current = {};
    m_hit = false;
}

void frmFindText::cmdCancel_Click()
{
    if (m_hit) {
        const QString text = cmbValue->currentText().trimmed();
        // Reached only after a hit, so a text that was never found is not kept in the list.
        if (!text.isEmpty())
            addEarlierText(text);
        m_hit = false;
    }
    hide();
}

void frmFindText::reject()
{
    // Escape would otherwise end the dialog without keeping the text and clearing m_hit.
    cmdCancel_Click();
}

void frmFindText::closeEvent(QCloseEvent *event)
{
    cmdCancel_Click();
    // Refusing the event leaves the window hidden but not closed, ready to be shown again.
    event->ignore();
}
