#pragma once

// The batch picker "批次选择": batches of one kind (cataloguing workspaces, acceptance
// batches, order catalogues, transfer batches, hand-overs to cataloguing, retrospective
// batches) found by date range, batch-number prefix and, for four kinds, worker or vendor.
//
// Opening: create it with new, set m_strTable to "workspace", "check_acct", "order_record",
// "goto_batch", "transfer_doc" or "move_batch_lst", show it with exec(). The dialog deletes
// itself when it closes; when g_bDialogOK is True, g_strBatchSel holds the chosen batch
// numbers joined by "," in grid order. They are not quoted: quotedBatchList() makes them a
// list for an SQL IN condition. Cancel, Escape and the close box give g_bDialogOK False and
// g_strBatchSel empty.

#include "codes/pickers/RowsPicker.h"
#include "core/QueryResult.h"

#include <QString>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;

namespace pickers {
struct BatchKind;
}

// The chosen batch numbers joined by ","; emptied when the dialog loads.
inline QString g_strBatchSel;

// The batch numbers of g_strBatchSel (or a text of its form), each quoted by LIB_Quote and
// joined by ",".
QString quotedBatchList(const QString &batchSel);

class frmMultiBatchSelect final : public RowsPicker
{
    Q_OBJECT

public:
    explicit frmMultiBatchSelect(QWidget *parent = nullptr);

    QString m_strTable;

    QDateEdit *dtpStart;
    QDateEdit *dtpEnd;
    QLabel *lblBatch;
    QLineEdit *txtBatch;
    QLabel *lblThird;
    QComboBox *cboThird;
    QPushButton *cmdSearch;
    platform::SheetGrid *spdBatch;

protected:
    void load() override;
    void setCancelResults() override;
    void cmdOK_Click() override;

private:
    void fillThirdList();
    void cmdSearch_Click();

    const pickers::BatchKind *m_kind = nullptr;
    // The workers of the worker list, field 0, in list order after its first entry.
    QueryResult m_workers;
};
