#pragma once

// The theme manager: the installed themes of the program in a tree, with the version,
// description and preview of the one selected, where the user installs a theme package
// (".vtz"), uninstalls a theme that is not in use and applies a theme to the open windows.
// It works on the main window's themes (g_oThemes, g_oCurrentTheme, g_strStyleID).

#include "shell/PackageManager.h"

class frmThemeManager final : public shell::PackageManager
{
    Q_OBJECT

public:
    explicit frmThemeManager(QWidget *parent = nullptr);

    // Rebuilds the tree from the collection and selects its first node.
    void LoadThemeTree();
    void InstallTheme();
    void UninstallTheme();
    void ApplySelectedTheme();

private:
    void nodeClicked(QTreeWidgetItem *node) override;
    QTreeWidgetItem *addInstalled(const QString &descriptionFile) override;
    QTreeWidgetItem *addNode(const QString &key, const QString &text, const QPixmap &icon);
    void setButtons(bool uninstall, bool upgrade, bool apply);

    QAction *m_uninstall = nullptr;
    QAction *m_upgrade = nullptr;
    QAction *m_apply = nullptr;
};
