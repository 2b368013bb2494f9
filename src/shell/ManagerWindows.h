#pragma once

// What the tool menu's manager windows share: their message boxes (not system-modal
// questions of the shared message routine, but the plain box), the picture of a tree node
// and the bold value labels of their details.

#include "addins/PackageInstall.h"
#include "platform/ui/MessageBox.h"

#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QToolBar>
#include <QTreeWidget>

namespace shell {

inline int managerMessage(const QString &title, const QString &text, platform::ui::MessageIcon icon,
                          platform::ui::MessageButtons buttons = platform::ui::MessageButtons::Ok)
{
    platform::ui::MessageBoxStyle style;
    style.icon = icon;
    style.buttons = buttons;
    return platform::ui::showMessageBox(title, text, style);
}

inline bool managerConfirms(const QString &title, const QString &text)
{
    return managerMessage(title, text, platform::ui::MessageIcon::Question,
                          platform::ui::MessageButtons::OkCancel)
        == platform::ui::MessageOk;
}

// The texts of one manager's install: the package holds no description, the install was
// refused (the reason follows), and the question asked before the items are moved into place
// (the package's summaries follow).
struct PackageTexts
{
    QString invalid;
    QString refused;
    QString question;
};

// Checks the package, asks under the library's name, and moves its items into place: the
// description files installed, none after a refusal or a No, each said in its box.
QStringList installPackage(PackageInstall &install, const QString &package, const PackageInstall::Check &check,
                           const PackageTexts &texts);

// The item's own icon, or the default picture of the trees when it has none.
QIcon managerNodeIcon(const QPixmap &icon);

// The tree of installed items ("tvTree"): one level, no heading.
QTreeWidget *managerTree(QWidget *parent);

// A label for a value of the details, in bold.
QLabel *managerValueLabel(const QString &name, QWidget *parent);

// The tool bar of text buttons ("tbStandard"), and a button on it named by its key.
QToolBar *managerToolBar(QWidget *parent);
QAction *managerButton(QToolBar &bar, const QString &key, const QString &caption);

// The framed picture of the selected item ("imgShow"), scaled to its place.
QLabel *managerPicture(QWidget *parent);

} // namespace shell
