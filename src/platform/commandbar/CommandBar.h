#pragma once

// The command-bar control: one strip (a menu bar or a toolbar) with its item collection,
// its bar collection, the bar that it shows and its image list. Items are found by key and
// bars by name, both compared exactly; choosing an item raises itemExecuted.

#include "platform/commandbar/Bar.h"
#include "platform/commandbar/CommandItem.h"

#include <QHash>
#include <QIcon>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <vector>

namespace platform::commandbar {

class CommandBar final : public QObject
{
    Q_OBJECT

public:
    enum class Kind { MenuBar, ToolBar };

    // The strip is created as a child of parent; the control deletes it with itself.
    explicit CommandBar(Kind kind, QWidget *parent = nullptr);
    ~CommandBar() override;

    Kind kind() const { return m_kind; }
    // A QMenuBar or a QToolBar.
    QWidget *widget() const { return m_widget; }

    // The new item, or nullptr when the key is empty or taken.
    CommandItem *addItem(const QString &key, int image, const QString &caption, ItemStyle style,
                         const QString &tipText = QString(), int shortcutKey = 0,
                         int shiftMask = 0);
    // nullptr when no item has the key.
    CommandItem *item(const QString &key) const;
    // In the order of creation.
    QList<CommandItem *> items() const;

    // The new bar, or nullptr when the name is taken.
    Bar *addBar(const QString &name, const QString &title);
    Bar *bar(const QString &name) const;
    // In the order of creation.
    QList<Bar *> bars() const;

    void setShownBar(Bar *bar);
    Bar *shownBar() const { return m_shownBar; }

    void setImageList(const QList<QIcon> &images);
    // Off while items and bars are built, so that the strip is drawn once afterwards.
    void setUpdating(bool on);

signals:
    void itemExecuted(platform::commandbar::CommandItem *item);

private:
    void onTriggered(CommandItem *item);

    Kind m_kind;
    QPointer<QWidget> m_widget;
    std::vector<std::unique_ptr<CommandItem>> m_items;
    QHash<QString, CommandItem *> m_itemsByKey;
    std::vector<std::unique_ptr<Bar>> m_bars;
    QHash<QString, Bar *> m_barsByName;
    Bar *m_shownBar = nullptr;
    QList<QIcon> m_images;
};

} // namespace platform::commandbar
