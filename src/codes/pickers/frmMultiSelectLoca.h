#pragma once

// The multi-location picker "选择馆藏地": a tree of the locations assigned to one operation
// type, by location group, campus or branch, with a check box on every node.
//
// Opening: create it with new, set strOperType ("1" intake, "2" holdings, "3" circulation)
// and strLocaList (the last selection), show it with exec(). The dialog deletes itself when it
// closes; when g_bDialogOK is True, g_strLocaSelCodes and g_strLocaSelNames are the new
// selection. Cancel, Escape and the close box give g_bDialogOK False and g_strLocaSelCodes
// the list handed in.

#include "codes/pickers/LocaPicker.h"

#include <QHash>
#include <QString>

class QTreeWidgetItem;

// The ticked codes, each as LIB_Quote gives it, joined by "," (ready for an SQL IN list);
// never empty after OK.
inline QString g_strLocaSelCodes;
// The ticked names joined by ",".
inline QString g_strLocaSelNames;

class frmMultiSelectLoca final : public LocaPicker
{
    Q_OBJECT

public:
    explicit frmMultiSelectLoca(QWidget *parent = nullptr);

    // In: the quoted codes to tick at the start; rebuilt from the ticks.
    QString strLocaList;
    // The names of the ticked locations, rebuilt with strLocaList.
    QString strLocaListName;

protected:
    void load() override;
    void setCancelResults() override;
    void cmdOK_Click() override;

private:
    void subFillLocaTree(pickers::LocaGrouping grouping);
    void subGetCheckedLoca();
    void optGroup_Click(int index);
    void trvLoca_NodeCheck(QTreeWidgetItem *node);

    QHash<QString, QTreeWidgetItem *> m_locationNodes;
    bool m_treeFilled = false;
};
