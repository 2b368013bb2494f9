#pragma once

// "读者信息查询": everything the library database holds about one reader at a time. A tool
// bar with the query type and the query box; the header of the current reader beside a
// portrait; the list of the readers the last search found; and the tab strip whose detail grid
// a tab loader fills for the current reader. The window only reads the database.

#include "info/InfoListFill.h"
#include "info/reader/ReaderFinders.h"
#include "info/reader/ReaderTabs.h"

#include <QPointer>
#include <QString>
#include <QWidget>

class QAction;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;
class QToolBar;
class frmRedrSearch;

namespace platform {
class OutlineGrid;
}
namespace info {
class InfoGrid;
}

class frmRedrInfo final : public QWidget, public RedrInfoTarget
{
    Q_OBJECT

public:
    explicit frmRedrInfo(QWidget *parent = nullptr);
    ~frmRedrInfo() override;

    // The tab loaders of every reader window, by tab key.
    static info::reader::ReaderTabLoaders &tabLoaders();

    // Sets the window up for g_strRedrCertId (opening it again runs this again): the list and
    // the detail grid emptied, the header kept as it was.
    void pInitialize();
    // Modes 0 and 2 make certid the current reader and show its loans; mode 1 lists the
    // readers of varSearch, yielding before each, and then shows the first.
    void frmRedrInfoSet(const QString &certid, const QString &barcode, const QueryResult &varSearch) override;
    platform::OutlineGrid &vsRedrInfo() override { return *m_vsRedrInfo; }
    // Makes the reader of the list's current row current.
    void vsRedrInfo_Click();
    // The reader search dialog, opened afresh; its pick becomes the only reader listed.
    void cmdRedrQuery_Click();
    // Reads the current reader's card, appends its list row (unless mode 2) and, unless
    // mode 1, fills the header. false when the reading failed and the window is closing.
    bool subInitForm();
    // Prints the grid of the selected tab: all its rows, or on Cancel the marked ones.
    void subPrintRedrInfo();
    // The union card of the current reader.
    void cmdGeneral_Click();

    // The selected tab's key, "" for none.
    QString selectedTabKey() const;
    // Selects the tab and loads it, also when it was selected already.
    void selectTab(const QString &key);

    info::InfoGrid &infoGrid() const { return *m_info; }
    info::InfoGrid &listGrid() const { return *m_list; }
    // The union card number the General command shows, "" while it is disabled.
    QString generalCertId() const { return m_strGeneralCertId; }

    QToolBar *tbStandard = nullptr;
    QAction *actSearch = nullptr, *actPrint = nullptr, *actGeneral = nullptr;
    QComboBox *cboQuery = nullptr;
    QLineEdit *txtQuery = nullptr;
    QWidget *picInfo = nullptr;
    QLabel *imgRedr = nullptr;
    platform::OutlineGrid *vsRedr = nullptr;
    QTabBar *tbsRedrInfo = nullptr;
    QFrame *fraDate = nullptr;
    QComboBox *cboLend = nullptr;
    QDateEdit *dtpFrom = nullptr, *dtpTo = nullptr;
    QPushButton *cmdRefresh = nullptr, *cmdBak = nullptr;
    platform::OutlineGrid *vsInfo = nullptr;
    QPointer<frmRedrSearch> searchDialog;

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void subInitRedrList();
    void subInitTabs();
    void subInitInfoGrid(const QString &key);
    void tbsRedrInfo_Click();
    void setDateFrame(const QString &key);
    void runLoader(const QString &key);
    void txtQuery_Enter();
    void tbStandard_Search();
    void cmdRefresh_Click();
    void subShowLendHistoryBak();
    void showRowCount();
    void setGeneral(const QString &code02);

    platform::OutlineGrid *m_vsRedrInfo = nullptr;
    info::InfoGrid *m_list = nullptr;
    info::InfoGrid *m_info = nullptr;
    info::InfoListFill m_fill;
    QString m_strBakCertId;
    QString m_strGeneralCertId;
};
