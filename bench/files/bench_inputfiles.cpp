// Files from outside that the program reads: a reader list and a holdings-list number file of
// 10 million barcodes (100 MB), one line of 50 MB, and grid files of 10 million empty rows
// (30 MB) and of a million rows as the program writes them. For each: the time to the keys or
// the refusal, and the peak of resident memory over what was resident before.
//
//   bench_inputfiles [--folder /tmp]

#include "info/reader/ReaderListImport.h"
#include "platform/grid/GridError.h"
#include "platform/grid/OutlineGrid.h"
#include "reports/holdingslists/HoldingsListRun.h"

#include "bench/BenchSupport.h"
#include "bench/support/PeakMemory.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;
using bench::out;

namespace {

bool writeFile(const QString &path, const std::function<void(QFile &)> &write)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    write(file);
    return file.error() == QFileDevice::NoError;
}

void measure(const char *name, const std::function<QString()> &work)
{
    const double before = bench::residentMegabytes();
    bench::resetPeak();
    QElapsedTimer clock;
    clock.start();
    const QString outcome = work();
    const qint64 ms = clock.elapsed();
    out() << name << ": " << ms << " ms, peak " << qRound(bench::peakMegabytes() - before) << " MB over "
          << qRound(before) << " MB resident; " << outcome << Qt::endl;
}

} // namespace

int main(int argc, char *argv[])
{
    bench::useOffscreenPlatform();
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption folderOption(u"folder"_s, u"where the files are made"_s, u"path"_s, QDir::tempPath());
    parser.addOption(folderOption);
    parser.process(app);
    QTemporaryDir dir(parser.value(folderOption) + u"/bench_inputfiles-XXXXXX"_s);

    const QString barcodes = dir.filePath(u"barcodes.txt"_s);
    const QString longLine = dir.filePath(u"line.txt"_s);
    const QString emptyRows = dir.filePath(u"empty-rows.grid"_s);
    const QString tallGrid = dir.filePath(u"tall.grid"_s);
    const bool written =
        writeFile(barcodes,
                  [](QFile &f) {
                      QByteArray block;
                      for (int i = 0; i < 10'000'000; ++i) {
                          block += 'B' + QByteArray::number(10'000'000 + i).rightJustified(8, '0') + '\n';
                          if (block.size() > (1 << 20)) {
                              f.write(block);
                              block.clear();
                          }
                      }
                      f.write(block);
                  })
        && writeFile(longLine, [](QFile &f) { f.write(QByteArray(50 << 20, '7')); })
        && writeFile(emptyRows, [](QFile &f) {
               f.write(R"({"format":"ravstat-grid","version":1,"content":"complete","rows":10000000,"cols":1,)"
                       R"("columns":[{}],"rowList":[{})");
               f.write(QByteArray(",{}").repeated(10'000'000 - 1));
               f.write("]}");
           });
    if (!written) {
        out() << "cannot write the files under " << dir.path() << Qt::endl;
        return 1;
    }
    {
        platform::OutlineGrid grid;
        grid.setCols(8);
        grid.setRows(1'000'001);
        grid.setRowHidden(1, true);
        grid.saveGrid(tallGrid, platform::GridFileFormat::FormatOnly);
    }

    const auto readerList = [](const QString &path) {
        return [path] {
            QString error;
            const QStringList keys = ReadReaderKeys(path, QString(), &error);
            return error.isEmpty() ? u"%1 keys"_s.arg(keys.size()) : u"refused: "_s + error;
        };
    };
    const auto numberFile = [](const QString &path) {
        return [path] {
            const auto file = reports::holdingslists::readNumberFile(
                path, reports::holdingslists::FileKind::BarCode, u"GBK"_s, [](const QStringList &) {});
            return file.readable ? u"%1 numbers"_s.arg(file.numbers) : u"refused after %1 numbers: "_s.arg(file.numbers) + file.error;
        };
    };
    const auto gridFile = [](const QString &path) {
        return [path] {
            platform::OutlineGrid grid;
            try {
                grid.loadGrid(path, platform::GridFileFormat::FormatOnly);
            } catch (const platform::GridError &) {
                return u"refused"_s;
            }
            return u"%1 rows"_s.arg(grid.rows());
        };
    };
    measure("reader list of 10 million barcodes", readerList(barcodes));
    measure("reader list of one 50 MB line", readerList(longLine));
    measure("number file of 10 million barcodes", numberFile(barcodes));
    measure("number file of one 50 MB line", numberFile(longLine));
    measure("grid file of 10 million empty rows", gridFile(emptyRows));
    measure("grid file of a million rows as written", gridFile(tallGrid));
    return 0;
}
