#pragma once

// A bar of a command bar: a name, a title and an ordered list of the control's items. It is
// shown as the control's strip or as the drop-down menu of an item.

#include <QList>
#include <QPointer>
#include <QMenu>
#include <QString>
#include <QWidget>

namespace platform::commandbar {

class CommandItem;

class Bar final
{
public:
    ~Bar();
    Bar(const Bar &) = delete;
    Bar &operator=(const Bar &) = delete;

    QString name() const { return m_name; }
    QString title() const { return m_title; }
    const QList<CommandItem *> &items() const { return m_items; }

    // Place an item at the end, before or after an item of this bar. An item stands on a bar
    // once: placing it again moves it. False, and nothing placed, for no item or a reference
    // that is not on this bar.
    bool append(CommandItem *item);
    bool insertBefore(CommandItem *item, CommandItem *before);
    bool insertAfter(CommandItem *item, CommandItem *after);

    // The drop-down menu that shows the bar's items.
    QMenu *menu();

private:
    friend class CommandBar;
    Bar(const QString &name, const QString &title, QWidget *menuParent);

    bool place(CommandItem *item, CommandItem *reference, bool after);
    // A view is a widget that shows the bar's items in order: its menu, the control's strip.
    void addView(QWidget *view);
    void removeView(QWidget *view);

    QString m_name;
    QString m_title;
    QList<CommandItem *> m_items;
    QPointer<QWidget> m_menuParent;
    QPointer<QMenu> m_menu;
    QList<QPointer<QWidget>> m_views;
};

} // namespace platform::commandbar
