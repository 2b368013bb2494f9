/*
 * Ties window names to factories that each build a new statistic window, and installs the handler
 * that turns a drill-down request into a title list dialog. The statistics send such a request
 * with their run's condition and rows, so they need not know the dialog's class.
 */
#include "reports/newbooks/NewBooksWindows.h"

#include "reports/common/ReportDialogs.h"
#include "reports/holdings/HoldingsDrillDown.h"
#include "reports/newbooks/NewBookList.h"
#include "reports/newbooks/frmNewBookAllStat.h"
#include "reports/newbooks/frmNewBookLocaClsStat.h"
#include "reports/newbooks/frmStoreRate.h"
#include "shell/WindowRegistry.h"

#include <QApplication>

using namespace Qt::StringLiterals;

void registerNewBooksWindows()
{
    using shell::WindowPlacement;
    shell::registerWindow(u"frmNewBookAllStat"_s, WindowPlacement::MdiChild, [] { return new frmNewBookAllStat; });
    shell::registerWindow(u"frmNewBookLocaClsStat"_s, WindowPlacement::MdiChild, [] { return new frmNewBookLocaClsStat; });
    // One window in each mode: the mode decides what a run counts for the window's whole life.
    shell::registerWindow(u"frmStoreRate"_s, WindowPlacement::MdiChild, [] { return new frmStoreRate(u"dc"_s); });
    shell::registerWindow(u"frmStoreRate.lt"_s, WindowPlacement::MdiChild, [] { return new frmStoreRate(u"lt"_s); });
    reports::holdings::setDrillDownOpener([](const reports::holdings::DrillDownRequest &request) {
        using reports::newbooks::NewBookList;
        // Any name but frmNewBookCls gives the location list, so a further kind of list needs its
        // own case here.
        const NewBookList::Kind kind =
            request.window == u"frmNewBookCls"_s ? NewBookList::Kind::Class : NewBookList::Kind::Location;
        // The list is a local object and is destroyed as soon as runDialog() returns.
        NewBookList list(kind, request, QApplication::activeWindow());
        reports::runDialog(list);
    });
}
