/*
 * Paints a grid's cells and makes, reads and fills the editors that stand over them. A cell's look
 * is asked of the model by role at each paint: the background goes down first, then the check box,
 * or the drop-down button, picture and text, and last the focus frame. The button and the picture
 * take their share of the room before the text is cut to what is left. The editor functions work
 * only on what they are passed: one builds a combo box, a line or a line with a button from a
 * spec, and the others find out by cast which of these they hold.
 */
#include "platform/grid/GridDelegate.h"

#include "platform/grid/CellText.h"
#include "platform/text/WholeCharacters.h"
#include "platform/grid/GridModelBase.h"

#include <QApplication>
#include <QComboBox>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QToolButton>
#include <QToolTip>

#include <algorithm>

namespace platform {

namespace {

// Digits, sign and point within a range, with at most `decimals` places.
class NumberValidator final : public QValidator
{
public:
    NumberValidator(double minimum, double maximum, int decimals, QObject *parent)
        : QValidator(parent)
        , m_min(minimum)
        , m_max(maximum)
        , m_decimals(decimals)
    {
    }

    // A line edit refuses a keystroke that gives Invalid and lets typing go on at Intermediate, so
    // only text that no further typing could mend may be Invalid. Blank text is Intermediate;
    // editorAcceptable lets it through before it asks here.
    State validate(QString &input, int &) const override
    {
        static const QRegularExpression shape(QStringLiteral("^[+-]?[0-9]*(\\.[0-9]*)?$"));
        const QString t = input.trimmed();
        if (t.isEmpty())
            return Intermediate;
        if (!shape.match(t).hasMatch())
            return Invalid;
        const qsizetype point = t.indexOf(u'.');
        // With two places allowed, "1.25" has 4 - 1 - 1 = 2 characters after the point and passes,
        // while "1.255" has 3 and is refused. With none allowed, "5." still passes.
        if (point >= 0 && t.size() - point - 1 > m_decimals)
            return Invalid;
        bool ok = false;
        const double v = t.toDouble(&ok);
        if (!ok)
            return Intermediate; // "-", "." and the like
        if (v >= m_min && v <= m_max)
            return Acceptable;
        // more digits would only move the value further out
        if ((v > m_max && v >= 0) || (v < m_min && v <= 0))
            return Invalid;
        // The value lies on the zero side of the range and can still grow into it: in a range of
        // 10 to 99, "5" is kept because "50" may follow, while "100" was refused above.
        return Intermediate;
    }

private:
    double m_min;
    double m_max;
    int m_decimals;
};

// Device units to one 96th of an inch, by which sizes given in screen pixels are multiplied: 1 at
// 96 dpi, 6.25 on a 600 dpi printer.
double deviceScale(const QPainter *painter)
{
    const QPaintDevice *device = painter->device();
    return device ? device->logicalDpiX() / 96.0 : 1.0;
}

// The part of a cell's text that its room can show, before its line ends are replaced (a CR LF
// becomes one character): its start, or on a page the whole of a line that `across` places
// elsewhere in its cell.
QString shownPart(const QModelIndex &index, const QFontMetricsF &metrics, const QSizeF &room, bool wrap,
                  Qt::Alignment across)
{
    const auto *model = qobject_cast<const GridModelBase *>(index.model());
    // A right-aligned or centred line on a page is cut from its end or middle by pageCellText,
    // which needs the whole text for that; a model of another class has no displayHead to ask.
    if (!model || (!wrap && across != Qt::Alignment()))
        return index.data(Qt::DisplayRole).toString();
    return model->displayHead(index, 2 * cellTextRoom(metrics, room, wrap) + 4);
}

void drawText(QPainter *painter, const QRectF &rect, int flags, const QString &text, const QColor &color,
              TextStyle style, const QPalette &palette)
{
    // The shadow goes down first, one scaled pixel to the right and below, so that the text itself
    // covers it. Every style but Flat and Raised gets the light shadow.
    if (style != TextStyle::Flat) {
        const double d = deviceScale(painter);
        painter->setPen(style == TextStyle::Raised ? palette.color(QPalette::Dark) : palette.color(QPalette::Light));
        painter->drawText(rect.translated(d, d), flags, text);
    }
    painter->setPen(color);
    painter->drawText(rect, flags, text);
}

} // namespace

GridButtonEditor::GridButtonEditor(QWidget *parent)
    : QWidget(parent)
    , m_line(new QLineEdit(this))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_line->setFrame(false);
    auto *button = new QToolButton(this);
    button->setText(QStringLiteral("..."));
    // Without a focus policy the button leaves the keyboard focus in the line when it is clicked;
    // the focus proxy below sends focus given to the whole editor there too.
    button->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(m_line, 1);
    layout->addWidget(button);
    setFocusProxy(m_line);
    connect(button, &QToolButton::clicked, this, &GridButtonEditor::buttonClicked);
}

// Finds out whether a cell's text is cut by running it through shownCellText, as painting does,
// and comparing: an unchanged text needs no tooltip. Returns true only when it has shown one.
// Wrapped cells get none.
bool GridDelegate::showCutText(const QHelpEvent &event, QWidget *viewport, const QRect &area,
                               const QModelIndex &index, const QFont &font) const
{
    QString text = text::drawnText(index.data(Qt::DisplayRole).toString());
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(u'\n', u' ');
    const QVariant cellFont = index.data(Qt::FontRole);
    const QFontMetricsF metrics(cellFont.isValid() ? cellFont.value<QFont>() : font, viewport);
    // The 4 is the padding of 2 on either side that paintCell leaves at a scale of 1.
    const QSizeF room(area.width() - 4.0, area.height());
    if (!index.isValid() || index.data(WordWrapRole).toBool() || text.isEmpty()
        || shownCellText(text, metrics, room, false) == text)
        return false;
    QToolTip::showText(event.globalPos(), text, viewport, area);
    return true;
}

void GridDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    paintCell(painter, option, index, option.rect);
}

// Two rectangles are at work: option.rect is the area painted and takes the background and the
// focus frame, while `whole` places the contents. No clip is set here, so a caller whose `whole`
// reaches past option.rect has to clip the painter.
void GridDelegate::paintCell(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index,
                             const QRectF &whole) const
{
    const QRectF rect = option.rect;
    const double scale = deviceScale(painter);
    const double pad = 2.0 * scale;
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    const bool fixed = index.data(FixedCellRole).toBool();
    const QPalette &palette = option.palette;
    const QWidget *widget = option.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();

    // Selection overrides the cell's own colours. A model without a background gives a brush of
    // style NoBrush, and one without a foreground an invalid colour; both then fall back to the
    // palette, by whether the cell is fixed.
    QBrush back = index.data(Qt::BackgroundRole).value<QBrush>();
    if (selected)
        back = palette.brush(QPalette::Highlight);
    else if (back.style() == Qt::NoBrush)
        back = palette.brush(fixed ? QPalette::Button : QPalette::Base);
    painter->fillRect(rect, back);

    QColor fore = index.data(Qt::ForegroundRole).value<QColor>();
    if (selected)
        fore = palette.color(QPalette::HighlightedText);
    else if (!fore.isValid())
        fore = palette.color(fixed ? QPalette::ButtonText : QPalette::Text);

    // The text, the button and the picture stand where they stand in the whole cell, and the
    // edge of the painted area clips them: only the cell's own width cuts a text with the mark,
    // so that a text the cell holds never reads as cut where the view's or the page's edge
    // hides part of the cell.
    QRectF content = whole.adjusted(pad, 0, -pad, 0);
    const auto kind = GridCellKind(index.data(CellKindRole).toInt());

    if (kind == GridCellKind::CheckBox) {
        QStyleOptionButton box;
        const int size = int(style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, widget) * scale);
        box.rect = QRect(0, 0, size, size);
        box.rect.moveCenter(whole.center().toPoint());
        box.state = QStyle::State_Enabled
            | (index.data(Qt::CheckStateRole).toInt() == Qt::Checked ? QStyle::State_On : QStyle::State_Off);
        box.palette = palette;
        style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter, widget);
    } else {
        if (kind == GridCellKind::ComboBox) {
            // At most half the cell, so a narrow one keeps room for text. At scale 1 a cell from 0
            // to 100 gets its button from 84 to 99, and the text must end at 82.
            const double w = std::min(16.0 * scale, whole.width() / 2);
            const QRectF button(whole.right() - w, whole.top() + scale, w - scale, whole.height() - 2 * scale);
            painter->fillRect(button, palette.button());
            QStyleOption arrow;
            arrow.rect = button.toRect().adjusted(3, 3, -3, -3);
            arrow.palette = palette;
            arrow.state = QStyle::State_Enabled;
            style->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, painter, widget);
            content.setRight(button.left() - pad);
        }

        const QPixmap picture = index.data(Qt::DecorationRole).value<QPixmap>();
        if (!picture.isNull()) {
            const auto pictureAlign = Qt::Alignment(index.data(PictureAlignmentRole).toInt());
            const QSizeF size = QSizeF(picture.size()) * scale;
            const QRect place = QStyle::alignedRect(Qt::LeftToRight, pictureAlign, size.toSize(), content.toRect());
            painter->drawPixmap(place, picture);
            // A picture at the left or right pushes the text aside; a centred one takes no room,
            // and the text is drawn over it.
            if (pictureAlign & Qt::AlignLeft)
                content.setLeft(place.right() + pad);
            else if (pictureAlign & Qt::AlignRight)
                content.setRight(place.left() - pad);
        }

        const bool wrap = index.data(WordWrapRole).toBool();
        QVariant alignment = index.data(Qt::TextAlignmentRole);
        int flags = alignment.isValid() ? alignment.toInt() : int(Qt::AlignLeft | Qt::AlignVCenter);
        if (wrap)
            flags |= Qt::TextWordWrap;
        const QVariant font = index.data(Qt::FontRole);
        const QFont cellFont = font.isValid() ? font.value<QFont>() : option.font;
        const QFontMetricsF metrics(cellFont, painter->device());
        const bool page = dynamic_cast<QPagedPaintDevice *>(painter->device()) != nullptr;
        // Zero means that the line starts at the cell's left, so the head of the text is enough.
        // The screen passes zero whatever the alignment, since shownCellText keeps the start.
        const Qt::Alignment across = Qt::Alignment(flags) & (Qt::AlignRight | Qt::AlignHCenter);
        QString text = shownPart(index, metrics, content.size(), wrap, page ? across : Qt::Alignment());
        if (!text.isEmpty()) {
            // CR LF pairs go first, so that each ends up as one character: unwrapped, "a", CR LF,
            // "b" is drawn as "a b".
            text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            if (!wrap)
                text.replace(u'\n', u' ');
            painter->setFont(cellFont);
            // On the screen a line wider than its cell ends in a mark rather than in a cut
            // that hides figures (its tooltip holds the whole text); a page keeps the text,
            // as far as the cell shows it.
            text = page ? pageCellText(text, metrics, content.size(), wrap, across)
                        : shownCellText(text, metrics, content.size(), wrap);
            drawText(painter, content, flags, text, fore, TextStyle(index.data(TextStyleRole).toInt()), palette);
        }
    }

    if (option.state.testFlag(QStyle::State_HasFocus)) {
        QPen pen(palette.color(QPalette::Highlight).darker(160));
        pen.setWidthF(2 * scale);
        pen.setJoinStyle(Qt::MiterJoin);
        painter->setPen(pen);
        painter->setBrush(Qt::NoBrush);
        // The pen straddles the line it follows, so the inset keeps the whole frame inside the
        // painted area.
        painter->drawRect(rect.adjusted(scale, scale, -2 * scale, -2 * scale));
    }
}

QWidget *GridDelegate::createCellEditor(QWidget *parent, const GridEditorSpec &spec) const
{
    QWidget *editor = nullptr;
    if (spec.kind == GridEditorSpec::Kind::List) {
        auto *combo = new QComboBox(parent);
        combo->setEditable(spec.listEditable);
        // An item beyond the end of the codes carries its own text as data, so editorText has
        // something to return for every item.
        for (qsizetype i = 0; i < spec.items.size(); ++i)
            combo->addItem(spec.items[i], i < spec.codes.size() ? spec.codes[i] : spec.items[i]);
        // With codes, the spec's text is looked up as a code, not as a label. If it is not found
        // the index is -1: nothing is selected, and only an editable list shows the text as it
        // stands.
        int current = int(spec.codes.isEmpty() ? spec.items.indexOf(spec.text) : spec.codes.indexOf(spec.text));
        combo->setCurrentIndex(current);
        if (current < 0 && spec.listEditable)
            combo->setEditText(spec.text);
        editor = combo;
    } else {
        QLineEdit *line = nullptr;
        if (spec.kind == GridEditorSpec::Kind::ButtonLine) {
            auto *buttonEditor = new GridButtonEditor(parent);
            line = buttonEditor->lineEdit();
            editor = buttonEditor;
        } else {
            line = new QLineEdit(parent);
            line->setFrame(false);
            editor = line;
        }
        line->setAlignment(spec.alignment);
        if (spec.maxLength > 0)
            line->setMaxLength(spec.maxLength);
        // A one-digit field takes this pattern even when it is numeric too, and its range is then
        // not checked.
        if (spec.oneDigit)
            line->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]?")), line));
        else if (spec.numeric)
            line->setValidator(new NumberValidator(spec.minimum, spec.maximum, spec.decimals, line));
        line->setText(spec.text);
    }
    editor->setFont(spec.font);
    // Keeps the painted cell from showing through the editor.
    editor->setAutoFillBackground(true);
    return editor;
}

// Null for a combo box that cannot be edited, and for any other widget, so callers test the
// result. The line still belongs to its editor.
QLineEdit *GridDelegate::editorLine(QWidget *editor)
{
    if (auto *line = qobject_cast<QLineEdit *>(editor))
        return line;
    if (auto *buttonEditor = qobject_cast<GridButtonEditor *>(editor))
        return buttonEditor->lineEdit();
    if (auto *combo = qobject_cast<QComboBox *>(editor))
        return combo->lineEdit();
    return nullptr;
}

QString GridDelegate::editorText(const QWidget *editor)
{
    if (const auto *combo = qobject_cast<const QComboBox *>(editor)) {
        const int i = combo->currentIndex();
        // Typing in a combo box does not move its current index, so a text that differs from the
        // current item's label counts as typed and is returned as it is. Otherwise the item's data
        // is: for label "Yes" with code "1", the result is "1".
        if (combo->isEditable() && (i < 0 || combo->currentText() != combo->itemText(i)))
            return combo->currentText();
        return i < 0 ? QString() : combo->itemData(i).toString();
    }
    if (QLineEdit *line = editorLine(const_cast<QWidget *>(editor)))
        return line->text();
    return {};
}

// The counterpart of editorText: a combo box is searched by item data, not by label. In a list
// that cannot be edited, an unknown text clears the selection.
void GridDelegate::setEditorText(QWidget *editor, const QString &text)
{
    if (auto *combo = qobject_cast<QComboBox *>(editor)) {
        const int i = combo->findData(text);
        if (i >= 0 || !combo->isEditable())
            combo->setCurrentIndex(i);
        else
            combo->setEditText(text);
        return;
    }
    if (QLineEdit *line = editorLine(editor))
        line->setText(text);
}

// Stricter than typing: a lone "-" may be typed but is Intermediate and fails here. Blank text and
// editors without a line or a validator pass.
bool GridDelegate::editorAcceptable(const QWidget *editor)
{
    QLineEdit *line = editorLine(const_cast<QWidget *>(editor));
    if (!line || !line->validator() || line->text().trimmed().isEmpty())
        return true;
    QString text = line->text();
    int pos = 0;
    return line->validator()->validate(text, pos) == QValidator::Acceptable;
}

// Returns true when the key has been dealt with, false when the editor is to have it. Up and Down
// stay with a combo box, which steps through its list with them; elsewhere the entry is committed
// before the move. The move step is not told which key it was, so the caller has to build the
// direction into it.
bool GridDelegate::applyEditorKey(const QKeyEvent &key, const QWidget *editor, const EditorSteps &steps)
{
    switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        steps.commit();
        return true;
    case Qt::Key_Escape:
        steps.cancel();
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (qobject_cast<const QComboBox *>(editor))
            return false;
        steps.commit();
        steps.move();
        return true;
    default:
        return false;
    }
}

} // namespace platform
