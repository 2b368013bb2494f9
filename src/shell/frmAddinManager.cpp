/*
 * Lists the add-ins of g_oAddins in a tree and lets the user install, remove and configure them. A
 * node stores the add-in's ID rather than a pointer, and addinOf looks the add-in up again on each
 * use. The add-in's Status decides which buttons nodeClicked enables and which description it
 * shows. Installing adds a new entry to the collection, while removing just marks the entry, so
 * both kinds of change remain visible in the tree until the program closes.
 */
#include "shell/frmAddinManager.h"

#include "addins/XmlDocument.h"
#include "addins/cAddinsCollection.h"
#include "addins/mUtility.h"
#include "shell/ModuleTitle.h"

#include <QAction>
#include <QApplication>
#include <QStyle>
#include <QTreeWidget>

namespace {

// The stored key is "K" followed by the ID, as addNode writes it; mid(1) drops the "K", so "Kabc"
// finds the add-in "abc". The result is null without a node, without a collection or for an
// unknown ID, and callers have to test it. The add-in stays the property of the collection.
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
    // A description that cannot be read gives an empty list. Imports are listed in file order, and
    // a library named twice appears twice.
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
    // A temporary add-in, used to read the description and dropped on return; addInstalled reads
    // the description again for the one it keeps. A refusal fills the first member of the result
    // with its reason, and acceptance leaves that member empty.
    cAddin addin;
    if (addin.Initialize(descriptionFile, false) != 0 || addin.ID.isEmpty())
        return {u"文件夹“%1”中的插件描述无法读取或没有插件标识"_qs.arg(folderName), {}, {}};
    if (g_oAddins->addin(addin.ID))
        return {u"已安装标识为“%1”的插件"_qs.arg(addin.ID), {}, {}};
    const QStringList libraries = importedLibraries(descriptionFile);
    // The four texts go in with a single arg call, so a "%2" inside an add-in's name is not
    // mistaken for a place to fill.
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
    : PackageManager(shell::PackageKind::Addin, parent)
    , m_uninstall(button(u"UnInstall"_qs))
    , m_option(button(u"Option"_qs))
{
    // "Upgrade" has no action and stays disabled
    connect(button(u"Install"_qs), &QAction::triggered, this, &frmAddinManager::InstallAddinPackage);
    // These two actions are kept as members because nodeClicked switches them with the selection;
    // installing does not depend on a selected node.
    connect(m_uninstall, &QAction::triggered, this, &frmAddinManager::UninstallSelectedAddin);
    connect(m_option, &QAction::triggered, this, &frmAddinManager::ShowAddinOptions);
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
    // Returns before the clear, so an empty collection leaves the tree as it is. Past this test
    // there is at least one node, which makes the selection of item 0 valid.
    if (!g_oAddins || g_oAddins->Addins().empty())
        return;
    tvTree->clear();
    for (const auto &addin : g_oAddins->Addins())
        addNode(*addin);
    selectNode(tvTree->topLevelItem(0));
}

void frmAddinManager::nodeClicked(QTreeWidgetItem *node)
{
    const cAddin *addin = addinOf(node);
    // With no add-in behind the node there is nothing to remove or configure; the labels and the
    // picture keep what they showed.
    if (!addin) {
        m_uninstall->setEnabled(false);
        m_option->setEnabled(false);
        return;
    }
    lblVersion->setText(addin->Version);
    lblProvider->setText(addin->Provider);
    switch (addin->Status) {
    // Not loaded in this run, so its options cannot be opened, but it can already be marked for
    // removal.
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
        // Options can be opened just for an add-in that brings its own entry for them.
        m_option->setEnabled(addin->AddinOption != nullptr);
        break;
    }
    imgShow->setPixmap(addin->DemoPic);
}

void frmAddinManager::InstallAddinPackage()
{
    // checkAddin and addInstalled use g_oAddins without a test of their own, so this one has to
    // come first.
    if (!g_oAddins)
        return;
    installChosenPackage(g_oAddins->Path, g_oAddins->ConfigFile, checkAddin);
}

QTreeWidgetItem *frmAddinManager::addInstalled(const QString &descriptionFile)
{
    auto addin = std::make_unique<cAddin>();
    // The ID is compared with the collection again, because the lookup by ID needs it to be
    // unique. Null means that nothing was added.
    if (addin->Initialize(descriptionFile, false) != 0 || g_oAddins->addin(addin->ID))
        return nullptr;
    addin->Status = cAddin::InstalledThisRun;
    // The node is made before the move, which leaves the local pointer empty.
    QTreeWidgetItem *node = addNode(*addin);
    g_oAddins->Addins().push_back(std::move(addin));
    return node;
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
    // Looked up after the confirmation, so no pointer to an add-in is held while the user is being
    // asked.
    cAddin *addin = addinOf(node);
    if (!addin)
        return;
    // removed with its folder when the program closes
    addin->Status = cAddin::MarkedForRemoval;
    node->setIcon(0, QApplication::style()->standardIcon(QStyle::SP_TrashIcon));
    // Shows the new state at once: the text changes to the removal notice and both buttons go off.
    nodeClicked(node);
}

void frmAddinManager::ShowAddinOptions()
{
    const cAddin *addin = addinOf(tvTree->currentItem());
    // A non-null add-in came out of g_oAddins, so the collection needs no test of its own here.
    if (addin && addin->AddinOption)
        g_oAddins->ExcuteExtenShortcut(addin->AddinOption->ClassName, addin->AddinOption->ShortCut);
}
