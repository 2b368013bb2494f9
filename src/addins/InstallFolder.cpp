#include "addins/InstallFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// what QTemporaryDir puts in place of the template's "XXXXXX"
constexpr qsizetype RandomLetters = 6;

// The install folders' path beside the root up to their random letters.
QString pathPrefix(const QString &rootFolder)
{
    return QDir::cleanPath(rootFolder) + u".install-"_qs;
}

int openFolderAt(int parent, const char *name)
{
    return ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// The folder's descriptor holds the install's lock, which a second descriptor of it cannot
// take while the first is open.
bool lock(int fd)
{
    return ::flock(fd, LOCK_EX | LOCK_NB) == 0;
}

// Empties the folder of the descriptor, which it closes: files and symlinks unlinked, folders
// opened beneath it (never through a symlink), emptied and removed.
bool emptied(int fd)
{
    DIR *dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return false;
    }
    bool ok = true;
    while (const dirent *entry = ::readdir(dir)) {
        const char *name = entry->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
            continue;
        if (::unlinkat(::dirfd(dir), name, 0) == 0)
            continue;
        const int folder = openFolderAt(::dirfd(dir), name);
        ok = folder >= 0 && emptied(folder) && ::unlinkat(::dirfd(dir), name, AT_REMOVEDIR) == 0 && ok;
    }
    ::closedir(dir);
    return ok;
}

} // namespace

InstallFolder::InstallFolder(const QString &rootFolder)
    : m_dir(pathPrefix(rootFolder) + QString(RandomLetters, u'X'))
{
    if (!m_dir.isValid())
        return;
    m_hold = openFolderAt(AT_FDCWD, QFile::encodeName(m_dir.path()).constData());
    if (m_hold >= 0 && !lock(m_hold)) {
        ::close(m_hold);
        m_hold = -1;
    }
}

InstallFolder::~InstallFolder()
{
    if (m_hold >= 0)
        ::close(m_hold);
}

void InstallFolder::RemoveUnfinished(const QString &rootFolder)
{
    const QFileInfo prefix(pathPrefix(rootFolder));
    const QStringList names = QDir(prefix.path()).entryList({prefix.fileName() + QString(RandomLetters, u'?')},
                                                            QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    if (names.isEmpty())
        return;
    const int parent = ::open(QFile::encodeName(prefix.path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (parent < 0)
        return;
    for (const QString &name : names) {
        const QByteArray encoded = QFile::encodeName(name);
        // a symlink in the folder's place is not opened, and so neither followed nor removed
        const int folder = openFolderAt(parent, encoded.constData());
        if (folder < 0)
            continue;
        if (!lock(folder)) {
            ::close(folder);
            continue;
        }
        if (emptied(folder))
            ::unlinkat(parent, encoded.constData(), AT_REMOVEDIR);
    }
    ::close(parent);
}
