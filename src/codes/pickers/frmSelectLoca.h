#pragma once

// The single-location picker "选择馆藏地": one location of an operation type, from the tree
// by group, campus or branch (tab 0) or from the list searched by name or by the pinyin
// initials of the name (tab 1).
//
// Opening: create it with new, set strOperType and strLoca, show it with exec(). The dialog
// deletes itself when it closes; when g_bDialogOK is True, g_strLocaSelCodes holds the bare
// (unquoted) code and g_strLocaSelNames the name. Cancel, Escape and the close box give
// g_bDialogOK False and both texts empty.

#include "codes/pickers/LocaPicker.h"

#include <QString>

#include <array>

class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace platform {
class SheetGrid;
}

class frmSelectLoca final : public LocaPicker
{
    Q_OBJECT

public:
    explicit frmSelectLoca(QWidget *parent = nullptr);

    // In: a code, kept as strOriLocaList when the dialog loads; out: the chosen code.
    QString strLoca;
    // Out: the chosen name.
    QString strLocaName;

    QTabWidget *sstMode;
    std::array<QRadioButton *, 2> optSearchMode;
    QLineEdit *txtSearchCont;
    QPushButton *cmdSearch;
    platform::SheetGrid *spdLoca;

protected:
    void load() override;
    void setCancelResults() override;
    void saveSettings() override;
    void cmdOK_Click() override;

private:
    void fillGrid();
    void fillTree(pickers::LocaGrouping grouping);
    void txtSearchCont_Change();
    void trvLoca_NodeClick();
};
