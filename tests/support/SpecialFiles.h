#pragma once

// Files that are no regular files (FIFOs, sockets, symlinks to devices) for the tests of the
// readers of files from outside, a guard that turns a call stuck on a FIFO into a failure, and
// what the process writes on standard error meanwhile.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryFile>
#include <QTest>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <future>
#include <thread>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace ravstat::test {

inline bool makeFifo(const QString &path)
{
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

inline bool makeSymlink(const QString &target, const QString &link)
{
    return ::symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()) == 0;
}

// Files that are no regular files in place of the one a reader opens: a row each of the kind and
// the refusal, a folder among them where withFolder.
inline void addNoRegularFileKinds(bool withFolder)
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("FIFO") << QStringLiteral("fifo") << QStringLiteral("不是普通文件（管道）");
    QTest::newRow("symlink to /dev/zero") << QStringLiteral("zero") << QStringLiteral("不是普通文件（设备）");
    if (withFolder)
        QTest::newRow("a folder") << QStringLiteral("folder") << QStringLiteral("不是普通文件（文件夹）");
}

// Puts a file of that kind at path: a FIFO, a symlink to /dev/zero or a folder.
inline bool placeNoRegularFile(const QString &kind, const QString &path)
{
    if (kind == u"fifo")
        return makeFifo(path);
    if (kind == u"zero")
        return makeSymlink(QStringLiteral("/dev/zero"), path);
    return QDir().mkdir(path);
}

// The files that a reader held to its folder may find in place of its own: a row each of the
// kind and the start of the refusal (empty: the file is read).
inline void addFolderFileKinds()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("FIFO") << QStringLiteral("fifo") << QStringLiteral("不是普通文件（管道）");
    QTest::newRow("symlink to /dev/zero") << QStringLiteral("zero") << QStringLiteral("不在文件夹 ");
    QTest::newRow("symlink out of its folder") << QStringLiteral("out") << QStringLiteral("不在文件夹 ");
    QTest::newRow("symlink inside its folder") << QStringLiteral("in") << QString();
}

// Puts a file of that kind at path: a FIFO, a symlink to /dev/zero, or a symlink to the file
// `outside` out of the folder or to the file `inside` in it.
inline bool placeFolderFileKind(const QString &kind, const QString &path, const QString &outside, const QString &inside)
{
    if (kind == u"fifo")
        return makeFifo(path);
    if (kind == u"zero")
        return makeSymlink(QStringLiteral("/dev/zero"), path);
    return makeSymlink(kind == u"out" ? outside : inside, path);
}

// A listening Unix socket bound at path, open until the object goes.
class SocketFile
{
public:
    explicit SocketFile(const QString &path)
    {
        const QByteArray name = QFile::encodeName(path);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (size_t(name.size()) >= sizeof(address.sun_path))
            return;
        std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
        m_fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (m_fd >= 0 && ::bind(m_fd, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) != 0) {
            ::close(m_fd);
            m_fd = -1;
        }
    }
    ~SocketFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    SocketFile(const SocketFile &) = delete;
    SocketFile &operator=(const SocketFile &) = delete;
    bool isValid() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

// Runs call on this thread (a start of the program needs the GUI thread) and tells whether it
// returned within timeout. Past it a watchdog releases a call that hangs in the open of one of
// the FIFOs by opening and closing each of them from both ends, so that the test fails instead
// of hanging; a call stuck elsewhere ends the test with a crash.
inline bool returnsWithin(const std::function<void()> &call, const QStringList &fifos,
                          std::chrono::milliseconds timeout = std::chrono::seconds(10))
{
    std::promise<void> finished;
    std::future<void> done = finished.get_future();
    std::atomic<bool> late = false;
    std::thread watchdog([&] {
        if (done.wait_for(timeout) == std::future_status::ready)
            return;
        late = true;
        for (int tries = 0; done.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready; ++tries) {
            if (tries == 200) {
                std::fputs("the call does not return\n", stderr);
                std::abort();
            }
            for (const QString &fifo : fifos) {
                const QByteArray name = QFile::encodeName(fifo);
                for (const int mode : {O_WRONLY, O_RDONLY}) {
                    const int fd = ::open(name.constData(), mode | O_NONBLOCK);
                    if (fd >= 0)
                        ::close(fd);
                }
            }
        }
    });
    call();
    finished.set_value();
    watchdog.join();
    return !late;
}

// What this process writes on standard error while it lives.
class StandardErrorCatcher
{
public:
    StandardErrorCatcher()
    {
        if (!m_file.open())
            return;
        std::fflush(stderr);
        m_saved = ::dup(STDERR_FILENO);
        ::dup2(m_file.handle(), STDERR_FILENO);
    }
    ~StandardErrorCatcher()
    {
        std::fflush(stderr);
        if (m_saved >= 0) {
            ::dup2(m_saved, STDERR_FILENO);
            ::close(m_saved);
        }
    }
    StandardErrorCatcher(const StandardErrorCatcher &) = delete;
    StandardErrorCatcher &operator=(const StandardErrorCatcher &) = delete;

    QString text() const
    {
        std::fflush(stderr);
        QFile written(m_file.fileName());
        return written.open(QIODevice::ReadOnly) ? QString::fromUtf8(written.readAll()) : QString();
    }

private:
    QTemporaryFile m_file;
    int m_saved = -1;
};

} // namespace ravstat::test
