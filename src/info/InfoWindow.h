#pragma once

// The frame of an information window: the tool bar with its actions, the query type and the
// query box; the header grid; the list of the items the last search found; the tab strip of
// the window's tab table with its detail grid, its date frame and the backup history of the
// loan-history tab; the list fill that a close stops; and printing the detail grid. A window
// keeps its finders, its header fields and its tab loaders.

#include "info/InfoListFill.h"
#include "info/InfoTabs.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QWidget>

#include <utility>

class QAction;
class QComboBox;
class QDateEdit;
class QFrame;
class QLineEdit;
class QPushButton;
class QTabBar;
class QToolBar;

namespace platform {
class OutlineGrid;
}

namespace info {

class InfoGrid;

// What one information window names and holds where the other has its own.
struct InfoWindowParts
{
    // The window's object name and title, and its size in twips.
    QString name, title;
    int width = 0, height = 0;
    // The tool bar's actions in front of the query boxes, by object name and caption;
    // "Search" and "Print" among them.
    QList<std::pair<QString, QString>> tools;
    // Object names of the query type, the query box, the header grid, the list and the tab strip.
    QString queryKind, queryText, header, list, tabs;
    // The tab table, and the key of the tab whose history the backup history extends.
    QList<InfoTab> tabTable;
    QString lendHistoryKey;
};

class InfoWindow : public QWidget
{
    Q_OBJECT

public:
    // The selected tab's key, "" for none.
    QString selectedTabKey() const;
    // Selects the tab and loads it, also when it was selected already.
    void selectTab(const QString &key);

    InfoGrid &infoGrid() const { return *m_info; }
    InfoGrid &listGrid() const { return *m_list; }

    QToolBar *tbStandard = nullptr;
    QAction *actSearch = nullptr, *actPrint = nullptr;
    QFrame *fraDate = nullptr;
    QComboBox *cboLend = nullptr;
    QDateEdit *dtpFrom = nullptr, *dtpTo = nullptr;
    QPushButton *cmdRefresh = nullptr, *cmdBak = nullptr;
    platform::OutlineGrid *vsInfo = nullptr;

protected:
    InfoWindow(const InfoWindowParts &parts, QWidget *parent);

    // The item on display ("" for none): the tabs load for it.
    virtual QString currentItem() const = 0;
    // Lays the detail area and the detail grid's headings out for the tab.
    virtual void layoutTab(const QString &key) = 0;
    // Runs the tab's loader for the current item; also for the backup history's key.
    virtual void loadTab(const QString &key) = 0;

    // Runs the tab's loader, then widens the detail grid's columns to their texts and grows
    // the window to show them where the screen has room.
    void loadAndFit(const QString &key);
    // Lays the tab's detail area out and, while an item is on display, loads the tab.
    void showTab();
    // Appends the backup history to the loan history once per item.
    void showBackupHistory();
    // The next backup request for the current item appends again.
    void forgetBackupHistory() { m_backupShownFor.clear(); }
    // The tab strip emptied and filled from the tab table.
    void fillTabs();
    // The detail grid cleared, in the user's font without word wrap, and headed for the tab,
    // its columns `width` twips wide.
    void layoutInfoGrid(const QString &key, int firstWidth, int width);
    // The kinds of date range, the first of them chosen; the range from `daysBack` days
    // before the server's day to that day.
    void resetDateRange(const QStringList &kinds, int daysBack);
    // Prints the grid under the selected tab's caption; `app` names the user print layouts.
    void printTab(const InfoGrid &grid, const QString &app, const QSet<int> &leftOut = {});
    static platform::OutlineGrid *newGrid(const QString &name);

    QAction *toolAction(const QString &name) const;
    QComboBox *queryKind() const { return m_queryKind; }
    QLineEdit *queryText() const { return m_queryText; }
    platform::OutlineGrid *headerGrid() const { return m_header; }
    platform::OutlineGrid *listCells() const { return m_listCells; }
    QTabBar *tabStrip() const { return m_tabs; }

    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    InfoListFill m_fill;

private:
    QList<QAction *> m_tools;
    QComboBox *m_queryKind = nullptr;
    QLineEdit *m_queryText = nullptr;
    platform::OutlineGrid *m_header = nullptr;
    platform::OutlineGrid *m_listCells = nullptr;
    QTabBar *m_tabs = nullptr;
    InfoGrid *m_list = nullptr;
    InfoGrid *m_info = nullptr;
    QList<InfoTab> m_tabTable;
    QString m_lendHistoryKey;
    QString m_backupShownFor;
};

} // namespace info
