// The report builder's fetch of a million rows into its grid against LIB_DB_Select of the same
// statement alone. Both must hold the same cells; the ratio of their times is printed.
//
//   bench_sqlreport --dsn sqlite:build/bench/large.db [--rows 1000000] [--runs 2]
//   bench_sqlreport --dsn postgresql://user@host/ravstat_large ...

#include "core/LibConfig.h"
#include "core/LibError.h"
#include "core/LibQuery.h"
#include "core/LibSession.h"
#include "core/LibWorker.h"
#include "db/procedures/ServerProcedures.h"
#include "platform/grid/SheetGrid.h"
#include "platform/ui/MessageBox.h"
#include "sqlreport/frmSqlReport.h"

#include "bench/BenchSupport.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTextEdit>
#include <QTextStream>

#include <algorithm>
#include <functional>

using namespace Qt::StringLiterals;
using bench::bestOf;
using bench::out;

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption dsnOption(u"dsn"_s, u"sqlite:<file> or postgresql://..."_s, u"dsn"_s);
    const QCommandLineOption rowsOption(u"rows"_s, u"rows fetched"_s, u"n"_s, u"1000000"_s);
    const QCommandLineOption runsOption(u"runs"_s, u"timed runs of each way"_s, u"n"_s, u"2"_s);
    parser.addOptions({dsnOption, rowsOption, runsOption});
    parser.process(app);
    platform::ui::setMessageBoxResponder([](QMessageBox &box) { out() << "message: " << box.text() << Qt::endl; });
    db::registerServerProcedures();
    g_strDbName = parser.value(dsnOption);
    if (g_strDbName.isEmpty() || LIB_DB_Connect() < 0) {
        out() << "cannot connect: " << g_strErrDescription << Qt::endl;
        return 1;
    }
    g_strWorkerNo = u"0001"_s;
    if (LIB_DB_Select(u"select '7001' from lib_worker where wkr_no = '0001'"_s, g_arrUserRights) < 0
        || g_arrUserRights.recordCount() == 0) {
        out() << "no right 7001: " << g_strErrDescription << Qt::endl;
        return 1;
    }
    const int rows = std::max(1, parser.value(rowsOption).toInt());
    const int runs = std::max(1, parser.value(runsOption).toInt());
    // Eight columns of the loans, five texts and three numbers, in a set order.
    const QString statement = u"select prop_no_f, cert_id_f, marc_rec_no_f, call_no, lend_date, excd_days, "
                              u"renew_times, asback_times from lend_hist limit %1"_s.arg(rows);

    QueryResult selected;
    const double baseline = bestOf(runs, [&] { return LIB_DB_Select(statement, selected) == 0; });
    frmSqlReport window;
    const double program = bestOf(runs, [&] {
        window.txtSql().setPlainText(statement);
        window.DoStat();
        return window.spdReport().maxRows() == selected.recordCount();
    });

    // The same cells: every text, and every number by value.
    const platform::SheetGrid &grid = window.spdReport();
    bool equal = program >= 0 && baseline >= 0 && grid.maxCols() == selected.fieldCount();
    for (int r = 1; equal && r <= grid.maxRows(); ++r)
        for (int f = 0; equal && f < selected.fieldCount(); ++f) {
            const QString cell = grid.getText(f + 1, r);
            equal = selected.fieldType(f) == 10 ? cell == selected.text(f, r + 1)
                                                 : cell.toDouble() == selected.number(f, r + 1);
        }
    out() << "report builder, " << selected.recordCount() << " rows: " << (equal ? "equal" : "DIFFERENT")
          << ", grid " << program << " ms, LIB_DB_Select " << baseline << " ms, ratio "
          << (baseline > 0 ? program / baseline : 0) << Qt::endl;
    return equal ? 0 : 1;
}
