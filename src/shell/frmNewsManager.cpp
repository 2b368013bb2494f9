/*
 * Lists the stored news items, shows the selected one and deletes the ticked ones. LoadNewsList
 * reads each subfolder's description through ReadNewsFile into m_items and gives the tree entry
 * its index there, under Qt::UserRole. ShowNews and DeleteCheckedNews find the item again through
 * that index, never through the row number. m_items must therefore keep its order and length for
 * as long as tree entries exist; only LoadNewsList rebuilds both.
 */
#include "shell/frmNewsManager.h"

#include "addins/XmlDocument.h"
#include "addins/mUtility.h"
#include "core/LibConfig.h"
#include "shell/ManagerWindows.h"
#include "shell/NewsPane.h"
#include "shell/WindowTwips.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QStackedWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QTreeWidget>

namespace {

QString newsFolder()
{
    return g_arrPaths[0] + u"InfoCenter/News"_qs;
}

} // namespace

// On failure the caller's item is left as it was. On success it is reset first, so an element that
// the file lacks leaves an empty string rather than a value from an earlier read.
bool ReadNewsFile(const QString &fileName, NewsItem &item)
{
    const std::optional<XmlElement> root = readXmlFile(fileName);
    if (!root)
        return false;
    item = NewsItem();
    item.Folder = NormalizeFolderPath(ExtractFolderPath(fileName), false);
    // Elements may come in any order and unknown ones are passed over. If one occurs twice, the
    // later text replaces the earlier.
    for (const XmlElement &child : root->children) {
        if (child.is(u"NewsID"))
            item.NewsID = child.text();
        else if (child.is(u"Subject"))
            item.Subject = child.rawText();
        else if (child.is(u"Content"))
            item.Content = child.rawText();
        else if (child.is(u"NewsType"))
            item.NewsType = child.rawText();
        else if (child.is(u"IssueTime"))
            item.IssueTime = child.text();
        else if (child.is(u"IssueOrgName"))
            item.IssueOrgName = child.rawText();
    }
    return true;
}

frmNewsManager::frmNewsManager(QWidget *parent)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                          | Qt::WindowMinMaxButtonsHint)
{
    setObjectName(u"frmNewsManager"_qs);
    setWindowTitle(u"消息管理器"_qs);
    resize(shell::twipsSize(this, 7335, 4590));

    lvTree = new QTreeWidget(this);
    lvTree->setObjectName(u"lvTree"_qs);
    lvTree->setHeaderLabels({u"消息列表"_qs});
    lvTree->setRootIsDecorated(false);
    // A tree's header ignores clicks by default; without this line sectionClicked would not fire
    // and the header could not switch the ticks.
    lvTree->header()->setSectionsClickable(true);
    connect(lvTree->header(), &QHeaderView::sectionClicked, this, [this] { ToggleAllTicks(); });
    // The signal also passes the previous entry, which the lambda drops. The current entry can be
    // null, which ShowNews handles.
    connect(lvTree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *entry) { ShowNews(entry); });

    auto *picInfo = new QWidget(this);
    picInfo->setObjectName(u"picInfo"_qs);
    picInfo->setAutoFillBackground(true);
    auto *info = new QGridLayout(picInfo);
    lblIssue = shell::managerValueLabel(u"lblIssue"_qs, picInfo);
    lblTime = shell::managerValueLabel(u"lblTime"_qs, picInfo);
    lblSubject = shell::managerValueLabel(u"lblSubject"_qs, picInfo);
    info->addWidget(new QLabel(u"发布："_qs, picInfo), 0, 0);
    info->addWidget(lblIssue, 0, 1);
    info->addWidget(new QLabel(u"时间："_qs, picInfo), 0, 2);
    info->addWidget(lblTime, 0, 3);
    info->addWidget(new QLabel(u"主题："_qs, picInfo), 1, 0);
    info->addWidget(lblSubject, 1, 1, 1, 3);
    info->setColumnStretch(1, 1);

    m_panes = new QStackedWidget(this);
    txtNews = new QTextEdit(m_panes);
    txtNews->setObjectName(u"txtNews"_qs);
    txtNews->setReadOnly(true);
    wbNews = createNewsPane(m_panes);
    wbNews->setObjectName(u"wbNews"_qs);
    // The first page added becomes the current one, so the text pane shows until an item asks for
    // the browser.
    m_panes->addWidget(txtNews);
    m_panes->addWidget(wbNews);

    QToolBar *tbStandard = shell::managerToolBar(this);
    QAction *remove = shell::managerButton(*tbStandard, u"Delete"_qs, u"删除消息"_qs);
    QAction *check = shell::managerButton(*tbStandard, u"Check"_qs, u"检查更新"_qs);
    shell::managerButton(*tbStandard, u"Option"_qs, u"消息选项"_qs);
    connect(remove, &QAction::triggered, this, &frmNewsManager::DeleteCheckedNews);
    connect(check, &QAction::triggered, this, [] {
        shell::managerMessage(u"提示"_qs, u"没有设定消息频道！"_qs, platform::ui::MessageIcon::Exclamation);
    });

    auto *layout = new QGridLayout(this);
    layout->addWidget(lvTree, 0, 0, 2, 1);
    layout->addWidget(picInfo, 0, 1);
    layout->addWidget(m_panes, 1, 1);
    layout->addWidget(tbStandard, 2, 0, 1, 2);
    // Spare width is shared 2 to 5 between the list and the details; spare height goes to the row
    // of the text or page.
    layout->setColumnStretch(0, 2);
    layout->setColumnStretch(1, 5);
    layout->setRowStretch(1, 1);

    // Runs last because it writes to the labels and panes created above.
    LoadNewsList();
}

// Leaves the browser pane alone; showFirstEntry brings the text pane to the front when no entry is
// left.
void frmNewsManager::clearDetails()
{
    for (QLabel *label : {lblIssue, lblTime, lblSubject})
        label->clear();
    txtNews->clear();
}

void frmNewsManager::showFirstEntry()
{
    if (lvTree->topLevelItemCount() == 0) {
        clearDetails();
        m_panes->setCurrentWidget(txtNews);
        return;
    }
    // Setting the current entry calls ShowNews through the signal only if the current entry
    // changes. The direct call below covers the case where the first entry is current already.
    lvTree->setCurrentItem(lvTree->topLevelItem(0));
    ShowNews(lvTree->topLevelItem(0));
}

void frmNewsManager::LoadNewsList()
{
    // The tree is emptied before m_items, because an entry's index must stay valid while the entry
    // exists: a selection change looks it up at once.
    lvTree->clear();
    m_items.clear();
    m_allTicked = false;
    clearDetails();
    const QFileInfoList folders = QDir(newsFolder()).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &folder : folders) {
        NewsItem item;
        const QString file = folder.filePath() + u"/news.xml"_qs;
        // A folder without a readable news.xml is skipped before it gets an entry or an index.
        if (!QFileInfo(file).isFile() || !ReadNewsFile(file, item))
            continue;
        auto *entry = new QTreeWidgetItem(lvTree, {item.Subject});
        // The index is the position that the append below will fill. Of folders A, B and C with B
        // unreadable, A gets 0 and C gets 1.
        entry->setData(0, Qt::UserRole, m_items.size());
        // Needed even though it is unticked: an entry without a check state shows no tick box.
        entry->setCheckState(0, Qt::Unchecked);
        m_items.append(item);
    }
    if (lvTree->topLevelItemCount() > 0)
        showFirstEntry();
}

void frmNewsManager::ShowNews(QTreeWidgetItem *entry)
{
    if (!entry)
        return;
    const NewsItem &item = m_items.at(entry->data(0, Qt::UserRole).toInt());
    lblIssue->setText(item.IssueOrgName);
    lblTime->setText(item.IssueTime);
    lblSubject->setText(item.Subject);
    // The type picks the pane: "T" shows Content as plain text, so markup in it is not
    // interpreted; "L" takes Content as an address, trimmed of surrounding white space; "W" shows
    // the page in the item's own folder.
    if (item.NewsType == u"T"_qs) {
        txtNews->setPlainText(item.Content);
        m_panes->setCurrentWidget(txtNews);
    } else if (item.NewsType == u"L"_qs) {
        wbNews->showAddress(QUrl(item.Content.trimmed()), item.Subject);
        m_panes->setCurrentWidget(wbNews);
    } else if (item.NewsType == u"W"_qs) {
        wbNews->showPage(item.Folder, item.Subject);
        m_panes->setCurrentWidget(wbNews);
    }
}

void frmNewsManager::ToggleAllTicks()
{
    // The flag follows header clicks alone, not ticks set by hand. With 3 of 5 entries ticked by
    // hand after loading, the first click ticks all 5 and the second clears them.
    m_allTicked = !m_allTicked;
    for (int i = 0; i < lvTree->topLevelItemCount(); ++i)
        lvTree->topLevelItem(i)->setCheckState(0, m_allTicked ? Qt::Checked : Qt::Unchecked);
}

void frmNewsManager::DeleteCheckedNews()
{
    if (!shell::managerConfirms(u"删除消息"_qs, u"是否确定删除您所选择的消息？"_qs))
        return;
    // Counts down because deleting an entry moves the later ones up. Counting up with rows 1 and 2
    // ticked, deleting row 1 would move the other into its place and the loop would step over it.
    for (int i = lvTree->topLevelItemCount() - 1; i >= 0; --i) {
        QTreeWidgetItem *entry = lvTree->topLevelItem(i);
        if (entry->checkState(0) != Qt::Checked)
            continue;
        // the item's own folder, whatever its description calls it
        RemoveFolder(m_items.at(entry->data(0, Qt::UserRole).toInt()).Folder, true, newsFolder());
        // Deleting the entry takes it out of the tree, but its element stays in m_items. Removing
        // that too would shift the indices: after item 1 of three goes, the last entry still has
        // to find its item at 2.
        delete entry;
    }
    showFirstEntry();
    lvTree->setFocus();
}
