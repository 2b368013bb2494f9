#pragma once

// The page-size dialog "设定每页打印的记录数": edits lgRecords of the report window held in
// g_frmPageOwner. Create it with new and show it with exec(); it deletes itself when it
// closes. "确定" takes a whole number of 1 or more (other text keeps the dialog open with a
// beep); "取消" and Escape leave lgRecords unchanged.

#include "codes/pickers/PageRecordsOwner.h"
#include "codes/pickers/PickerDialog.h"

class QLineEdit;
class QPushButton;

class frmSetPages final : public PickerDialog
{
    Q_OBJECT

public:
    explicit frmSetPages(QWidget *parent = nullptr);

    QLineEdit *txtColWidth;
    QPushButton *cmdOk;
    QPushButton *cmdCancel;

protected:
    void load() override;
    void setCancelResults() override {}

private:
    void cmdOk_Click();
};
