/*
 * Owns the items, the bars and the strip widget of one control, and joins them. Items and bars are
 * held in creation order by owning vectors, while the hashes hold plain pointers into them for
 * lookup. The strip is a view of the shown bar, so later changes to that bar reach it without a
 * call here. A triggered action passes through onTriggered() and leaves as itemExecuted.
 */
#include "platform/commandbar/CommandBar.h"

#include <QAction>
#include <QMenuBar>
#include <QToolBar>

namespace platform::commandbar {

CommandBar::CommandBar(Kind kind, QWidget *parent)
    : m_kind(kind)
{
    if (kind == Kind::MenuBar) {
        m_widget = new QMenuBar(parent);
    } else {
        auto *toolBar = new QToolBar(parent);
        toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        m_widget = toolBar;
    }
}

CommandBar::~CommandBar()
{
    // the strip and the menus first, while the actions they show still exist
    delete m_widget.data();
    // Each bar deletes its menu, which shows actions owned by the items, so the bars go before the
    // items.
    m_bars.clear();
    m_items.clear();
}

CommandItem *CommandBar::addItem(const QString &key, int image, const QString &caption,
                                 ItemStyle style, const QString &tipText, int shortcutKey,
                                 int shiftMask)
{
    if (key.isEmpty() || m_itemsByKey.contains(key))
        return nullptr;
    auto *item = new CommandItem(key, image, caption, style, tipText, shortcutKey, shiftMask);
    m_items.emplace_back(item);
    m_itemsByKey.insert(key, item);
    // An item added after setImageList() gets its picture here; earlier ones get theirs when the
    // list is set.
    item->applyImages(m_images);
    connect(item->action(), &QAction::triggered, this, [this, item] { onTriggered(item); });
    return item;
}

CommandItem *CommandBar::item(const QString &key) const
{
    return m_itemsByKey.value(key);
}

QList<CommandItem *> CommandBar::items() const
{
    QList<CommandItem *> list;
    list.reserve(qsizetype(m_items.size()));
    for (const auto &item : m_items)
        list.append(item.get());
    return list;
}

Bar *CommandBar::addBar(const QString &name, const QString &title)
{
    if (m_barsByName.contains(name))
        return nullptr;
    auto *bar = new Bar(name, title, m_widget);
    m_bars.emplace_back(bar);
    m_barsByName.insert(name, bar);
    return bar;
}

Bar *CommandBar::bar(const QString &name) const
{
    return m_barsByName.value(name);
}

QList<Bar *> CommandBar::bars() const
{
    QList<Bar *> list;
    list.reserve(qsizetype(m_bars.size()));
    for (const auto &bar : m_bars)
        list.append(bar.get());
    return list;
}

// The old bar's actions leave the strip before the new bar's are added. A null bar leaves the
// strip without items and keeps its last window title.
void CommandBar::setShownBar(Bar *bar)
{
    if (bar == m_shownBar)
        return;
    if (m_shownBar)
        m_shownBar->removeView(m_widget);
    m_shownBar = bar;
    if (bar) {
        bar->addView(m_widget);
        m_widget->setWindowTitle(bar->title());
    }
}

void CommandBar::setImageList(const QList<QIcon> &images)
{
    m_images = images;
    for (const auto &item : m_items)
        item->applyImages(m_images);
}

void CommandBar::setUpdating(bool on)
{
    m_widget->setUpdatesEnabled(on);
}

// Restoring the mark with setChecked() emits toggled but not triggered, so it does not lead back
// here.
void CommandBar::onTriggered(CommandItem *item)
{
    // the action has toggled itself; the mark is the program's to set
    if (item->style() == ItemStyle::Check)
        item->action()->setChecked(item->checked());
    emit itemExecuted(item);
}

} // namespace platform::commandbar
