#pragma once

// One item of a command bar: a command, a separator or a check item, with the key by which
// the program recognises it. The control that created it owns it; every bar that holds it
// shows the same action.

#include <QIcon>
#include <QList>
#include <QString>

#include <memory>

class QAction;

namespace platform::commandbar {

class Bar;

enum class ItemStyle : int { Command = 0, Separator = 1, Check = 4 };

class CommandItem final
{
public:
    ~CommandItem();
    CommandItem(const CommandItem &) = delete;
    CommandItem &operator=(const CommandItem &) = delete;

    QString key() const { return m_key; }
    int image() const { return m_image; }
    ItemStyle style() const { return m_style; }
    QString tipText() const { return m_tipText; }
    int shortcutKey() const { return m_shortcutKey; }
    int shiftMask() const { return m_shiftMask; }

    QString caption() const;
    void setCaption(const QString &caption);

    // The check mark changes only by this call, also when the user chooses a check item.
    bool checked() const { return m_checked; }
    void setChecked(bool on);

    // The item opens its drop-down bar when the flag is set and a bar is given.
    bool dropDown() const { return m_dropDown; }
    void setDropDown(bool on);
    Bar *dropDownBar() const { return m_dropDownBar; }
    void setDropDownBar(Bar *bar);

    // What the bars' menus and buttons show.
    QAction *action() const { return m_action.get(); }

private:
    friend class CommandBar;
    CommandItem(const QString &key, int image, const QString &caption, ItemStyle style,
                const QString &tipText, int shortcutKey, int shiftMask);

    // Image n of the list is the item's picture (1-based); 0 or a number beyond the list none.
    void applyImages(const QList<QIcon> &images);
    void applyDropDown();

    QString m_key;
    int m_image;
    ItemStyle m_style;
    QString m_tipText;
    int m_shortcutKey;
    int m_shiftMask;
    bool m_checked = false;
    bool m_dropDown = false;
    Bar *m_dropDownBar = nullptr;
    std::unique_ptr<QAction> m_action;
};

} // namespace platform::commandbar
