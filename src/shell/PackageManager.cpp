/*
 * Lays out the dialog shared by the add-in and theme managers and runs the installation of a
 * package the user picks. The kind chooses a row of words that supplies the texts, width, file
 * extension and one button, and it also decides the arrangement. Derived classes fill the tree and
 * the detail fields: clicks and code selections both reach them through nodeClicked(), and freshly
 * installed items through addInstalled().
 */
#include "shell/PackageManager.h"

#include "addins/mUtility.h"
#include "shell/SiblingModules.h"
#include "shell/WindowTwips.h"

#include <QAction>
#include <QGridLayout>
#include <QToolBar>
#include <QTreeWidget>

namespace shell {

namespace {

// The words of a kind: its short and full name, its package's file extension, the install
// question ("%1" the package), the window's width in twips, and the key and caption of its own
// button.
struct KindWords
{
    const char16_t *objectName;
    const char16_t *word;
    const char16_t *fullWord;
    const char16_t *extension;
    const char16_t *question;
    int widthTwips;
    const char16_t *ownKey;
    const char16_t *ownCaption;
};

// Rows are picked by position in wordsOf(): add-ins first, themes second. A new kind needs its own
// row and a wider choice there, since whatever is not Addin now gets the theme row.
constexpr KindWords kKinds[] = {
    {u"frmAddinManager", u"插件", u"插件", u"vpz", u"是否确定从%1中安装插件？", 7365, u"Option", u"插件选项"},
    {u"frmThemeManager", u"主题", u"界面主题", u"vtz", u"是否确定从 %1 中安装界面主题？", 7380, u"Apply", u"应用主题"},
};

const KindWords &wordsOf(PackageKind kind)
{
    return kKinds[kind == PackageKind::Addin ? 0 : 1];
}

QString text(const char16_t *chars)
{
    return QString::fromUtf16(chars);
}

} // namespace

PackageManager::PackageManager(PackageKind kind, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , m_kind(kind)
{
    const KindWords &words = wordsOf(kind);
    const QString word = text(words.word);
    const bool showsProvider = kind == PackageKind::Addin;
    const bool toolBarOnTop = kind == PackageKind::Theme;
    setObjectName(text(words.objectName));
    setWindowTitle(word + u"管理器"_qs);
    setFixedSize(twipsSize(this, words.widthTwips, 4605));

    QToolBar *tbStandard = managerToolBar(this);
    managerButton(*tbStandard, u"Install"_qs, u"安装"_qs + word);
    const std::pair<QString, QString> buttons[] = {
        {u"UnInstall"_qs, u"卸载"_qs + word}, {u"Upgrade"_qs, u"检查更新"_qs}, {text(words.ownKey), text(words.ownCaption)}};
    // These three start disabled, leaving only the install button usable while no item is
    // selected; a derived manager can reach them through button().
    for (const auto &[key, caption] : buttons)
        managerButton(*tbStandard, key, caption)->setEnabled(false);

    tvTree = managerTree(this);
    // itemClicked comes from the user's mouse only, which is why selectNode() calls nodeClicked()
    // itself after setting the current item.
    connect(tvTree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *node) { nodeClicked(node); });

    auto *picInfo = new QWidget(this);
    picInfo->setObjectName(u"picInfo"_qs);
    auto *info = new QGridLayout(picInfo);
    lblVersion = managerValueLabel(u"lblVersion"_qs, picInfo);
    lblDesc = managerValueLabel(u"lblDesc"_qs, picInfo);
    lblDesc->setWordWrap(true);
    info->addWidget(new QLabel(u"版本："_qs, picInfo), 0, 0);
    info->addWidget(lblVersion, 0, 1);
    int valueColumns = 1;
    // For themes lblProvider stays null, so code that fills in the details must not touch it
    // there. With the provider shown, the description spans columns 1 to 3 to run beneath it;
    // otherwise it takes column 1 alone.
    if (showsProvider) {
        lblProvider = managerValueLabel(u"lblProvider"_qs, picInfo);
        info->addWidget(new QLabel(u"提供者："_qs, picInfo), 0, 2);
        info->addWidget(lblProvider, 0, 3);
        info->setColumnStretch(3, 1);
        valueColumns = 3;
    }
    info->addWidget(new QLabel(u"描述："_qs, picInfo), 1, 0, Qt::AlignTop);
    info->addWidget(lblDesc, 1, 1, 1, valueColumns);
    info->setColumnStretch(1, 1);

    imgShow = managerPicture(this);

    auto *lblGetOther = new QLabel(u"<a href=\"#\">获取更多的"_qs + word + u"</a>"_qs, this);
    lblGetOther->setObjectName(u"lblGetOther"_qs);
    lblGetOther->setCursor(Qt::PointingHandCursor);
    connect(lblGetOther, &QLabel::linkActivated, this, [] { openMakerHomePage(); });

    auto *layout = new QGridLayout(this);
    // For themes the tool bar fills row 0, so the details are in row 1, the picture in row 2, the
    // link in row 3, and the tree spans rows 1 to 3. For add-ins everything moves up one row: the
    // tree spans rows 0 and 1, and the tool bar lies in row 2, with the link at its right end.
    const int top = toolBarOnTop ? 1 : 0;
    if (toolBarOnTop)
        layout->addWidget(tbStandard, 0, 0, 1, 2);
    layout->addWidget(tvTree, top, 0, toolBarOnTop ? 3 : 2, 1);
    layout->addWidget(picInfo, top, 1);
    layout->addWidget(imgShow, top + 1, 1);
    if (!toolBarOnTop)
        layout->addWidget(tbStandard, top + 2, 0, 1, 2);
    layout->addWidget(lblGetOther, top + 2, 1, Qt::AlignRight);
    layout->setColumnStretch(0, 2);
    layout->setColumnStretch(1, toolBarOnTop ? 3 : 5);
    layout->setRowStretch(top + 1, 1);
}

QAction *PackageManager::button(const QString &key) const
{
    // Searches by object name, so an unknown key gives null.
    return findChild<QAction *>(key);
}

void PackageManager::selectNode(QTreeWidgetItem *node)
{
    tvTree->setCurrentItem(node);
    nodeClicked(node);
}

void PackageManager::installChosenPackage(const QString &folder, const QString &configFile,
                                          const PackageInstall::Check &check)
{
    const KindWords &words = wordsOf(m_kind);
    const QString fullWord = text(words.fullWord);
    const QString extension = text(words.extension);
    // The second argument fills both "%2" places, so add-ins get the filter "插件文件 (*.vpz)|*.vpz"
    // followed by the one for all files.
    const QString package = ShowOpenFileDialog(
        this, u"选择要安装的"_qs + fullWord,
        u"%1文件 (*.%2)|*.%2|所有文件(*.*)|*.*"_qs.arg(text(words.word), extension), QString());
    if (package.isEmpty())
        return;
    PackageInstall install(folder, configFile);
    const PackageTexts texts{fullWord + u"文件无效！"_qs, u"不能安装该"_qs + fullWord + u"：\n"_qs,
                             text(words.question).arg(package)};
    // A package may bring several items; each one that addInstalled() accepts is selected in turn,
    // so the last accepted one stays selected. A null node is skipped.
    for (const QString &descriptionFile : installPackage(install, package, check, texts))
        if (QTreeWidgetItem *node = addInstalled(descriptionFile))
            selectNode(node);
}

} // namespace shell
