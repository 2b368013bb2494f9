#pragma once

// Chooses a new Access file, an existing Access file or a text file as the target of a
// result-set export and hands it back in g_strExpFile. No command of the system shows it.

#include "print/ExpTargetDialog.h"

class frmExp2File final : public ExpTargetDialog
{
    Q_OBJECT

public:
    explicit frmExp2File(QWidget *parent = nullptr);

private:
    void cmdOK_Click() override;
};
