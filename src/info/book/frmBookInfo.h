#pragma once

// "书刊信息查询": everything the library database holds about one bibliographic record at a
// time. A tool bar with the quick search; the header of the current record; the list of the
// records the last search found; and the tab strip whose detail grid a tab loader fills for
// the current record. The window only reads the database.

#include "info/InfoWindow.h"
#include "platform/settings/UserSettings.h"

#include <QPointer>
#include <QString>

#include <array>

class QCheckBox;
class QPlainTextEdit;
class QRadioButton;
class frmMarcNoSeek;

inline const platform::settings::SettingKey SETTING_QUICK_LIST{
    QStringLiteral("Settings"), QStringLiteral("QuickList"), 9};

class frmBookInfo final : public info::InfoWindow
{
    Q_OBJECT

public:
    // The search dialog, a child of the window, goes with it.
    explicit frmBookInfo(QWidget *parent = nullptr);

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

    // The selected route's code, "" for none; the quick-search text trimmed and upper-cased.
    QString quickSearchCode() const;
    QString quickSearchText() const;
    // Whether the copy-based tabs keep to the searched copy.
    bool onlySearchedCopy() const;

    info::InfoGrid &itemGrid() const { return *m_items; }

    QString m_strMarcNo;
    bool yesSel = false;
    QPointer<frmMarcNoSeek> seekDialog;

    QAction *actPrev = nullptr, *actNext = nullptr;
    QComboBox *cboQuickSearch = nullptr;
    QLineEdit *txtQuickSearch = nullptr;
    QCheckBox *chkOnly = nullptr;
    platform::OutlineGrid *vsBook = nullptr;
    platform::OutlineGrid *vsBookInfo = nullptr;
    QTabBar *tbsBookInfo = nullptr;
    platform::OutlineGrid *vsItemInfo = nullptr;
    QPlainTextEdit *txtMarc = nullptr;
    std::array<QRadioButton *, 2> optInfo{};

protected:
    QString currentItem() const override { return m_strMarcNo; }
    void layoutTab(const QString &key) override;
    void loadTab(const QString &key) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void subInitBookHead();
    void subInitBookList();
    void subAddBookRow(qint32 cacheIndex);
    void subShowBookHead(int row);
    void makeListRowCurrent();
    void layoutDetail(const QString &key);
    void subSetInfoCols(const QString &key);
    void cboQuickSearch_Click();
    void txtQuickSearch_Enter();
    qint32 intQuickSearch();
    void optInfo_Click(int index);
    void cmdRefresh_Click();
    void tbStandard_Search();

    QAction *m_onlyAction = nullptr;
    info::InfoGrid *m_items = nullptr;
    QString m_strLastSearchText;
    QString m_headText; // the header cell being looked at, put back after an edit
};
