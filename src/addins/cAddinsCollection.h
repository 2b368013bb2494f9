#pragma once

// The add-ins of one run: every add-in folder below the program's "addins" folder, the
// extension points they declare, and their commands.
//
// A command is a text [kind(name,argument,...)]: only the text between the first "[" and the
// first "]" counts, the kind is what stands before the first "(", the list what stands
// between it and the first ")"; the list splits at every "," with nothing trimmed, its first
// part is the name. "Interface" (any case) calls the method of that name of the object of the
// command's class; "Program" starts the program of that name. Each argument that equals a
// macro (any case) is the macro's value at the moment the command runs; any other argument is
// empty. Passwords are never handed on, and only an in-process method gets objects: the
// session's database ("%B001%") and the main window's controls ("%OBJECT%" and a name).

#include "addins/AddinDatabase.h"
#include "addins/cAddin.h"

#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

struct AddinCommand
{
    QString kind;
    QString name;
    QStringList arguments;
};

// The command's kind, name and arguments as written; nothing for a text that is no command.
std::optional<AddinCommand> ParseShortcut(const QString &command);

class cAddinsCollection final
{
public:
    QString Path;
    QString ConfigFile;
    // Whose controls the "%OBJECT%" macro looks up.
    void setMainForm(QWidget *form) { m_mainForm = form; }
    // The values of "%D001%" and "%D005%": the program's version and its release date.
    QString ProgramVersion;
    QString ReleaseDate;

    std::vector<std::unique_ptr<cAddin>> &Addins() { return m_addins; }
    void Clear() { m_addins.clear(); }
    // Loads every sub-folder of path that holds ConfigFile; an add-in whose file cannot be
    // read, or whose id (any case) an earlier one has, is left out.
    void LoadAddins(const QString &path);
    // Appends the extension points at or below the path, by add-in and document order.
    void GetExtensByPath(const QString &path, QList<cExtension *> &cols) const;
    // Runs one command; a failure is shown by the central error reporter.
    void ExcuteExtenShortcut(const QString &sClass, const QString &sShortcut);
    cAddin *addin(const QString &id) const;

    // The argument list of a command (element 0 empty, then the expanded arguments) as the
    // method of an in-process object (forObject) or a program receives it.
    QVariantList ExpandArguments(const QStringList &arguments, bool forObject) const;

private:
    void runCommand(const QString &sClass, const QString &sShortcut);
    QVariant ExpandMacros(const QString &argument, bool forObject) const;

    QPointer<QWidget> m_mainForm;
    mutable AddinDatabase m_database;
    std::vector<std::unique_ptr<cAddin>> m_addins;
};

// The add-ins of the main window, from its load to its closing.
inline std::unique_ptr<cAddinsCollection> g_oAddins;

// The routines of the main window over g_oAddins (each does nothing without it).
void RunAddinInitProcesses();
void ExecuteExtensionItem(const QString &extensionPath, const QString &itemKind, const QString &id);
void ReleaseAddinAssemblies();
// Unregisters and deletes the add-ins marked for removal; only inside the add-ins folder.
void RemoveUninstalledAddins();
