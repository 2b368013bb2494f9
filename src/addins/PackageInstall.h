#pragma once

// Installs a package (a zip archive) of add-ins or themes into its root folder ("addins",
// "themes"). The package is unpacked into a fresh temporary folder beside the root and its
// description files are checked there: each one directly inside its own folder, the folder
// not yet in the root, the description accepted by the caller under an ID that is new. Only
// then are the folders moved into the root. Nothing from the package runs, nothing in the
// root is written over, and a refused package leaves the root as it was.

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class InstallFolder;

class PackageInstall final
{
public:
    struct Description
    {
        // why it cannot be installed; empty when it can
        QString refusal;
        QString id;
        // what it installs, one line for the user's confirmation
        QString summary;
    };
    // Reads an unpacked description file; its folder's name is given too.
    using Check = std::function<Description(const QString &descriptionFile, const QString &folderName)>;

    enum class Outcome { Ready, NoDescription, Refused };

    PackageInstall(const QString &rootFolder, const QString &descriptionName);
    ~PackageInstall();

    // Unpacks and checks the package. NoDescription when it is no archive or holds no
    // description file; Refused, with Refusal, for anything else that stops the install.
    Outcome Prepare(const QString &packageFile, const Check &check);
    QString Refusal() const { return m_refusal; }
    // One line per description, in the package's order, after Ready.
    QStringList Summaries() const;
    // Moves the prepared folders into the root. Their description files there, in the
    // package's order; empty, with Refusal, when a folder could not be moved (the folders
    // moved before it are moved back).
    QStringList Install();

private:
    Outcome refuse(const QString &refusal);
    // The check of an unpacked description, its refusal with the reason the reader gives.
    Description checked(const Check &check, const QString &descriptionFile, const QString &folderName,
                        const QString &packageFile) const;
    bool folderInRoot(const QString &folderName) const;

    QString m_root;
    QString m_descriptionName;
    std::unique_ptr<InstallFolder> m_unpacked;
    QStringList m_folders;
    QList<Description> m_descriptions;
    QString m_refusal;
};
