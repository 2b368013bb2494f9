#pragma once

// The add-in manager: the add-ins of the run in a tree, with the version, provider,
// description and demonstration picture of the one selected, where the user installs add-ins
// from a package (".vpz"), marks an add-in for removal at the close and opens its options.
// An installed add-in is loaded at the next start; nothing of it runs before.

#include "shell/PackageManager.h"

class cAddin;

class frmAddinManager final : public shell::PackageManager
{
    Q_OBJECT

public:
    explicit frmAddinManager(QWidget *parent = nullptr);

    // Rebuilds the tree from the main window's add-ins and selects its first node.
    void LoadAddinTree();
    void InstallAddinPackage();
    void UninstallSelectedAddin();
    void ShowAddinOptions();

private:
    void nodeClicked(QTreeWidgetItem *node) override;
    QTreeWidgetItem *addInstalled(const QString &descriptionFile) override;
    QTreeWidgetItem *addNode(const cAddin &addin);

    QAction *m_uninstall = nullptr;
    QAction *m_option = nullptr;
};
