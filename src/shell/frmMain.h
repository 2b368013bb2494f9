#pragma once

// The program's main window: a multiple-document frame with the menu bar and the toolbar at
// its top, the status bar at its bottom and the report windows as its children. Its load
// reads the user's settings, builds the bars and writes the business-log entry of the
// opening; its closing asks first, closes every other window, writes the entry of the
// closing and closes the database.

#include "platform/commandbar/CommandBar.h"
#include "shell/ModuleServer.h"
#include "shell/SessionTimers.h"
#include "shell/WindowOpener.h"

#include <QMainWindow>
#include <QString>

class QLabel;
class QMdiArea;

class frmMain final : public QMainWindow
{
    Q_OBJECT

public:
    // Loads the window; it is shown by its caller.
    explicit frmMain(QWidget *parent = nullptr);

    platform::commandbar::CommandBar &cmdBar() { return m_cmdBar; }
    platform::commandbar::CommandBar &tbToolBar() { return m_tbToolBar; }
    // Panel 1 of the status bar: the library's name and the worker; report windows may
    // write their own state into it.
    QLabel *statusPanel1() const { return m_statusPanel1; }
    QMdiArea *mdiArea() const { return m_mdiArea; }
    shell::WindowOpener &windowOpener() { return m_windowOpener; }
    SessionTimers &sessionTimers() { return m_sessionTimers; }

    // The MARC record number (marc.marc_rec_no) that the book information window shows.
    QString m_strBookMarcNo;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void Form_Load();
    void loadAddins();
    void unloadAddins();
    void restoreGeometryFromSettings();
    void closeOtherWindows();

    QMdiArea *m_mdiArea;
    platform::commandbar::CommandBar m_cmdBar;
    platform::commandbar::CommandBar m_tbToolBar;
    QLabel *m_statusPanel1;
    shell::WindowOpener m_windowOpener;
    SessionTimers m_sessionTimers;
    shell::ModuleServer m_moduleServer;
};

// Opens the main window after the first successful login: loads it and shows it maximised.
// It deletes itself when it has closed, and with it the program ends.
frmMain *showMainWindow();
