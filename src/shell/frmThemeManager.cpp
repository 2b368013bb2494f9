#include "shell/frmThemeManager.h"

#include "addins/PackageInstall.h"
#include "addins/mUtility.h"
#include "shell/MainWindowSettings.h"
#include "shell/MainWindowThemes.h"
#include "shell/ManagerWindows.h"
#include "shell/SiblingModules.h"
#include "shell/WindowTwips.h"

#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <QToolBar>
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
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(u"frmThemeManager"_qs);
    setWindowTitle(u"主题管理器"_qs);
    setFixedSize(shell::twipsSize(this, 7380, 4605));

    QToolBar *tbStandard = shell::managerToolBar(this);
    const auto button = [tbStandard](const QString &key, const QString &caption) {
        return shell::managerButton(*tbStandard, key, caption);
    };
    m_install = button(u"Install"_qs, u"安装主题"_qs);
    m_uninstall = button(u"UnInstall"_qs, u"卸载主题"_qs);
    m_upgrade = button(u"Upgrade"_qs, u"检查更新"_qs);
    m_apply = button(u"Apply"_qs, u"应用主题"_qs);
    connect(m_install, &QAction::triggered, this, &frmThemeManager::InstallTheme);
    connect(m_uninstall, &QAction::triggered, this, &frmThemeManager::UninstallTheme);
    connect(m_apply, &QAction::triggered, this, &frmThemeManager::ApplySelectedTheme);

    tvTree = shell::managerTree(this);
    connect(tvTree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *node) { tvTree_NodeClick(node); });

    auto *picInfo = new QWidget(this);
    picInfo->setObjectName(u"picInfo"_qs);
    auto *info = new QGridLayout(picInfo);
    lblVersion = shell::managerValueLabel(u"lblVersion"_qs, picInfo);
    lblDesc = shell::managerValueLabel(u"lblDesc"_qs, picInfo);
    lblDesc->setWordWrap(true);
    info->addWidget(new QLabel(u"版本："_qs, picInfo), 0, 0);
    info->addWidget(lblVersion, 0, 1);
    info->addWidget(new QLabel(u"描述："_qs, picInfo), 1, 0, Qt::AlignTop);
    info->addWidget(lblDesc, 1, 1);
    info->setColumnStretch(1, 1);

    imgShow = shell::managerPicture(this);

    auto *lblGetOther = new QLabel(u"<a href=\"#\">获取更多的主题</a>"_qs, this);
    lblGetOther->setObjectName(u"lblGetOther"_qs);
    lblGetOther->setCursor(Qt::PointingHandCursor);
    connect(lblGetOther, &QLabel::linkActivated, this, [] { shell::openMakerHomePage(); });

    auto *layout = new QGridLayout(this);
    layout->addWidget(tbStandard, 0, 0, 1, 2);
    layout->addWidget(tvTree, 1, 0, 3, 1);
    layout->addWidget(picInfo, 1, 1);
    layout->addWidget(imgShow, 2, 1);
    layout->addWidget(lblGetOther, 3, 1, Qt::AlignRight);
    layout->setColumnStretch(0, 2);
    layout->setColumnStretch(1, 3);
    layout->setRowStretch(2, 1);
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
    QTreeWidgetItem *first = tvTree->topLevelItem(0);
    tvTree->setCurrentItem(first);
    tvTree_NodeClick(first);
}

void frmThemeManager::tvTree_NodeClick(QTreeWidgetItem *node)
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
    const QString package = ShowOpenFileDialog(this, u"选择要安装的界面主题"_qs,
                                               u"主题文件 (*.vtz)|*.vtz|所有文件(*.*)|*.*"_qs, QString());
    if (package.isEmpty())
        return;

    PackageInstall install(g_oThemes->Path(), g_oThemes->ConfigFile());
    const QStringList installed = shell::installPackage(install, package, checkTheme,
                                                        {u"界面主题文件无效！"_qs,
                                                         u"不能安装该界面主题：\n"_qs,
                                                         u"是否确定从 "_qs + package + u" 中安装界面主题？"_qs});
    if (installed.isEmpty())
        return;
    for (const QString &descriptionFile : installed) {
        auto theme = std::make_shared<cTheme>();
        if (!theme->Initialize(descriptionFile) || !g_oThemes->Themes().Add(theme, theme->ID))
            continue;
        QTreeWidgetItem *node = addNode(OtherKey + theme->ID, theme->Name, theme->DemoIcon);
        tvTree->setCurrentItem(node);
        tvTree_NodeClick(node);
    }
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
}
