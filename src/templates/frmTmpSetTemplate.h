#pragma once

// The ad-hoc template dialog "临时自定义分类模板": rows of class name, scheme and ranges
// typed for the next per-class report. One window serves every report window: OK hides it
// and it keeps its rows, so the next report that opens it shows them again; Cancel unloads
// it and the rows are gone.

#include "templates/TmpTemplate.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QPushButton;

namespace platform {
class SheetGrid;
}

// True after OK, false after Cancel.
inline bool g_bTmpTemplateOK = false;

class frmTmpSetTemplate final : public QDialog
{
    Q_OBJECT

public:
    explicit frmTmpSetTemplate(QWidget *parent = nullptr);

    // The rows as the grid holds them.
    QList<TmpTemplateRow> rows() const;
    // The row last clicked; 0 when there is none.
    int currentRow() const { return m_nCurRow; }

    // Esc: as Cancel.
    void reject() override;

    platform::SheetGrid *spdTmpSetTemplate;
    QPushButton *cmdAdd;
    QPushButton *cmdDel;
    QPushButton *cmdOk;
    QPushButton *cmdCancel;

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    void cmdAdd_Click();
    void cmdDel_Click();
    void cmdOk_Click();
    void cmdCancel_Click();
    void addRow(bool totalRow);
    void upperCaseRanges();
    bool checkRows();

    QGroupBox *fraNote;
    QLabel *lblNote;
    int m_nCurRow = 1;
    bool m_bCancelled = false;

    friend bool ShowTmpSetTemplate();
};

// The one dialog, loaded (not shown) when it is not loaded yet.
frmTmpSetTemplate &TmpSetTemplateForm();
// Shows the dialog modally; g_bTmpTemplateOK afterwards. After Cancel the dialog is unloaded.
// A report window that keeps its former template after Cancel tests the result.
bool ShowTmpSetTemplate();
// Unloads the dialog with its rows; the next use loads it afresh.
void UnloadTmpSetTemplate();

// Replaces g_arrSubStatTbl and g_arrTplClsComp with the sets of the dialog's rows (loading
// the dialog, unshown, with its initial rows when it is not loaded). g_arrTplClsIds is left
// alone. Reads no database and cannot fail.
void LoadTmpTemplate();
