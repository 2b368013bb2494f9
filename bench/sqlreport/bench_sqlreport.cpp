// The report builder's fetch of a million rows into its grid against LIB_DB_Select of the same
// statement alone. Both must hold the same cells; the ratio of their times is printed.
//
//   bench_sqlreport --dsn sqlite:build/bench/large.db [--rows 1000000] [--runs 5]
//   bench_sqlreport --dsn postgresql://user@host/ravstat_large [--report-uid ravstat_report] ...
//   bench_sqlreport --dsn ... --width 1000 [--rows 1000000] [--texts 1] [--print]
//
// With --width, the builder fetches rows of a number and texts of that many characters
// instead, once, and the peak of resident memory over what was resident before is printed
// with the rows it kept and its status text. With --print it then prints them: the time until
// the preview shows, the time until its pages are printed into a PDF file, and the peak over
// what the result holds are printed.
// Each way runs once to warm the caches, then the rounds alternate which way goes first; the
// median and the range of the rounds are printed.

#include "core/LibConfig.h"
#include "core/LibError.h"
#include "core/LibQuery.h"
#include "core/LibSession.h"
#include "core/LibWorker.h"
#include "platform/grid/OutlineGrid.h"
#include "platform/grid/SheetGrid.h"
#include "platform/print/PrintDialogs.h"
#include "platform/ui/MessageBox.h"
#include "print/frmFlexPrint.h"
#include "sqlreport/frmSqlReport.h"
#include "support/BenchDsn.h"

#include "bench/support/PeakMemory.h"
#include "bench/support/ReportBench.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTextStream>
#include <QTimer>

#include <algorithm>
#include <functional>

using namespace Qt::StringLiterals;
using bench::out;
using bench::Timing;
using bench::timeBoth;

int main(int argc, char *argv[])
{
    bench::useOffscreenPlatform();
    QApplication app(argc, argv);
    QCommandLineParser parser;
    const bench::LibraryOptions library = bench::addLibraryOptions(parser, u"5"_s);
    const QCommandLineOption rowsOption(u"rows"_s, u"rows fetched"_s, u"n"_s, u"1000000"_s);
    const QCommandLineOption reportOption(u"report-uid"_s,
                                          u"PostgreSQL: the read-only account the report builder runs under"_s,
                                          u"role"_s, u"ravstat_report"_s);
    const QCommandLineOption widthOption(u"width"_s, u"the characters of each row's text"_s, u"n"_s);
    const QCommandLineOption textsOption(u"texts"_s, u"the texts of each row"_s, u"n"_s, u"1"_s);
    const QCommandLineOption printOption(u"print"_s, u"print the rows fetched"_s);
    parser.addOptions({rowsOption, reportOption, widthOption, textsOption, printOption});
    parser.process(app);
    g_strReportDbUser = parser.value(library.dsn).startsWith(u"postgres"_s) ? parser.value(reportOption) : QString();
    bench::prepareReportSession();
    if (!bench::connectLibrary(parser.value(library.dsn)))
        return 1;
    g_strWorkerNo = u"0001"_s;
    if (LIB_DB_Select(u"select '7001' from lib_worker where wkr_no = '0001'"_s, g_arrUserRights) < 0
        || g_arrUserRights.recordCount() == 0) {
        out() << "no right 7001: " << g_strErrDescription << Qt::endl;
        return 1;
    }
    const int rows = std::max(1, parser.value(rowsOption).toInt());
    const int runs = std::max(1, parser.value(library.runs).toInt());
    if (parser.isSet(widthOption)) {
        const int width = std::max(2, parser.value(widthOption).toInt());
        const int texts = std::max(1, parser.value(textsOption).toInt());
        const bool postgres = parser.value(library.dsn).startsWith(u"postgres"_s);
        QStringList columns{u"n"_s};
        for (int t = 1; t <= texts; ++t)
            columns << (postgres ? u"repeat('x', %1) as t%2"_s : u"hex(zeroblob(%1)) as t%2"_s)
                           .arg(postgres ? width : width / 2)
                           .arg(t);
        const QString statement =
            postgres ? u"select %1 from generate_series(1, %2) n"_s.arg(columns.join(u", "_s)).arg(rows)
                     : u"select %1 from (with recursive s(n) as (select 1 union all select n + 1 "
                       "from s where n < %2) select n from s) t"_s.arg(columns.join(u", "_s)).arg(rows);
        // the builder's message at a limit is only printed
        platform::ui::setMessageBoxResponder([](QMessageBox &box) {
            out() << "  message: " << box.text() << Qt::endl;
            box.button(QMessageBox::Ok)->click();
        });
        frmSqlReport window;
        window.txtSql().setPlainText(statement);
        const double before = bench::residentMegabytes();
        bench::resetPeak();
        QElapsedTimer clock;
        clock.start();
        window.DoStat();
        out() << "report builder, " << rows << " rows of " << texts << " x " << width << " characters: "
              << clock.elapsed() << " ms, peak " << qRound(bench::peakMegabytes() - before) << " MB over "
              << qRound(before) << " MB resident; " << window.panelText(1) << Qt::endl;
        if (window.spdReport().maxRows() == 0)
            return 1;
        if (!parser.isSet(printOption))
            return 0;
        // 打印 until the preview shows, the peak over what the result holds
        const double result = bench::residentMegabytes();
        bench::resetPeak();
        clock.restart();
        qint64 shown = -1;
        qint64 paged = -1;
        int printed = -1;
        const QTemporaryDir dir;
        platform::print::setPrintDialogResponder([&](platform::print::PrintDialogKind, QPrinter &printer) {
            printer.setOutputFileName(dir.filePath(u"print.pdf"_s));
            return true;
        });
        QTimer::singleShot(0, [&] {
            shown = clock.elapsed();
            frmFlexPrint &preview = frmFlexPrint::instance();
            printed = preview.grdOrder().rows() - 2;
            preview.menuPrint();
            paged = clock.elapsed();
            preview.close();
        });
        window.DoPrint();
        out() << "print, " << printed << " rows: preview after " << shown << " ms, printed after " << paged
              << " ms, peak " << qRound(bench::peakMegabytes() - result) << " MB over the result's "
              << qRound(result) << " MB resident" << Qt::endl;
        return printed > 0 ? 0 : 1;
    }
    // Eight columns of the loans, five texts and three numbers, in the order of the lend
    // date index: without an order a server may start its scan where the last one stopped.
    const QString statement = u"select prop_no_f, cert_id_f, marc_rec_no_f, call_no, lend_date, excd_days, "
                              u"renew_times, asback_times from lend_hist order by lend_date limit %1"_s.arg(rows);

    QueryResult selected;
    frmSqlReport window;
    Timing program, baseline;
    const bool ran = timeBoth(
        runs,
        [&] {
            window.txtSql().setPlainText(statement);
            window.DoStat();
            return window.spdReport().maxRows() > 0;
        },
        [&] { return LIB_DB_Select(statement, selected) == 0; }, program, baseline);

    // The same cells: every text, and every number by value.
    const platform::SheetGrid &grid = window.spdReport();
    bool equal = ran && grid.maxRows() == selected.recordCount() && grid.maxCols() == selected.fieldCount();
    for (int r = 1; equal && r <= grid.maxRows(); ++r)
        for (int f = 0; equal && f < selected.fieldCount(); ++f) {
            const QString cell = grid.getText(f + 1, r);
            equal = selected.fieldType(f) == 10 ? cell == selected.text(f, r + 1)
                                                 : cell.toDouble() == selected.number(f, r + 1);
        }
    out() << "report builder, " << selected.recordCount() << " rows: " << (equal ? "equal" : "DIFFERENT")
          << ", median of " << runs << " (range): grid " << program.median << " ms (" << program.low << "-"
          << program.high << "), LIB_DB_Select " << baseline.median << " ms (" << baseline.low << "-" << baseline.high
          << "), ratio " << (baseline.median > 0 ? program.median / baseline.median : 0) << Qt::endl;
    return equal ? 0 : 1;
}
