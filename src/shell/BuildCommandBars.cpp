/*
 * Builds the main menu and the toolbar from two constant tables. addItems first creates an item
 * for each row, because the bars are then filled by looking the items up by key. The bar text of a
 * row decides where its item stands: fillBar appends it to the bar of that name, and a menu key
 * that other rows name as their bar gets a drop-down bar, built by recursion. Row order is the
 * order on the bar. The menu and the toolbar are separate controls with their own items and share
 * only the image list.
 */
#include "shell/BuildCommandBars.h"

#include "platform/commandbar/CommandBar.h"
#include "platform/commandbar/ShortcutKey.h"

#include <QApplication>
#include <QStyle>

using platform::commandbar::Bar;
using platform::commandbar::CommandBar;
using platform::commandbar::ItemStyle;

namespace {

constexpr ItemStyle Cmd = ItemStyle::Command;
constexpr ItemStyle Sep = ItemStyle::Separator;
constexpr ItemStyle Chk = ItemStyle::Check;

constexpr QStringView MainBar = u"MenuMain";
// No bar is created under this name, so the item of such a row exists and can be looked up by key
// but stands on no bar, as with mnuBeLonings.
constexpr QStringView NoBar = u"";

// The virtual key code of a letter key is the character code of its capital, and F is 70. With the
// Ctrl mask it gives mnuFindText the shortcut Ctrl+F.
constexpr int VirtualKeyF = 70;

// One item in the order of creation. bar names the bar that holds it: the main bar, the
// key of the item whose drop-down it stands in, or none.
struct MenuRow
{
    // Compared with the bar's name in fillBar, so it must match the name of a bar or the key of an
    // item exactly; with a misspelled one the item would be created but appear nowhere.
    QStringView bar;
    // Ties the row to its command: the dispatcher looks up this same text, so a key changed here
    // has to be changed there as well. It must be unique within its table, as items are found by
    // it.
    QStringView key;
    // Null for separators. In menu captions & marks the access key, as in 系统(&S).
    QStringView caption;
    ItemStyle style = Cmd;
    int image = 0;
    QStringView tip = {};
    // Key code and modifier mask of the shortcut; both stay 0 where the item has none.
    int shortcutKey = 0;
    int shiftMask = 0;
};

// Submenus nest through bar: mnuLT1532 stands in mnuLT153, which stands in mnuPrisonerManager,
// which stands on the main bar. Such a chain must not lead back to itself, or buildDropDown would
// recurse without end. A key does not tell the kind of item: mnuLT14 is a separator, while
// mnuLT141 after it is a command. To move an entry within its menu, move its row; the order
// between rows of different bars does not show.
constexpr MenuRow MenuTree[] = {
    {MainBar, u"mnuSystemSet", u"系统(&S)"},
    {u"mnuSystemSet", u"mnuNationManager", u"设定分类模板", Cmd, 2},
    {u"mnuSystemSet", u"mnuSysS1", {}, Sep},
    {u"mnuSystemSet", u"mnuSysJobStat", u"业务工作量统计"},
    {u"mnuSystemSet", u"mnuSysToolWorker", u"人员工作量统计"},
    {u"mnuSystemSet", u"mnuJobDetail2", u"小组工作量统计"},
    {u"mnuSystemSet", u"mnuJobDetail", u"部门工作量统计"},
    {u"mnuSystemSet", u"mnuSysS3", {}, Sep},
    {u"mnuSystemSet", u"mnuLogSearch", u"日志查询"},
    {u"mnuSystemSet", u"mnuLogStat", u"日志统计"},
    {u"mnuSystemSet", u"mnuSysS4", {}, Sep},
    {u"mnuSystemSet", u"mnuRedrInfo", u"读者信息查询"},
    {u"mnuSystemSet", u"mnuBookInfo", u"书刊信息查询"},
    {u"mnuSystemSet", u"mnuSysS5", {}, Sep},
    {u"mnuSystemSet", u"mnuSqlReport", u"报表生成器"},
    {u"mnuSystemSet", u"mnuSysS6", {}, Sep},
    {u"mnuSystemSet", u"mnuAccountStat", u"账目统计"},
    {u"mnuSystemSet", u"mnuSysS7", {}, Sep},
    {u"mnuSystemSet", u"mnuReLogin", u"重新登录", Cmd, 0, u"重新登录"},
    {u"mnuSystemSet", u"mnuExit", u"退出系统", Cmd, 0, u"退出系统"},

    {MainBar, u"mnuPrisonerManager", u"流通(&C)"},
    {u"mnuPrisonerManager", u"mnuFeeRecord", u"借还分类综合统计"},
    {u"mnuPrisonerManager", u"mnuLT18", u"图书借还周转统计"},
    {u"mnuPrisonerManager", u"mnuLT1443", u"读者借阅统计"},
    {u"mnuPrisonerManager", u"mnuLT153", u"图书排行榜"},
    {u"mnuLT153", u"mnuLT1532", u"图书借阅排行榜"},
    {u"mnuLT153", u"mnuLT1536", u"图书阅览排行榜"},
    {u"mnuLT153", u"mnuLT1533", u"图书预约排行榜"},
    {u"mnuLT153", u"mnuLT1534", u"图书委托排行榜"},
    {u"mnuLT153", u"mnuLT1537", u"图书荐购排行榜"},
    {u"mnuPrisonerManager", u"mnuLT154", u"读者排行榜"},
    {u"mnuLT154", u"mnuLT1541", u"读者借阅排行榜"},
    {u"mnuLT154", u"mnuLT1545", u"读者阅览排行榜"},
    {u"mnuLT154", u"mnuLT1547", u"读者预约排行榜"},
    {u"mnuLT154", u"mnuLT1548", u"读者委托排行榜"},
    {u"mnuLT154", u"mnuLT1549", u"读者荐购排行榜"},
    {u"mnuLT154", u"mnuRedrCreditTop", u"读者积分排行榜"},
    {u"mnuPrisonerManager", u"mnuLT19", u"文献借阅率统计"},
    {u"mnuPrisonerManager", u"mnuLT20", u"预约图书分类统计"},
    {u"mnuPrisonerManager", u"mnuLT21", u"委托图书分类统计"},
    {u"mnuPrisonerManager", u"mnuLocaStatIII", u"当前图书借出在馆统计"},
    {u"mnuPrisonerManager", u"mnuLTs1", {}, Sep},
    {u"mnuPrisonerManager", u"mnuLT131", u"文献利用率分析"},
    {u"mnuPrisonerManager", u"mnuLT135", u"文献外借周期分析"},
    {u"mnuLT135", u"mnuLT1351", u"个体分析"},
    {u"mnuLT135", u"mnuLT1352", u"分组分析"},
    {u"mnuPrisonerManager", u"mnuLT14", {}, Sep},
    {u"mnuPrisonerManager", u"mnuLT141", u"读者增长量分析"},
    {u"mnuPrisonerManager", u"mnuLT142", u"读者数量动态分析"},
    {u"mnuPrisonerManager", u"mnuLT143", u"读者成分分析"},
    {u"mnuPrisonerManager", u"mnuLT144", u"读者借阅量分析"},
    {u"mnuLT144", u"mnuLT1441", u"个体分析"},
    {u"mnuLT144", u"mnuLT1442", u"分组分析"},
    {u"mnuPrisonerManager", u"mnus2", {}, Sep},
    {u"mnuPrisonerManager", u"mnuLT151", u"遗失赔偿统计"},
    {u"mnuPrisonerManager", u"mnuLT152", u"超期违约金统计"},

    {MainBar, u"mnuStatisticSearch", u"采访(&A)"},
    {u"mnuStatisticSearch", u"mnu701", u"财产帐清单"},
    {u"mnuStatisticSearch", u"mnuPrintAcct", u"财产帐区间清单"},
    {u"mnuStatisticSearch", u"mnu703", {}, Sep},
    {u"mnuStatisticSearch", u"mnu704", u"书商订购统计(按时间)"},
    {u"mnuStatisticSearch", u"mnuLocaOrderStat", u"订户订购统计(按时间)"},
    {u"mnuStatisticSearch", u"mnuLocaOrderDetail", u"订户订购明细"},
    {u"mnuStatisticSearch", u"mnu705", u"订购分类统计"},
    {u"mnuStatisticSearch", u"mnu712", u"订购逾期未到统计"},
    {u"mnuStatisticSearch", u"mnuOrdArriStat", u"订购到书率统计"},
    {u"mnuStatisticSearch", u"mnu706", {}, Sep},
    {u"mnuStatisticSearch", u"mnu707", u"图书来源统计"},
    {u"mnuStatisticSearch", u"mnu711", u"订户经费到书统计"},
    {u"mnuStatisticSearch", u"mnu714", u"订户经费到书明细"},
    {u"mnuStatisticSearch", u"mnu713", u"到书分类外借比例统计"},
    {u"mnuStatisticSearch", u"mnuPublStat", u"出版社馆藏借阅统计"},
    {u"mnuStatisticSearch", u"mnuSuggestClsStat", u"荐购分类统计"},

    {MainBar, u"mnuBM", u"编目(&C)"},
    {u"mnuBM", u"mnuMarcStat", u"MARC记录状态统计"},
    {u"mnuMarcStat", u"mnuMarcLangCountry", u"按语种国别统计"},
    {u"mnuMarcStat", u"mnuMarcSum", u"按文献类型统计"},
    {u"mnuBM", u"mnubm01", {}, Sep},
    {u"mnuBM", u"mnuDocInStat", u"文献资源入藏明细"},

    {MainBar, u"mnuDC", u"典藏(&T)"},
    {u"mnuDC", u"mnuNewBookStat", u"新书分配统计"},
    {u"mnuNewBookStat", u"mnuNewBookAllotStat", u"按馆藏地统计"},
    {u"mnuNewBookStat", u"mnuStoreClassStat", u"按分类统计"},
    {u"mnuDC", u"mnuFrmBookArrival", u"到书明细统计"},
    {u"mnuDC", u"mnu801", {}, Sep},
    {u"mnuDC", u"mnuFrmStoreRate", u"馆藏增长年度统计"},
    {u"mnuDC", u"mnuBookStat", u"书目馆藏统计"},
    {u"mnuBookStat", u"mnuLocaStat", u"馆藏分布统计"},
    {u"mnuBookStat", u"mnuLocaStatII", u"馆藏分类统计"},
    {u"mnuDC", u"mnuFrmBookState", u"当前书刊状态统计"},
    {u"mnuDC", u"mnuMarcData", u"馆藏清单"},
    {u"mnuDC", u"mnuMarcDataOld", u"老版馆藏清单"},
    {u"mnuDC", u"mnuGotoStat", u"调拨统计"},
    {NoBar, u"mnuBeLonings", u"图书文物卡片"},

    {MainBar, u"mnuNewQK", u"期刊(&N)"},
    {u"mnuNewQK", u"mnuStatLoca", u"年度馆藏订购清单"},
    {u"mnuNewQK", u"mnuStatLocaAll", u"年度馆藏订购分布统计"},
    {u"mnuNewQK", u"mnuStatSort", u"年度分类订购清单"},
    {u"mnuNewQK", u"mnuStatOther", u"年度杂项订购清单"},
    {u"mnuNewQK", u"mnuStatArrival", u"年度签收清单"},

    {MainBar, u"mnuTool", u"工具(&T)"},
    {u"mnuTool", u"mnuFindText", u"查找表格文本", Cmd, 0, {}, VirtualKeyF,
     platform::commandbar::ShiftMaskCtrl},
    {u"mnuTool", u"mnuToolSeparator1", {}, Sep},
    {u"mnuTool", u"mnuToolTheme", u"界面主题(&T)"},
    {u"mnuTool", u"mnuToolAddins", u"插件管理(&E)"},
    {u"mnuTool", u"mnuToolSeparator2", {}, Sep},
    {u"mnuTool", u"mnuToolNews", u"消息管理中心(&N)"},
    {NoBar, u"mnuToolFeedback", u"信息反馈(&F)"},
    {NoBar, u"mnuToolSeparator3", {}, Sep},
    {NoBar, u"mnuToolUpgrade", u"在线智能升级(&U)"},

    {MainBar, u"mnuWindow", u"窗口(&W)"},
    {u"mnuWindow", u"mnuWinTool", u"工具栏", Chk, 0, u"工具栏"},
    {u"mnuWindow", u"mnuWinStat", u"状态栏", Chk, 0, u"状态栏"},
    {u"mnuWindow", u"mnuWinS1", {}, Sep},
    {u"mnuWindow", u"mnuWinLayer", u"层叠", Cmd, 0, u"层叠"},
    {u"mnuWindow", u"mnuWinHor", u"横向平铺", Cmd, 0, u"横向平铺"},
    {u"mnuWindow", u"mnuWinVert", u"纵向平铺", Cmd, 0, u"纵向平铺"},

    {MainBar, u"mnuHelp", u"帮助(&H)"},
    {NoBar, u"mnuHelpContents", u"目录(&C)"},
    {u"mnuHelp", u"mnuLastUpdating", u"最新更新"},
    {u"mnuHelp", u"mnuHelpSeparator1", {}, Sep},
    {u"mnuHelp", u"mnuHelpAbout", u"关于(&A)..."},

    {MainBar, u"mnuOnline", u"Tessaly在线(&I)"},
    {u"mnuOnline", u"mnuOnlineEnter", u"Tessaly在线", Cmd, 0, u"Tessaly在线"},
    {u"mnuOnline", u"mnuOnlineWeb", u"Tessaly主页", Cmd, 0, u"Tessaly主页"},
    {u"mnuOnline", u"mnuOnlineCloud", u"Tessaly云平台", Cmd, 0, u"Tessaly云平台"},

    {MainBar, u"mnuJump", u"模块切换(&J)"},
    {u"mnuJump", u"mnuJumpCF", u"采访", Cmd, 0, u"采访"},
    {u"mnuJump", u"mnuJumpBM", u"编目", Cmd, 0, u"编目"},
    {u"mnuJump", u"mnuJumpDC", u"典藏", Cmd, 0, u"典藏"},
    {u"mnuJump", u"mnuJumpLTJH", u"流通借还", Cmd, 0, u"流通借还"},
    {u"mnuJump", u"mnuJumpLTGL", u"流通管理", Cmd, 0, u"流通管理"},
    {u"mnuJump", u"mnuJumpLTYL", u"流通阅览", Cmd, 0, u"流通阅览"},
    {u"mnuJump", u"mnuJumpLTWT", u"流通委托", Cmd, 0, u"流通委托"},
    {u"mnuJump", u"mnuJumpQK", u"连续出版物", Cmd, 0, u"连续出版物"},
    {u"mnuJump", u"mnuJumpSYS", u"系统管理", Cmd, 0, u"系统管理"},
    {u"mnuJump", u"mnuJumpTJ", u"统计", Cmd, 0, u"统计"},
};

constexpr QStringView StandardBar = u"Standard";

// These keys lack the mnu prefix of the menu keys. dispatchToolbarCommand translates them, so a
// new button that is to run a built-in command also needs a pair in ToolbarCommands.
constexpr MenuRow ToolBarItems[] = {
    {StandardBar, u"Split1", {}, Sep},
    {StandardBar, u"Split2", {}, Sep},
    {StandardBar, u"NationManager", u"设定分类模板", Cmd, 2},
    {StandardBar, u"SysJobStat", u"业务工作量", Cmd, 1},
    {StandardBar, u"FeeRecord", u"借还分类综合统计", Cmd, 1},
    {StandardBar, u"LT1531", u"读者排行榜", Cmd, 1},
    {StandardBar, u"LT1532", u"图书排行榜", Cmd, 1},
    {StandardBar, u"MarcData", u"馆藏清单", Cmd, 1},
};

// N is deduced from the table passed in, so one function serves both tables whatever their
// lengths.
template<std::size_t N>
void addItems(CommandBar &control, const MenuRow (&rows)[N])
{
    for (const MenuRow &row : rows) {
        auto *item = control.addItem(row.key.toString(), row.image, row.caption.toString(),
                                     row.style, row.tip.toString(), row.shortcutKey,
                                     row.shiftMask);
        // the two check items start checked, as the toolbar and the status bar start shown
        if (item && row.style == Chk)
            item->setChecked(true);
    }
}

// Appends the items that stand on the bar, in the order of the table.
template<std::size_t N>
void fillBar(CommandBar &control, Bar *bar, const MenuRow (&rows)[N])
{
    if (!bar)
        return;
    // The whole table is scanned for each bar. For the bar mnuLT135 it finds mnuLT1351 and
    // mnuLT1352 and appends them in that order.
    for (const MenuRow &row : rows) {
        if (row.bar == bar->name())
            bar->append(control.item(row.key.toString()));
    }
}

// A key opens a drop-down when at least one row names it as its bar: mnuLT153 does through
// mnuLT1532, mnuLT18 does not. There is no separate flag to maintain; adding a first child row is
// enough.
bool opensDropDown(QStringView key)
{
    for (const MenuRow &row : MenuTree) {
        if (row.bar == key)
            return true;
    }
    return false;
}

// The drop-down bar of the item key, after the bars of its own submenus.
void buildDropDown(CommandBar &control, QStringView key)
{
    // For mnuPrisonerManager this first builds mnuLT153, mnuLT154, mnuLT135 and mnuLT144, in table
    // order. None of their rows has children, so the recursion stops there.
    for (const MenuRow &row : MenuTree) {
        if (row.bar == key && opensDropDown(row.key))
            buildDropDown(control, row.key);
    }
    Bar *bar = control.addBar(key.toString(), QString());
    fillBar(control, bar, MenuTree);
    // The item was created by addItems as a plain command; it becomes the opener of the bar only
    // here.
    if (auto *item = control.item(key.toString())) {
        item->setDropDown(true);
        item->setDropDownBar(bar);
    }
}

} // namespace

// The order matters: image number 1 is the first icon and 2 the second. The icons come from the
// application's style, so the QApplication must exist before the call.
QList<QIcon> ilsToolBarImages()
{
    const QStyle *style = QApplication::style();
    return {style->standardIcon(QStyle::SP_FileDialogDetailedView),
            style->standardIcon(QStyle::SP_FileDialogListView)};
}

void BuildCommandBars(CommandBar &cmdBar, CommandBar &tbToolBar, const QList<QIcon> &ilsToolBar)
{
    cmdBar.setUpdating(false);
    addItems(cmdBar, MenuTree);
    Bar *mainBar = cmdBar.addBar(MainBar.toString(), QStringLiteral("菜单栏"));
    fillBar(cmdBar, mainBar, MenuTree);
    // Only rows on the main bar start a recursion; deeper submenus are reached from buildDropDown
    // itself.
    for (const MenuRow &row : MenuTree) {
        if (row.bar == MainBar && opensDropDown(row.key))
            buildDropDown(cmdBar, row.key);
    }
    cmdBar.setImageList(ilsToolBar);
    cmdBar.setShownBar(mainBar);
    cmdBar.setUpdating(true);

    tbToolBar.setUpdating(false);
    // No drop-downs are built here, as ToolBarItems is flat: each of its rows stands on
    // StandardBar.
    addItems(tbToolBar, ToolBarItems);
    Bar *standard = tbToolBar.addBar(StandardBar.toString(), QStringLiteral("工具栏"));
    fillBar(tbToolBar, standard, ToolBarItems);
    tbToolBar.setImageList(ilsToolBar);
    tbToolBar.setShownBar(standard);
    tbToolBar.setUpdating(true);
}
