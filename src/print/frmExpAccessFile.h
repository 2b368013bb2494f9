#pragma once

// Chooses a new or an existing Access file as the target of a result-set export and hands it
// back in g_strExpFile. No command of the system shows it.

#include "print/ExpTargetDialog.h"

class frmExpAccessFile final : public ExpTargetDialog
{
    Q_OBJECT

public:
    explicit frmExpAccessFile(QWidget *parent = nullptr);

private:
    void cmdOK_Click() override;
};
