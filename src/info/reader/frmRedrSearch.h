#pragma once

// The reader search "读者通用查询": readers by condition rows, by ranges of card barcodes or
// certificate numbers, by expiry or registration dates, or by a file of keys; one row per
// reader; the picked reader is handed back through the public members.
//
// Opening: set idxCbo and txtCbo, then exec(). OK and Cancel only hide the window: shown
// again it is as it was. It deletes itself when closed by its close box or after a failed
// fill of the result, so an opener holds it in a QPointer; g_nRedrSearchLoaded is 1 while it
// exists.

#include "core/QueryResult.h"
#include "info/reader/ReaderListImport.h"
#include "info/reader/ReaderSearchSql.h"

#include <QDialog>

#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace platform {
class SheetGrid;
}

// 1 while the reader search window exists.
inline int g_nRedrSearchLoaded = 0;

class frmRedrSearch final : public QDialog, public ReaderListOwner
{
    Q_OBJECT

public:
    explicit frmRedrSearch(QWidget *parent = nullptr);
    ~frmRedrSearch() override;

    // The result of the last search.
    QueryResult m_varRedrInfo;
    // 0 front match, 1 whole match.
    int m_intQueryOption = 0;
    // The picked reader's certificate number and card barcode.
    QString m_strRedrID;
    QString m_strRedrBarcode;
    // True when the window was closed with OK.
    bool m_blnIfSelect = false;
    // The opener's query type (0 barcode, 1 certificate number, 2 id card, 3 name, 4 the
    // field of caption 33) and query text, applied when the window is first shown.
    int idxCbo = 0;
    QString txtCbo;

    QGroupBox *fraSel;
    std::array<QRadioButton *, 6> optSel{};
    QGroupBox *fraSearch;
    QRadioButton *optFrontMatch;
    QRadioButton *optAllMatch;
    QLabel *lblFrom;
    QLabel *lblTo;
    QLineEdit *txtFrom;
    QLineEdit *txtTo;
    QLineEdit *txtFromDate;
    QLineEdit *txtToDate;
    QGroupBox *fraSelOut;
    QPushButton *cmdFile;
    platform::SheetGrid *spdRedrQuery;
    platform::SheetGrid *spdQueryResult;
    QLabel *lblQueryResult;
    QPushButton *cmdQuery;
    QPushButton *cmdOK;
    QPushButton *cmdExit;
    QPushButton *cmdSelectAll;
    QPushButton *cmdResultCancel;

    // Lays out the empty result grid with the count 0.
    void subInitSpd();

    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void load();
    void buildConditionGrid();
    void optSel_Click();
    void updateQueryButton();
    void upperCaseRows(std::initializer_list<int> rows);
    void cmdQuery_Click();
    void cmdFile_Click();
    qint16 FillResultGrid();
    void EnableResultButtons(bool enabled);
    void spdQueryResult_Click(int col, int row);
    void cmdOK_Click();
    void cmdSelectAll_Click();
    void cmdResultCancel_Click();
    ReaderSearchKind kind() const;
    void unloadSelf();

    bool m_loaded = false;
    // The codes behind the items of the reader-type and department rows.
    QStringList m_typeCodes;
    QStringList m_departmentIds;
};
