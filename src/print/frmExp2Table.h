#pragma once

// The last step of a flex grid's export into an Access file: choose an existing table or name
// a new one, create it, and insert the grid's data rows with a progress bar at the bottom.

#include "print/ExpTableDialog.h"

class QProgressBar;

namespace platform {
class OutlineGrid;
}

class frmExp2Table final : public ExpTableDialog
{
    Q_OBJECT

public:
    explicit frmExp2Table(QWidget *parent = nullptr);

    platform::OutlineGrid *vsfExp = nullptr;
    // The first grid row that holds data; rows above it are not exported.
    qint16 iRowStart = 1;

    // The close box does nothing while the rows are inserted.
    void reject() override;

private:
    void cmdOK_Click() override;
    void fail(const QString &text);

    QProgressBar *prgExp;
    bool m_exporting = false;
};
