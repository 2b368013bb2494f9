/*
 * Wraps one QAction and keeps beside it the state that the action cannot hold for the program. The
 * action is shared by the views of the bars, so a changed caption, icon or mark shows in all of
 * them. The drop-down depends on both a flag and a bar, and either setter reapplies the pair, so
 * their order does not matter.
 */
#include "platform/commandbar/CommandItem.h"

#include "platform/commandbar/Bar.h"
#include "platform/commandbar/ShortcutKey.h"

#include <QAction>
#include <QMenu>

namespace platform::commandbar {

CommandItem::CommandItem(const QString &key, int image, const QString &caption, ItemStyle style,
                         const QString &tipText, int shortcutKey, int shiftMask)
    : m_key(key)
    , m_image(image)
    , m_style(style)
    , m_tipText(tipText)
    , m_shortcutKey(shortcutKey)
    , m_shiftMask(shiftMask)
    , m_action(std::make_unique<QAction>())
{
    m_action->setObjectName(key);
    m_action->setText(caption);
    m_action->setSeparator(style == ItemStyle::Separator);
    m_action->setCheckable(style == ItemStyle::Check);
    if (!tipText.isEmpty())
        m_action->setToolTip(tipText);
    m_action->setShortcut(keySequenceOf(shortcutKey, shiftMask));
}

CommandItem::~CommandItem() = default;

QString CommandItem::caption() const
{
    return m_action->text();
}

void CommandItem::setCaption(const QString &caption)
{
    m_action->setText(caption);
}

// The mark is stored apart from the action because a click toggles the action itself; the control
// restores it from this copy.
void CommandItem::setChecked(bool on)
{
    m_checked = on;
    m_action->setChecked(on);
}

void CommandItem::setDropDown(bool on)
{
    m_dropDown = on;
    applyDropDown();
}

void CommandItem::setDropDownBar(Bar *bar)
{
    m_dropDownBar = bar;
    applyDropDown();
}

void CommandItem::applyImages(const QList<QIcon> &images)
{
    // With three images, numbers 1 to 3 give list positions 0 to 2, while 0 and 4 clear the icon.
    const bool inList = m_image >= 1 && m_image <= images.size();
    m_action->setIcon(inList ? images.at(m_image - 1) : QIcon());
}

void CommandItem::applyDropDown()
{
    m_action->setMenu(m_dropDown && m_dropDownBar ? m_dropDownBar->menu()
                                                   : static_cast<QMenu *>(nullptr));
}

} // namespace platform::commandbar
