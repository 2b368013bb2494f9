#pragma once

// The middle step of a result spread's export into an Access file: choose an existing table
// or create a new one with one text field per export column, and hand its name back in
// g_strExpTable; the caller inserts the rows.

#include "print/ExpTableDialog.h"

class frmExpTable final : public ExpTableDialog
{
    Q_OBJECT

public:
    explicit frmExpTable(QWidget *parent = nullptr);

private:
    void cmdOK_Click() override;
};
