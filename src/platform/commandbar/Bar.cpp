/*
 * Keeps an ordered list of items and mirrors it into the widgets that show it. Appending and
 * inserting both end in place(), which changes the list first and then the live views, so that
 * both keep one order. A view that joins later gets the current items from addView(), and menu()
 * builds the drop-down on first use and joins it the same way.
 */
#include "platform/commandbar/Bar.h"

#include "platform/commandbar/CommandItem.h"

#include <QAction>
#include <QMenu>

namespace platform::commandbar {

Bar::Bar(const QString &name, const QString &title, QWidget *menuParent)
    : m_name(name)
    , m_title(title)
    , m_menuParent(menuParent)
{
}

Bar::~Bar()
{
    delete m_menu.data();
}

bool Bar::append(CommandItem *item)
{
    return place(item, nullptr, true);
}

bool Bar::insertBefore(CommandItem *item, CommandItem *before)
{
    return before && place(item, before, false);
}

bool Bar::insertAfter(CommandItem *item, CommandItem *after)
{
    return after && place(item, after, true);
}

bool Bar::place(CommandItem *item, CommandItem *reference, bool after)
{
    if (!item || item == reference || (reference && !m_items.contains(reference)))
        return false;
    m_items.removeOne(item);
    // The index is taken after the removal, which can shift the reference: moving A after C in A,
    // B, C leaves B, C, so A goes in at 1 + 1 = 2.
    const qsizetype index = reference ? m_items.indexOf(reference) + (after ? 1 : 0) : m_items.size();
    m_items.insert(index, item);

    QAction *next = index + 1 < m_items.size() ? m_items.at(index + 1)->action() : nullptr;
    for (const QPointer<QWidget> &view : std::as_const(m_views)) {
        if (view)
            view->insertAction(next, item->action());
    }
    return true;
}

QMenu *Bar::menu()
{
    if (!m_menu) {
        m_menu = new QMenu(m_title, m_menuParent);
        // a menu is a window of its own: it takes the font of the strip it drops from
        m_menu->setAttribute(Qt::WA_WindowPropagation);
        addView(m_menu);
    }
    return m_menu;
}

void Bar::addView(QWidget *view)
{
    for (CommandItem *item : std::as_const(m_items))
        view->addAction(item->action());
    m_views.append(view);
}

void Bar::removeView(QWidget *view)
{
    for (CommandItem *item : std::as_const(m_items))
        view->removeAction(item->action());
    m_views.removeAll(view);
}

} // namespace platform::commandbar
