#include "platform/OutsideFile.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr qint64 ChunkBytes = 64 * 1024;

RefusedFileReporter &reporter()
{
    static RefusedFileReporter standing;
    return standing;
}

QString kindOf(mode_t mode)
{
    if (S_ISFIFO(mode))
        return QStringLiteral("管道");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("设备");
    if (S_ISSOCK(mode))
        return QStringLiteral("套接字");
    if (S_ISDIR(mode))
        return QStringLiteral("文件夹");
    return QStringLiteral("特殊文件");
}

QString notRegular(mode_t mode)
{
    return QStringLiteral("不是普通文件（") + kindOf(mode) + QStringLiteral("）");
}

QString tooLarge(qint64 maxBytes)
{
    return QStringLiteral("文件大于%1字节").arg(maxBytes);
}

// Why the file at path did not open (errno as the open left it): what it is where it is there
// but no regular file (a socket cannot be opened at all, a FIFO without a reader not for writing).
QString openFailure(const QByteArray &path, int error)
{
    if (error == ELOOP)
        return QStringLiteral("是符号链接");
    struct stat status {};
    if (::stat(path.constData(), &status) == 0 && !S_ISREG(status.st_mode))
        return notRegular(status.st_mode);
    return QStringLiteral("无法打开：") + QString::fromLocal8Bit(std::strerror(error));
}

// The descriptor's file as a regular file, else refusal says what it is.
bool isRegular(int fd, QString &refusal, struct stat &status)
{
    if (::fstat(fd, &status) != 0) {
        refusal = QStringLiteral("无法打开：") + QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    if (!S_ISREG(status.st_mode)) {
        refusal = notRegular(status.st_mode);
        return false;
    }
    return true;
}

// The file opened with the flags, only as a regular file of no more than maxBytes (when
// maxBytes >= 0), or -1 with refusal set (left empty for a file that is not there, when missing
// is no refusal). O_NONBLOCK is opened with: a FIFO opened for reading waits for its writer, one
// opened for writing for its reader; it is taken off again once the descriptor is known to be a
// regular file's.
int openRegular(const QByteArray &name, int flags, qint64 maxBytes, bool missingRefused, QString &refusal)
{
    const int fd = ::open(name.constData(), flags | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0600);
    if (fd < 0) {
        if (missingRefused || (errno != ENOENT && errno != ENOTDIR))
            refusal = openFailure(name, errno);
        return -1;
    }
    struct stat status {};
    if (!isRegular(fd, refusal, status) || (maxBytes >= 0 && status.st_size > maxBytes)) {
        if (refusal.isEmpty())
            refusal = tooLarge(maxBytes);
        ::close(fd);
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

} // namespace

QString canonicalPathInside(const QString &path, const QString &folder)
{
    const QString file = QFileInfo(path).canonicalFilePath();
    QString root = QFileInfo(folder).canonicalFilePath();
    if (file.isEmpty() || root.isEmpty())
        return QString();
    if (!root.endsWith(u'/'))
        root += u'/';
    return file.startsWith(root) ? file : QString();
}

int openOutsideFile(const QString &path, const OutsideFileRule &rule, QString &refusal)
{
    refusal.clear();
    QString opened = path;
    int flags = O_RDONLY;
    if (!rule.folder.isEmpty()) {
        // a symlink to nothing is no file, wherever it points
        if (!QFileInfo::exists(path))
            return -1;
        opened = canonicalPathInside(path, rule.folder);
        if (opened.isEmpty()) {
            refusal = QStringLiteral("不在文件夹 ") + rule.folder + QStringLiteral(" 之内");
            return -1;
        }
        // the canonical path holds no symlink: one put in its place since is not followed
        flags |= O_NOFOLLOW;
    }
    return openRegular(QFile::encodeName(opened), flags, rule.maxBytes, false, refusal);
}

std::optional<QByteArray> readOutsideFile(const QString &path, const OutsideFileRule &rule, QString &refusal)
{
    const int fd = openOutsideFile(path, rule, refusal);
    if (fd < 0)
        return std::nullopt;
    // Read up to one byte past the bound, which tells a file that grew larger since its open.
    QByteArray bytes;
    struct stat status {};
    if (::fstat(fd, &status) == 0)
        bytes.reserve(qsizetype(std::min<qint64>(status.st_size, rule.maxBytes)) + 1);
    for (;;) {
        const qint64 room = rule.maxBytes + 1 - bytes.size();
        if (room <= 0)
            break;
        const qsizetype at = bytes.size();
        bytes.resize(at + qsizetype(std::min(room, ChunkBytes)));
        const ssize_t got = ::read(fd, bytes.data() + at, size_t(bytes.size() - at));
        if (got < 0 && errno == EINTR) {
            bytes.resize(at);
            continue;
        }
        if (got < 0) {
            refusal = QStringLiteral("无法读取：") + QString::fromLocal8Bit(std::strerror(errno));
            ::close(fd);
            return std::nullopt;
        }
        bytes.resize(at + got);
        if (got == 0)
            break;
    }
    ::close(fd);
    if (bytes.size() > rule.maxBytes) {
        refusal = tooLarge(rule.maxBytes);
        return std::nullopt;
    }
    return bytes;
}

std::optional<QByteArray> readOutsideFile(const QString &path, const OutsideFileRule &rule)
{
    QString refusal;
    std::optional<QByteArray> bytes = readOutsideFile(path, rule, refusal);
    if (!refusal.isEmpty())
        reportRefusedFile(path, refusal);
    return bytes;
}

void reportRefusedFile(const QString &file, const QString &reason)
{
    if (reporter()) {
        reporter()(file, reason);
        return;
    }
    const QString text = QStringLiteral("未读取文件 ") + file + QStringLiteral("：") + reason;
    std::fprintf(stderr, "ravstat: %s\n", text.toLocal8Bit().constData());
    std::fflush(stderr);
}

void setRefusedFileReporter(RefusedFileReporter newReporter)
{
    reporter() = std::move(newReporter);
}

int openAppendRegular(const QString &path, QString &refusal)
{
    refusal.clear();
    return openRegular(QFile::encodeName(path), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW, -1, true, refusal);
}

} // namespace platform
