#include "shell/frmAddinManager.h"

#include "addins/PackageInstall.h"
#include "addins/XmlDocument.h"
#include "addins/cAddinsCollection.h"
#include "addins/mUtility.h"
#include "shell/ManagerWindows.h"
#include "shell/ModuleTitle.h"
#include "shell/SiblingModules.h"
#include "shell/WindowTwips.h"

#include <QAction>
#include <QApplication>
#include <QGridLayout>
#include <QStyle>
#include <QToolBar>
#include <QTreeWidget>

namespace {

cAddin *addinOf(const QTreeWidgetItem *node)
{
    if (!node || !g_oAddins)
        return nullptr;
    return g_oAddins->addin(node->data(0, Qt::UserRole).toString().mid(1));
}

// The libraries the add-in's description imports, for the user's confirmation.
QStringList importedLibraries(const QString &descriptionFile)
{
    QStringList libraries;
    if (const std::optional<XmlElement> root = readXmlFile(descriptionFile))
        root->forEachChild(u"Runtime", [&libraries](const XmlElement &runtime) {
            runtime.forEachChild(u"Import", [&libraries](const XmlElement &import) {
                libraries.append(import.attributeText(u"assembly", Qt::CaseSensitive));
            });
        });
    return libraries;
}

// Accepts an unpacked add-in whose ID is not in the run yet.
PackageInstall::Description checkAddin(const QString &descriptionFile, const QString &folderName)
{
    cAddin addin;
    if (addin.Initialize(descriptionFile, false) != 0 || addin.ID.isEmpty())
        return {u"文件夹“%1”中的插件描述无法读取或没有插件标识"_qs.arg(folderName), {}, {}};
    if (g_oAddins->addin(addin.ID))
        return {u"已安装标识为“%1”的插件"_qs.arg(addin.ID), {}, {}};
    const QStringList libraries = importedLibraries(descriptionFile);
    return {{}, addin.ID,
            u"%1（标识 %2，提供者 %3，程序库 %4）"_qs.arg(
                addin.Name, addin.ID, addin.Provider,
                libraries.isEmpty() ? u"无"_qs : libraries.join(u"、"_qs))};
}

QString programTitle()
{
    return shell::familyWindowTitle(shell::ModuleWord);
}

} // namespace

frmAddinManager::frmAddinManager(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(u"frmAddinManager"_qs);
    setWindowTitle(u"插件管理器"_qs);
    setFixedSize(shell::twipsSize(this, 7365, 4605));

    tvTree = shell::managerTree(this);
    connect(tvTree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *node) { tvTree_NodeClick(node); });

    auto *picInfo = new QWidget(this);
    picInfo->setObjectName(u"picInfo"_qs);
    auto *info = new QGridLayout(picInfo);
    lblVersion = shell::managerValueLabel(u"lblVersion"_qs, picInfo);
    lblProvider = shell::managerValueLabel(u"lblProvider"_qs, picInfo);
    lblDesc = shell::managerValueLabel(u"lblDesc"_qs, picInfo);
    lblDesc->setWordWrap(true);
    info->addWidget(new QLabel(u"版本："_qs, picInfo), 0, 0);
    info->addWidget(lblVersion, 0, 1);
    info->addWidget(new QLabel(u"提供者："_qs, picInfo), 0, 2);
    info->addWidget(lblProvider, 0, 3);
    info->addWidget(new QLabel(u"描述："_qs, picInfo), 1, 0, Qt::AlignTop);
    info->addWidget(lblDesc, 1, 1, 1, 3);
    info->setColumnStretch(1, 1);
    info->setColumnStretch(3, 1);

    imgShow = shell::managerPicture(this);

    QToolBar *tbStandard = shell::managerToolBar(this);
    const auto button = [tbStandard](const QString &key, const QString &caption) {
        return shell::managerButton(*tbStandard, key, caption);
    };
    QAction *install = button(u"Install"_qs, u"安装插件"_qs);
    m_uninstall = button(u"UnInstall"_qs, u"卸载插件"_qs);
    m_upgrade = button(u"Upgrade"_qs, u"检查更新"_qs);
    m_option = button(u"Option"_qs, u"插件选项"_qs);
    connect(install, &QAction::triggered, this, &frmAddinManager::InstallAddinPackage);
    connect(m_uninstall, &QAction::triggered, this, &frmAddinManager::UninstallSelectedAddin);
    connect(m_option, &QAction::triggered, this, &frmAddinManager::ShowAddinOptions);
    // "Upgrade" has no action and stays disabled
    for (QAction *action : {m_uninstall, m_upgrade, m_option})
        action->setEnabled(false);

    auto *lblGetOther = new QLabel(u"<a href=\"#\">获取更多的插件</a>"_qs, this);
    lblGetOther->setObjectName(u"lblGetOther"_qs);
    lblGetOther->setCursor(Qt::PointingHandCursor);
    connect(lblGetOther, &QLabel::linkActivated, this, [] { shell::openMakerHomePage(); });

    auto *layout = new QGridLayout(this);
    layout->addWidget(tvTree, 0, 0, 2, 1);
    layout->addWidget(picInfo, 0, 1);
    layout->addWidget(imgShow, 1, 1);
    layout->addWidget(tbStandard, 2, 0, 1, 2);
    layout->addWidget(lblGetOther, 2, 1, Qt::AlignRight);
    layout->setColumnStretch(0, 2);
    layout->setColumnStretch(1, 5);
    layout->setRowStretch(1, 1);
}

QTreeWidgetItem *frmAddinManager::addNode(const cAddin &addin)
{
    auto *node = new QTreeWidgetItem(tvTree, {addin.Name});
    node->setData(0, Qt::UserRole, QString(u'K' + addin.ID));
    node->setIcon(0, shell::managerNodeIcon(addin.DemoIcon));
    return node;
}

void frmAddinManager::LoadAddinTree()
{
    if (!g_oAddins || g_oAddins->Addins().empty())
        return;
    tvTree->clear();
    for (const auto &addin : g_oAddins->Addins())
        addNode(*addin);
    QTreeWidgetItem *first = tvTree->topLevelItem(0);
    tvTree->setCurrentItem(first);
    tvTree_NodeClick(first);
}

void frmAddinManager::tvTree_NodeClick(QTreeWidgetItem *node)
{
    const cAddin *addin = addinOf(node);
    if (!addin) {
        m_uninstall->setEnabled(false);
        m_option->setEnabled(false);
        return;
    }
    lblVersion->setText(addin->Version);
    lblProvider->setText(addin->Provider);
    switch (addin->Status) {
    case cAddin::InstalledThisRun:
        lblDesc->setText(u"此插件将在您下次运行 ["_qs + programTitle() + u"] 时启用"_qs);
        m_uninstall->setEnabled(true);
        m_option->setEnabled(false);
        break;
    case cAddin::MarkedForRemoval:
        lblDesc->setText(u"此插件将在您关闭 ["_qs + programTitle() + u"] 时卸载"_qs);
        m_uninstall->setEnabled(false);
        m_option->setEnabled(false);
        break;
    default:
        lblDesc->setText(addin->Description);
        m_uninstall->setEnabled(true);
        m_option->setEnabled(addin->AddinOption != nullptr);
        break;
    }
    imgShow->setPixmap(addin->DemoPic);
}

void frmAddinManager::InstallAddinPackage()
{
    if (!g_oAddins)
        return;
    const QString package = ShowOpenFileDialog(this, u"选择要安装的插件"_qs,
                                               u"插件文件 (*.vpz)|*.vpz|所有文件(*.*)|*.*"_qs, QString());
    if (package.isEmpty())
        return;

    PackageInstall install(g_oAddins->Path, g_oAddins->ConfigFile);
    const QStringList installed = shell::installPackage(install, package, checkAddin,
                                                        {u"插件文件无效！"_qs,
                                                         u"不能安装该插件：\n"_qs,
                                                         u"是否确定从"_qs + package + u"中安装插件？"_qs});
    if (installed.isEmpty())
        return;
    for (const QString &descriptionFile : installed) {
        auto addin = std::make_unique<cAddin>();
        if (addin->Initialize(descriptionFile, false) != 0 || g_oAddins->addin(addin->ID))
            continue;
        addin->Status = cAddin::InstalledThisRun;
        QTreeWidgetItem *node = addNode(*addin);
        g_oAddins->Addins().push_back(std::move(addin));
        tvTree->setCurrentItem(node);
        tvTree_NodeClick(node);
    }
}

void frmAddinManager::UninstallSelectedAddin()
{
    QTreeWidgetItem *node = tvTree->currentItem();
    if (!node)
        return;
    const QString name = node->text(0);
    if (!shell::managerConfirms(u"卸载 "_qs + name, u"如果您卸载 "_qs + name + u"，那就不能再使用它提供的功能，您确定要卸载 "_qs
                                                        + name + u" 吗？"_qs))
        return;
    cAddin *addin = addinOf(node);
    if (!addin)
        return;
    // removed with its folder when the program closes
    addin->Status = cAddin::MarkedForRemoval;
    node->setIcon(0, QApplication::style()->standardIcon(QStyle::SP_TrashIcon));
    tvTree_NodeClick(node);
}

void frmAddinManager::ShowAddinOptions()
{
    const cAddin *addin = addinOf(tvTree->currentItem());
    if (addin && addin->AddinOption)
        g_oAddins->ExcuteExtenShortcut(addin->AddinOption->ClassName, addin->AddinOption->ShortCut);
}
