#pragma once

// Paints the cells of both grids from their models' roles (text, colours, fonts, check
// boxes, drop-down buttons, pictures, 3D text) and creates the one editor that exists while
// a cell is being edited. No cell owns a widget.

#include <QStyledItemDelegate>

#include <functional>

class QFontMetricsF;
class QKeyEvent;
class QLineEdit;

namespace platform {

struct GridEditorSpec
{
    enum class Kind { Line, List, ButtonLine };
    Kind kind = Kind::Line;
    QString text;
    QStringList items;  // the captions a list offers
    QStringList codes;  // what the cell stores for each item; empty: the caption itself
    bool listEditable = false;
    int maxLength = 0;  // characters; 0 for no limit
    bool oneDigit = false;
    bool numeric = false;
    double minimum = 0;
    double maximum = 0;
    int decimals = 0;
    QFont font;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
};

// The line editor with a "..." button, for cells whose edit offers a button.
class GridButtonEditor final : public QWidget
{
    Q_OBJECT

public:
    explicit GridButtonEditor(QWidget *parent = nullptr);
    QLineEdit *lineEdit() const { return m_line; }

signals:
    void buttonClicked();

private:
    QLineEdit *m_line;
};

class GridDelegate final : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    // As paint, for a cell of which option.rect is the part that shows and `whole` the whole:
    // its text keeps its place in the whole cell, clipped where the cell is hidden, and ends in
    // the mark only where the whole cell's width cuts it.
    void paintCell(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index,
                   const QRectF &whole) const;
    // Shows, for `event` over the cell of `area` (in the coordinates of `viewport`), the whole
    // line of a cell whose line is cut; false, showing nothing, for any other cell.
    bool showCutText(const QHelpEvent &event, QWidget *viewport, const QRect &area, const QModelIndex &index,
                     const QFont &font) const;

    QWidget *createCellEditor(QWidget *parent, const GridEditorSpec &spec) const;
    // The text the edit would store in the cell.
    static QString editorText(const QWidget *editor);
    static void setEditorText(QWidget *editor, const QString &text);
    // The line edit inside an editor (also of an editable list), nullptr for a fixed list.
    static QLineEdit *editorLine(QWidget *editor);

    // A key typed into a cell editor: Enter commits, Escape cancels, Up and Down commit and
    // then move (except in a drop-down list, which uses them itself). Runs the grid's step for
    // the key; false when the key is the editor's own.
    struct EditorSteps
    {
        std::function<void()> commit;
        std::function<void()> cancel;
        std::function<void()> move; // after the commit
    };
    static bool applyEditorKey(const QKeyEvent &key, const QWidget *editor, const EditorSteps &steps);
    // False when a number editor holds a value outside its range.
    static bool editorAcceptable(const QWidget *editor);
};

} // namespace platform
