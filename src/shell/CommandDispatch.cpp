/*
 * Turns the key of a menu item or toolbar button into an action. A menu key is looked up in
 * CommandTable, and run carries out its command on the main window, such as opening a report,
 * arranging the windows, toggling a strip or switching to another module. A toolbar key is first
 * translated to a menu key, so both ways end in run. A key that is not found goes to the extension
 * executor, if one is set.
 */
#include "shell/CommandDispatch.h"

#include "core/LibLinks.h"
#include "platform/commandbar/CommandBar.h"
#include "platform/ui/MessageBox.h"
#include "shell/MdiArrange.h"
#include "shell/SessionTimers.h"
#include "shell/SiblingModules.h"
#include "shell/mCommonPlus3.h"
#include "shell/WindowOpener.h"
#include "shell/frmMain.h"

#include <QHash>
#include <QMdiArea>
#include <QStatusBar>

#include <utility>

namespace shell {

namespace {

// The kinds of action that run can carry out. Several keys can share one kind, with the
// differences held in their MenuCommand rows; a new kind needs its own case in run.
enum class Command {
    OpenWindow,
    OpenWindowWithFocus,
    OpenModeWindow,
    ToggleToolBar,
    ToggleStatusBar,
    Cascade,
    TileHorizontally,
    TileVertically,
    HelpContents,
    ReLogin,
    SwitchModule,
    OnlineManual,
    MakerHomePage,
    MakerUpdatePage,
    CloudPlatform,
    Upgrade,
    Exit,
    // a known key whose command runs nothing (yet): it never reaches the add-ins
    Nothing,
};

// One built-in key with its action. The fields after command matter only for the kinds that open a
// window; the other rows leave them at their defaults.
struct MenuCommand
{
    QStringView key;
    Command command;
    QStringView window = {};
    qint16 mode = 0; // intFrmType of a per-mode window: 0 reservations, 1 entrustments
    // Each pair of window and mode has its own slot: frmPregTop uses 0 and 1, and frmPregClsStat
    // uses 2 and 3 for the same two modes.
    int slot = 0;    // its slot of g_nPregWinOpen
};

constexpr Command Open = Command::OpenWindow;

// Rows are looked up by key, so their order has no effect, but a key must appear only once: a
// later row with the same key would replace the earlier one in the hash of findCommand. Key and
// window names can differ: mnuJobDetail2 opens frmJobDetail, and mnuJobDetail opens frmJobDetail2.
// Items that only open a submenu, such as mnuLT153, have no row.
constexpr MenuCommand CommandTable[] = {
    // system menu
    {u"mnuNationManager", Open, u"frmStatSet"},
    {u"mnuSysJobStat", Open, u"frmJob"},
    {u"mnuSysToolWorker", Open, u"frmWorker"},
    {u"mnuJobDetail2", Open, u"frmJobDetail"},
    {u"mnuJobDetail", Open, u"frmJobDetail2"},
    {u"mnuLogSearch", Open, u"frmLogSearch"},
    {u"mnuLogStat", Open, u"frmLogStat"},
    {u"mnuRedrInfo", Open, u"frmRedrInfo"},
    {u"mnuBookInfo", Open, u"frmBookInfo"},
    {u"mnuSqlReport", Open, u"frmSqlReport"},
    {u"mnuAccountStat", Open, u"frmAccountStat"},
    {u"mnuReLogin", Command::ReLogin},
    {u"mnuExit", Command::Exit},
    // circulation menu
    {u"mnuFeeRecord", Open, u"frmLocBor"},
    {u"mnuLT18", Open, u"frmDistWork"},
    {u"mnuLT1443", Open, u"frmRedrLendCount"},
    {u"mnuLT1532", Open, u"FrmBookTop"},
    {u"mnuLT1536", Open, u"FrmBookTopYL"},
    {u"mnuLT1533", Command::OpenModeWindow, u"frmPregTop", 0, 0},
    {u"mnuLT1534", Command::OpenModeWindow, u"frmPregTop", 1, 1},
    {u"mnuLT1537", Open, u"frmBookSuggest"},
    {u"mnuLT1541", Open, u"FrmRedrTop"},
    {u"mnuLT1545", Open, u"frmRedrCountYL"},
    {u"mnuLT1547", Open, u"FrmRedrOrderTop"},
    {u"mnuLT1548", Open, u"FrmRedrrelegateTop"},
    {u"mnuLT1549", Open, u"frmReadsuggest"},
    {u"mnuRedrCreditTop", Open, u"frmRedrCreditTop"},
    {u"mnuLT19", Open, u"FrmLendRate"},
    {u"mnuLT20", Command::OpenModeWindow, u"frmPregClsStat", 0, 2},
    {u"mnuLT21", Command::OpenModeWindow, u"frmPregClsStat", 1, 3},
    {u"mnuLocaStatIII", Open, u"frmLocaStatIII"},
    {u"mnuLT131", Open, u"frmDocUseRate"},
    {u"mnuLT1351", Open, u"frmDocCycle"},
    {u"mnuLT1352", Open, u"frmLendCycle"},
    {u"mnuLT141", Open, u"frmReaderRise"},
    {u"mnuLT142", Open, u"frmRedrCount"},
    {u"mnuLT143", Open, u"frmRedrMember"},
    {u"mnuLT1441", Open, u"frmRedrUnit"},
    {u"mnuLT1442", Open, u"frmRedrGroup"},
    {u"mnuLT151", Open, u"frmLostCom"},
    {u"mnuLT152", Open, u"frmExceedFine"},
    // acquisitions menu
    {u"mnu701", Open, u"frmCheckAcct"},
    {u"mnuPrintAcct", Open, u"frmPrintAcct"},
    {u"mnu704", Open, u"frmOrderStat1"},
    {u"mnuLocaOrderStat", Open, u"frmOrderStat4"},
    {u"mnuLocaOrderDetail", Open, u"frmOrderStat5"},
    {u"mnu705", Open, u"frmOrderStat2"},
    {u"mnu712", Open, u"frmOrderStat3"},
    {u"mnuOrdArriStat", Command::OpenWindowWithFocus, u"frmOrdArriStat"},
    {u"mnu707", Open, u"frmCheckStat1"},
    {u"mnu711", Open, u"frmFundStat1"},
    {u"mnu714", Open, u"frmFundStat2"},
    // no item of the command bar: an add-in menu item of this id opens it
    {u"mnu715", Open, u"frmInvoBatchSch"},
    {u"mnu713", Open, u"frmCheckStat2"},
    {u"mnuPublStat", Open, u"frmPublStat"},
    {u"mnuSuggestClsStat", Open, u"frmSuggestClsStat"},
    // cataloguing, holdings and periodicals menus
    {u"mnuMarcLangCountry", Open, u"frmMarcLang"},
    {u"mnuMarcSum", Open, u"frmMarcSum"},
    {u"mnuDocInStat", Open, u"frmMarcInDate"},
    {u"mnuNewBookAllotStat", Open, u"frmNewBookAllStat"},
    {u"mnuStoreClassStat", Open, u"frmNewBookLocaClsStat"},
    {u"mnuFrmBookArrival", Open, u"frmInTakeDetail"},
    {u"mnuFrmStoreRate", Open, u"frmStoreRate"},
    // no item of the command bar: the growth window in its mode "lt"
    {u"mnuLT134", Open, u"frmStoreRate.lt"},
    {u"mnuLocaStat", Open, u"frmLocaStat"},
    {u"mnuLocaStatII", Open, u"frmAllLocaStat"},
    {u"mnuFrmBookState", Open, u"FrmBookStat"},
    {u"mnuMarcData", Open, u"frmMarcData"},
    {u"mnuMarcDataOld", Open, u"frmMarcDataOld"},
    {u"mnuGotoStat", Open, u"frmGotoStat"},
    {u"mnuBeLonings", Open, u"frmBeLonings"},
    {u"mnuStatLoca", Open, u"frmStatLoca"},
    {u"mnuStatLocaAll", Open, u"frmStatLocaAll"},
    {u"mnuStatSort", Open, u"frmStatSort"},
    {u"mnuStatOther", Open, u"frmStatOther"},
    {u"mnuStatArrival", Open, u"frmStatArrival"},
    // tool, window, help, online and module menus
    {u"mnuFindText", Open, u"frmFindText"},
    {u"mnuToolTheme", Open, u"frmThemeManager"},
    {u"mnuToolAddins", Open, u"frmAddinManager"},
    {u"mnuToolNews", Open, u"frmNewsManager"},
    {u"mnuToolFeedback", Command::Nothing},
    {u"mnuToolUpgrade", Command::Upgrade},
    {u"mnuWinTool", Command::ToggleToolBar},
    {u"mnuWinStat", Command::ToggleStatusBar},
    {u"mnuWinLayer", Command::Cascade},
    {u"mnuWinHor", Command::TileHorizontally},
    {u"mnuWinVert", Command::TileVertically},
    {u"mnuHelpContents", Command::HelpContents},
    {u"mnuHelpAbout", Open, u"frmTJLogo"},
    {u"mnuLastUpdating", Command::MakerUpdatePage},
    {u"mnuOnlineEnter", Command::OnlineManual},
    {u"mnuOnlineWeb", Command::MakerHomePage},
    {u"mnuOnlineCloud", Command::CloudPlatform},
    {u"mnuJumpCF", Command::SwitchModule},
    {u"mnuJumpBM", Command::SwitchModule},
    {u"mnuJumpDC", Command::SwitchModule},
    {u"mnuJumpLTJH", Command::SwitchModule},
    {u"mnuJumpLTGL", Command::SwitchModule},
    {u"mnuJumpLTYL", Command::SwitchModule},
    {u"mnuJumpLTWT", Command::SwitchModule},
    {u"mnuJumpQK", Command::SwitchModule},
    {u"mnuJumpSYS", Command::SwitchModule},
    {u"mnuJumpTJ", Command::SwitchModule},
};

// The toolbar's buttons and the menu keys whose commands they run.
constexpr std::pair<QStringView, QStringView> ToolbarCommands[] = {
    {u"NationManager", u"mnuNationManager"}, {u"SysJobStat", u"mnuSysJobStat"},
    {u"FeeRecord", u"mnuFeeRecord"},         {u"LT1531", u"mnuLT1541"},
    {u"LT1532", u"mnuLT1532"},               {u"MarcData", u"mnuMarcData"},
};

// Returns the row of a key, or null when no row has it. The match is exact, including case.
const MenuCommand *findCommand(const QString &key)
{
    // Built once, at the first call, and kept. The stored pointers stay valid because CommandTable
    // has static storage; the loop must take the rows by reference, as a pointer to a loop copy
    // would dangle.
    static const QHash<QString, const MenuCommand *> byKey = [] {
        QHash<QString, const MenuCommand *> table;
        for (const MenuCommand &command : CommandTable)
            table.insert(command.key.toString(), &command);
        return table;
    }();
    return byKey.value(key);
}

// Holds the one executor that both dispatch functions use, empty until setExtensionItemExecutor is
// called. It is returned by reference so that the setter can assign through it.
ExtensionItemExecutor &extensionItemExecutor()
{
    static ExtensionItemExecutor executor;
    return executor;
}

// The bar or the status bar is hidden when shown and shown when hidden; the check mark of
// its item follows.
void toggle(QWidget *strip, frmMain &main, const QString &itemKey)
{
    // isHidden reports the strip's own state, even while the main window is not shown, when
    // isVisible would be false either way. A shown strip gives false here, is hidden, and its item
    // is then unchecked.
    strip->setVisible(strip->isHidden());
    if (auto *item = main.cmdBar().item(itemKey))
        item->setChecked(!strip->isHidden());
}

// The system has no help file.
void ShowHelpContents(frmMain &main)
{
    platform::ui::MessageBoxStyle style;
    style.icon = platform::ui::MessageIcon::Information;
    platform::ui::showMessageBox(main.windowTitle(),
                                 QStringLiteral("无法显示帮助目录，该工程没有相关联的帮助。"), style);
}

void run(frmMain &main, const MenuCommand &command)
{
    switch (command.command) {
    case Command::OpenWindow:
        main.windowOpener().open(command.window.toString());
        break;
    case Command::OpenWindowWithFocus:
        // Focus is set only when the opener returned a window.
        if (QWidget *window = main.windowOpener().open(command.window.toString()))
            window->setFocus();
        break;
    case Command::OpenModeWindow:
        main.windowOpener().openForMode(command.window.toString(), command.mode, command.slot);
        break;
    case Command::ToggleToolBar:
        toggle(main.tbToolBar().widget(), main, QStringLiteral("mnuWinTool"));
        break;
    case Command::ToggleStatusBar:
        toggle(main.statusBar(), main, QStringLiteral("mnuWinStat"));
        break;
    case Command::Cascade:
        main.mdiArea()->cascadeSubWindows();
        break;
    case Command::TileHorizontally:
        tileSubWindows(*main.mdiArea(), TileDirection::Horizontal);
        break;
    case Command::TileVertically:
        tileSubWindows(*main.mdiArea(), TileDirection::Vertical);
        break;
    case Command::HelpContents:
        ShowHelpContents(main);
        break;
    case Command::ReLogin:
        main.sessionTimers().ReLogin();
        break;
    case Command::SwitchModule:
        // The mnuJump rows carry no data beyond the key, which itself selects the module; when no
        // module is found for it, nothing happens.
        if (const SiblingModule *module = findSiblingModule(command.key))
            switchToModule(*module);
        break;
    case Command::OnlineManual:
        openOnlineManual();
        break;
    case Command::MakerHomePage:
        openMakerHomePage();
        break;
    case Command::MakerUpdatePage:
        openMakerUpdatePage();
        break;
    case Command::CloudPlatform:
        LIB_OpenCloudPlatform();
        break;
    case Command::Upgrade:
        RunUpgrader(QStringLiteral("tj"), &main);
        break;
    case Command::Exit:
        // the closing asks first and may be refused; the window then stays loaded
        main.close();
        break;
    // mnuToolFeedback ends here. Without its row the key would count as unknown and be offered to
    // the add-ins.
    case Command::Nothing:
        break;
    }
}

} // namespace

// Replaces the previous executor, as only one is held at a time. After an empty one is set,
// unknown keys are dropped.
void setExtensionItemExecutor(ExtensionItemExecutor executor)
{
    extensionItemExecutor() = std::move(executor);
}

// True for every key of CommandTable, including keys without an item on the bars, such as mnu715,
// and mnuToolFeedback, whose command does nothing.
bool isMenuCommandKey(const QString &key)
{
    return findCommand(key) != nullptr;
}

void dispatchMenuCommand(frmMain &main, const QString &key)
{
    // The built-in table is asked first, so an add-in item that uses a built-in key runs the
    // built-in command and never reaches the executor.
    if (const MenuCommand *command = findCommand(key)) {
        run(main, *command);
        return;
    }
    // The path and the kind tell the executor that the key belongs to the main menu. Without an
    // executor the key is ignored.
    if (extensionItemExecutor())
        extensionItemExecutor()(MainMenuExtensionPath.toString(), MenuItemKind.toString(), key);
}

void dispatchToolbarCommand(frmMain &main, const QString &key)
{
    // The numbers in a button's key and its menu key need not agree: LT1531 is paired with
    // mnuLT1541 and so opens FrmRedrTop.
    for (const auto &[button, menuKey] : ToolbarCommands) {
        if (key == button) {
            // The result is used directly, so each menu key named in ToolbarCommands must have a
            // row in CommandTable, as those listed do.
            run(main, *findCommand(menuKey.toString()));
            return;
        }
    }
    if (extensionItemExecutor())
        extensionItemExecutor()(ToolbarExtensionPath.toString(), CommandItemKind.toString(), key);
}

} // namespace shell
