/*
 * Checks that a CommandBar keeps its items and bars by key, and that changes to them reach the Qt
 * actions, menus and strip widget. The usual path is that items are added to the control, bars
 * place them in order, and setShownBar puts one bar into the strip. An action carries its item's
 * key as object name, so the order in a bar, its menu and the strip can be compared as lists of
 * strings. Items belong to the control rather than to one bar, so the same item can be placed on
 * two bars.
 */
#include "platform/commandbar/CommandBar.h"
#include "platform/commandbar/ShortcutKey.h"
#include "support/TestMain.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolBar>

using namespace platform::commandbar;
using namespace Qt::StringLiterals;

namespace {

// The item keys of the actions a widget shows, in order.
QStringList shownKeys(const QWidget *view)
{
    // Relies on the object name of an action being its item's key; an action the widget added on
    // its own would show up here as an extra entry.
    QStringList keys;
    for (const QAction *action : view->actions())
        keys.append(action->objectName());
    return keys;
}

// The order the bar itself reports, to be held against the order its widgets show.
QStringList keysOf(const Bar &bar)
{
    QStringList keys;
    for (const CommandItem *item : bar.items())
        keys.append(item->key());
    return keys;
}

// Each call makes a new icon with its own cache key, which lets images() tell two of them apart.
QIcon filledIcon(Qt::GlobalColor color)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(color);
    return QIcon(pixmap);
}

// Applies "append:x", "before:x:y" or "after:x:y" to the bar; the result of each call.
QList<bool> applyPlacements(CommandBar &control, Bar &bar, const QStringList &steps)
{
    QList<bool> results;
    for (const QString &step : steps) {
        const QStringList parts = step.split(u':');
        // value() gives an empty string where a step has no such part, so "append:a" looks up an
        // empty reference that the append branch leaves alone. An unknown key such as "x" gives
        // nullptr, which goes on to the bar so that its refusal can be tested.
        CommandItem *item = control.item(parts.value(1));
        CommandItem *reference = control.item(parts.value(2));
        if (parts.at(0) == "append"_L1)
            results.append(bar.append(item));
        else if (parts.at(0) == "before"_L1)
            results.append(bar.insertBefore(item, reference));
        else
            results.append(bar.insertAfter(item, reference));
    }
    return results;
}

} // namespace

class TestCommandBar : public QObject
{
    Q_OBJECT

private slots:
    void itemsByKey()
    {
        CommandBar control(CommandBar::Kind::MenuBar);
        // Key 70 is the letter F, so with the Ctrl mask the action must carry Ctrl+F, as checked
        // below.
        CommandItem *find = control.addItem(u"mnuFind"_s, 0, u"查找(&F)"_s, ItemStyle::Command,
                                            u"查找"_s, 70, ShiftMaskCtrl);
        QVERIFY(find);
        QVERIFY(control.addItem(u"mnuS1"_s, 0, QString(), ItemStyle::Separator));
        QVERIFY(control.addItem(u"mnuTool"_s, 0, u"工具栏"_s, ItemStyle::Check));

        // a key is taken once, exactly as written; the first item keeps it
        QCOMPARE(control.addItem(u"mnuFind"_s, 0, u"另一个"_s, ItemStyle::Command), nullptr);
        // An empty key is refused in the same way as a taken one.
        QCOMPARE(control.addItem(QString(), 0, u"无键"_s, ItemStyle::Command), nullptr);
        // Differs from "mnuFind" in case alone and still counts as a new key.
        QVERIFY(control.addItem(u"MNUFIND"_s, 0, u"大写"_s, ItemStyle::Command));
        QCOMPARE(control.item(u"mnuFind"_s), find);
        QCOMPARE(control.item(u"mnuAbsent"_s), nullptr);

        QStringList order;
        for (const CommandItem *item : control.items())
            order.append(item->key());
        // The two refused calls leave no entry behind, and the order is that of adding.
        QCOMPARE(order, (QStringList{u"mnuFind"_s, u"mnuS1"_s, u"mnuTool"_s, u"MNUFIND"_s}));

        QCOMPARE(find->caption(), u"查找(&F)"_s);
        QCOMPARE(find->tipText(), u"查找"_s);
        QCOMPARE(find->action()->toolTip(), u"查找"_s);
        QCOMPARE(find->action()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F));
        QVERIFY(control.item(u"mnuS1"_s)->action()->isSeparator());
        QVERIFY(control.item(u"mnuTool"_s)->action()->isCheckable());
        QVERIFY(!find->action()->isCheckable());

        // The action already has the first caption, so a setter that changed only the item's own
        // copy would fail here.
        find->setCaption(u"查找表格文本"_s);
        QCOMPARE(find->action()->text(), u"查找表格文本"_s);
    }

    void barsByName()
    {
        CommandBar control(CommandBar::Kind::MenuBar);
        Bar *main = control.addBar(u"MenuMain"_s, u"菜单栏"_s);
        QVERIFY(main);
        QCOMPARE(control.addBar(u"MenuMain"_s, QString()), nullptr);
        Bar *tool = control.addBar(u"mnuTool"_s, QString());
        QCOMPARE(control.bar(u"MenuMain"_s), main);
        // Bar names are matched by case too, so this finds nothing.
        QCOMPARE(control.bar(u"menumain"_s), nullptr);
        QCOMPARE(control.bars(), (QList<Bar *>{main, tool}));
        QCOMPARE(main->title(), u"菜单栏"_s);
    }

    // The bar, its drop-down menu and the strip that shows it hold the same items in order.
    void placement_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("appended in order") << QStringList{u"append:a"_s, u"append:b"_s, u"append:c"_s}
                                           << QStringList{u"a"_s, u"b"_s, u"c"_s};
        QTest::newRow("before the first") << QStringList{u"append:a"_s, u"append:b"_s, u"before:c:a"_s}
                                          << QStringList{u"c"_s, u"a"_s, u"b"_s};
        QTest::newRow("before a middle one")
            << QStringList{u"append:a"_s, u"append:b"_s, u"append:c"_s, u"before:d:b"_s}
            << QStringList{u"a"_s, u"d"_s, u"b"_s, u"c"_s};
        QTest::newRow("after the last") << QStringList{u"append:a"_s, u"append:b"_s, u"after:c:b"_s}
                                        << QStringList{u"a"_s, u"b"_s, u"c"_s};
        QTest::newRow("after a middle one")
            << QStringList{u"append:a"_s, u"append:b"_s, u"append:c"_s, u"after:d:a"_s}
            << QStringList{u"a"_s, u"d"_s, u"b"_s, u"c"_s};
        // An item stands on a bar once at most: placing it again takes it from its old place, so
        // a, b, c becomes b, c, a and not a, b, c, a.
        QTest::newRow("placed again: moved to the end")
            << QStringList{u"append:a"_s, u"append:b"_s, u"append:c"_s, u"append:a"_s}
            << QStringList{u"b"_s, u"c"_s, u"a"_s};
        QTest::newRow("placed again: moved before an earlier one")
            << QStringList{u"append:a"_s, u"append:b"_s, u"append:c"_s, u"before:c:a"_s}
            << QStringList{u"c"_s, u"a"_s, u"b"_s};
        // Taking a out moves c from index 2 to index 1, so the target has to be counted after the
        // removal: a goes to index 2, behind b and c. Counted before, it would be 3, past the end
        // of the two that are left.
        QTest::newRow("placed again: moved after a later one")
            << QStringList{u"append:a"_s, u"append:b"_s, u"append:c"_s, u"after:a:c"_s}
            << QStringList{u"b"_s, u"c"_s, u"a"_s};
    }
    void placement()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, expected);
        CommandBar control(CommandBar::Kind::MenuBar);
        // All four items exist in every case, but one that no step places must not appear on the
        // bar.
        for (const QString &key : {u"a"_s, u"b"_s, u"c"_s, u"d"_s})
            control.addItem(key, 0, key.toUpper(), ItemStyle::Command);
        Bar *bar = control.addBar(u"MenuMain"_s, QString());
        // The menu is fetched and the bar is shown while it is still empty, so both must follow
        // each later placement; a copy made once would stay empty.
        QMenu *menu = bar->menu();
        control.setShownBar(bar);

        // Each step has to report success, including one that moves an item already on the bar.
        QCOMPARE(applyPlacements(control, *bar, steps), QList<bool>(steps.size(), true));
        QCOMPARE(keysOf(*bar), expected);
        QCOMPARE(shownKeys(menu), expected);
        QCOMPARE(shownKeys(control.widget()), expected);
    }

    void placementRefused_data()
    {
        QTest::addColumn<QString>("step");
        // "Standard" holds a alone, b is on no bar and c is on "Other". So c exists, but it gives
        // no position on the bar that is asked.
        QTest::newRow("reference on another bar") << u"before:b:c"_s;
        QTest::newRow("reference absent") << u"after:b:x"_s;
        QTest::newRow("no item") << u"append:x"_s;
        QTest::newRow("no item before a reference") << u"before:x:a"_s;
        // Here a is both item and reference; taking it out first, as a move does, would leave
        // nothing to place it by.
        QTest::newRow("item before itself") << u"before:a:a"_s;
        QTest::newRow("item after itself") << u"after:a:a"_s;
    }
    void placementRefused()
    {
        QFETCH(QString, step);
        CommandBar control(CommandBar::Kind::ToolBar);
        for (const QString &key : {u"a"_s, u"b"_s, u"c"_s})
            control.addItem(key, 0, key, ItemStyle::Command);
        Bar *bar = control.addBar(u"Standard"_s, QString());
        Bar *other = control.addBar(u"Other"_s, QString());
        QVERIFY(bar->append(control.item(u"a"_s)));
        QVERIFY(other->append(control.item(u"c"_s)));

        QCOMPARE(applyPlacements(control, *bar, {step}), QList<bool>{false});
        // A refusal changes nothing: a must still be on its bar even when it was the item to be
        // moved.
        QCOMPARE(keysOf(*bar), QStringList{u"a"_s});
        QCOMPARE(keysOf(*other), QStringList{u"c"_s});
    }

    // The strip shows the items of one bar; another bar replaces them.
    void shownBar()
    {
        CommandBar control(CommandBar::Kind::ToolBar);
        for (const QString &key : {u"a"_s, u"b"_s, u"c"_s})
            control.addItem(key, 0, key, ItemStyle::Command);
        Bar *first = control.addBar(u"Standard"_s, u"工具栏"_s);
        Bar *second = control.addBar(u"Other"_s, u"其他"_s);
        first->append(control.item(u"a"_s));
        first->append(control.item(u"b"_s));
        second->append(control.item(u"c"_s));
        QVERIFY(qobject_cast<QToolBar *>(control.widget()));

        control.setShownBar(first);
        QCOMPARE(shownKeys(control.widget()), (QStringList{u"a"_s, u"b"_s}));
        QCOMPARE(control.widget()->windowTitle(), u"工具栏"_s);
        control.setShownBar(second);
        QCOMPARE(control.shownBar(), second);
        QCOMPARE(shownKeys(control.widget()), QStringList{u"c"_s});
        // This puts c on both bars. A change to the hidden bar must neither fill the strip from
        // that bar nor take c off the shown one.
        first->append(control.item(u"c"_s));
        QCOMPARE(shownKeys(control.widget()), QStringList{u"c"_s});
    }

    // Choosing an item hands it over; a check item keeps the mark the program set.
    void itemExecuted()
    {
        CommandBar control(CommandBar::Kind::MenuBar);
        CommandItem *window = control.addItem(u"mnuWindow"_s, 0, u"窗口(&W)"_s, ItemStyle::Command);
        CommandItem *tool = control.addItem(u"mnuWinTool"_s, 0, u"工具栏"_s, ItemStyle::Check);
        CommandItem *layer = control.addItem(u"mnuWinLayer"_s, 0, u"层叠"_s, ItemStyle::Command);
        Bar *main = control.addBar(u"MenuMain"_s, QString());
        Bar *drop = control.addBar(u"mnuWindow"_s, QString());
        main->append(window);
        drop->append(tool);
        drop->append(layer);
        window->setDropDown(true);
        window->setDropDownBar(drop);
        control.setShownBar(main);
        tool->setChecked(true);

        QSignalSpy executed(&control, &CommandBar::itemExecuted);
        // trigger() flips a checkable action by itself, here from checked to unchecked, so the
        // mark has to be put back for the checks below to hold.
        drop->menu()->actions().at(0)->trigger();
        drop->menu()->actions().at(1)->trigger();
        QCOMPARE(executed.size(), 2);
        // The signal hands over the item itself, once for each trigger and in their order.
        QCOMPARE(executed.at(0).at(0).value<CommandItem *>(), tool);
        QCOMPARE(executed.at(1).at(0).value<CommandItem *>(), layer);
        QVERIFY(tool->checked());
        QVERIFY(tool->action()->isChecked());

        // The same from the other side: trigger() would set the mark, and it must come out unset.
        tool->setChecked(false);
        QVERIFY(!tool->action()->isChecked());
        tool->action()->trigger();
        QVERIFY(!tool->action()->isChecked());
    }

    // An item opens its drop-down bar once both the flag and the bar are given.
    void dropDown()
    {
        CommandBar control(CommandBar::Kind::MenuBar);
        CommandItem *top = control.addItem(u"mnuTool"_s, 0, u"工具(&T)"_s, ItemStyle::Command);
        // The bar takes the same key as the item. Items and bars are looked up apart, and a shared
        // name links nothing by itself, as the missing menu below shows.
        Bar *drop = control.addBar(u"mnuTool"_s, QString());
        QCOMPARE(top->action()->menu(), nullptr);
        top->setDropDown(true);
        QCOMPARE(top->action()->menu(), nullptr);
        top->setDropDownBar(drop);
        QCOMPARE(top->dropDownBar(), drop);
        QCOMPARE(top->action()->menu(), drop->menu());
        // Clearing the flag is enough to take the menu off, though the bar is still assigned.
        top->setDropDown(false);
        QCOMPARE(top->action()->menu(), nullptr);
    }

    void shortcuts_data()
    {
        QTest::addColumn<int>("virtualKey");
        QTest::addColumn<int>("shiftMask");
        QTest::addColumn<QKeySequence>("expected");
        // The mask adds up bits: 1 is Shift, 2 is Ctrl and 4 is Alt, so the 3 of the F12 case
        // means Ctrl with Shift.
        QTest::newRow("Ctrl+F") << 70 << 2 << QKeySequence(Qt::CTRL | Qt::Key_F);
        QTest::newRow("a letter alone") << 65 << 0 << QKeySequence(Qt::Key_A);
        QTest::newRow("Z with Shift") << 90 << 1 << QKeySequence(Qt::SHIFT | Qt::Key_Z);
        QTest::newRow("a digit with Alt") << 0x31 << 4 << QKeySequence(Qt::ALT | Qt::Key_1);
        QTest::newRow("F1") << 0x70 << 0 << QKeySequence(Qt::Key_F1);
        // The F-keys run on from 0x70 for F1, so F12 is 0x70 + 11 = 0x7B.
        QTest::newRow("F12 with Ctrl and Shift") << 0x7B << 3
                                                 << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F12);
        // A mask without a key gives an empty sequence, not a lone modifier.
        QTest::newRow("no key, a mask") << 0 << 2 << QKeySequence();
        QTest::newRow("a key without a letter, digit or F-key") << 27 << 0 << QKeySequence();
    }
    void shortcuts()
    {
        QFETCH(int, virtualKey);
        QFETCH(int, shiftMask);
        QFETCH(QKeySequence, expected);
        QCOMPARE(keySequenceOf(virtualKey, shiftMask), expected);
    }

    // Image n is the n-th icon of the list, whether the list comes before or after the item.
    void images_data()
    {
        QTest::addColumn<int>("image");
        QTest::addColumn<int>("expected"); // index into the list, -1 none
        QTest::newRow("none") << 0 << -1;
        // Images count from 1 and 0 means none, so image n is index n - 1. With two icons in the
        // list, 2 is the last number that yields one.
        QTest::newRow("first") << 1 << 0;
        QTest::newRow("second") << 2 << 1;
        QTest::newRow("beyond the list") << 3 << -1;
        QTest::newRow("negative") << -1 << -1;
    }
    void images()
    {
        QFETCH(int, image);
        QFETCH(int, expected);
        const QList<QIcon> images{filledIcon(Qt::red), filledIcon(Qt::blue)};
        CommandBar control(CommandBar::Kind::ToolBar);
        // Added before there is a list, so its icon can come only from setImageList going back
        // over the existing items.
        CommandItem *before = control.addItem(u"before"_s, image, u"x"_s, ItemStyle::Command);
        control.setImageList(images);
        CommandItem *after = control.addItem(u"after"_s, image, u"y"_s, ItemStyle::Command);
        // Copies of a QIcon share its cache key, so equal keys mean the very icon of the list and
        // not one that looks alike.
        for (const CommandItem *item : {before, after}) {
            if (expected < 0)
                QVERIFY(item->action()->icon().isNull());
            else
                QCOMPARE(item->action()->icon().cacheKey(), images.at(expected).cacheKey());
        }
    }
};

RAVSTAT_TEST(TestCommandBar);
#include "tst_commandbar.moc"
