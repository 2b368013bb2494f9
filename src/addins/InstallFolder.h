#pragma once

// The folder that an install unpacks a package into, beside the root it installs into
// ("themes.install-XXXXXX" beside "themes"), and the removal of those that an install which did
// not finish (killed, or ended by a fault) left behind.

#include <QString>
#include <QTemporaryDir>

class InstallFolder final
{
public:
    // A fresh folder beside rootFolder, removed again with everything in it when the install
    // is done. It is held while the install runs (where its file system keeps locks): the
    // removal at start leaves it alone.
    explicit InstallFolder(const QString &rootFolder);
    ~InstallFolder();
    InstallFolder(const InstallFolder &) = delete;
    InstallFolder &operator=(const InstallFolder &) = delete;

    bool isValid() const { return m_dir.isValid(); }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }

    // Removes the install folders beside rootFolder that no running install holds: only real
    // folders, each emptied beneath its own descriptor, so that a symlink (in place of one of
    // them or inside it) is never followed and nothing outside is touched.
    static void RemoveUnfinished(const QString &rootFolder);

private:
    QTemporaryDir m_dir;
    int m_hold = -1;
};
