#pragma once

// The date frame of an information window's history tabs: the kind of range, the first and
// the last day, a refresh button and the button that adds the backup history.

class QComboBox;
class QDateEdit;
class QFrame;
class QPushButton;

namespace info {

struct InfoDateFrame
{
    QFrame *frame = nullptr;
    QComboBox *kind = nullptr;
    QDateEdit *from = nullptr;
    QDateEdit *to = nullptr;
    QPushButton *refresh = nullptr;
    QPushButton *backup = nullptr;
};

// A new frame (owned by the caller's layout once added), its controls named "fraDate",
// "cboLend", "dtpFrom", "dtpTo", "cmdRefresh" and "cmdBak".
InfoDateFrame buildInfoDateFrame();

} // namespace info
