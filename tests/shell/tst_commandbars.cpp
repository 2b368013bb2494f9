/*
 * Compares the menu bar and the tool bar that BuildCommandBars fills with two outlines written as
 * text. parseOutline turns an outline into a flat list of expected items, each with the name of
 * the bar that should hold it. compareItems then checks the items of a control one by one, and
 * compareBars checks what each bar holds and in which order. Each test builds its own pair of
 * controls and shares only the images. A change to the menus has to be made in the outline and
 * also in the counts and bar names that menuTree lists.
 */
#include "platform/commandbar/CommandBar.h"
#include "shell/BuildCommandBars.h"
#include "support/TestMain.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>

using namespace platform::commandbar;
using namespace Qt::StringLiterals;

namespace {

// The menu bar as the main window's menus show it: one item a line, "key caption" or
// "key -" for a separator, indented by two blanks under the item whose drop-down holds it;
// "!" marks an item on no bar. Then the remarks: image=n, tip=text, check (style 4, checked),
// shortcut=key+mask.
const char16_t MenuOutline[] = uR"(
mnuSystemSet 系统(&S)
  mnuNationManager 设定分类模板 image=2
  mnuSysS1 -
  mnuSysJobStat 业务工作量统计
  mnuSysToolWorker 人员工作量统计
  mnuJobDetail2 小组工作量统计
  mnuJobDetail 部门工作量统计
  mnuSysS3 -
  mnuLogSearch 日志查询
  mnuLogStat 日志统计
  mnuSysS4 -
  mnuRedrInfo 读者信息查询
  mnuBookInfo 书刊信息查询
  mnuSysS5 -
  mnuSqlReport 报表生成器
  mnuSysS6 -
  mnuAccountStat 账目统计
  mnuSysS7 -
  mnuReLogin 重新登录 tip=重新登录
  mnuExit 退出系统 tip=退出系统
mnuPrisonerManager 流通(&C)
  mnuFeeRecord 借还分类综合统计
  mnuLT18 图书借还周转统计
  mnuLT1443 读者借阅统计
  mnuLT153 图书排行榜
    mnuLT1532 图书借阅排行榜
    mnuLT1536 图书阅览排行榜
    mnuLT1533 图书预约排行榜
    mnuLT1534 图书委托排行榜
    mnuLT1537 图书荐购排行榜
  mnuLT154 读者排行榜
    mnuLT1541 读者借阅排行榜
    mnuLT1545 读者阅览排行榜
    mnuLT1547 读者预约排行榜
    mnuLT1548 读者委托排行榜
    mnuLT1549 读者荐购排行榜
    mnuRedrCreditTop 读者积分排行榜
  mnuLT19 文献借阅率统计
  mnuLT20 预约图书分类统计
  mnuLT21 委托图书分类统计
  mnuLocaStatIII 当前图书借出在馆统计
  mnuLTs1 -
  mnuLT131 文献利用率分析
  mnuLT135 文献外借周期分析
    mnuLT1351 个体分析
    mnuLT1352 分组分析
  mnuLT14 -
  mnuLT141 读者增长量分析
  mnuLT142 读者数量动态分析
  mnuLT143 读者成分分析
  mnuLT144 读者借阅量分析
    mnuLT1441 个体分析
    mnuLT1442 分组分析
  mnus2 -
  mnuLT151 遗失赔偿统计
  mnuLT152 超期违约金统计
mnuStatisticSearch 采访(&A)
  mnu701 财产帐清单
  mnuPrintAcct 财产帐区间清单
  mnu703 -
  mnu704 书商订购统计(按时间)
  mnuLocaOrderStat 订户订购统计(按时间)
  mnuLocaOrderDetail 订户订购明细
  mnu705 订购分类统计
  mnu712 订购逾期未到统计
  mnuOrdArriStat 订购到书率统计
  mnu706 -
  mnu707 图书来源统计
  mnu711 订户经费到书统计
  mnu714 订户经费到书明细
  mnu713 到书分类外借比例统计
  mnuPublStat 出版社馆藏借阅统计
  mnuSuggestClsStat 荐购分类统计
mnuBM 编目(&C)
  mnuMarcStat MARC记录状态统计
    mnuMarcLangCountry 按语种国别统计
    mnuMarcSum 按文献类型统计
  mnubm01 -
  mnuDocInStat 文献资源入藏明细
mnuDC 典藏(&T)
  mnuNewBookStat 新书分配统计
    mnuNewBookAllotStat 按馆藏地统计
    mnuStoreClassStat 按分类统计
  mnuFrmBookArrival 到书明细统计
  mnu801 -
  mnuFrmStoreRate 馆藏增长年度统计
  mnuBookStat 书目馆藏统计
    mnuLocaStat 馆藏分布统计
    mnuLocaStatII 馆藏分类统计
  mnuFrmBookState 当前书刊状态统计
  mnuMarcData 馆藏清单
  mnuMarcDataOld 老版馆藏清单
  mnuGotoStat 调拨统计
  !mnuBeLonings 图书文物卡片
mnuNewQK 期刊(&N)
  mnuStatLoca 年度馆藏订购清单
  mnuStatLocaAll 年度馆藏订购分布统计
  mnuStatSort 年度分类订购清单
  mnuStatOther 年度杂项订购清单
  mnuStatArrival 年度签收清单
mnuTool 工具(&T)
  mnuFindText 查找表格文本 shortcut=70+2
  mnuToolSeparator1 -
  mnuToolTheme 界面主题(&T)
  mnuToolAddins 插件管理(&E)
  mnuToolSeparator2 -
  mnuToolNews 消息管理中心(&N)
  !mnuToolFeedback 信息反馈(&F)
  !mnuToolSeparator3 -
  !mnuToolUpgrade 在线智能升级(&U)
mnuWindow 窗口(&W)
  mnuWinTool 工具栏 check tip=工具栏
  mnuWinStat 状态栏 check tip=状态栏
  mnuWinS1 -
  mnuWinLayer 层叠 tip=层叠
  mnuWinHor 横向平铺 tip=横向平铺
  mnuWinVert 纵向平铺 tip=纵向平铺
mnuHelp 帮助(&H)
  !mnuHelpContents 目录(&C)
  mnuLastUpdating 最新更新
  mnuHelpSeparator1 -
  mnuHelpAbout 关于(&A)...
mnuOnline Tessaly在线(&I)
  mnuOnlineEnter Tessaly在线 tip=Tessaly在线
  mnuOnlineWeb Tessaly主页 tip=Tessaly主页
  mnuOnlineCloud Tessaly云平台 tip=Tessaly云平台
mnuJump 模块切换(&J)
  mnuJumpCF 采访 tip=采访
  mnuJumpBM 编目 tip=编目
  mnuJumpDC 典藏 tip=典藏
  mnuJumpLTJH 流通借还 tip=流通借还
  mnuJumpLTGL 流通管理 tip=流通管理
  mnuJumpLTYL 流通阅览 tip=流通阅览
  mnuJumpLTWT 流通委托 tip=流通委托
  mnuJumpQK 连续出版物 tip=连续出版物
  mnuJumpSYS 系统管理 tip=系统管理
  mnuJumpTJ 统计 tip=统计
)";

// Written in the same form as the menu outline. No line is indented, so all items belong to the
// main bar, whose name the test passes to the parser.
const char16_t ToolBarOutline[] = uR"(
Split1 -
Split2 -
NationManager 设定分类模板 image=2
SysJobStat 业务工作量 image=1
FeeRecord 借还分类综合统计 image=1
LT1531 读者排行榜 image=1
LT1532 图书排行榜 image=1
MarcData 馆藏清单 image=1
)";

// One line of an outline. The defaults are what an item without remarks must have, so an
// unexpected image, tip or shortcut in the control fails the comparison too.
struct ExpectedItem
{
    QString key;
    QString caption;
    int image = 0;
    ItemStyle style = ItemStyle::Command;
    QString tip;
    // Key and mask as plain numbers, as the control keeps them. menuTree checks once that the pair
    // 70 and 2 comes out as Ctrl+F.
    int shortcutKey = 0;
    int shiftMask = 0;
    QString bar; // the bar that holds it, empty for none
};

// Reads an outline from top to bottom and keeps in parents the keys on the path to the current
// line. mainBar is the name given to items without indentation. A line may be at most one level
// deeper than the last item that is on a bar; otherwise the list would be padded with empty keys.
QList<ExpectedItem> parseOutline(QStringView outline, const QString &mainBar)
{
    QList<ExpectedItem> items;
    QStringList parents;
    // Skipping empty parts drops the line break right after the opening of the raw string and the
    // one at its end.
    for (QStringView line : outline.split(u'\n', Qt::SkipEmptyParts)) {
        // Two blanks make one level. The trimming takes blanks off both ends, so a blank at the
        // end of a line would be counted as indentation as well.
        const qsizetype depth = (line.size() - line.trimmed().size()) / 2;
        // The line is split at single blanks, so no caption or tip may contain one, and each line
        // needs at least a key and a caption or dash.
        const QStringList words = line.trimmed().toString().split(u' ');
        ExpectedItem item;
        item.key = words.at(0);
        const bool onNoBar = item.key.startsWith(u'!');
        if (onNoBar)
            item.key.remove(0, 1);
        if (words.at(1) == "-"_L1)
            item.style = ItemStyle::Separator;
        else
            item.caption = words.at(1);
        // Remarks may come in any order; a word that matches none of the forms is passed over.
        for (const QString &remark : words.mid(2)) {
            if (remark == "check"_L1)
                item.style = ItemStyle::Check;
            else if (remark.startsWith("image="_L1))
                item.image = remark.mid(6).toInt();
            else if (remark.startsWith("tip="_L1))
                item.tip = remark.mid(4);
            else if (remark.startsWith("shortcut="_L1)) {
                // "70+2" is cut at the plus sign into the key 70 and the mask 2.
                item.shortcutKey = remark.mid(9).section(u'+', 0, 0).toInt();
                item.shiftMask = remark.mid(9).section(u'+', 1, 1).toInt();
            }
        }
        // An item on no bar keeps an empty bar name and does not enter parents, so the lines after
        // it still find the right parent.
        if (!onNoBar) {
            // Cuts the path back to the parents of this line. mnuLT1532 has four blanks, so its
            // depth is 2 and its bar is parents[1], mnuLT153. mnuLT154 then has depth 1: the list
            // shrinks to one key and the bar is mnuPrisonerManager.
            parents.resize(depth);
            item.bar = depth == 0 ? mainBar : parents.at(depth - 1);
            parents.append(item.key);
        }
        items.append(item);
    }
    return items;
}

QStringList keysOf(const QList<CommandItem *> &items)
{
    QStringList keys;
    for (const CommandItem *item : items)
        keys.append(item->key());
    return keys;
}

// Reads what a widget really shows. The object name of an action is the key of its item, so the
// result can be compared with keysOf.
QStringList actionKeys(const QWidget *view)
{
    QStringList keys;
    for (const QAction *action : view->actions())
        keys.append(action->objectName());
    return keys;
}

// Every item of the control in the order of creation, with the values of the outline.
void compareItems(const CommandBar &control, const QList<ExpectedItem> &expected,
                  const QList<QIcon> &images)
{
    const QList<CommandItem *> items = control.items();
    QStringList expectedKeys;
    for (const ExpectedItem &item : expected)
        expectedKeys.append(item.key);
    // Must come first: on a mismatch QCOMPARE leaves the function, so the loop below can index
    // expected by the positions of items.
    QCOMPARE(keysOf(items), expectedKeys);
    for (qsizetype i = 0; i < items.size(); ++i) {
        const CommandItem *item = items.at(i);
        const ExpectedItem &want = expected.at(i);
        // The key is the failure message of the checks below, as the same lines run for each item.
        const QByteArray where = item->key().toUtf8();
        QVERIFY2(item->caption() == want.caption, where.constData());
        QVERIFY2(item->image() == want.image, where.constData());
        QVERIFY2(item->style() == want.style, where.constData());
        QVERIFY2(item->tipText() == want.tip, where.constData());
        QVERIFY2(item->shortcutKey() == want.shortcutKey, where.constData());
        QVERIFY2(item->shiftMask() == want.shiftMask, where.constData());
        // Items of the check style start out checked, and no others do.
        QVERIFY2(item->checked() == (want.style == ItemStyle::Check), where.constData());
        // Image numbers start at 1, with 0 for none, so image=2 is images.at(1). Icons have no
        // comparison of their own, but copies that share the same data have the same cache key.
        const qint64 icon = want.image > 0 ? images.at(want.image - 1).cacheKey() : 0;
        QVERIFY2((want.image > 0 ? item->action()->icon().cacheKey() : 0) == icon, where.constData());
        // The line above compares 0 with 0 for an item without an image, so a stray icon would be
        // noticed only here.
        QVERIFY2(item->action()->icon().isNull() == (want.image == 0), where.constData());
    }
}

// Each bar holds the items that the outline puts on it, in order, and shows them.
void compareBars(const CommandBar &control, const QList<ExpectedItem> &expected)
{
    // Goes by the bars of the control, so a bar that the outline expects but the control lacks is
    // not noticed here; menuTree compares the list of bar names for that. A failed check leaves
    // only this helper, and the calling test goes on, although it counts as failed.
    for (const Bar *bar : control.bars()) {
        QStringList onBar;
        for (const ExpectedItem &item : expected) {
            // Items on no bar have an empty name here and so match none of the named bars.
            if (item.bar == bar->name())
                onBar.append(item.key);
        }
        QCOMPARE(keysOf(bar->items()), onBar);
    }
}

} // namespace

class TestCommandBars : public QObject
{
    Q_OBJECT

private:
    // The same list is given to BuildCommandBars and to compareItems; the comparison by cache key
    // depends on that.
    QList<QIcon> m_images{ilsToolBarImages()};

private slots:
    void menuTree()
    {
        CommandBar cmdBar(CommandBar::Kind::MenuBar);
        CommandBar tbToolBar(CommandBar::Kind::ToolBar);
        BuildCommandBars(cmdBar, tbToolBar, m_images);
        const QList<ExpectedItem> expected = parseOutline(MenuOutline, u"MenuMain"_s);

        // All items count, whether a bar holds them or not. The 5 that the outline marks with "!"
        // are the difference from the 132 placed ones below.
        QCOMPARE(cmdBar.items().size(), 137);
        compareItems(cmdBar, expected, m_images);

        // the main bar, then each drop-down after the drop-downs of its submenus
        QStringList barNames;
        for (const Bar *bar : cmdBar.bars())
            barNames.append(bar->name());
        QCOMPARE(barNames,
                 (QStringList{u"MenuMain"_s, u"mnuSystemSet"_s, u"mnuLT153"_s, u"mnuLT154"_s,
                              u"mnuLT135"_s, u"mnuLT144"_s, u"mnuPrisonerManager"_s,
                              u"mnuStatisticSearch"_s, u"mnuMarcStat"_s, u"mnuBM"_s,
                              u"mnuNewBookStat"_s, u"mnuBookStat"_s, u"mnuDC"_s, u"mnuNewQK"_s,
                              u"mnuTool"_s, u"mnuWindow"_s, u"mnuHelp"_s, u"mnuOnline"_s,
                              u"mnuJump"_s}));
        compareBars(cmdBar, expected);
        qsizetype placed = 0;
        for (const Bar *bar : cmdBar.bars()) {
            placed += bar->items().size();
            // Only the main bar has a title; the drop-downs are known by name alone.
            QCOMPARE(bar->title(), bar->name() == "MenuMain"_L1 ? u"菜单栏"_s : QString());
        }
        QCOMPARE(placed, 132);

        // every item that opens a drop-down has it as its menu; the others open none
        for (const CommandItem *item : cmdBar.items()) {
            // A drop-down bar has the key of the item that opens it as its name, so looking up a
            // bar by that key tells whether the item should open one.
            const Bar *bar = cmdBar.bar(item->key());
            const QByteArray where = item->key().toUtf8();
            QVERIFY2(item->dropDown() == (bar != nullptr), where.constData());
            QVERIFY2(item->dropDownBar() == bar, where.constData());
            if (bar) {
                // The cast is needed because menu() cannot be called on the const bar that the
                // lookup result is kept in.
                QVERIFY2(item->action()->menu() == const_cast<Bar *>(bar)->menu(), where.constData());
                // The menu on the screen must list the same keys in the same order as the bar
                // behind it, separators included.
                QCOMPARE(actionKeys(const_cast<Bar *>(bar)->menu()), keysOf(bar->items()));
            }
        }

        QCOMPARE(cmdBar.shownBar(), cmdBar.bar(u"MenuMain"_s));
        QVERIFY(qobject_cast<QMenuBar *>(cmdBar.widget()));
        QStringList titles;
        // The texts are read from the widget and not from the items, so this covers what the user
        // sees along the top.
        for (const QAction *action : cmdBar.widget()->actions())
            titles.append(action->text());
        QCOMPARE(titles, (QStringList{u"系统(&S)"_s, u"流通(&C)"_s, u"采访(&A)"_s, u"编目(&C)"_s,
                                      u"典藏(&T)"_s, u"期刊(&N)"_s, u"工具(&T)"_s, u"窗口(&W)"_s,
                                      u"帮助(&H)"_s, u"Tessaly在线(&I)"_s, u"模块切换(&J)"_s}));

        QCOMPARE(cmdBar.item(u"mnuFindText"_s)->action()->shortcut(),
                 QKeySequence(Qt::CTRL | Qt::Key_F));
    }

    // They exist by key, but no bar holds them and nothing shows them.
    void itemsOnNoBar()
    {
        CommandBar cmdBar(CommandBar::Kind::MenuBar);
        CommandBar tbToolBar(CommandBar::Kind::ToolBar);
        BuildCommandBars(cmdBar, tbToolBar, m_images);
        for (const QString &key : {u"mnuBeLonings"_s, u"mnuToolFeedback"_s, u"mnuToolSeparator3"_s,
                                   u"mnuToolUpgrade"_s, u"mnuHelpContents"_s}) {
            const CommandItem *item = cmdBar.item(key);
            // The item has to be found by its key first; only then can the checks below show that
            // it is placed nowhere.
            QVERIFY2(item, qPrintable(key));
            for (const Bar *bar : cmdBar.bars())
                QVERIFY2(!bar->items().contains(item), qPrintable(key));
            // An action knows the widgets it was added to, so an empty list means that no menu or
            // tool bar shows the item, even one outside bars().
            QVERIFY2(item->action()->associatedObjects().isEmpty(), qPrintable(key));
        }
    }

    void toolBar()
    {
        CommandBar cmdBar(CommandBar::Kind::MenuBar);
        CommandBar tbToolBar(CommandBar::Kind::ToolBar);
        BuildCommandBars(cmdBar, tbToolBar, m_images);
        // The outline has no depth, so the name given here becomes the bar of all its items.
        const QList<ExpectedItem> expected = parseOutline(ToolBarOutline, u"Standard"_s);

        compareItems(tbToolBar, expected, m_images);
        // The tool bar items open nothing, so there is no bar besides the main one.
        QCOMPARE(tbToolBar.bars().size(), 1);
        const Bar *standard = tbToolBar.bar(u"Standard"_s);
        QVERIFY(standard);
        QCOMPARE(standard->title(), u"工具栏"_s);
        compareBars(tbToolBar, expected);
        QCOMPARE(tbToolBar.shownBar(), standard);
        QVERIFY(qobject_cast<QToolBar *>(tbToolBar.widget()));
        QCOMPARE(actionKeys(tbToolBar.widget()), keysOf(standard->items()));
        // the same caption on both controls is two items, one on each
        QCOMPARE(cmdBar.item(u"NationManager"_s), nullptr);
        QCOMPARE(tbToolBar.item(u"mnuNationManager"_s), nullptr);
    }
};

RAVSTAT_TEST(TestCommandBars);
#include "tst_commandbars.moc"
