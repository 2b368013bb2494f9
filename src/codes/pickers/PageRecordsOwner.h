#pragma once

// A report window that prints a number of records per page: it derives from this as well as
// from its widget, sets lgRecords when it loads (20 or 35, as the window says), and the
// page-size dialog frmSetPages edits it on the window held in g_frmPageOwner.

#include <QPointer>
#include <QWidget>

class PageRecordsOwner
{
public:
    virtual ~PageRecordsOwner() = default;

    // Records printed per page.
    qint32 lgRecords = 20;
};

// The report window whose lgRecords frmSetPages edits; the opener sets it before showing the
// dialog. A window that is not a PageRecordsOwner, or none, leaves the dialog without effect.
inline QPointer<QWidget> g_frmPageOwner;
