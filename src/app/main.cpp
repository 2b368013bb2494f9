/*
 * Starts the program: it creates the application, sets the Chinese locale, starts the picture
 * process, registers the database procedures, grid writers and windows, and then hands over to
 * Main and the event loop. The registrations run once, in one go, before Main can ask for anything
 * they provide.
 */
#include "db/procedures/ServerProcedures.h"
#include "platform/PictureProcess.h"
#include "platform/export/GridFileWriters.h"
#include "platform/ui/ProgramLocale.h"
#include "reports/accounts/AccountWindows.h"
#include "reports/cataloguing/CataloguingWindows.h"
#include "reports/circulation/CirculationWindows.h"
#include "reports/periodicals/PeriodicalWindows.h"
#include "reports/common/ReportDialogWiring.h"
#include "reports/orders/OrderWindows.h"
#include "reports/readers/ReaderWindows.h"
#include "reports/rankings/RankingWindows.h"
#include "reports/holdings/HoldingsWindows.h"
#include "reports/holdingslists/HoldingsListWindows.h"
#include "reports/newbooks/NewBooksWindows.h"
#include "reports/fines/FinesWindows.h"
#include "reports/funds/FundWindows.h"
#include "reports/acceptance/AcceptanceWindows.h"
#include "info/book/BookInfoWindows.h"
#include "info/reader/ReaderInfoWindows.h"
#include "reports/suggestions/SuggestionWindows.h"
#include "reports/workload/WorkloadWindows.h"
#include "reports/use/UseWindows.h"
#include "shell/NewsEngine.h"
#include "shell/basMain.h"
#include "sqlreport/frmSqlReport.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    shell::prepareNewsEngine();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ravstat"));
    // Missing translations are no reason to stop: the message goes to standard error and the start
    // continues.
    if (!platform::ui::setProgramLocale(QLocale(QLocale::Chinese, QLocale::China)))
        std::fputs("ravstat: Qt's Chinese translations (qt6-translations-l10n) are missing; the "
                   "standard buttons of dialogs read in English\n",
                   stderr);

    // loaded while the program logs in, before the themes and add-ins want their pictures
    platform::sessionPictureProcess().prepare();
    db::registerServerProcedures();
    platform::installGridFileWriters();
    // From here to registerReportDialogs each call makes one group of windows or dialogs known. A
    // new group needs its call in this block, ahead of Main.
    registerCirculationWindows();
    registerWorkloadWindows();
    registerOrderWindows();
    registerAccountWindows();
    registerReaderWindows();
    registerRankingWindows();
    registerUseWindows();
    registerSqlReportWindow();
    registerCataloguingWindows();
    registerPeriodicalWindows();
    registerHoldingsWindows();
    registerHoldingsListWindows();
    registerNewBooksWindows();
    registerFinesWindows();
    registerFundWindows();
    registerAcceptanceWindows();
    registerSuggestionWindows();
    registerBookInfoWindows();
    registerReaderInfoWindows();
    reports::registerReportDialogs();
    // Returns before the event loop starts; windows it opens come to life in exec, whose result is
    // the exit code.
    Main();
    return app.exec();
}
