/*
 * Walks the add-ins' extensions below the main menu's path and turns their menu items into command
 * items of the matching bars. Each item is checked for a usable id, created, captioned and then
 * placed. Extensions are handled in the order the collection gives them, so a bar opened by one
 * item can be filled by an extension that comes later.
 */
#include "shell/MergeAddinMenus.h"

#include "addins/cAddinsCollection.h"
#include "core/LibLog.h"
#include "shell/CommandDispatch.h"

using platform::commandbar::Bar;
using platform::commandbar::CommandBar;
using platform::commandbar::CommandItem;
using platform::commandbar::ItemStyle;

namespace shell {

namespace {

void logMisplaced(const QString &id, const QString &reference)
{
    LIB_WriteLogFile(QStringLiteral("MergeAddinMenus"),
                     QStringLiteral("插件菜单项 ") + id + QStringLiteral(" 的位置 ") + reference
                         + QStringLiteral(" 不在其菜单中，已加在菜单末尾"));
}

void place(Bar &bar, CommandItem *item, CommandItem *after, CommandItem *before, const QString &id,
           const QString &reference)
{
    // Just one reference is tried: when the after item exists but the insertion fails, the before
    // item is not consulted and the new item goes to the end.
    if (after ? bar.insertAfter(item, after) : before ? bar.insertBefore(item, before) : false)
        return;
    if (!reference.isEmpty())
        logMisplaced(id, reference);
    bar.append(item);
}

void mergeItem(CommandBar &cmdBar, Bar &bar, const cExtenItem &extenItem)
{
    const QString id = extenItem.GetAttributeValue(QStringLiteral("id"));
    // an add-in never takes over a command of the main window, also one that has no item
    if (id.isEmpty() || cmdBar.item(id) || isMenuCommandKey(id))
        return;
    const QString afterKey = extenItem.GetAttributeValue(QStringLiteral("insertafter"));
    const QString beforeKey = extenItem.GetAttributeValue(QStringLiteral("insertbefore"));
    // Both references are looked up before the new item exists, so an item that names itself as
    // its reference finds nothing and lands at the end, with a log entry. An unknown "insertafter"
    // key still lets a known "insertbefore" item decide the place.
    CommandItem *after = afterKey.isEmpty() ? nullptr : cmdBar.item(afterKey);
    CommandItem *before = beforeKey.isEmpty() ? nullptr : cmdBar.item(beforeKey);
    CommandItem *item = cmdBar.addItem(id, 0, QString(), ItemStyle::Command);
    item->setCaption(extenItem.GetAttributeValue(QStringLiteral("label")));
    const bool opensMenu =
        extenItem.GetAttributeValue(QStringLiteral("menu")).compare(u"true", Qt::CaseInsensitive) == 0;
    item->setDropDown(opensMenu);
    place(bar, item, after, before, id, afterKey.isEmpty() ? beforeKey : afterKey);
    // A bar that already has this id is kept, not created a second time.
    if (opensMenu && !cmdBar.bar(id))
        item->setDropDownBar(cmdBar.addBar(id, QString()));
}

} // namespace

void MergeAddinMenus(CommandBar &cmdBar, const cAddinsCollection &addins)
{
    QList<cExtension *> extensions;
    addins.GetExtensByPath(MainMenuExtensionPath.toString(), extensions);
    cmdBar.setUpdating(false);
    for (const cExtension *extension : std::as_const(extensions)) {
        // An extension whose path names no existing bar is skipped without a log entry.
        Bar *bar = cmdBar.bar(extension->GetChildPathKey(QStringLiteral("%MainMenu%")));
        if (!bar)
            continue;
        for (const auto &item : extension->Items())
            if (item->ItemKey.compare(MenuItemKind, Qt::CaseInsensitive) == 0)
                mergeItem(cmdBar, *bar, *item);
    }
    cmdBar.setUpdating(true);
}

} // namespace shell
