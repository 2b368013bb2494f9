#pragma once

// Files that a reader of pictures must not wait on or spend its time on: a FIFO that tells
// whether anyone opened it, the pictures a description may name that must be refused unread, a
// progressive JPEG whose last scan repeats, and pictures made for each decoder's own way to blow
// up: text chunks, icon directories and GIF headers that lie, scans without end.

#include <QBuffer>
#include <QByteArray>
#include <QtEndian>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QSize>
#include <QString>
#include <QTest>

#include <array>
#include <atomic>
#include <chrono>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ravstat::test {

// A FIFO at path. A reader that opens it blocks until a writer comes, so a thread keeps trying
// to open the writer end without waiting: that succeeds only while someone has the FIFO open for
// reading, and then it writes a byte and closes, which lets the reader go on. A test that names
// the FIFO fails on wasOpened() instead of hanging.
class WatchedFifo
{
public:
    explicit WatchedFifo(const QString &path)
        : m_path(QFile::encodeName(path))
    {
        m_made = ::mkfifo(m_path.constData(), 0600) == 0;
        m_watch = std::thread([this] {
            while (!m_stop) {
                const int fd = ::open(m_path.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                if (fd >= 0) {
                    m_opened = true;
                    [[maybe_unused]] const ssize_t written = ::write(fd, "x", 1);
                    ::close(fd);
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        });
    }
    ~WatchedFifo()
    {
        m_stop = true;
        m_watch.join();
    }
    WatchedFifo(const WatchedFifo &) = delete;
    WatchedFifo &operator=(const WatchedFifo &) = delete;

    bool made() const { return m_made; }
    bool wasOpened() const { return m_opened; }

private:
    QByteArray m_path;
    bool m_made = false;
    std::atomic<bool> m_stop = false;
    std::atomic<bool> m_opened = false;
    std::thread m_watch;
};

// Pictures that a description names and that must be refused without being read: a row each of
// the attribute, the name (`up` steps out of the folder: "../", or "..\\" in a theme) and the
// start of the refusal. RefusedPictureFiles lays the files they name.
inline void addRefusedPictureRows(const QString &up)
{
    QTest::addColumn<QString>("attribute");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");
    QTest::newRow("FIFO as icon") << QStringLiteral("icon") << QStringLiteral("fifo") << QStringLiteral("不是普通文件（管道）");
    QTest::newRow("FIFO as picture") << QStringLiteral("pic") << QStringLiteral("fifo") << QStringLiteral("不是普通文件（管道）");
    QTest::newRow("FIFO outside the folder") << QStringLiteral("icon") << up + QStringLiteral("outside-fifo")
                                             << QStringLiteral("不在文件夹 ");
    QTest::newRow("device by a symlink") << QStringLiteral("icon") << QStringLiteral("zero.png") << QStringLiteral("不在文件夹 ");
    QTest::newRow("device by its path") << QStringLiteral("pic") << QStringLiteral("../../../../../../../../../dev/zero")
                                        << QStringLiteral("不在文件夹 ");
}

// The files that the rows of addRefusedPictureRows name: the FIFOs "fifo" in the folder and
// "outside-fifo" in the folder beside it, and "zero.png", a symlink to /dev/zero.
class RefusedPictureFiles final
{
public:
    RefusedPictureFiles(const QString &folder, const QString &beside)
        : m_fifo(folder + QStringLiteral("/fifo")), m_outside(beside + QStringLiteral("/outside-fifo")),
          m_zero(QFile::link(QStringLiteral("/dev/zero"), folder + QStringLiteral("/zero.png")))
    {
    }

    bool made() const { return m_fifo.made() && m_outside.made() && m_zero; }
    bool wereOpened() const { return m_fifo.wasOpened() || m_outside.wasOpened(); }

private:
    WatchedFifo m_fifo;
    WatchedFifo m_outside;
    bool m_zero;
};

// A plain grey progressive JPEG of the size, its scans as the encoder writes them: a few dozen
// bytes each.
inline QByteArray progressiveGreyJpeg(const QSize &size)
{
    QImage image(size, QImage::Format_Grayscale8);
    image.fill(128);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(true);
    writer.write(image);
    return bytes;
}

// The JPEG with its last scan written times times over. The encoder writes no thumbnail, and a
// start-of-scan marker cannot stand in entropy-coded data (a 0xFF there is followed by 0x00), so
// the last FF DA begins the last scan, which runs up to the end-of-image marker.
inline QByteArray withRepeatedLastScan(const QByteArray &jpeg, int times)
{
    const qsizetype last = jpeg.lastIndexOf(QByteArrayView("\xFF\xDA", 2));
    const QByteArray scan = jpeg.mid(last, jpeg.size() - 2 - last);
    return jpeg.left(last) + scan.repeated(times) + QByteArray("\xFF\xD9", 2);
}

// The start-of-scan markers in a JPEG that has its scans' markers alone as FF DA.
inline int scanMarkers(const QByteArray &jpeg)
{
    return int(jpeg.count(QByteArrayView("\xFF\xDA", 2)));
}

// The PNG bytes of a chunk: its length, type, data and CRC.
inline QByteArray pngChunk(const char *type, const QByteArray &data)
{
    static const std::array<quint32, 256> table = [] {
        std::array<quint32, 256> crcs{};
        for (quint32 n = 0; n < 256; ++n) {
            quint32 c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            crcs[n] = c;
        }
        return crcs;
    }();
    const QByteArray typed = QByteArray(type, 4) + data;
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : typed)
        crc = table[(crc ^ quint8(byte)) & 0xFF] ^ (crc >> 8);
    const auto word = [](quint32 value) {
        const quint32 big = qToBigEndian(value);
        return QByteArray(reinterpret_cast<const char *>(&big), 4);
    };
    return word(quint32(data.size())) + typed + word(crc ^ 0xFFFFFFFFu);
}

inline QByteArray encodedPicture(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// A 16 x 16 PNG whose chunks ahead of the image hold `chunks` compressed texts of `inflated`
// bytes each: a few kilobytes a chunk that a decoder inflates before it reaches the pixels.
inline QByteArray pngOfTextChunks(int chunks = 50, qsizetype inflated = 7'990'000)
{
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    const QByteArray png = encodedPicture(image, "png");
    // qCompress puts the inflated size ahead of the zlib stream
    const QByteArray text = "Comment" + QByteArray(2, '\0') + qCompress(QByteArray(inflated, 'a'), 9).mid(4);
    const qsizetype afterHeader = 8 + 25;
    return png.left(afterHeader) + pngChunk("zTXt", text).repeated(chunks) + png.mid(afterHeader);
}

// An icon whose directory says 16 x 16 and which holds a PNG of the size.
inline QByteArray icoOfLargerPng(const QSize &size = {4000, 4000})
{
    QImage image(size, QImage::Format_Mono);
    image.fill(1);
    const QByteArray png = encodedPicture(image, "png");
    QByteArray ico = QByteArray::fromHex("000001000100"); // an icon file of one picture
    ico += QByteArray::fromHex("1010000001002000"); // 16 x 16, no palette, one plane, 32 bits
    const quint32 sizeAndOffset[2] = {qToLittleEndian(quint32(png.size())), qToLittleEndian(quint32(6 + 16))};
    ico += QByteArray(reinterpret_cast<const char *>(sizeAndOffset), sizeof sizeAndOffset);
    return ico + png;
}

// A GIF of 35 bytes whose screen is one pixel wide and whose one picture is 1 x 65535.
inline QByteArray gifOfOneTallLine()
{
    return QByteArray::fromHex("474946383961" // GIF89a
                               "010000008000 00" // a 1 x 0 screen with a table of two colours
                               "000000 ffffff" // the colours
                               "2c 0000 0000 0100 ffff 00" // a picture at 0, 0 of 1 x 65535
                               "02 02 4401 00" // its LZW data
                               "3b");
}

// A progressive grey JPEG of the size whose scans are written over again up to `scans`, the last
// broken: its header asks for a refinement that no scan began.
inline QByteArray jpegOfBrokenLastScan(const QSize &size = {4096, 4096}, int scans = 40)
{
    const QByteArray jpeg = progressiveGreyJpeg(size);
    QByteArray repeated = withRepeatedLastScan(jpeg, scans - scanMarkers(jpeg) + 1);
    const qsizetype last = repeated.lastIndexOf(QByteArrayView("\xFF\xDA", 2));
    // one component: FF DA, length, count, selector and tables, then Ss, Se and Ah/Al
    repeated[last + 2 + 2 + 1 + 2] = char(1);
    repeated[last + 2 + 2 + 1 + 2 + 1] = char(63);
    repeated[last + 2 + 2 + 1 + 2 + 2] = char(0x5D);
    return repeated;
}

// The pictures above, a row each of the file name and its bytes, for a theme's or an add-in's
// icon.
inline void addHostileIconRows()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("PNG of 50 text chunks of 8 MB") << QStringLiteral("icon.png") << pngOfTextChunks();
    QTest::newRow("ICO of 16 x 16 holding 4000 x 4000") << QStringLiteral("icon.ico") << icoOfLargerPng();
    QTest::newRow("GIF of 1 x 65535 in 35 bytes") << QStringLiteral("icon.gif") << gifOfOneTallLine();
    QTest::newRow("JPEG of 4096 x 4096 in 40 scans, the last broken") << QStringLiteral("icon.jpg")
                                                                       << jpegOfBrokenLastScan();
}

} // namespace ravstat::test
