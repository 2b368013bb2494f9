// The news centre opened as from the tool menu: the time from the click to the first entry shown
// and to the web-page item's page loaded in the browser pane, on the first opening of the process
// (the engine starts) and on the openings after it, and the resident memory of the program and of
// the engine's processes after them. The baseline is the engine's own: a bare view of the same
// profile loading the same page.
//
//   bench_newscentre [--folder <program folder>] [--item <subject>] [--runs 5]
//   xvfb-run -a env QT_QPA_PLATFORM=xcb bench_newscentre ...   (on a screen, with OpenGL)

#include "core/LibConfig.h"
#include "shell/NewsBrowser.h"
#include "shell/NewsEngine.h"
#include "shell/frmNewsManager.h"

#include "bench/BenchSupport.h"
#include "bench/support/PeakMemory.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTreeWidget>
#include <QWebEngineView>

#include <algorithm>

using namespace Qt::StringLiterals;
using bench::out;

namespace {

struct Opening
{
    qint64 firstEntry = -1;
    qint64 page = -1;
};

// Opens the window, shows it with its first entry, then selects the item and waits for its page.
Opening openNewsCentre(const QString &subject)
{
    Opening opening;
    QElapsedTimer timer;
    timer.start();
    auto *window = new frmNewsManager;
    window->show();
    QCoreApplication::processEvents();
    opening.firstEntry = timer.elapsed();
    auto *list = window->findChild<QTreeWidget *>(u"lvTree"_s);
    QSignalSpy loaded(window->findChild<NewsBrowser *>(u"wbNews"_s)->view(), &QWebEngineView::loadFinished);
    list->setCurrentItem(list->findItems(subject, Qt::MatchExactly).value(0));
    if (loaded.wait(30000) && loaded.constLast().value(0).toBool())
        opening.page = timer.elapsed();
    delete window;
    QCoreApplication::processEvents();
    return opening;
}

// The resident memory of the engine's processes: every descendant of this one.
double childrenMegabytes()
{
    QList<qint64> family{QCoreApplication::applicationPid()};
    double total = 0;
    for (bool grew = true; grew;) {
        grew = false;
        for (const QString &entry : QDir(u"/proc"_s).entryList(QDir::Dirs)) {
            const qint64 pid = entry.toLongLong();
            QFile stat(u"/proc/%1/stat"_s.arg(entry));
            if (pid <= 0 || family.contains(pid) || !stat.open(QIODevice::ReadOnly))
                continue;
            const QByteArray text = stat.readAll();
            const qint64 parent = text.mid(text.lastIndexOf(')') + 2).split(' ').value(1).toLongLong();
            if (!family.contains(parent))
                continue;
            family.append(pid);
            grew = true;
            QFile status(u"/proc/%1/status"_s.arg(entry));
            if (status.open(QIODevice::ReadOnly))
                for (const QByteArray &line : status.readAll().split('\n'))
                    if (line.startsWith("VmRSS:"))
                        total += line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
        }
    }
    return total;
}

qint64 median(QList<qint64> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? -1 : values.at(values.size() / 2);
}

} // namespace

int main(int argc, char *argv[])
{
    bench::useOffscreenPlatform();
    shell::prepareNewsEngine();
    QApplication app(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption folder(u"folder"_s, u"program folder holding InfoCenter/News"_s, u"folder"_s,
                                    QStringLiteral(RAVSTAT_SOURCE_DIR "/db/demo/files"));
    const QCommandLineOption item(u"item"_s, u"subject of the web-page item"_s, u"subject"_s, u"年终统计报表安排"_s);
    const QCommandLineOption runs(u"runs"_s, u"openings after the first"_s, u"n"_s, u"5"_s);
    parser.addHelpOption();
    parser.addOptions({folder, item, runs});
    parser.process(app);
    g_arrPaths[0] = QDir(parser.value(folder)).absolutePath() + u'/';
    const double before = bench::residentMegabytes();

    const Opening cold = openNewsCentre(parser.value(item));
    QList<qint64> firstEntries;
    QList<qint64> pages;
    for (int i = 0; i < parser.value(runs).toInt(); ++i) {
        const Opening warm = openNewsCentre(parser.value(item));
        firstEntries.append(warm.firstEntry);
        pages.append(warm.page);
    }
    // the baseline: the same page in a bare view of the profile, the engine already started
    QList<qint64> bare;
    for (int i = 0; i < parser.value(runs).toInt(); ++i) {
        QWebEngineView view;
        view.setPage(new QWebEnginePage(&shell::newsProfile(), &view));
        view.show();
        QElapsedTimer timer;
        timer.start();
        QSignalSpy loaded(&view, &QWebEngineView::loadFinished);
        view.load(shell::serveNewsFolder(g_arrPaths[0] + u"InfoCenter/News/N20261210"_s));
        bare.append(loaded.wait(30000) ? timer.elapsed() : -1);
    }
    out() << "news centre, item " << parser.value(item) << Qt::endl;
    out() << "  cold: first entry " << cold.firstEntry << " ms, page " << cold.page << " ms" << Qt::endl;
    out() << "  warm (median of " << pages.size() << "): first entry " << median(firstEntries) << " ms, page "
          << median(pages) << " ms" << Qt::endl;
    out() << "  baseline, a bare view of the profile loading the demo page: " << median(bare) << " ms" << Qt::endl;
    out() << "  resident: program " << qRound(before) << " MB before, " << qRound(bench::residentMegabytes())
          << " MB after; the engine's processes " << qRound(childrenMegabytes()) << " MB" << Qt::endl;
    return cold.page < 0 || median(pages) < 0 ? 1 : 0;
}
