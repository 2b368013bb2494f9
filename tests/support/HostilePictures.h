#pragma once

// Files that a reader of pictures must not wait on or spend its time on: a FIFO that tells
// whether anyone opened it, the pictures a description may name that must be refused unread, and
// a progressive JPEG whose last scan repeats.

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QSize>
#include <QString>
#include <QTest>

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

} // namespace ravstat::test
