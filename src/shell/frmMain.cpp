/*
 * Builds the frame window, loads the session into it and takes both apart again in closeEvent. The
 * constructor assembles the widgets and connects both bars to dispatchers that act on an item's
 * key; only then does Form_Load restore the settings, fill the bars and load the add-ins. The
 * add-ins live in the global g_oAddins, which loadAddins creates and unloadAddins destroys, so
 * code that uses them has to run between the two. Closing stops the timers and closes the other
 * windows before the add-ins and the database go.
 */
#include "shell/frmMain.h"

#include "addins/cAddinsCollection.h"
#include "core/LibBaseData.h"
#include "core/LibConfig.h"
#include "core/LibError.h"
#include "core/LibLog.h"
#include "core/LibMessage.h"
#include "core/LibSession.h"
#include "core/LibConfig.h"
#include "core/LibUserFont.h"
#include "core/LibWorker.h"
#include "platform/Twips.h"
#include "shell/BuildCommandBars.h"
#include "shell/CommandDispatch.h"
#include "shell/MainWindowSettings.h"
#include "shell/MergeAddinMenus.h"
#include "shell/MainWindowThemes.h"
#include "shell/ModuleTitle.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

#include <limits>

using platform::commandbar::CommandBar;
using platform::commandbar::CommandItem;

namespace {

// A stored number, or the key's default when nothing or no number is stored.
double numberSetting(const platform::settings::SettingKey &key)
{
    bool ok = false;
    const double value = platform::settings::getSetting(key).toDouble(&ok);
    return ok ? value : key.defaultValue.toDouble();
}

// A stored 16-bit whole number; the default for a number beyond that range.
qint16 int16Setting(const platform::settings::SettingKey &key)
{
    // The range is tested before the conversion to 16 bits, because a larger number would wrap:
    // 40000 exceeds 32767 and gives the default, while 12.6 is in range and gives 13.
    const double value = numberSetting(key);
    const bool inRange = value >= std::numeric_limits<qint16>::min()
        && value <= std::numeric_limits<qint16>::max();
    return qint16(inRange ? qRound(value) : key.defaultValue.toInt());
}

// Form_Load and closeEvent both call this, so the opening and the closing leave entries with
// identical arguments.
void writeOpenCloseLog()
{
    // a failed entry is not reported
    LIB_WriteSysLog(QStringLiteral("60042"), QString(), QString(), QString(),
                    shell::ModuleWord.toString(), QString(), QStringLiteral("0"));
}

} // namespace

// Members are initialised in the order in which the class declares them. The session timers
// receive *m_statusPanel1, so the label has to stay declared before them.
frmMain::frmMain(QWidget *parent)
    : QMainWindow(parent)
    , m_mdiArea(new QMdiArea(this))
    , m_cmdBar(CommandBar::Kind::MenuBar, this)
    , m_tbToolBar(CommandBar::Kind::ToolBar, this)
    , m_statusPanel1(new QLabel(this))
    , m_windowOpener(*this)
    , m_sessionTimers(*this, *m_statusPanel1)
    , m_moduleServer(*this, shell::familyWindowTitle(shell::ModuleWord))
{
    setObjectName(QStringLiteral("frmMain"));
    m_cmdBar.widget()->setObjectName(QStringLiteral("cmdBar"));
    m_tbToolBar.widget()->setObjectName(QStringLiteral("tbToolBar"));
    setCentralWidget(m_mdiArea);
    // The casts rely on the Kind given to each bar above: the MenuBar kind has to yield a QMenuBar
    // and the ToolBar kind a QToolBar. A changed kind would still compile here.
    setMenuBar(static_cast<QMenuBar *>(m_cmdBar.widget()));
    auto *toolBar = static_cast<QToolBar *>(m_tbToolBar.widget());
    toolBar->setIconSize(QSize(16, 16));
    addToolBar(toolBar);
    statusBar()->addWidget(m_statusPanel1, 1);
    // the toolbar's visibility is the window menu's to switch, with its check mark
    setContextMenuPolicy(Qt::NoContextMenu);

    const QFont barFont(QStringLiteral("宋体"), 9);
    m_cmdBar.widget()->setFont(barFont);
    m_tbToolBar.widget()->setFont(barFont);

    connect(&m_cmdBar, &CommandBar::itemExecuted, this,
            [this](CommandItem *item) { shell::dispatchMenuCommand(*this, item->key()); });
    connect(&m_tbToolBar, &CommandBar::itemExecuted, this,
            [this](CommandItem *item) { shell::dispatchToolbarCommand(*this, item->key()); });

    // Has to come last: it fills both bars, writes to the status panel and starts the timers, so
    // all of these must exist and be connected.
    Form_Load();
}

void frmMain::Form_Load()
{
    restoreGeometryFromSettings();
    g_strStyleID = platform::settings::getSetting(SETTING_STYLE_ID).toString();
    LIB_LoadUserFont();
    g_nBmSubIdRep = int16Setting(SETTING_BM_SUBID_REP);

    // The bars are built before the add-ins load, because loadAddins merges the add-ins' menu
    // items into m_cmdBar.
    BuildCommandBars(m_cmdBar, m_tbToolBar, ilsToolBarImages());
    loadAddins();

    m_statusPanel1->setText(LIB_GetSysPara(1).toString() + QStringLiteral(" - ") + g_strWorkerNo);
    setWindowTitle(shell::familyWindowTitle(shell::ModuleWord));
    writeOpenCloseLog();
    m_sessionTimers.start();
    LoadMainWindowThemes(g_arrPaths[0]);
}

// The stored place and size apply when the user restores the maximised window.
void frmMain::restoreGeometryFromSettings()
{
    using platform::twipsToPixels;
    // Settings hold twips, 1440 to the inch: at 96 dpi a stored left of 1500 becomes 100 pixels.
    // Horizontal values use the horizontal dpi and vertical values the vertical one, since the two
    // can differ.
    move(qRound(twipsToPixels(numberSetting(SETTING_MAIN_LEFT), logicalDpiX())),
         qRound(twipsToPixels(numberSetting(SETTING_MAIN_TOP), logicalDpiY())));
    resize(qRound(twipsToPixels(numberSetting(SETTING_MAIN_WIDTH), logicalDpiX())),
           qRound(twipsToPixels(numberSetting(SETTING_MAIN_HEIGHT), logicalDpiY())));
}

void frmMain::closeEvent(QCloseEvent *event)
{
    // Answer 2 keeps the program running. The question comes before any teardown, so a refused
    // close leaves the timers, windows and add-ins untouched.
    if (LIB_MsgBox(QStringLiteral("QCM500")) == 2) {
        event->ignore();
        return;
    }
    m_sessionTimers.stop();
    closeOtherWindows();
    writeOpenCloseLog();
    unloadAddins();
    ReleaseMainWindowThemes();
    // The database is closed after all other steps, so that whatever they still read or write
    // finds it open. A negative result is shown to the user but does not stop the window from
    // closing.
    if (LIB_DB_Close() < 0)
        LIB_ShowError();
    event->accept();
}

// The add-ins of the "addins" folder: their start-up commands run and their menu items join
// the menus. A failing add-in is reported and the window goes on without it.
void frmMain::loadAddins()
{
    // The collection gets its main window, file name and version before LoadAddins runs. It stays
    // in place when loading fails, until unloadAddins resets it.
    g_oAddins = std::make_unique<cAddinsCollection>();
    g_oAddins->setMainForm(this);
    g_oAddins->ConfigFile = QStringLiteral("addin.xml");
    g_oAddins->ProgramVersion = QString::number(shell::programMajorVersion()) + u'.'
        + QString::number(shell::programMinorVersion()) + u'.' + QString::number(shell::programRevision());
    g_oAddins->ReleaseDate = shell::ReleaseDate.toString();
    try {
        // "addins" is appended without a separator, so g_arrPaths[0] has to end in one. An
        // exception from any of these three steps skips the rest: if loading throws, no start-up
        // command runs and no menu item is merged.
        g_oAddins->LoadAddins(g_arrPaths[0] + QStringLiteral("addins"));
        RunAddinInitProcesses();
        shell::MergeAddinMenus(m_cmdBar, *g_oAddins);
    } catch (const std::exception &error) {
        ReportAddinFailure(QString::fromLocal8Bit(error.what()));
    }
    shell::setExtensionItemExecutor(ExecuteExtensionItem);
}

void frmMain::unloadAddins()
{
    // The executor is emptied first, so that no extension menu item can call into an add-in while
    // it is being released. The collection itself goes last.
    shell::setExtensionItemExecutor({});
    ReleaseAddinAssemblies();
    RemoveUninstalledAddins();
    g_oAddins.reset();
}

// Report windows, dialogs and tool windows alike, inside the frame and beside it.
void frmMain::closeOtherWindows()
{
    m_mdiArea->closeAllSubWindows();
    // The list is a copy taken after the child windows were closed. A window with WA_DeleteOnClose
    // is deleted later through the event loop, not inside close().
    const QList<QWidget *> windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        const Qt::WindowType type = window->windowType();
        // This window is skipped because it is already in its own closeEvent. Tooltip windows are
        // skipped by type, which includes the frmPush toast.
        if (window == this || type == Qt::Popup || type == Qt::ToolTip || type == Qt::Desktop)
            continue;
        window->close();
    }
}

// The returned pointer does not own the window; it is invalid once the window has closed and
// deleted itself.
frmMain *showMainWindow()
{
    auto *window = new frmMain;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->showMaximized();
    return window;
}
