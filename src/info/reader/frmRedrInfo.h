#pragma once

// "读者信息查询": everything the library database holds about one reader at a time. A tool
// bar with the query type and the query box; the header of the current reader beside a
// portrait; the list of the readers the last search found; and the tab strip whose detail grid
// a tab loader fills for the current reader. The window only reads the database.

#include "info/InfoWindow.h"
#include "info/reader/ReaderFinders.h"
#include "info/reader/ReaderTabs.h"

#include <QPointer>
#include <QString>

class QLabel;
class frmRedrSearch;

class frmRedrInfo final : public info::InfoWindow
{
    Q_OBJECT

public:
    // The search dialog, a child of the window, goes with it.
    explicit frmRedrInfo(QWidget *parent = nullptr);

    // The tab loaders of every reader window, by tab key.
    static info::reader::ReaderTabLoaders &tabLoaders();

    // Sets the window up for g_strRedrCertId (opening it again runs this again): the list and
    // the detail grid emptied, the header kept as it was.
    void pInitialize();
    // How frmRedrInfoSet takes what it is given: 0 one reader, 1 a list of readers, 2 a
    // reader already listed.
    qint32 lRedrSearch = 0;
    // Modes 0 and 2 make certid the current reader and show its loans; mode 1 lists the
    // readers of varSearch (the certificate number in its first column), yielding before
    // each, and then shows the first.
    void frmRedrInfoSet(const QString &certid, const QString &barcode, const QueryResult &varSearch);
    // The readers a look-up found, in place of the list: one is shown, several are listed.
    void showFoundReaders(const QueryResult &found);
    // The list of found readers.
    platform::OutlineGrid &vsRedrInfo() { return *m_vsRedrInfo; }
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

    // The union card number the General command shows, "" while it is disabled.
    QString generalCertId() const { return m_strGeneralCertId; }

    QAction *actGeneral = nullptr;
    QComboBox *cboQuery = nullptr;
    QLineEdit *txtQuery = nullptr;
    QWidget *picInfo = nullptr;
    QLabel *imgRedr = nullptr;
    platform::OutlineGrid *vsRedr = nullptr;
    QTabBar *tbsRedrInfo = nullptr;
    QPointer<frmRedrSearch> searchDialog;

protected:
    QString currentItem() const override { return g_strRedrCertId; }
    void layoutTab(const QString &key) override;
    void loadTab(const QString &key) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void subInitRedrList();
    void subInitTabs();
    void subInitInfoGrid(const QString &key);
    void setDateFrame(const QString &key);
    void txtQuery_Enter();
    void tbStandard_Search();
    void cmdRefresh_Click();
    void setGeneral(const QString &code02);

    platform::OutlineGrid *m_vsRedrInfo = nullptr;
    QString m_strGeneralCertId;
};

// The look-ups of the window's query types: the readers found are shown in the window.
void FindReader(ReaderKey key, const QString &text, frmRedrInfo &window);
void FindReaderByBarcode(const QString &text, frmRedrInfo &window);
void FindReaderByCertId(const QString &text, frmRedrInfo &window);
void FindReaderByIdCard(const QString &text, frmRedrInfo &window);
void FindReaderByName(const QString &text, frmRedrInfo &window);
void FindReaderByCode06(const QString &text, frmRedrInfo &window);
