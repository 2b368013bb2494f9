// The exports at report size: 100,000 rows of 12 columns written to each kind, set against
// writing the same cells as plain CSV through QSaveFile. Each kind runs in a process of its
// own, so that its peak memory (resident set growth during the export) and its processor time
// (steadier than the clock's on a loaded machine) are its alone. The kind
// "preview-page" times the print preview, open on the handed-over print table, from the
// command 打印预览 to its first page drawn in the page view.
//
// Run: build/bench/export/bench_export [rows] (QT_QPA_PLATFORM=offscreen is set when missing);
// --help tells the options.

#include "platform/export/GridFileWriters.h"
#include "platform/grid/OutlineGrid.h"
#include "platform/grid/SheetGrid.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/SaveFileDialog.h"
#include "print/FlexPrintExport.h"
#include "print/PrintTable.h"
#include "print/basExport.h"
#include "print/basExportAccess.h"
#include "print/frmFlexPrint.h"
#include "platform/print/PageView.h"
#include "support/FirstPaint.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QProcess>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTextEdit>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Runs in two roles. Without --kind, main starts its own executable once for each kind, reads back
// one line of four figures and prints them as a table row beside the CSV figures. With --kind,
// runKind fills the source, either a sheet grid or the global print table, picks the export as a
// closure and measures that closure alone. Dialogs are answered in code: responders are installed
// before the export starts, and a timer fills in the table dialog of the Access export.
constexpr int kCols = 12;

// Texts as a holdings report holds them: numbers, call numbers, titles, places, dates, money.
QString cellText(int r, int c)
{
    static const QString titles[] = {u"红楼梦"_s, u"史记"_s, u"算法导论"_s, u"平凡的世界"_s, u"中国通史"_s, u"围城"_s};
    static const QString places[] = {u"中文图书借阅室"_s, u"外文书库"_s, u"保存本库"_s, u"样本书库"_s};
    // Scatters the rows: 7919 and 100000 share no factor, so the 100000 rows of a default run get
    // 100000 different values. Row 1 gives 7919, row 13 gives 102947 % 100000 = 2947.
    const int k = (r * 7919) % 100000;
    switch (c) {
    case 0: return QString::number(r);
    // Row 1, with k = 7919, becomes I24719/1 here, since 7919 % 900 = 719 and 7919 % 37 = 1; its
    // date in case 4 is 2023-12-24 and its amount in case 6 is 29.19.
    case 1: return u"I24%1/%2"_s.arg(k % 900).arg(k % 37);
    case 2: return titles[k % 6] + QString::number(k % 50);
    case 3: return places[k % 4];
    case 4: return u"2023-%1-%2"_s.arg(1 + k % 12, 2, 10, QChar(u'0')).arg(1 + k % 28, 2, 10, QChar(u'0'));
    case 5: return QString::number(k % 20);
    case 6: return QString::number((k % 5000) / 100.0, 'f', 2);
    case 7: return u"人民文学出版社"_s;
    case 8: return QString::number(97875000 + k);
    case 9: return k % 3 ? u"在架"_s : u"借出"_s;
    case 10: return QString::number(k % 9);
    // The twelfth column stays empty, so each row also has a blank cell to export.
    default: return QString();
    }
}

// Row 0 takes the headings, and data rows and columns count from 1. cellText counts its columns
// from 0, hence the c - 1.
void fillSpread(platform::SheetGrid &grid, int rows)
{
    grid.setMaxCols(kCols);
    grid.setMaxRows(rows);
    // Column 6 gets its texts from case 5 of cellText, whole numbers from 0 to 19, so they fit a
    // numeric cell type.
    grid.setCellType(platform::SheetRange::column(6), platform::SheetCellType::Number);
    grid.setNumberFormat(platform::SheetRange::column(6), 2, -1e9, 1e9);
    for (int c = 1; c <= kCols; ++c)
        grid.setText(c, 0, u"列%1"_s.arg(c));
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= kCols; ++c)
            grid.setText(c, r, cellText(r, c - 1));
}

// Gives the preview kinds the same headings and cells as fillSpread gives the grid kinds, so that
// their figures can be compared. The data travels in globals, and the column and row counts must
// agree with the size of the table.
void fillPrintTable(int rows)
{
    g_vPrintData.resize(kCols, rows);
    g_lPrintCols = kCols;
    g_lPrintRows = rows;
    for (int c = 1; c <= kCols; ++c)
        g_vPrintData(c, 0) = u"列%1"_s.arg(c);
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= kCols; ++c)
            g_vPrintData(c, r) = cellText(r, c - 1);
}

// The cells are joined without quoting, which holds only because cellText yields no comma, quote
// or line break; new sample texts must keep to that.
bool writeCsv(const platform::SheetGrid &grid, const QString &file)
{
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    QByteArray buffer;
    QString line;
    for (int r = 0; r <= grid.maxRows(); ++r) {
        line.clear();
        for (int c = 1; c <= grid.maxCols(); ++c) {
            if (c > 1)
                line += u',';
            line += grid.getText(c, r);
        }
        line += u"\r\n"_s;
        buffer += line.toUtf8();
        // Writing out at 1 MiB keeps the baseline's memory near one block instead of the whole
        // file.
        if (buffer.size() >= (1 << 20)) {
            out.write(buffer);
            buffer.clear();
        }
    }
    out.write(buffer);
    // A failed write makes commit return false and leaves no file under the final name, so the
    // writes above need no check of their own.
    return out.commit();
}

// Names the new table "EXPA" in the Access export's table dialog once it shows.
void answerTableDialog()
{
    // Has to be queued before the export opens its dialog, because the export then waits in the
    // dialog's event loop, and that loop fires the timer. If no modal window is up yet, the call
    // queues itself again and so polls once per turn of the loop.
    QTimer::singleShot(0, qApp, [] {
        QWidget *dialog = QApplication::activeModalWidget();
        if (!dialog) {
            answerTableDialog();
            return;
        }
        // Both widgets are looked up by object name, so renaming them in the dialog means changing
        // the names here too.
        dialog->findChild<QLineEdit *>(u"txtTable"_s)->setText(u"EXPA"_s);
        dialog->findChild<QPushButton *>(u"cmdOK"_s)->click();
    });
}

long maxRssKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // A high-water mark that never falls, in kilobytes on Linux. The difference of two readings is
    // therefore how far the mark rose, and 0 if the export stayed below what filling the source
    // had already reached.
    return usage.ru_maxrss;
}

// The process's processor time, user and system: on a loaded machine it varies far less
// than the time on the clock.
double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval &t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Runs one kind in this process and prints "seconds cpu-seconds peak-kB bytes".
int runKind(const QString &kind, int rows)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(u"out"_s);
    platform::ui::setMessageBoxResponder([](QMessageBox &) {});
    platform::ui::setSaveDialogResponder([&](const platform::ui::SaveDialogRequest &) {
        // The file type sent back with the path: gbk 1, utf16 2, access 3, and 4 for any other
        // kind, the preview kinds included. The path itself has no ending.
        const int index = kind == u"gbk" ? 1 : kind == u"utf16" ? 2 : kind == u"access" ? 3 : 4;
        return platform::ui::SaveDialogAnswer{file, index};
    });
    platform::SheetGrid grid;
    std::function<void()> run;
    platform::ui::CommonDialog dialog;
    QElapsedTimer clock;
    // Stays negative except for preview-page; a value of 0 or more later selects this time over
    // the clock and ends the process early.
    double firstPage = -1;
    if (kind.startsWith(u"preview")) {
        fillPrintTable(rows);
        frmFlexPrint &preview = frmFlexPrint::instance();
        preview.m_iSimplePrint = 1;
        const auto load = [&preview] {
            for (int i = 0; i < 7; ++i)
                preview.lblInfo(i).setPlainText(u"馆藏统计"_s);
        };
        load();
        if (kind == u"preview-page") {
            // The window open on the handed-over table; timed: 打印预览 until the page view
            // has drawn its first page.
            preview.resize(1200, 800);
            preview.show();
            QCoreApplication::processEvents();
            // Reads the clock that is started just before run() below, so the time covers the
            // command and the wait for the paint, not the opening of the window.
            run = [&] {
                bench::FirstPaint painted(preview.vpOrder()->viewport());
                preview.menuPreview();
                painted.wait();
                firstPage = double(clock.nsecsElapsed()) / 1e9;
            };
        }
        else if (kind == u"preview-access")
            run = [&] {
                answerTableDialog();
                ExportGridToAccess(preview.grdOrder(), 2, &preview);
            };
        else if (kind == u"preview-text")
            run = [&] { ExportGridText(preview); };
        else if (kind == u"preview-html")
            run = [&] { ExportPreviewHtml(preview); };
        else if (kind == u"preview-xml")
            run = [&] { ExportPreviewXml(preview); };
        else
            run = [&] { ExportPreviewExcel(preview); };
    } else {
        // csv and xml write straight to the file; the other grid kinds go through SaveResultToFile
        // and the save dialog's responder.
        fillSpread(grid, rows);
        if (kind == u"csv")
            run = [&] { writeCsv(grid, file); };
        else if (kind == u"xml")
            run = [&] { grid.exportToXml(file, u"aa"_s, u"bb"_s, 0, QString()); };
        else
            run = [&] {
                if (kind == u"access")
                    answerTableDialog();
                SaveResultToFile(grid, dialog);
            };
    }
    // Both starting figures are read after the source is filled, so the time and processor time of
    // filling it do not count towards the export.
    const long before = maxRssKb();
    const double cpuBefore = cpuSeconds();
    clock.start();
    run();
    const double seconds = firstPage >= 0 ? firstPage : double(clock.nsecsElapsed()) / 1e9;
    const double cpu = cpuSeconds() - cpuBefore;
    QString written = file;
    // The empty ending tests the bare path, and a later match replaces an earlier one. With no
    // file at all, as for a kind that only paints, the size comes out as 0.
    for (const char *ext : {"", ".html", ".xml", ".xls", ".mdb"})
        if (QFileInfo::exists(file + QLatin1StringView(ext)))
            written = file + QLatin1StringView(ext);
    // The parent splits this line at single spaces and expects exactly four parts; a change here
    // needs the same change in main.
    std::printf("%.3f %.3f %ld %lld\n", seconds, cpu, maxRssKb() - before, QFileInfo(written).size());
    // std::_Exit below does not flush stdio, so without this the line of preview-page would never
    // reach the parent's pipe.
    std::fflush(stdout);
    // The page view would lay out the rest of its pages before the window could close.
    if (firstPage >= 0)
        std::_Exit(0);
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    // Must precede QApplication, whose constructor loads the platform plugin. A value already set
    // is kept, and the child processes inherit it.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::installGridFileWriters();
    QCommandLineParser parser;
    parser.setApplicationDescription(
        u"Times each export (CSV baseline, GBK and Unicode text, Excel, XML and the print preview's "
        "exports) of a grid of 12 columns, each in a process of its own, and prints the seconds, the "
        "processor seconds, the peak memory, the file size and both times' ratio to CSV."_s);
    parser.addHelpOption();
    QCommandLineOption kindOption(u"kind"_s, u"runs one kind only and prints its figures (used by the bench itself)"_s,
                                  u"kind"_s);
    kindOption.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(kindOption);
    parser.addPositionalArgument(u"rows"_s, u"rows of the grid (100000 when left out)"_s, u"[rows]"_s);
    parser.process(app);
    const QString rows = parser.positionalArguments().value(0, u"100000"_s);
    bool numeric = false;
    // toInt gives 0 for text that is no number or too large for an int, so such input is refused
    // along with 0 and negative counts.
    if (parser.positionalArguments().size() > 1 || rows.toInt(&numeric) < 1 || !numeric) {
        std::fprintf(stderr, "bench_export: the row count must be one positive number\n");
        return 2;
    }
    if (parser.isSet(kindOption))
        return runKind(parser.value(kindOption), rows.toInt());
    std::printf("%s rows x %d columns; peak = growth of the resident set during the export\n", qPrintable(rows), kCols);
    std::printf("%-14s %9s %9s %9s %11s %8s %8s\n", "kind", "seconds", "cpu s", "peak MB", "bytes", "vs CSV",
                "cpu/CSV");
    double csvSeconds = 0;
    double csvCpu = 0;
    // csv has to stay first, because its row sets the divisors for the others. If it fails, they
    // remain 0 and the ratio columns show 0.00x.
    for (const QString &kind : {u"csv"_s, u"gbk"_s, u"utf16"_s, u"access"_s, u"excel"_s, u"xml"_s, u"preview-text"_s,
                               u"preview-access"_s, u"preview-html"_s,
                               u"preview-xml"_s, u"preview-excel"_s, u"preview-page"_s}) {
        QProcess p;
        p.start(QCoreApplication::applicationFilePath(), {u"--kind"_s, kind, rows});
        // -1 lifts the default limit of 30 seconds, which a slow export or a high row count could
        // exceed.
        p.waitForFinished(-1);
        const QStringList parts = QString::fromUtf8(p.readAllStandardOutput()).trimmed().split(u' ');
        // A child that ends before printing leaves empty output, which splits into one part; the
        // kind is marked as failed and the loop goes on.
        if (parts.size() != 4) {
            std::printf("%-14s failed\n", qPrintable(kind));
            continue;
        }
        const double seconds = parts[0].toDouble();
        const double cpu = parts[1].toDouble();
        if (kind == u"csv") {
            csvSeconds = seconds;
            csvCpu = cpu;
        }
        std::printf("%-14s %9.3f %9.3f %9.1f %11s %7.2fx %7.2fx\n", qPrintable(kind), seconds, cpu,
                    parts[2].toDouble() / 1024, qPrintable(parts[3]), csvSeconds > 0 ? seconds / csvSeconds : 0.0,
                    csvCpu > 0 ? cpu / csvCpu : 0.0);
    }
    return 0;
}
