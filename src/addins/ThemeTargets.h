#pragma once

// How a theme reaches the windows: the loaded windows and their controls by name, and the
// few looks a theme may change on them. A theme names properties and methods in the
// notation of its files (BackColor, Caption, FontBold, ...); one table maps each onto the Qt
// property, palette role or call that stands for it. Anything outside that table is refused.

#include <QPixmap>
#include <QString>
#include <QStringList>

#include <variant>

class QWidget;

// The loaded window of that name (compared without regard to case), hidden ones included:
// the windows of their own and the windows inside a main window's client area. nullptr when
// none is loaded.
QWidget *FindOpenForm(const QString &windowName);

// The first control of the window, in the window's own order, whose name equals controlName
// without regard to case and whose control-array index is index (-1 for a control that is no
// element of an array). nullptr when there is none.
QWidget *FindControl(QWidget &window, const QString &controlName, qint16 index);

// A property's value: a text that the property converts, a colour number or a picture.
using ThemeValue = std::variant<QString, qint32, QPixmap>;

// Sets the property on the target; false when the table has no such property for the
// target or the value does not convert to it.
bool SetThemeProperty(QWidget &target, const QString &propertyName, const ThemeValue &value);

// Calls the method with its text arguments; false when the method is not one a theme may
// call or the arguments do not fit it.
bool CallThemeMethod(QWidget &target, const QString &methodName, const QStringList &arguments);
