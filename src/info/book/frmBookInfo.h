#pragma once

// "书刊信息查询": everything the library database holds about one bibliographic record at a
// time. A tool bar with the quick search; the header of the current record; the list of the
// records the last search found; and the tab strip whose detail grid a tab loader fills for
// the current record. The window only reads the database.

#include "info/InfoListFill.h"
#include "info/InfoTabs.h"
#include "platform/settings/UserSettings.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <array>

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabBar;
class QToolBar;
class frmMarcNoSeek;

namespace platform {
class OutlineGrid;
}
namespace info {
class InfoGrid;
}

inline const platform::settings::SettingKey SETTING_QUICK_LIST{
    QStringLiteral("Settings"), QStringLiteral("QuickList"), 9};

class frmBookInfo final : public QWidget
{
    Q_OBJECT

public:
    explicit frmBookInfo(QWidget *parent = nullptr);
    ~frmBookInfo() override;

    // The tab loaders of every book window, by tab key.
    static info::InfoTabLoaders<frmBookInfo> &tabLoaders();

    // Sets the window up for m_strMarcNo (opening it again runs this again).
    void pInitialize();
    // Appends a list row for each record of g_arrBookList, whose brief records the caller
    // has loaded, and makes the first current. Yields before each row; a close request stops
    // it and closes the window.
    void frmBookInfoSet();
    // The search dialog; its hits replace the list.
    void cmdBookSeek_Click();
    // Prints the grid of the selected tab: all its rows, or on Cancel the marked ones.
    void subPrintBookInfo();

    // The selected tab's key, "" for none.
    QString selectedTabKey() const;
    void selectTab(const QString &key);
    // The selected route's code, "" for none; the quick-search text trimmed and upper-cased.
    QString quickSearchCode() const;
    QString quickSearchText() const;
    // Whether the copy-based tabs keep to the searched copy.
    bool onlySearchedCopy() const;

    info::InfoGrid &infoGrid() const { return *m_info; }
    info::InfoGrid &itemGrid() const { return *m_items; }
    info::InfoGrid &listGrid() const { return *m_list; }

    QString m_strMarcNo;
    bool yesSel = false;

    QToolBar *tbStandard = nullptr;
    QAction *actSearch = nullptr, *actPrev = nullptr, *actNext = nullptr, *actPrint = nullptr;
    QComboBox *cboQuickSearch = nullptr;
    QLineEdit *txtQuickSearch = nullptr;
    QCheckBox *chkOnly = nullptr;
    platform::OutlineGrid *vsBook = nullptr;
    platform::OutlineGrid *vsBookInfo = nullptr;
    QTabBar *tbsBookInfo = nullptr;
    platform::OutlineGrid *vsInfo = nullptr;
    platform::OutlineGrid *vsItemInfo = nullptr;
    QPlainTextEdit *txtMarc = nullptr;
    std::array<QRadioButton *, 2> optInfo{};
    QFrame *fraDate = nullptr;
    QComboBox *cboLend = nullptr;
    QDateEdit *dtpFrom = nullptr, *dtpTo = nullptr;
    QPushButton *cmdRefresh = nullptr, *cmdBak = nullptr;
    QPointer<frmMarcNoSeek> seekDialog;

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void subInitBookHead();
    void subInitBookList();
    void subInitBookTabs();
    void subAddBookRow(qint32 cacheIndex);
    void subShowBookHead(int row);
    void makeListRowCurrent();
    void dispatchTab();
    void layoutDetail(const QString &key);
    void subSetInfoCols(const QString &key);
    void cboQuickSearch_Click();
    void txtQuickSearch_Enter();
    qint32 intQuickSearch();
    void optInfo_Click(int index);
    void cmdRefresh_Click();
    void appendBackupHistory();
    void tbStandard_Search();

    QAction *m_onlyAction = nullptr;
    info::InfoGrid *m_list = nullptr;
    info::InfoGrid *m_info = nullptr;
    info::InfoGrid *m_items = nullptr;
    QString m_strLastSearchText;
    QString m_strBakMarcNo;
    info::InfoListFill m_fill;
    QString m_headText; // the header cell being looked at, put back after an edit
};
