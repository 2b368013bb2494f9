#include "platform/OutsideFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr qint64 ChunkBytes = 64 * 1024;
// a folder opened only to open below it: no right to list it is needed, as for a path through it
constexpr int FolderFlags = O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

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

bool &openedByName()
{
    static bool byName = false;
    return byName;
}

// Why the file name (relative to dirFd) did not open, errno as the open left it: what it is
// where it is there but no regular file (a socket cannot be opened at all, a FIFO without a
// reader not for writing). statFlags say whether the open followed a symlink in its place.
QString openFailure(int dirFd, const QByteArray &name, int statFlags, int error)
{
    if (error == ELOOP)
        return QStringLiteral("是符号链接");
    struct stat status {};
    if (::fstatat(dirFd, name.constData(), &status, statFlags) == 0) {
        if (S_ISLNK(status.st_mode))
            return QStringLiteral("是符号链接");
        if (!S_ISREG(status.st_mode))
            return notRegular(status.st_mode);
    }
    return QStringLiteral("无法打开：") + QString::fromLocal8Bit(std::strerror(error));
}

// The descriptor's file as a regular file, else refusal says what it is.
bool isRegular(int fd, QString &refusal, struct stat &status)
{
    if (::fstat(fd, &status) != 0) {
        refusal = QStringLiteral("无法打开：") + QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    if (S_ISLNK(status.st_mode)) {
        refusal = QStringLiteral("是符号链接");
        return false;
    }
    if (!S_ISREG(status.st_mode)) {
        refusal = notRegular(status.st_mode);
        return false;
    }
    return true;
}

// As openat2 beneath dirFd without any symlink, for a kernel without it: every folder of the
// name opened in turn from the last one, none of them through a symlink, and never "..".
int openByName(int dirFd, const QByteArray &relative, int flags, mode_t mode)
{
    const QList<QByteArray> parts = relative.split('/');
    int folder = dirFd;
    for (qsizetype i = 0;; ++i) {
        const QByteArray &part = parts.at(i);
        const bool last = i == parts.size() - 1;
        int fd = -1;
        if (part == "..")
            errno = EXDEV;
        else if (last)
            fd = ::openat(folder, part.constData(), flags | O_NOFOLLOW, mode);
        else
            fd = ::openat(folder, part.constData(), FolderFlags);
        const int error = errno;
        if (folder != dirFd)
            ::close(folder);
        errno = error;
        if (fd < 0 || last)
            return fd;
        folder = fd;
    }
}

// The file at the name relative to dirFd, opened only below dirFd and through no symlink on
// the way, so that a folder of the name swapped for a symlink cannot lead elsewhere.
int openBeneath(int dirFd, const QByteArray &relative, int flags, mode_t mode)
{
    if (!openedByName()) {
        open_how how {};
        how.flags = quint64(flags);
        how.mode = (flags & O_CREAT) ? mode : 0;
        how.resolve = RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS;
        const long fd = ::syscall(SYS_openat2, dirFd, relative.constData(), &how, sizeof how);
        if (fd >= 0 || errno != ENOSYS)
            return int(fd);
    }
    return openByName(dirFd, relative, flags, mode);
}

// The folder's descriptor, itself not opened through a symlink in its place (nor through a
// last "/" of its name, which would follow one), or -1 with refusal set (left empty for a
// folder that is not there, when missing is no refusal).
int openFolder(const QString &folder, bool missingRefused, QString &refusal)
{
    const QString path = QDir::cleanPath(folder);
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), FolderFlags);
    if (fd < 0 && (missingRefused || errno != ENOENT))
        refusal = QStringLiteral("文件夹 ") + path + u' ' + openFailure(AT_FDCWD, name, AT_SYMLINK_NOFOLLOW, errno);
    return fd;
}

// The file opened with the flags, only as a regular file of no more than maxBytes (when
// maxBytes >= 0), or -1 with refusal set (left empty for a file that is not there, when missing
// is no refusal). With a folder's descriptor the name is relative to it and opened beneath it,
// else (AT_FDCWD) as it stands. A file to read is first looked at through a descriptor that
// opens nothing (O_PATH), and opened for its bytes only once it is known to be a regular file,
// through that descriptor: a FIFO or a device is never opened, which would wake a writer that
// waits on the FIFO or start the device's driver. O_NONBLOCK is opened with all the same: a FIFO
// created for writing waits for its reader; it is taken off again once the descriptor is known
// to be a regular file's.
int openRegular(int dirFd, const QByteArray &name, int flags, qint64 maxBytes, bool missingRefused, QString &refusal)
{
    flags |= O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
    const bool lookFirst = (flags & O_ACCMODE) == O_RDONLY && !(flags & O_CREAT);
    const int openFlags = lookFirst ? O_PATH | O_CLOEXEC | (flags & O_NOFOLLOW) : flags;
    int fd = dirFd == AT_FDCWD ? ::open(name.constData(), openFlags, 0600) : openBeneath(dirFd, name, openFlags, 0600);
    if (fd < 0) {
        if (missingRefused || (errno != ENOENT && errno != ENOTDIR))
            refusal = openFailure(dirFd, name, (flags & O_NOFOLLOW) || dirFd != AT_FDCWD ? AT_SYMLINK_NOFOLLOW : 0, errno);
        return -1;
    }
    struct stat status {};
    if (!isRegular(fd, refusal, status) || (maxBytes >= 0 && status.st_size > maxBytes)) {
        if (refusal.isEmpty())
            refusal = tooLarge(maxBytes);
        ::close(fd);
        return -1;
    }
    if (lookFirst) {
        // the magic link of the descriptor names the very file looked at, whatever was renamed since
        const QByteArray own = "/proc/self/fd/" + QByteArray::number(fd);
        const int opened = ::open(own.constData(), flags & ~O_NOFOLLOW);
        const int error = errno;
        ::close(fd);
        if (opened < 0) {
            refusal = QStringLiteral("无法打开：") + QString::fromLocal8Bit(std::strerror(error));
            return -1;
        }
        fd = opened;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

// The canonical path of the file and of the folder (ending in "/"), empty when the file is not
// there or lies outside.
std::pair<QString, QString> canonicalInside(const QString &path, const QString &folder)
{
    const QString file = QFileInfo(path).canonicalFilePath();
    QString root = QFileInfo(folder).canonicalFilePath();
    if (file.isEmpty() || root.isEmpty())
        return {};
    if (!root.endsWith(u'/'))
        root += u'/';
    if (!file.startsWith(root))
        return {};
    return {file, root};
}

} // namespace

QString canonicalPathInside(const QString &path, const QString &folder)
{
    return canonicalInside(path, folder).first;
}

int openOutsideFile(const QString &path, const OutsideFileRule &rule, QString &refusal)
{
    refusal.clear();
    if (rule.folder.isEmpty())
        return openRegular(AT_FDCWD, QFile::encodeName(path), O_RDONLY, rule.maxBytes, false, refusal);
    // a symlink to nothing is no file, wherever it points
    if (!QFileInfo::exists(path))
        return -1;
    const auto [file, root] = canonicalInside(path, rule.folder);
    if (file.isEmpty()) {
        refusal = QStringLiteral("不在文件夹 ") + rule.folder + QStringLiteral(" 之内");
        return -1;
    }
    // The canonical path holds no symlink, and the file is opened by it below the folder's
    // descriptor: a symlink put in the place of any of its names since is not followed.
    const int folder = openFolder(root, false, refusal);
    if (folder < 0)
        return -1;
    const int fd = openRegular(folder, QFile::encodeName(file.mid(root.size())), O_RDONLY, rule.maxBytes, false, refusal);
    ::close(folder);
    return fd;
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

int openAppendRegular(const QString &folder, const QString &name, QString &refusal)
{
    refusal.clear();
    const int folderFd = openFolder(folder, true, refusal);
    if (folderFd < 0)
        return -1;
    const int fd = openRegular(folderFd, QFile::encodeName(name), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW, -1, true, refusal);
    ::close(folderFd);
    return fd;
}

void setOpenBeneathByName(bool byName)
{
    openedByName() = byName;
}

} // namespace platform
