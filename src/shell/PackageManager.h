#pragma once

// The frame of the tool menu's package managers: the installed items in a tree beside their
// details (version, the add-ins' provider, description) and picture, a tool bar of text
// buttons ("Install", "UnInstall", "Upgrade" and the kind's own: the add-ins' "Option", the
// themes' "Apply"), the link to more items, and the install of a package chosen by the user.
// A manager gives its kind of package and what a node shows.

#include "addins/PackageInstall.h"
#include "shell/ManagerWindows.h"

#include <QDialog>

class QAction;
class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

namespace shell {

// Add-ins come in ".vpz" packages and show their provider; themes come in ".vtz" packages.
enum class PackageKind { Addin, Theme };

class PackageManager : public QDialog
{
    Q_OBJECT

protected:
    PackageManager(PackageKind kind, QWidget *parent);

    // Shows a node's details; called when the user clicks it and when code selects it.
    virtual void nodeClicked(QTreeWidgetItem *node) = 0;
    // Adds the node of an item the install has just moved into place, nullptr when it is not one.
    virtual QTreeWidgetItem *addInstalled(const QString &descriptionFile) = 0;

    // Asks for a package and installs its items into the folder and its configuration file,
    // selecting the node of each.
    void installChosenPackage(const QString &folder, const QString &configFile, const PackageInstall::Check &check);
    void selectNode(QTreeWidgetItem *node);
    QAction *button(const QString &key) const;

    QTreeWidget *tvTree = nullptr;
    QLabel *lblVersion = nullptr;
    QLabel *lblProvider = nullptr; // add-ins only
    QLabel *lblDesc = nullptr;
    QLabel *imgShow = nullptr;

private:
    PackageKind m_kind;
};

} // namespace shell
