#pragma once

// "超期违约金统计": every overdue fine of a return period with the reader, the copy, the dates,
// the fine due and paid with their totals, and the fine's state.

#include "reports/fines/FineListFrame.h"

class frmExceedFine final : public reports::fines::FineListFrame
{
    Q_OBJECT

public:
    explicit frmExceedFine(QWidget *parent = nullptr);

    // True while a run fills the grid; a "统计" then does nothing.
    bool running() const { return m_running; }

protected:
    void subRunStat() override;
    reports::GridPrint listPrint() const override;

private:
    bool m_running = false;
};
