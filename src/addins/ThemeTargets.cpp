/*
 * Finds windows and controls by name and changes them with the values a theme supplies.
 * SetThemeProperty picks a setter from a fixed table; the setter converts the value through
 * numberOf, boolOf or textOf, or takes the picture itself, and returns false without touching the
 * widget when that fails. CallThemeMethod handles its two methods directly. Callers first get the
 * target from FindOpenForm and, for a control, FindControl.
 */
#include "addins/ThemeTargets.h"

#include "platform/grid/VbColor.h"
#include "platform/ui/ControlIndex.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>

#include <functional>
#include <optional>

namespace {

bool sameName(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// A number as the theme's text gives it: decimal, or hexadecimal after "&H".
std::optional<qint32> numberOf(const ThemeValue &value)
{
    if (const auto *number = std::get_if<qint32>(&value))
        return *number;
    // What is neither number nor text is a picture, which has no numeric value.
    const auto *text = std::get_if<QString>(&value);
    if (!text)
        return std::nullopt;
    QString digits = text->trimmed();
    bool ok = false;
    qint64 number = 0;
    if (digits.startsWith(u"&H"_qs, Qt::CaseInsensitive)) {
        // A closing "&" is part of the notation: "&HFF&" becomes "&HFF", and the digits after the
        // prefix give 255.
        if (digits.endsWith(u'&'))
            digits.chop(1);
        // Read as unsigned and then reinterpreted, so that values with the top bit set fit a
        // qint32: "&H8000000F" gives -2147483633. Parsing it as signed would fail.
        number = qint64(qint32(digits.mid(2).toUInt(&ok, 16)));
    } else {
        // Fractions are rounded, so "12.6" gives 13; text that is no number clears ok.
        number = qRound64(digits.toDouble(&ok));
    }
    if (!ok || number < std::numeric_limits<qint32>::min()
        || number > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return qint32(number);
}

std::optional<bool> boolOf(const ThemeValue &value)
{
    // The words are tried first; other text falls through to the numeric reading, where "0" is
    // false and "-1" or any other nonzero number is true.
    if (const auto *text = std::get_if<QString>(&value)) {
        if (sameName(text->trimmed(), u"True"))
            return true;
        if (sameName(text->trimmed(), u"False"))
            return false;
    }
    if (const std::optional<qint32> number = numberOf(value))
        return *number != 0;
    return std::nullopt;
}

std::optional<QString> textOf(const ThemeValue &value)
{
    if (const auto *text = std::get_if<QString>(&value))
        return *text;
    // A number serves as text in decimal, so a caption of 12 shows "12"; a picture gives nothing.
    if (const auto *number = std::get_if<qint32>(&value))
        return QString::number(*number);
    return std::nullopt;
}

// The client area of a main window, which its background properties address.
QMdiArea *clientArea(QWidget &target)
{
    if (auto *area = qobject_cast<QMdiArea *>(&target))
        return area;
    // Null when the central widget is something other than an MDI area; the setters then treat the
    // window like a plain widget.
    if (auto *window = qobject_cast<QMainWindow *>(&target))
        return qobject_cast<QMdiArea *>(window->centralWidget());
    return nullptr;
}

void setPaletteColour(QWidget &target, QPalette::ColorRole role, const QColor &colour)
{
    // Works on a copy, because palette() returns a const reference; the other roles keep their
    // colours.
    QPalette palette = target.palette();
    palette.setColor(role, colour);
    target.setPalette(palette);
}

bool setBackColor(QWidget &target, const ThemeValue &value)
{
    const std::optional<qint32> number = numberOf(value);
    if (!number)
        return false;
    const QColor colour = platform::colorFromVb(*number);
    if (QMdiArea *area = clientArea(target)) {
        // An MDI area paints its own background brush, so the palette steps below would not reach
        // it.
        area->setBackground(colour);
        return true;
    }
    // Without this a plain widget would not fill its background, and the new colour would not
    // show.
    target.setAutoFillBackground(true);
    setPaletteColour(target, target.backgroundRole(), colour);
    // Button faces are drawn with the Button role, so a button whose background role is another
    // one gets the colour under both.
    if (target.backgroundRole() != QPalette::Button && qobject_cast<QAbstractButton *>(&target))
        setPaletteColour(target, QPalette::Button, colour);
    return true;
}

bool setForeColor(QWidget &target, const ThemeValue &value)
{
    const std::optional<qint32> number = numberOf(value);
    if (!number)
        return false;
    const QColor colour = platform::colorFromVb(*number);
    setPaletteColour(target, target.foregroundRole(), colour);
    return true;
}

bool setCaption(QWidget &target, const ThemeValue &value)
{
    const std::optional<QString> text = textOf(value);
    if (!text)
        return false;
    // Labels, buttons and group boxes each hold their text in a different property. Any other
    // widget takes a caption only as a window title, when it is a window or the content of an MDI
    // subwindow; the rest are refused.
    if (auto *label = qobject_cast<QLabel *>(&target))
        label->setText(*text);
    else if (auto *button = qobject_cast<QAbstractButton *>(&target))
        button->setText(*text);
    else if (auto *box = qobject_cast<QGroupBox *>(&target))
        box->setTitle(*text);
    else if (target.isWindow() || qobject_cast<QMdiSubWindow *>(target.parentWidget()))
        target.setWindowTitle(*text);
    else
        return false;
    return true;
}

bool setPicture(QWidget &target, const ThemeValue &value)
{
    const auto *picture = std::get_if<QPixmap>(&value);
    if (!picture || picture->isNull())
        return false;
    // The client area is tried first, so a main window with an MDI area shows the picture behind
    // its inner windows. Labels and buttons have their own place for a picture, and what remains
    // gets it as a background brush.
    if (QMdiArea *area = clientArea(target))
        area->setBackground(*picture);
    else if (auto *label = qobject_cast<QLabel *>(&target))
        label->setPixmap(*picture);
    else if (auto *button = qobject_cast<QAbstractButton *>(&target))
        button->setIcon(*picture);
    else {
        QPalette palette = target.palette();
        palette.setBrush(target.backgroundRole(), *picture);
        target.setPalette(palette);
        target.setAutoFillBackground(true);
    }
    return true;
}

bool setToolTip(QWidget &target, const ThemeValue &value)
{
    const std::optional<QString> text = textOf(value);
    if (text)
        target.setToolTip(*text);
    return text.has_value();
}

// Applies change to a copy of the target's font and sets it only if change returns true, so the
// attributes it leaves alone are kept.
template <typename Change>
bool changeFont(QWidget &target, Change change)
{
    QFont font = target.font();
    if (!change(font))
        return false;
    target.setFont(font);
    return true;
}

bool setFontName(QWidget &target, const ThemeValue &value)
{
    const std::optional<QString> name = textOf(value);
    return name && !name->trimmed().isEmpty() && changeFont(target, [&](QFont &font) {
        font.setFamily(name->trimmed());
        return true;
    });
}

bool setFontSize(QWidget &target, const ThemeValue &value)
{
    const std::optional<QString> text = textOf(value);
    bool ok = false;
    const double size = text ? text->trimmed().toDouble(&ok) : 0;
    // Text that is no number, zero, negative sizes and sizes above 2048 are refused before the
    // font is touched; "10.5" sets 10.5 points.
    return ok && size > 0 && size <= 2048 && changeFont(target, [&](QFont &font) {
        font.setPointSizeF(size);
        return true;
    });
}

using FontFlag = void (QFont::*)(bool);

// The flag is a pointer to a QFont setter, which lets bold, italic and underline share this
// conversion.
bool setFontFlag(QWidget &target, const ThemeValue &value, FontFlag flag)
{
    const std::optional<bool> on = boolOf(value);
    return on && changeFont(target, [&](QFont &font) {
        (font.*flag)(*on);
        return true;
    });
}

using PropertySetter = std::function<bool(QWidget &, const ThemeValue &)>;

struct ThemeProperty
{
    QStringView name;
    PropertySetter set;
};

// Built on the first call and then shared. A property a theme may set needs an entry here, as
// SetThemeProperty consults nothing else.
const std::array<ThemeProperty, 10> &themeProperties()
{
    static const std::array<ThemeProperty, 10> properties{{
        {u"BackColor", setBackColor},
        {u"ForeColor", setForeColor},
        {u"Caption", setCaption},
        {u"Picture", setPicture},
        {u"ToolTipText", setToolTip},
        {u"FontName", setFontName},
        {u"FontSize", setFontSize},
        {u"FontBold",
         [](QWidget &w, const ThemeValue &v) { return setFontFlag(w, v, &QFont::setBold); }},
        {u"FontItalic",
         [](QWidget &w, const ThemeValue &v) { return setFontFlag(w, v, &QFont::setItalic); }},
        {u"FontUnderline",
         [](QWidget &w, const ThemeValue &v) { return setFontFlag(w, v, &QFont::setUnderline); }},
    }};
    return properties;
}

// The windows of the client area of every loaded main window.
QList<QWidget *> clientWindows(const QList<QWidget *> &topLevels)
{
    QList<QWidget *> windows;
    for (QWidget *topLevel : topLevels) {
        const QList<QMdiArea *> areas = topLevel->findChildren<QMdiArea *>();
        for (QMdiArea *area : areas) {
            const QList<QMdiSubWindow *> subWindows =
                area->subWindowList(QMdiArea::CreationOrder);
            for (QMdiSubWindow *subWindow : subWindows) {
                // The list gets the inner widget, not the frame around it, since FindOpenForm
                // compares the object name of the content. Empty frames are skipped.
                if (subWindow->widget())
                    windows.append(subWindow->widget());
            }
        }
    }
    return windows;
}

} // namespace

QWidget *FindOpenForm(const QString &windowName)
{
    // An empty name would otherwise match the first window without an object name.
    if (windowName.isEmpty())
        return nullptr;
    const QList<QWidget *> topLevels = QApplication::topLevelWidgets();
    // Top-level windows are searched first, so one of them wins over an inner window of the same
    // name.
    for (const QList<QWidget *> &windows : {topLevels, clientWindows(topLevels)}) {
        for (QWidget *window : windows) {
            if (sameName(window->objectName(), windowName))
                return window;
        }
    }
    return nullptr;
}

QWidget *FindControl(QWidget &window, const QString &controlName, qint16 index)
{
    // The search covers all descendants, so controls nested in frames or group boxes are found
    // too.
    const QList<QWidget *> controls = window.findChildren<QWidget *>();
    for (QWidget *control : controls) {
        // Elements of a control array share a name, so the index must match as well: of two
        // controls named optKind with indexes 0 and 1, asking for 1 passes over the first.
        if (sameName(control->objectName(), controlName)
            && platform::ui::controlIndex(*control) == index)
            return control;
    }
    return nullptr;
}

bool SetThemeProperty(QWidget &target, const QString &propertyName, const ThemeValue &value)
{
    for (const ThemeProperty &property : themeProperties()) {
        if (sameName(property.name, propertyName))
            return property.set(target, value);
    }
    return false;
}

bool CallThemeMethod(QWidget &target, const QString &methodName, const QStringList &arguments)
{
    if (sameName(methodName, u"Refresh") && arguments.isEmpty()) {
        // update() schedules a repaint for the event loop and does not paint at once.
        target.update();
        return true;
    }
    if (sameName(methodName, u"ZOrder") && arguments.size() <= 1) {
        // 0, the default, brings the target to the front; 1 sends it to the back
        bool ok = true;
        // Without an argument ok stays true and the position is 0; "2" or "x" is refused below.
        const int position = arguments.isEmpty() ? 0 : arguments.first().trimmed().toInt(&ok);
        if (!ok || (position != 0 && position != 1))
            return false;
        position == 0 ? target.raise() : target.lower();
        return true;
    }
    return false;
}
