// Files from outside that the program reads: a reader list and a holdings-list number file of
// 10 million barcodes (100 MB), of 100 MB of line ends, and of one line of 50 MB; grid files of
// 10 million empty rows (30 MB) and of a million rows as the program writes them; an add-in
// description of 1 MiB whose internal entity would expand it to 1.4 G characters; release notes
// of 4 million items (76 MB), of one item with 60,000 attributes, and of an internal entity.
// For each: the time to the result or the refusal, and the peak of resident memory over what
// was resident before. Last, one paint of a grid whose cell holds 8 million characters.
//
//   bench_inputfiles [--folder /tmp]

#include "addins/UpdateNotes.h"
#include "addins/XmlDocument.h"
#include "core/LibConfig.h"
#include "info/reader/ReaderListImport.h"
#include "platform/grid/GridError.h"
#include "platform/grid/OutlineGrid.h"
#include "reports/holdingslists/HoldingsListRun.h"
#include "tests/support/HostileXml.h"

#include "bench/BenchSupport.h"
#include "bench/support/PeakMemory.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPixmap>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;
using bench::out;

namespace {

// Writes large or awkward input files into a temporary folder, then runs the program's readers
// over them and prints time, memory growth and outcome for each. The writeFile calls in main are
// chained, so the first failure skips the rest and ends the run before anything is measured. Small
// factories turn a path into the work that measure runs, and the text this work returns tells what
// was read or that the file was refused. The barcode, line-end and long-line files each serve two
// readers.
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
    // Resetting after the first reading gives each case its own peak; otherwise a large early case
    // would hide the smaller ones after it.
    bench::resetPeak();
    QElapsedTimer clock;
    clock.start();
    // The work destroys its local objects before it returns, so the time includes freeing them,
    // such as a grid of 10 million rows.
    const QString outcome = work();
    const qint64 ms = clock.elapsed();
    out() << name << ": " << ms << " ms, peak " << qRound(bench::peakMegabytes() - before) << " MB over "
          << qRound(before) << " MB resident; " << outcome << Qt::endl;
}

} // namespace

int main(int argc, char *argv[])
{
    // Comes before QApplication, because the platform is chosen in its constructor.
    bench::useOffscreenPlatform();
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption folderOption(u"folder"_s, u"where the files are made"_s, u"path"_s, QDir::tempPath());
    parser.addOption(folderOption);
    parser.process(app);
    // Qt replaces the XXXXXX with random characters. The folder and all files in it are removed
    // when dir goes out of scope, also on the early return below.
    QTemporaryDir dir(parser.value(folderOption) + u"/bench_inputfiles-XXXXXX"_s);

    // a file refused is named in the log of the day, here in the bench's own folder
    QDir(dir.path()).mkdir(u"LOG"_s);
    LIB_ReadIniFile(dir.path());

    const QString barcodes = dir.filePath(u"barcodes.txt"_s);
    const QString lineEnds = dir.filePath(u"line-ends.txt"_s);
    const QString longLine = dir.filePath(u"line.txt"_s);
    const QString emptyRows = dir.filePath(u"empty-rows.grid"_s);
    const QString tallGrid = dir.filePath(u"tall.grid"_s);
    const QString entityAddin = dir.filePath(u"addin.xml"_s);
    const QString manyNotes = dir.filePath(u"notes-many.xml"_s);
    const QString wideNote = dir.filePath(u"notes-wide.xml"_s);
    const QString entityNotes = dir.filePath(u"notes-entity.xml"_s);
    // Leaves the notes element open: each notes file adds its items and the closing tag. The value
    // BENCH is the one passed to LoadUpdateFile further down, and the two must stay equal.
    const QByteArray notesHead = "<notes><properties><property name=\"数字签名\" value=\"BENCH\"/>"
                                 "<property name=\"发布时间\" value=\"2026-01\"/></properties>";
    const bool written =
        writeFile(barcodes,
                  [](QFile &f) {
                      QByteArray block;
                      for (int i = 0; i < 10'000'000; ++i) {
                          // Each line is 10 bytes: B, eight digits and the line end. The barcodes
                          // run from B10000000 to B19999999, all different, and make 100,000,000
                          // bytes.
                          block += 'B' + QByteArray::number(10'000'000 + i).rightJustified(8, '0') + '\n';
                          // Writing in blocks of about 1 MiB avoids holding the whole file in
                          // memory.
                          if (block.size() > (1 << 20)) {
                              f.write(block);
                              block.clear();
                          }
                      }
                      f.write(block);
                  })
        && writeFile(lineEnds, [](QFile &f) { f.write(QByteArray(100'000'000, '\n')); })
        && writeFile(longLine, [](QFile &f) { f.write(QByteArray(50 << 20, '7')); })
        && writeFile(emptyRows, [](QFile &f) {
               // The header already contains the first empty row. The other 9,999,999 follow with
               // a comma in front, so the list matches the stated row count and has no trailing
               // comma.
               f.write(R"({"format":"ravstat-grid","version":1,"content":"complete","rows":10000000,"cols":1,)"
                       R"("columns":[{}],"rowList":[{})");
               f.write(QByteArray(",{}").repeated(10'000'000 - 1));
               f.write("]}");
           })
        && writeFile(entityAddin, [](QFile &f) { f.write(ravstat::test::entityXml(4000, 347'000)); })
        && writeFile(manyNotes,
                     [&](QFile &f) {
                         f.write(notesHead);
                         // 40 blocks of 100,000 items make the 4 million; at 19 bytes an item,
                         // only 1.9 MB is held at a time.
                         for (int i = 0; i < 40; ++i)
                             f.write(QByteArray("<item subject=\"x\"/>").repeated(100'000));
                         f.write("</notes>");
                     })
        && writeFile(wideNote,
                     [&](QFile &f) {
                         // Swaps the first two bytes of the helper's text for the start of an item
                         // element. This relies on that text beginning with a bracket and a
                         // one-character element name, and on the element closing itself.
                         f.write(notesHead + ravstat::test::manyAttributesXml(60'000).replace(0, 2, "<item")
                                 + "</notes>");
                     })
        && writeFile(entityNotes, [&](QFile &f) {
               // The declaration has to stand before the root element. Five references of 4,000
               // characters make 20,000 per item, so expanding all 30,000 items would give 600
               // million characters from a file of about 1 MB.
               f.write("<!DOCTYPE notes [<!ENTITY a \"" + QByteArray(4000, 'x') + "\">]>" + notesHead
                       + QByteArray("<item subject=\"&a;&a;&a;&a;&a;\"/>").repeated(30'000) + "</notes>");
           });
    if (!written) {
        out() << "cannot write the files under " << dir.path() << Qt::endl;
        return 1;
    }
    {
        // The inner block destroys this grid before the first measurement, so its million rows are
        // not held while the readers run.
        platform::OutlineGrid grid;
        grid.setCols(8);
        grid.setRows(1'000'001);
        grid.setRowHidden(1, true);
        grid.saveGrid(tallGrid, platform::GridFileFormat::FormatOnly);
    }

    // Returns the work without running it; the path is copied into the closure, so nothing is read
    // until measure calls it.
    const auto readerList = [](const QString &path) {
        return [path] {
            QString error;
            const QStringList keys = ReadReaderKeys(path, QString(), READER_KEY_CARD, &error);
            // An empty error text is the sign of success, so a file without keys shows as 0 keys
            // and not as refused.
            return error.isEmpty() ? u"%1 keys"_s.arg(keys.size()) : u"refused: "_s + error;
        };
    };
    const auto numberFile = [](const QString &path) {
        return [path] {
            const auto file = reports::holdingslists::readNumberFile(
                path, reports::holdingslists::FileKind::BarCode, u"GBK"_s, [](const QStringList &) {});
            // A refused file still reports how many numbers were counted before the reader
            // stopped.
            return file.readable ? u"%1 numbers"_s.arg(file.numbers) : u"refused after %1 numbers: "_s.arg(file.numbers) + file.error;
        };
    };
    const auto gridFile = [](const QString &path) {
        return [path] {
            platform::OutlineGrid grid;
            // loadGrid reports a bad file by throwing. Catching the error here turns it into an
            // outcome, so the cases after it still run.
            try {
                grid.loadGrid(path, platform::GridFileFormat::FormatOnly);
            } catch (const platform::GridError &) {
                return u"refused"_s;
            }
            return u"%1 rows"_s.arg(grid.rows());
        };
    };
    const auto description = [](const QString &path) {
        return [path] {
            // An empty optional means the file was refused; otherwise the length of the root's
            // text shows how much was kept.
            const std::optional<XmlElement> root = readXmlFile(path);
            return root ? u"read, %1 characters"_s.arg(root->rawText().size()) : u"refused"_s;
        };
    };
    const auto releaseNotes = [](const QString &path) {
        return [path] {
            QList<UpdateItem> items;
            const UpdateFileResult result = LoadUpdateFile(path, u"BENCH"_s, items);
            // Only Full is spelled out. Any other result appears as the item count alone.
            return u"%1 items%2"_s.arg(items.size()).arg(result == UpdateFileResult::Full ? u", list full"_s : QString());
        };
    };
    measure("reader list of 10 million barcodes", readerList(barcodes));
    measure("reader list of 100 MB of line ends", readerList(lineEnds));
    measure("reader list of one 50 MB line", readerList(longLine));
    measure("number file of 10 million barcodes", numberFile(barcodes));
    measure("number file of 100 MB of line ends", numberFile(lineEnds));
    measure("number file of one 50 MB line", numberFile(longLine));
    measure("grid file of 10 million empty rows", gridFile(emptyRows));
    measure("grid file of a million rows as written", gridFile(tallGrid));
    measure("add-in description of 1 MiB with an internal entity", description(entityAddin));
    measure("release notes of 4 million items", releaseNotes(manyNotes));
    measure("release notes of one item with 60,000 attributes", releaseNotes(wideNote));
    measure("release notes with an internal entity", releaseNotes(entityNotes));

    platform::OutlineGrid grid;
    grid.resize(800, 400);
    grid.setCols(3);
    grid.setRows(3);
    // Set before measure starts, so the text's own 16 MB, two bytes a character, belong to the
    // memory resident before and not to the peak of the paint.
    grid.setTextMatrix(1, 1, QString(8'000'000, u'x'));
    measure("paint of a grid with a cell of 8 million characters", [&grid] {
        // grab() paints the widget into the pixmap at once, so the grid need not be shown and no
        // event loop has to run.
        const QPixmap picture = grid.grab();
        return u"%1 x %2 pixels"_s.arg(picture.width()).arg(picture.height());
    });
    return 0;
}
