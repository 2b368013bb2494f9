/*
 * Runs the one cell editor that can be open over the cell area, and tells when the focus enters or
 * leaves the grid as a whole. openEditor places the editor, showEditor makes it visible and
 * focused, closeEditor retires it; a null m_editor means that none is open. Keys typed in the
 * editor reach eventFilter, which offers them to the derived grid first and to the delegate's key
 * rules second. setView must run before the other methods, since they use m_view unchecked. User
 * actions are ignored here unless a derived grid overrides the handlers.
 */
#include "platform/grid/GridWidget.h"

#include "platform/grid/GridDelegate.h"
#include "platform/grid/GridModelBase.h"
#include "platform/grid/GridView.h"
#include "platform/grid/VbKeys.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

namespace platform {

GridWidget::GridWidget(QWidget *parent)
    : QWidget(parent)
    , m_delegate(new GridDelegate(this))
{
    // The focus may sit in the view or in an editor on top of it, so the application's signal is
    // watched and onFocusChanged picks out the moves that cross the grid's edge.
    connect(qApp, &QApplication::focusChanged, this, &GridWidget::onFocusChanged);
}

GridWidget::~GridWidget()
{
    // The children are destroyed after this body, and the focus leaves them then: no word of
    // it may reach a grid that is no longer whole.
    disconnect(qApp, &QApplication::focusChanged, this, &GridWidget::onFocusChanged);
}

void GridWidget::setView(GridView *view)
{
    m_view = view;
    setFocusProxy(view);
}

QWidget *GridWidget::viewport() const
{
    return m_view->viewport();
}

int GridWidget::lackingWidth() const
{
    return m_view->lackingWidth();
}

QSize GridWidget::lackingSize(const QSize &spare) const
{
    return m_view->lackingSize(spare);
}

void GridWidget::watchModel(GridModelBase *model)
{
    m_view->watchModel(model);
    connect(model, &GridModelBase::geometryChanged, m_view, [this](int row, int col) {
        // A negative index leaves that axis alone: (5, -1) rebuilds the positions of the rows from
        // 5 on and no column.
        if (row >= 0)
            m_view->invalidateRowsFrom(row);
        if (col >= 0)
            m_view->invalidateColsFrom(col);
    });
}

// --- the cell editor ------------------------------------------------------------------------

QWidget *GridWidget::openEditor(const GridEditorSpec &spec, const QRect &area, int row, int col)
{
    m_editor = m_delegate->createCellEditor(m_view->viewport(), spec);
    m_editRow = row;
    m_editCol = col;
    m_editor->setGeometry(area);
    m_editor->installEventFilter(this);
    // Where the editor has a line edit of its own, the keys go to that line, so both are filtered.
    // The caret starts behind the text with nothing selected.
    if (QLineEdit *line = GridDelegate::editorLine(m_editor)) {
        line->installEventFilter(this);
        line->end(false);
    }
    if (auto *combo = qobject_cast<QComboBox *>(m_editor))
        connect(combo, &QComboBox::activated, this, [this] { commitEdit(); });
    return m_editor;
}

void GridWidget::showEditor(bool popUpList)
{
    m_editor->show();
    m_editor->setFocus(Qt::OtherFocusReason);
    if (auto *combo = qobject_cast<QComboBox *>(m_editor); combo && popUpList)
        combo->showPopup();
    m_view->viewport()->update();
}

void GridWidget::closeEditor()
{
    // Cleared first: hiding a focused editor moves the focus, which can lead back to commitEdit,
    // and that must find no editor. The caller makes sure one is open.
    QWidget *editor = std::exchange(m_editor, nullptr);
    const bool hadFocus = editor->isAncestorOf(QApplication::focusWidget()) || editor->hasFocus();
    editor->removeEventFilter(this);
    editor->hide();
    // Not deleted at once, because the call may come from the editor's own signal or key event.
    editor->deleteLater();
    if (hadFocus)
        m_view->setFocus(Qt::OtherFocusReason);
    m_view->viewport()->update();
}

void GridWidget::cancelEdit()
{
    if (m_editor)
        closeEditor();
}

bool GridWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_editor || event->type() != QEvent::KeyPress
        || (watched != m_editor && watched != GridDelegate::editorLine(m_editor)))
        return QWidget::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    int code = vbKeyCode(key->key(), key->modifiers());
    if (code != 0) {
        editorKeyCode(&code, key->modifiers());
        // The handler may have set the code to 0 or closed the editor itself. The key ends here in
        // both cases, as the steps below need an open editor.
        if (code == 0 || !m_editor)
            return true;
    }
    const GridDelegate::EditorSteps steps{[this] { commitEdit(); }, [this] { cancelEdit(); },
                                          [this, key] { editorLeavingKey(key); }};
    if (GridDelegate::applyEditorKey(*key, m_editor, steps))
        return true;
    return QWidget::eventFilter(watched, event);
}

// --- focus and the user's actions -----------------------------------------------------------

bool GridWidget::ownsWidget(const QWidget *widget) const
{
    // The walk goes on past window borders, so a popup list whose parent is the editor counts as
    // inside. Null gives false.
    for (; widget; widget = widget->parentWidget())
        if (widget == this)
            return true;
    return false;
}

void GridWidget::onFocusChanged(QWidget *old, QWidget *now)
{
    const bool wasIn = ownsWidget(old);
    const bool isIn = ownsWidget(now);
    // A null `now` means that no widget has the focus, as when the application is left; the edit
    // then stays open.
    if (wasIn && !isIn && now) {
        commitEdit();
        emit focusLost();
    } else if (!wasIn && isIn) {
        emit focusGained();
    }
}

void GridWidget::userPress(QMouseEvent *event, int, int) { event->ignore(); }
void GridWidget::userMove(QMouseEvent *event, int, int) { event->ignore(); }
void GridWidget::userRelease(QMouseEvent *event, int, int) { event->ignore(); }
void GridWidget::userDoubleClick(QMouseEvent *event, int, int) { event->ignore(); }
void GridWidget::userKeyPress(QKeyEvent *event) { event->ignore(); }
void GridWidget::userKeyRelease(QKeyEvent *event) { event->ignore(); }
void GridWidget::userInputMethod(QInputMethodEvent *event) { event->ignore(); }

} // namespace platform
