/*
 * Exercises the picture reading of the platform library from the outside: the scan counter for
 * JPEG bytes, the parser for answers of the decoding process, and PictureReader with its refusals,
 * sharing of decoded pictures and byte budget. Pictures are written into a fresh temporary folder
 * for each test row, read under a rule that names that folder, and judged by the pixmap, the
 * reader's counters and the refusals that a reporter collects. That reporter is global to the
 * platform library, so init installs it and cleanup takes it away. The last test also changes the
 * session's shared decoding process and puts it back before it checks anything.
 */
#include "platform/PictureProcess.h"
#include "platform/PictureReader.h"
#include "platform/PictureWire.h"
#include "support/HostilePictures.h"
#include "support/TestMain.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtEndian>
#include <QTest>

#include <cstring>

#include <unistd.h>

using namespace ravstat::test;
using namespace std::chrono_literals;

namespace {

QImage filled(const QSize &size, const QColor &colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

// An answer with one of its header's words (1 kind, 2 width, 3 height, 4 reason bytes) set.
QByteArray withWord(QByteArray answer, int word, quint32 value)
{
    // The words are little-endian whatever the host is. Word n starts at byte 4n, so word 2, the
    // width, overwrites bytes 8 to 11 and the answer keeps its length.
    const quint32 little = qToLittleEndian(value);
    answer.replace(4 * word, 4, reinterpret_cast<const char *>(&little), 4);
    return answer;
}

} // namespace

class TestPictureReader : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    // One string per report, the path and the reason joined by a full-width colon; refusalOf takes
    // them apart at the same character.
    QStringList m_refused;

    // A folder inside the temporary one, so that a test can put files outside the permitted folder
    // and still have them removed with m_dir.
    QString folder() const { return m_dir->filePath(u"item"_qs); }
    // Writes or overwrites a file in the item folder and returns its path, or an empty path when
    // it can't be opened. The file is closed on return, so a reader called next finds the bytes on
    // disk.
    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = folder() + u'/' + name;
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return {};
        file.write(bytes);
        return path;
    }
    // the refusal named for the file, empty when it was not named
    QString refusalOf(const QString &path) const
    {
        // The colon belongs to the prefix compared, so a path that merely begins with another path
        // doesn't match. The first report for the path is the one returned.
        for (const QString &line : m_refused)
            if (line.startsWith(path + u'：'))
                return line.mid(path.size() + 1);
        return {};
    }

private slots:
    void init()
    {
        // Qt Test calls init before each data row, so no row sees the files or the refusals of the
        // row before.
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(QDir().mkpath(folder()));
        m_refused.clear();
        // The reporter holds this object's address and outlives the test function, which is why
        // cleanup has to replace it.
        platform::setRefusedFileReporter(
            [this](const QString &file, const QString &reason) { m_refused.append(file + u'：' + reason); });
    }
    void cleanup()
    {
        // The reporter goes first, so that nothing is appended to m_refused once the test is over.
        platform::setRefusedFileReporter({});
        m_dir.reset();
    }

    void countsTheScansOfAJpeg_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("scans");
        QTest::newRow("baseline") << encodedPicture(filled({16, 16}, Qt::red), "jpeg") << 1;
        const QByteArray progressive = progressiveGreyJpeg({16, 16});
        QTest::newRow("progressive") << progressive << scanMarkers(progressive);
        // The last scan then stands 100 times instead of once, which adds 99 to the scans of the
        // plain picture.
        QTest::newRow("last scan 100 times") << withRepeatedLastScan(progressive, 100) << scanMarkers(progressive) + 99;
        // a comment that holds FF DA, stuffed bytes, a restart marker and fill bytes in the
        // entropy-coded data, fill bytes before the second scan
        QTest::newRow("markers in segments and data")
            << hex("FFD8 FFFE0006FFDA0000 FFDA0004AABB 12FF0034FFD056FFFFD778 FFFFFFDA0004CCDD 99 FFD9") << 2;
        // FF D9 ends the image, so the second FF DA is trailing data and doesn't count.
        QTest::newRow("nothing after the end of image") << hex("FFD8 FFDA0004AABB 12 FFD9 FFDA0004AABB") << 1;
        // The scan's own header is whole, so it counts although its data break off.
        QTest::newRow("cut off in a scan") << hex("FFD8 FFDA0004AABB 1234FF00") << 1;
        // One of the two length bytes is missing, so the marker alone makes no scan.
        QTest::newRow("cut off in a length") << hex("FFD8 FFDA00") << 0;
        // A segment's length includes its own two bytes, so 1 is impossible. Counting ends there,
        // and the well-formed scan behind it is not reached.
        QTest::newRow("a length below two") << hex("FFD8 FFE00001 FFDA0004AABB 12 FFD9") << 0;
        // A result of -1 stands for no count at all, as opposed to 0 for a JPEG in which no scan
        // was found.
        QTest::newRow("no JPEG") << encodedPicture(filled({4, 4}, Qt::red), "png") << -1;
        QTest::newRow("empty") << QByteArray() << -1;
    }
    void countsTheScansOfAJpeg()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, scans);
        // The limit lies far above the scans of these rows, so it doesn't cut a count short.
        QCOMPARE(platform::jpegScanCount(bytes, 100000).value_or(-1), scans);
    }

    void stopsCountingPastTheLimit()
    {
        const QByteArray repeated = withRepeatedLastScan(progressiveGreyJpeg({16, 16}), 1000);
        // Counting ends one past the limit: 41 is enough to tell too many from exactly 40, and the
        // remaining repeats needn't be walked.
        QCOMPARE(platform::jpegScanCount(repeated, 40), 41);
    }

    // Each is refused with its reason named, and nothing of it is decoded.
    void refusesWhatItMustNotDecode_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        QTest::newRow("a JPEG whose scan repeats")
            << u"scans.jpg"_qs << withRepeatedLastScan(progressiveGreyJpeg({64, 64}), 1000)
            << u"JPEG 图片的扫描多于40次"_qs;
        // under Qt's own limit of memory for one picture
        QImage wide(5000, 4000, QImage::Format_Mono);
        // 5000 × 4000 is 20,000,000 pixels, over the bound of 16,777,216, yet at one bit a pixel
        // the image takes only about 2.5 MB here.
        wide.fill(0);
        QTest::newRow("more pixels than the bound")
            << u"wide.png"_qs << encodedPicture(wide, "png") << u"图片有5000×4000像素，多于16777216像素"_qs;
        QTest::newRow("a format not read from outside")
            << u"x.xpm"_qs << encodedPicture(filled({4, 4}, Qt::red), "xpm") << u"不是可读的图片"_qs;
        QImage noise(64, 64, QImage::Format_RGB32);
        // Varying pixels give the PNG a good amount of data, so that cutting the file in half
        // loses part of the picture itself.
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                noise.setPixel(x, y, qRgb((x * 37 + y * 11) % 256, (x * y) % 256, (x + y * 53) % 256));
        const QByteArray whole = encodedPicture(noise, "png");
        // The expected reason ends in a colon because the test compares beginnings; what follows
        // the colon may be the decoder's own words.
        QTest::newRow("a picture cut off") << u"cut.png"_qs << whole.left(whole.size() / 2) << u"无法解码图片："_qs;
        // The shift binds tighter than the bar, so the padded size is 16777216 + 1, a single byte
        // over the bound.
        QTest::newRow("a file larger than the bound")
            << u"big.bmp"_qs << encodedPicture(filled({64, 64}, Qt::red), "bmp").leftJustified(16 << 20 | 1, '\0')
            << u"文件大于16777216字节"_qs;
    }
    void refusesWhatItMustNotDecode()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        const QString path = write(name, bytes);
        // A budget of 1 GiB is far from used up here, so a refusal can't come from the bytes left.
        platform::PictureReader reader(1 << 30);
        QVERIFY(reader.read(path, {folder(), platform::picturebounds::Pixels, {}}).isNull());
        QVERIFY2(refusalOf(path).startsWith(reason), qPrintable(m_refused.join(u'\n')));
        // A decode that fails doesn't count either: the row with the cut picture leaves both
        // counters at zero too.
        QCOMPARE(reader.decodeCount(), 0);
        QCOMPARE(reader.decodedBytes(), 0);
    }

    // Files that are no regular file or lie outside their folder are never opened.
    void refusesFilesThatAreNoPictureFiles()
    {
        // This file and linked.png lie beside the item folder. One is reached by going up with
        // "..", the other through a link that itself lies inside the folder.
        const QString outside = m_dir->filePath(u"outside.png"_qs);
        QVERIFY(filled({4, 4}, Qt::red).save(outside));
        QVERIFY(filled({4, 4}, Qt::red).save(m_dir->filePath(u"linked.png"_qs)));
        QVERIFY(QFile::link(m_dir->filePath(u"linked.png"_qs), folder() + u"/link.png"_qs));
        // Opening a pipe for reading normally blocks until a writer comes, so the reader has to
        // recognise it without opening it; the fifo object tells afterwards whether it was opened.
        WatchedFifo fifo(folder() + u"/fifo.png"_qs);
        QVERIFY(fifo.made());
        // Both outside paths begin with the folder's own path as text, so comparing the strings
        // alone would let them pass.
        const QList<std::pair<QString, QString>> cases = {
            {folder() + u"/fifo.png"_qs, u"不是普通文件（管道）"_qs},
            {folder() + u"/link.png"_qs, u"不在文件夹 "_qs},
            {folder() + u"/../outside.png"_qs, u"不在文件夹 "_qs},
        };
        platform::PictureReader reader(1 << 30);
        for (const auto &[path, reason] : cases) {
            QVERIFY(reader.read(path, {folder(), platform::picturebounds::Pixels, {}}).isNull());
            QVERIFY2(refusalOf(path).startsWith(reason), qPrintable(path + u'\n' + m_refused.join(u'\n')));
        }
        // An empty rule names no folder, which leaves the kind of file as the reason for the
        // refusal.
        QVERIFY(reader.read(u"/dev/zero"_qs, {}).isNull());
        QCOMPARE(refusalOf(u"/dev/zero"_qs), u"不是普通文件（设备）"_qs);
        QVERIFY(!fifo.wasOpened());
        QCOMPARE(reader.decodeCount(), 0);
    }

    void decodesAFileOnceByAnyName()
    {
        const QString path = write(u"p.png"_qs, encodedPicture(filled({40, 30}, Qt::green), "png"));
        // Qt makes a symbolic link here, and unlike the one in the test above it leads to a file
        // inside the folder. The next line adds a hard link, a second name that can't be resolved
        // back to the first.
        QVERIFY(QFile::link(path, folder() + u"/alias.png"_qs));
        QCOMPARE(::link(QFile::encodeName(path).constData(), QFile::encodeName(folder() + u"/hard.png"_qs).constData()), 0);
        platform::PictureReader reader(1 << 30);
        const platform::PictureRule rule{folder(), platform::picturebounds::Pixels, {}};
        const QPixmap first = reader.read(path, rule);
        QCOMPARE(first.size(), QSize(40, 30));
        // Copies of one pixmap share their cache key, so equal keys show that the reader handed
        // out the picture it already had.
        for (const QString &name : QStringList{path, folder() + u"/./p.png"_qs, folder() + u"/../item/p.png"_qs,
                                               folder() + u"/alias.png"_qs, folder() + u"/hard.png"_qs})
            QCOMPARE(reader.read(name, rule).cacheKey(), first.cacheKey());
        QCOMPARE(reader.decodeCount(), 1);
        // Four bytes a pixel, 4800 in all, however many names asked for the picture.
        QCOMPARE(reader.decodedBytes(), 40 * 30 * 4);

        // a file refused is refused once, and named once
        QCOMPARE(reader.read(u"/dev/zero"_qs, {}).isNull(), true);
        // Another spelling of the same device adds no second report.
        QCOMPARE(reader.read(u"/dev/../dev/zero"_qs, {}).isNull(), true);
        QCOMPARE(m_refused.size(), 1);

        // another size shown at is another decode; a file written anew is read anew
        QCOMPARE(reader.read(path, {folder(), platform::picturebounds::Pixels, {20, 20}}).size(), QSize(20, 15));
        QCOMPARE(reader.decodeCount(), 2);
        // Gives the file written next a later modification time than the one already decoded.
        QTest::qWait(10);
        // The file is truncated and rewritten in place under the same name, so the path alone
        // can't show that its content changed.
        write(u"p.png"_qs, encodedPicture(filled({8, 8}, Qt::blue), "png"));
        QCOMPARE(reader.read(path, rule).size(), QSize(8, 8));
        QCOMPARE(reader.decodeCount(), 3);
    }

    void decodesToTheSizeShownAt_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QSize>("shownAt");
        QTest::addColumn<QSize>("decoded");
        // The smaller of the two factors decides: 32/100 gives 32×16, and in the next row 32/200
        // gives 8×32.
        QTest::newRow("wide, larger") << QSize(100, 50) << QSize(32, 32) << QSize(32, 16);
        QTest::newRow("tall, larger") << QSize(50, 200) << QSize(32, 32) << QSize(8, 32);
        // One side beyond the box is enough to shrink the whole picture: 32/40 turns 40×10 into
        // 32×8.
        QTest::newRow("one side larger") << QSize(40, 10) << QSize(32, 32) << QSize(32, 8);
        QTest::newRow("smaller, not enlarged") << QSize(20, 10) << QSize(32, 32) << QSize(20, 10);
        // 32/1000 would leave the height at 0.032 pixels, so it is held at 1 to keep the picture
        // from being empty.
        QTest::newRow("a line, at least a pixel") << QSize(1000, 1) << QSize(32, 32) << QSize(32, 1);
        QTest::newRow("no size shown at") << QSize(100, 50) << QSize() << QSize(100, 50);
    }
    void decodesToTheSizeShownAt()
    {
        QFETCH(QSize, size);
        QFETCH(QSize, shownAt);
        QFETCH(QSize, decoded);
        for (const char *format : {"png", "jpeg"}) {
            const QString path = write(u"p."_qs + QLatin1StringView(format), encodedPicture(filled(size, Qt::red), format));
            // A new reader for each format, so that decodedBytes holds the bytes of a single
            // picture.
            platform::PictureReader reader(1 << 30);
            QCOMPARE(reader.read(path, {folder(), platform::picturebounds::Pixels, shownAt}).size(), decoded);
            // The budget is charged for the size decoded to, not the size in the file: 100×50
            // shown at 32×32 costs 32 × 16 × 4 = 2048 bytes, not 20,000.
            QCOMPARE(reader.decodedBytes(), qint64(decoded.width()) * decoded.height() * 4);
        }
    }

    void boundsTheBytesDecoded()
    {
        const QString large = write(u"large.png"_qs, encodedPicture(filled({100, 100}, Qt::red), "png"));
        const QString small = write(u"small.png"_qs, encodedPicture(filled({10, 10}, Qt::red), "png"));
        // Exactly enough for the large picture and 399 bytes more, one less than the 10 × 10 × 4 =
        // 400 that the small one needs.
        platform::PictureReader reader(100 * 100 * 4 + 399);
        const platform::PictureRule rule{folder(), platform::picturebounds::Pixels, {}};
        QVERIFY(!reader.read(large, rule).isNull());
        QVERIFY(reader.read(small, rule).isNull());
        QCOMPARE(refusalOf(small), u"图片解码后超过余下的399字节"_qs);
        // what is decoded again stays free
        QVERIFY(!reader.read(large, rule).isNull());
        // Clearing gives the whole budget back and restarts the counters, so the small picture now
        // fits and is decode number 1.
        reader.clear();
        QCOMPARE(reader.decodedBytes(), 0);
        QVERIFY(!reader.read(small, rule).isNull());
        QCOMPARE(reader.decodeCount(), 1);
    }

    // The answer of the decoding process is taken only within the bounds asked for: the header,
    // then no more than the bytes that a picture within them takes, or a reason of a line.
    void takesAnAnswerOnlyWithinTheBoundsAsked_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QSize>("shownAt");
        QTest::addColumn<qint64>("maxBytes");
        QTest::addColumn<QString>("taken");
        QTest::addColumn<int>("bytesRead");
        namespace wire = platform::picturewire;
        // 20 × 10 pixels of four bytes are 800 bytes, behind a header of five words, 20 bytes. The
        // last column tells how far into the answer the parser may go.
        QImage image(20, 10, QImage::Format_ARGB32);
        image.fill(qRgba(10, 20, 30, 40));
        const QByteArray picture = wire::encodePicture(image);
        const QByteArray refusal = wire::encodeRefusal(u"无法解码图片"_qs);
        // So large that the bytes left don't decide these rows.
        const qint64 any = 1 << 30;
        // An invalid size, meaning that no size to show at was asked for.
        const QSize own;
        QTest::newRow("a picture within the size asked") << picture << QSize(32, 32) << any << u"20x10"_qs << 20 + 800;
        QTest::newRow("at the bytes left") << picture << own << qint64(800) << u"20x10"_qs << 20 + 800;
        // Stopping at 20 shows that the size is judged from the header alone, before a single
        // pixel is fetched.
        QTest::newRow("wider than asked") << picture << QSize(16, 32) << any << QString() << 20;
        QTest::newRow("taller than asked") << picture << QSize(32, 8) << any << QString() << 20;
        QTest::newRow("a byte past the bytes left") << picture << own << qint64(799) << QString() << 20;
        // 4097 × 4097 is 16,785,409 pixels, just over the bound of 16,777,216.
        QTest::newRow("more pixels than the bound") << withWord(withWord(picture, 2, 4097), 3, 4097) << own << any
                                                    << QString() << 20;
        // Taken as signed 32-bit numbers both sides would be -1 and their product 1, so a careless
        // check would let this header through.
        QTest::newRow("sides past any screen") << withWord(withWord(picture, 2, 0xFFFFFFFF), 3, 0xFFFFFFFF) << own
                                               << any << QString() << 20;
        QTest::newRow("no pixels") << withWord(picture, 2, 0) << own << any << QString() << 20;
        QTest::newRow("pixels with a reason") << withWord(picture, 4, 1) << own << any << QString() << 20;
        // The pixels are asked for in one piece. With a byte missing that read fails, and the
        // position stays behind the header.
        QTest::newRow("cut off") << picture.chopped(1) << own << any << QString() << 20;
        QTest::newRow("a refusal") << refusal << own << any << u"无法解码图片"_qs << int(refusal.size());
        // The 1025 bytes are really there, so the announced length is what rules the answer out,
        // not a lack of data.
        QTest::newRow("a reason of more than a kilobyte")
            << withWord(refusal, 4, 1025) + QByteArray(1025, 'a') << own << any << QString() << 20;
        // FF occurs nowhere in UTF-8. Text can be judged only once it is read, so here and in the
        // next row the position includes the reason's bytes.
        QTest::newRow("a reason of no UTF-8") << withWord(refusal, 4, 2).left(20) + "\xFF\xFE" << own << any << QString()
                                              << 22;
        QTest::newRow("a reason of two lines") << withWord(refusal, 4, 3).left(20) + "a\nb" << own << any << QString()
                                               << 23;
        QTest::newRow("an empty reason") << withWord(refusal, 4, 0).left(20) << own << any << QString() << 20;
        QTest::newRow("a refusal with a size") << withWord(refusal, 2, 1) << own << any << QString() << 20;
        QTest::newRow("another kind") << withWord(picture, 1, 3) << own << any << QString() << 20;
        QTest::newRow("another magic") << QByteArray("RPA2") + picture.mid(4) << own << any << QString() << 20;
        QTest::newRow("nothing") << QByteArray() << own << any << QString() << 0;
    }
    void takesAnAnswerOnlyWithinTheBoundsAsked()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QSize, shownAt);
        QFETCH(qint64, maxBytes);
        QFETCH(QString, taken);
        QFETCH(int, bytesRead);
        qsizetype at = 0;
        // Delivers all the bytes asked for or none, and moves on only when it delivers; so the
        // position at the end is the sum of the successful reads.
        const auto read = [&answer, &at](char *data, qsizetype size) {
            if (at + size > answer.size())
                return false;
            std::memcpy(data, answer.constData() + at, size_t(size));
            at += size;
            return true;
        };
        const std::optional<platform::picturewire::Answer> got =
            platform::picturewire::readAnswer(read, {shownAt, platform::picturebounds::Pixels, maxBytes});
        // A picture shows as its width and height, a refusal as its reason, and an answer not
        // taken leaves the string empty, as the table expects.
        QString seen;
        if (got && got->image)
            seen = QString::number(got->image->width()) + u'x' + QString::number(got->image->height());
        else if (got)
            seen = got->refusal;
        QCOMPARE(seen, taken);
        QCOMPARE(at, qsizetype(bytesRead));
        // The last pixel comes out right only if the rows, the channels and the alpha were all
        // carried over in their places.
        if (got && got->image)
            QCOMPARE(got->image->pixel(19, 9), qRgba(10, 20, 30, 40));
    }

    // A decoding process that fails on a picture, whatever the way, has it refused with the
    // reason; a new process decodes the next picture. The stand-in fails at its first start and
    // is the decoding program itself from then on.
    void refusesWhatTheDecodingProcessFailsOn_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("reason");
        const QString request = u"head -c 44 >/dev/null; "_qs; // the request's header and a word of the picture
        // The script's shell kills itself, so the process ends by a signal and not with an exit
        // code.
        QTest::newRow("killed") << u"kill -KILL $$"_qs << u"解码进程异常结束（信号9）"_qs;
        QTest::newRow("ended") << u"exit 3"_qs << u"解码进程退出（3）"_qs;
        // The 600 are the reader's 300 ms and the slack of 300 ms set in the test. With exec the
        // sleep takes the shell's place, so stopping the process leaves no child behind.
        QTest::newRow("timing out") << u"exec sleep 60"_qs << u"解码超过600毫秒未完成"_qs;
        // The sleep keeps the process alive after its words, so the answer itself has to be found
        // wrong and not the end of the process.
        QTest::newRow("garbage") << request + u"printf 'not an answer of a decoder'; exec sleep 60"_qs
                                 << u"解码进程的回答无效"_qs;
        // A complete and consistent picture, 64 × 64 with its 16,384 bytes of pixels, but the rule
        // asks for at most 32×32.
        QTest::newRow("a picture larger than asked")
            << request + uR"(printf 'RPA1\x01\0\0\0\x40\0\0\0\x40\0\0\0\0\0\0\0'; head -c 16384 /dev/zero; exec sleep 60)"_qs
            << u"解码进程的回答无效"_qs;
        // The header announces a reason of one byte, so x completes a valid refusal and yz is left
        // over.
        QTest::newRow("bytes after the answer")
            << request + uR"(printf 'RPA1\x02\0\0\0\0\0\0\0\0\0\0\0\x01\0\0\0xyz'; exec sleep 60)"_qs
            << u"解码进程的回答无效"_qs;
        // The shell can't find the program to exec and ends with its usual code for that, 127.
        QTest::newRow("no decoding program") << u"exec /nonexistent/decoder"_qs << u"解码进程退出（127）"_qs;
    }
    void refusesWhatTheDecodingProcessFailsOn()
    {
        QFETCH(QString, failure);
        QFETCH(QString, reason);
        // A reference to the object shared by the session: what is set here stays set for later
        // users unless it is put back.
        platform::PictureProcess &process = platform::sessionPictureProcess();
        const QString decoder = process.program();
        // The file named started records that the script has run. It is created before the
        // failure, so even a killed process leaves it, and the next start goes on to the real
        // decoder.
        const QString standIn = write(u"stand-in"_qs, (u"#!/bin/bash\nif [ ! -e started ]; then : > started; "_qs + failure
                                                      + u"\nfi\nexec '"_qs + decoder + u"'\n"_qs)
                                                         .toUtf8());
        QVERIFY(QFile::setPermissions(standIn, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        // The script looks for started in its working directory, so that has to be this row's own
        // folder.
        QVERIFY(QDir::setCurrent(folder()));
        process.setProgram(standIn);
        process.setSlack(300ms);
        const QString first = write(u"first.png"_qs, encodedPicture(filled({40, 30}, Qt::red), "png"));
        const QString second = write(u"second.png"_qs, encodedPicture(filled({40, 30}, Qt::blue), "png"));
        platform::PictureReader reader({1 << 30, 300ms}, {1 << 30, 300ms});
        const platform::PictureRule rule{folder(), platform::picturebounds::Pixels, {32, 32}};
        const bool refused = reader.read(first, rule).isNull();
        // The second picture goes to the real decoder, which gets the normal slack back before it
        // starts.
        process.setSlack(platform::pictureprocess::Slack);
        const QPixmap next = reader.read(second, rule);
        process.setProgram(decoder);
        // Leaves the temporary folder before cleanup deletes it.
        QVERIFY(QDir::setCurrent(QDir::tempPath()));
        QVERIFY(refused);
        QCOMPARE(refusalOf(first), reason);
        // 40×30 fitted into 32×32 by the factor 0.8.
        QCOMPARE(next.size(), QSize(32, 24));
        QCOMPARE(next.toImage().pixelColor(0, 0), QColor(Qt::blue));
        // The failed decode counts as a request, and it isn't tried a second time.
        QCOMPARE(reader.requestCount(), 2);
    }
};

RAVSTAT_TEST(TestPictureReader);
#include "tst_picturereader.moc"
