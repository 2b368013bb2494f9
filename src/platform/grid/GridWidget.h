#pragma once

// What the two grids share around their cell area: the view that draws the cells and takes
// the user's mouse and keys, the one open cell editor with its keys, and the focus rules
// (leaving the grid commits the edit and says so; coming in from outside says so too).

#include "platform/grid/GridSearchTarget.h"

#include <QWidget>

class QInputMethodEvent;
class QKeyEvent;
class QMouseEvent;

namespace platform {

class GridDelegate;
class GridModelBase;
class GridView;
struct GridEditorSpec;

class GridWidget : public QWidget, public GridSearchTarget
{
    Q_OBJECT

public:
    ~GridWidget() override;

    // The cell area, and the open cell editor (nullptr when none).
    QWidget *viewport() const;
    QWidget *editorWidget() const { return m_editor; }
    // The pixels by which the columns are wider than the cell area, 0 when they all show.
    int lackingWidth() const;
    // What the grid lacks to show every row and column whole, growing by at most `spare`
    // (GridView::lackingSize).
    QSize lackingSize(const QSize &spare) const;

signals:
    void focusGained();
    void focusLost();

protected:
    explicit GridWidget(QWidget *parent);

    // Called once from the grid's constructor: the view gets the grid's focus.
    void setView(GridView *view);
    // The view redraws the model's changes and re-reads its geometry from the changed index on.
    void watchModel(GridModelBase *model);

    // Opens the editor over `area` for the cell; the caller connects what its kind of editor
    // needs, then shows it.
    QWidget *openEditor(const GridEditorSpec &spec, const QRect &area, int row, int col);
    void showEditor(bool popUpList);
    void closeEditor();
    void cancelEdit();
    virtual void commitEdit() = 0;
    // A key typed in the editor that has a key code, before the editor sees it; 0 swallows it.
    virtual void editorKeyCode(int *keyCode, Qt::KeyboardModifiers modifiers) = 0;
    // A key that leaves the cell (arrows, Tab, Enter) after the edit is committed.
    virtual void editorLeavingKey(QKeyEvent *event) = 0;

    // The user's actions on the cell area: the mouse in its coordinates with the row and column
    // under it (-1 where there is none), the keys, the typed text. Ignored unless a grid takes them.
    virtual void userPress(QMouseEvent *event, int row, int col);
    virtual void userMove(QMouseEvent *event, int row, int col);
    virtual void userRelease(QMouseEvent *event, int row, int col);
    virtual void userDoubleClick(QMouseEvent *event, int row, int col);
    virtual void userKeyPress(QKeyEvent *event);
    virtual void userKeyRelease(QKeyEvent *event);
    virtual void userInputMethod(QInputMethodEvent *event);

    bool eventFilter(QObject *watched, QEvent *event) override;

    GridView *m_view = nullptr;
    GridDelegate *m_delegate;
    QWidget *m_editor = nullptr;
    int m_editRow = -1;
    int m_editCol = -1;

private:
    friend class GridView;

    bool ownsWidget(const QWidget *widget) const;
    void onFocusChanged(QWidget *old, QWidget *now);
};

} // namespace platform
