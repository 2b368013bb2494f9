/*
 * Runs a package install from check to result message, and builds the small widgets that manager
 * windows are made of. The install passes through preparation, the user's consent and the move
 * into place, and a failure at any stage ends it with an empty list. The widget helpers hand the
 * parent's ownership on to Qt and set object names.
 */
#include "shell/ManagerWindows.h"

#include "core/LibBaseData.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QStyle>

namespace shell {

// An empty result covers a bad package, a refusal, a No and a failed move alike, so a caller
// cannot tell them apart from the list.
QStringList installPackage(PackageInstall &install, const QString &package, const PackageInstall::Check &check,
                           const PackageTexts &texts)
{
    using platform::ui::MessageIcon;
    switch (install.Prepare(package, check)) {
    case PackageInstall::Outcome::NoDescription:
        managerMessage(u"错误提示"_qs, texts.invalid, MessageIcon::Stop);
        return {};
    case PackageInstall::Outcome::Refused:
        managerMessage(u"错误提示"_qs, texts.refused + install.Refusal(), MessageIcon::Stop);
        return {};
    case PackageInstall::Outcome::Ready:
        break;
    }
    // Nothing has been moved into place yet, so a No needs no undoing here. The summaries follow
    // the question after a blank line, one to a line.
    if (!managerConfirms(LIB_GetSysPara(1).toString(), texts.question + u"\n\n"_qs + install.Summaries().join(u'\n')))
        return {};
    const QStringList installed = install.Install();
    if (installed.isEmpty())
        managerMessage(u"错误提示"_qs, texts.refused + install.Refusal(), MessageIcon::Stop);
    return installed;
}

QIcon managerNodeIcon(const QPixmap &icon)
{
    return icon.isNull() ? QApplication::style()->standardIcon(QStyle::SP_DesktopIcon) : QIcon(icon);
}

QTreeWidget *managerTree(QWidget *parent)
{
    auto *tree = new QTreeWidget(parent);
    tree->setObjectName(u"tvTree"_qs);
    tree->setHeaderHidden(true);
    tree->setRootIsDecorated(false);
    return tree;
}

QLabel *managerValueLabel(const QString &name, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

QToolBar *managerToolBar(QWidget *parent)
{
    auto *bar = new QToolBar(parent);
    bar->setObjectName(u"tbStandard"_qs);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return bar;
}

QAction *managerButton(QToolBar &bar, const QString &key, const QString &caption)
{
    QAction *action = bar.addAction(caption);
    action->setObjectName(key);
    return action;
}

QLabel *managerPicture(QWidget *parent)
{
    auto *picture = new QLabel(parent);
    picture->setObjectName(u"imgShow"_qs);
    picture->setScaledContents(true);
    picture->setFrameShape(QFrame::StyledPanel);
    // An explicit minimum overrides the one QLabel takes from its pixmap, so a large picture does
    // not keep the layout from shrinking.
    picture->setMinimumSize(1, 1);
    return picture;
}

} // namespace shell
