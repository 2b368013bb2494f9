/*
 * Saves one control's current value under the name of its window and its own name.
 * LIB_SaveControlSetting asks valueOf for the value; an invalid QVariant, the answer for an
 * unsupported control type, means that nothing is stored.
 */
#include "core/LibSettings.h"

#include "platform/settings/UserSettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextEdit>

namespace {

// The window the control belongs to: a top-level window or the content of an MDI child.
QWidget *formOf(QWidget *control)
{
    // Inside an MDI area the walk stops at the child's content, one step below the QMdiSubWindow.
    // The embedded subwindow is not a window to Qt, so the walk would otherwise go on up to the
    // main window.
    for (QWidget *w = control; w; w = w->parentWidget()) {
        if (w->isWindow() || qobject_cast<QMdiSubWindow *>(w->parentWidget()))
            return w;
    }
    return control;
}

QVariant valueOf(QWidget *control)
{
    if (const auto *combo = qobject_cast<QComboBox *>(control))
        return combo->currentText();
    // A list without a current item gives an empty string, which is still a valid QVariant and so
    // is saved.
    if (const auto *list = qobject_cast<QListWidget *>(control))
        return list->currentItem() ? list->currentItem()->text() : QString();
    if (const auto *check = qobject_cast<QCheckBox *>(control)) {
        switch (check->checkState()) {
        case Qt::Unchecked:
            return 0;
        case Qt::Checked:
            return 1;
        case Qt::PartiallyChecked:
            return 2;
        }
    }
    if (const auto *option = qobject_cast<QRadioButton *>(control))
        return option->isChecked();
    if (const auto *line = qobject_cast<QLineEdit *>(control))
        return line->text();
    if (const auto *plain = qobject_cast<QPlainTextEdit *>(control))
        return plain->toPlainText();
    if (const auto *rich = qobject_cast<QTextEdit *>(control))
        return rich->toPlainText();
    return QVariant();
}

} // namespace

void LIB_SaveControlSetting(QWidget *control)
{
    if (!control || control->objectName().isEmpty())
        return;
    const QVariant value = valueOf(control);
    if (value.isValid()) {
        platform::settings::saveSetting(formOf(control)->objectName(), control->objectName(),
                                        value);
    }
}
