#include "platform/OutsideFile.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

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

// The descriptor of the file opened for reading without waiting for a writer, or -1: with
// refusal set when the file is there but is no regular file.
int openRegular(const QString &path, QString &refusal)
{
    // A FIFO opened for reading waits for its writer unless O_NONBLOCK is given; the descriptor
    // is checked before any read, so the flag never matters for the regular file that is read.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        if (errno != ENOENT && errno != ENOTDIR)
            refusal = QStringLiteral("无法打开：") + QString::fromLocal8Bit(std::strerror(errno));
        return -1;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        refusal = notRegular(status.st_mode);
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

QString canonicalPathInside(const QString &path, const QString &folder)
{
    const QString file = QFileInfo(path).canonicalFilePath();
    const QString root = QFileInfo(folder).canonicalFilePath();
    if (file.isEmpty() || root.isEmpty() || !file.startsWith(root + u'/'))
        return QString();
    return file;
}

std::optional<QByteArray> readOutsideFile(const QString &path, const OutsideFileRule &rule, QString &refusal)
{
    refusal.clear();
    QString opened = path;
    if (!rule.folder.isEmpty()) {
        if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink())
            return std::nullopt;
        opened = canonicalPathInside(path, rule.folder);
        if (opened.isEmpty()) {
            refusal = QStringLiteral("不在文件夹 ") + rule.folder + QStringLiteral(" 之内");
            return std::nullopt;
        }
    }
    const int fd = openRegular(opened, refusal);
    if (fd < 0)
        return std::nullopt;
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        refusal = file.errorString();
        return std::nullopt;
    }
    // one byte more than the bound tells a file that is larger, whatever its size claims
    QByteArray bytes = file.read(rule.maxBytes + 1);
    if (bytes.size() > rule.maxBytes) {
        refusal = QStringLiteral("文件大于%1字节").arg(rule.maxBytes);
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
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0600);
    if (fd < 0) {
        refusal = errno == ELOOP ? QStringLiteral("是符号链接")
                                 : QStringLiteral("无法打开：") + QString::fromLocal8Bit(std::strerror(errno));
        return -1;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        refusal = notRegular(status.st_mode);
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace platform
