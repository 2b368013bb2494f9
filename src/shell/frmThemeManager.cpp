#include "shell/frmThemeManager.h"

#include "addins/mUtility.h"
#include "shell/MainWindowSettings.h"
#include "shell/MainWindowThemes.h"

#include <QAction>
#include <QLabel>
#include <QTreeWidget>

namespace {

// the first letter of a node's key: the theme in use or another one
constexpr QChar CurrentKey = u'A';
constexpr QChar OtherKey = u'K';

QString themeKey(const QTreeWidgetItem *node)
{
    return node->data(0, Qt::UserRole).toString().mid(1);
}

bool isCurrent(const QTreeWidgetItem *node)
{
    return node->data(0, Qt::UserRole).toString().startsWith(CurrentKey);
}

std::shared_ptr<cTheme> themeOf(const QTreeWidgetItem *node)
{
    if (!node || !g_oThemes || !g_oThemes->Themes().Contains(themeKey(node)))
        return nullptr;
    return g_oThemes->Themes().Item(themeKey(node));
}

// Accepts an unpacked theme of this program whose ID is not installed yet.
PackageInstall::Description checkTheme(const QString &descriptionFile, const QString &folderName)
{
    cTheme theme;
    if (!theme.Initialize(descriptionFile))
        return {u"文件夹“%1”中的主题描述无法读取或没有主题标识"_qs.arg(folderName), {}, {}};
    if (g_oThemes->Themes().Contains(theme.ID))
        return {u"已安装标识为“%1”的主题"_qs.arg(theme.ID), {}, {}};
    if (!cThemesCollection::IsThemeFolder(folderName, g_oThemes->Module()))
        return {u"文件夹“%1”中的主题不是本系统的界面主题"_qs.arg(folderName), {}, {}};
    return {{}, theme.ID, u"%1（标识 %2，版本 %3）"_qs.arg(theme.Name, theme.ID, theme.Version)};
}

} // namespace

frmThemeManager::frmThemeManager(QWidget *parent)
    : PackageManager(shell::PackageKind::Theme, parent)
    , m_uninstall(button(u"UnInstall"_qs))
    , m_upgrade(button(u"Upgrade"_qs))
    , m_apply(button(u"Apply"_qs))
{
    connect(button(u"Install"_qs), &QAction::triggered, this, &frmThemeManager::InstallTheme);
    connect(m_uninstall, &QAction::triggered, this, &frmThemeManager::UninstallTheme);
    connect(m_apply, &QAction::triggered, this, &frmThemeManager::ApplySelectedTheme);
}

void frmThemeManager::setButtons(bool uninstall, bool upgrade, bool apply)
{
    m_uninstall->setEnabled(uninstall);
    m_upgrade->setEnabled(upgrade);
    m_apply->setEnabled(apply);
}

QTreeWidgetItem *frmThemeManager::addNode(const QString &key, const QString &text, const QPixmap &icon)
{
    auto *node = new QTreeWidgetItem(tvTree, {text});
    node->setData(0, Qt::UserRole, key);
    node->setIcon(0, shell::managerNodeIcon(icon));
    return node;
}

void frmThemeManager::LoadThemeTree()
{
    tvTree->clear();
    if (g_oThemes) {
        for (const auto &[key, theme] : g_oThemes->Themes()) {
            if (theme->ID == g_strStyleID)
                addNode(CurrentKey + theme->ID, theme->Name + u"(当前应用主题)"_qs, theme->DemoIcon);
            else
                addNode(OtherKey + theme->ID, theme->Name, theme->DemoIcon);
        }
    }
    if (tvTree->topLevelItemCount() == 0) {
        setButtons(false, false, false);
        lblVersion->clear();
        lblDesc->clear();
        imgShow->clear();
        return;
    }
    selectNode(tvTree->topLevelItem(0));
}

void frmThemeManager::nodeClicked(QTreeWidgetItem *node)
{
    const std::shared_ptr<cTheme> theme = themeOf(node);
    if (!theme) {
        setButtons(false, false, false);
        return;
    }
    lblVersion->setText(theme->Version);
    lblDesc->setText(theme->Description);
    imgShow->setPixmap(theme->DemoPic);
    const bool current = isCurrent(node);
    setButtons(tvTree->topLevelItemCount() > 1 && !current, !theme->UpgradeURL.isEmpty(), !current);
}

void frmThemeManager::InstallTheme()
{
    if (!g_oThemes)
        return;
    installChosenPackage(g_oThemes->Path(), g_oThemes->ConfigFile(), checkTheme);
}

QTreeWidgetItem *frmThemeManager::addInstalled(const QString &descriptionFile)
{
    auto theme = std::make_shared<cTheme>();
    if (!theme->Initialize(descriptionFile) || !g_oThemes->Themes().Add(theme, theme->ID))
        return nullptr;
    return addNode(OtherKey + theme->ID, theme->Name, theme->DemoIcon);
}

void frmThemeManager::UninstallTheme()
{
    using platform::ui::MessageIcon;
    QTreeWidgetItem *node = tvTree->currentItem();
    if (!node || tvTree->topLevelItemCount() < 2)
        return;
    if (isCurrent(node)) {
        shell::managerMessage(u"提示"_qs, u"不能卸载当前应用主题！"_qs, MessageIcon::Stop);
        m_uninstall->setEnabled(false);
        return;
    }
    const QString name = node->text(0);
    if (!shell::managerConfirms(u"卸载 "_qs + name, u"您确定要卸载界面主题 "_qs + name + u" 吗？"_qs))
        return;
    const std::shared_ptr<cTheme> theme = themeOf(node);
    if (!theme)
        return;
    g_oThemes->Themes().Remove(theme->ID);
    // only a theme's own folder directly inside the themes folder is ever deleted
    RemoveFolder(NormalizeFolderPath(theme->ThemePath, false), true, g_oThemes->Path());
    LoadThemeTree();
}

void frmThemeManager::ApplySelectedTheme()
{
    QTreeWidgetItem *node = tvTree->currentItem();
    if (!node || !g_oThemes)
        return;
    g_strStyleID = themeKey(node);
    g_oCurrentTheme = themeOf(node);
    if (!g_oCurrentTheme) {
        shell::managerMessage(u"提示"_qs, u"选定主题应用失败！"_qs, platform::ui::MessageIcon::Stop);
        if (g_oThemes->Themes().Count() == 0) {
            LoadThemeTree();
            return;
        }
        g_oCurrentTheme = g_oThemes->Themes().Item(1);
        g_strStyleID = g_oCurrentTheme->ID;
    }
    g_oCurrentTheme->LoadTheme();
    g_oCurrentTheme->ApplyTheme();
    LoadThemeTree();
    // the list stays on the theme just applied
    for (int i = 0; i < tvTree->topLevelItemCount(); ++i)
        if (isCurrent(tvTree->topLevelItem(i)))
            selectNode(tvTree->topLevelItem(i));
}
