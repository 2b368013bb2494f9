#pragma once

// The report builder "报表生成器": a worker with right 7001 types a SELECT, runs it on the
// read-only report connection, reads the rows in the grid, prints them through the preview
// and saves them as an Excel workbook, a tab-separated text file or an Access table.

#include "platform/ui/SaveFileDialog.h"

#include <QWidget>

#include <memory>

class QAction;
class QLabel;
class QStatusBar;
class QTextEdit;
class QToolBar;

namespace platform {
class SheetGrid;
namespace db {
class Database;
class Dynaset;
} // namespace db
} // namespace platform

class frmSqlReport final : public QWidget
{
    Q_OBJECT

public:
    // Checks right 7001 (with its message); without it isLoaded() is false and the caller
    // closes the window at once.
    frmSqlReport();
    ~frmSqlReport() override;
    bool isLoaded() const { return m_loaded; }

    QTextEdit &txtSql() const { return *m_txtSql; }
    platform::SheetGrid &spdReport() const { return *m_spdReport; }
    QAction &button(const QString &key) const;
    QString panelText(int panel) const;

    // The toolbar's commands.
    void DoStat();
    void Break() { m_iBreak = -1; }
    void DoPrint();
    void SaveToExcel();
    void SaveToText();
    void SaveToAccess();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void setRunning(bool running);
    void showFailure(const QString &description);
    // Fills the grid from the fetched result set.
    void fetchInto(const platform::db::Dynaset &set);
    void saveGridAs(const QString &title, const QString &filter, const QString &ext, bool excel);

    QTextEdit *m_txtSql;
    QToolBar *m_tb;
    platform::SheetGrid *m_spdReport;
    QStatusBar *m_sbStatusBar;
    QLabel *m_panel1;
    QLabel *m_panel2;
    QAction *m_go;
    QAction *m_break;
    QAction *m_save;
    QAction *m_print;
    platform::ui::CommonDialog m_dlgSave;
    std::unique_ptr<platform::db::Database> m_database;
    int m_iBreak = 0;
    bool m_running = false;
    bool m_closeRequested = false;
    bool m_loaded = false;
};

// Registers the window under its name for the main window's command "mnuSqlReport".
void registerSqlReportWindow();
