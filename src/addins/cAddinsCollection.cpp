/*
 * Keeps the loaded add-ins and carries out the commands their description files name. LoadAddins
 * fills the collection from the subfolders of the add-ins folder. A command text goes from
 * ExcuteExtenShortcut through ParseShortcut to runCommand, which expands the arguments and calls
 * either a library object or a program. The free functions at the end work on the global g_oAddins
 * and do nothing while it is null: they run start-up commands and extension items, release
 * libraries and remove add-ins marked for removal.
 */
#include "addins/cAddinsCollection.h"

#include "addins/InstallFolder.h"
#include "addins/mUtility.h"
#include "core/LibBaseData.h"
#include "core/LibConfig.h"
#include "core/LibWorker.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <functional>

namespace {

bool sameText(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

const QString ObjectMacro = QStringLiteral("%OBJECT%");

} // namespace

std::optional<AddinCommand> ParseShortcut(const QString &command)
{
    // "[Program(calc,a,b)]" gives the kind "Program", the name "calc" and the arguments "a" and
    // "b". Text outside the brackets is ignored, and blanks inside are kept.
    const qsizetype p1 = command.indexOf(u'[');
    const qsizetype p2 = command.indexOf(u']');
    // Position -1 for a missing "]" also fails p2 <= p1, so one test covers both a missing and a
    // misplaced bracket.
    if (p1 < 0 || p2 <= p1)
        return std::nullopt;
    const QString inner = command.mid(p1 + 1, p2 - p1 - 1);
    const qsizetype q1 = inner.indexOf(u'(');
    const qsizetype q2 = inner.indexOf(u')');
    if (q1 < 0 || q2 <= q1)
        return std::nullopt;
    const QString list = inner.mid(q1 + 1, q2 - q1 - 1);
    if (list.isEmpty())
        return std::nullopt;
    QStringList parts = list.split(u',');
    // Braces evaluate from left to right, so parts has already lost the name when it is copied as
    // the arguments. Parentheses would not guarantee that order.
    AddinCommand parsed{inner.left(q1), parts.takeFirst(), parts};
    return parsed;
}

void cAddinsCollection::LoadAddins(const QString &path)
{
    Clear();
    // An empty path reloads from the folder set earlier.
    if (!path.isEmpty())
        Path = NormalizeFolderPath(path, false);
    const QDir folder(Path);
    // A QDir of an empty path means the working folder, which must not be scanned for add-ins.
    if (Path.isEmpty())
        return;
    // Runs before the listing, so the scan sees the folder as this call leaves it.
    InstallFolder::RemoveUnfinished(Path);
    if (!folder.exists())
        return;
    // The entries come unsorted, so which of two add-ins with the same id is met first, and kept,
    // depends on the file system.
    const QFileInfoList entries = folder.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::NoSort);
    for (const QFileInfo &entry : entries) {
        const QString file = entry.filePath() + u'/' + ConfigFile;
        if (!QFileInfo(file).isFile())
            continue;
        auto added = std::make_unique<cAddin>();
        // Must precede Initialize, which refuses to load a library while AddinsFolder is empty.
        added->AddinsFolder = Path;
        // The id is known only after Initialize, so the check for a duplicate comes second. An
        // empty id counts like any other: only one add-in without an id is kept.
        if (added->Initialize(file, true) != 0 || addin(added->ID))
            continue;
        added->Status = cAddin::Loaded;
        m_addins.push_back(std::move(added));
    }
}

cAddin *cAddinsCollection::addin(const QString &id) const
{
    // The collection owns the add-in, so the pointer must not be used after the add-in is removed
    // or the list cleared.
    for (const auto &member : m_addins)
        if (sameText(member->ID, id))
            return member.get();
    return nullptr;
}

void cAddinsCollection::GetExtensByPath(const QString &path, QList<cExtension *> &cols) const
{
    // Matches are appended in load order; cols is not emptied first.
    for (const auto &member : m_addins)
        for (const auto &extension : member->Extensions())
            if (extension->ValidPath(path))
                cols.append(extension.get());
}

void cAddinsCollection::ExcuteExtenShortcut(const QString &sClass, const QString &sShortcut)
{
    // A standard exception from a command is reported and ends there, so callers running several
    // commands in a row go on with the next one.
    try {
        runCommand(sClass, sShortcut);
    } catch (const std::exception &error) {
        ReportAddinFailure(sShortcut + QStringLiteral(": ") + QString::fromLocal8Bit(error.what()));
    }
}

void cAddinsCollection::runCommand(const QString &sClass, const QString &sShortcut)
{
    const std::optional<AddinCommand> command = ParseShortcut(sShortcut);
    if (!command)
        return;
    if (sameText(command->kind, u"Interface")) {
        // Only the first add-in that has the class key is called, even if a later one has it too.
        for (const auto &member : m_addins) {
            if (cAssembly *library = member->GetAssemblyByKey(sClass)) {
                library->CallProcessByName(command->name, ExpandArguments(command->arguments, true));
                return;
            }
        }
    } else if (sameText(command->kind, u"Program")) {
        // A program belongs to no add-in, so sClass plays no part and a temporary object does the
        // call.
        cAssembly program;
        program.ProgName = command->name;
        program.RunExecute(ExpandArguments(command->arguments, false));
    }
}

QVariantList cAddinsCollection::ExpandArguments(const QStringList &arguments, bool forObject) const
{
    // The list opens with an empty value, so the first argument stands at index 1: two arguments
    // give three entries.
    QVariantList list{QVariant()};
    for (const QString &argument : arguments)
        list.append(ExpandMacros(argument, forObject));
    return list;
}

QVariant cAddinsCollection::ExpandMacros(const QString &argument, bool forObject) const
{
    // the database password (%B004%) and the worker's password (%C002%) are never handed to
    // an add-in: they expand to nothing like an unknown name
    const std::pair<QStringView, std::function<QVariant()>> macros[] = {
        {u"%A001%", [] { return QVariant(g_arrPaths[0]); }},
        {u"%B002%", [] { return QVariant(g_strDbName); }},
        {u"%B003%", [] { return QVariant(g_strDbUser); }},
        {u"%C001%", [] { return QVariant(g_strWorkerNo); }},
        {u"%D001%", [this] { return QVariant(ProgramVersion); }},
        {u"%D003%", [] { return QVariant(LIB_GetSysPara(1).toString()); }},
        {u"%D004%", [] { return QVariant(LIB_GetSysPara(99).toString()); }},
        {u"%D005%", [this] { return QVariant(ReleaseDate); }},
        {u"%E001%", [] { return QVariant(QStringLiteral("RAVLEN 3.5")); }},
        {u"%E002%", [] {
             return QVariant(QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName());
         }},
    };
    // The whole argument must equal a macro name; one inside a longer text is not replaced. The
    // values are functions, so only the matching one is computed.
    for (const auto &[name, value] : macros)
        if (sameText(argument, name))
            return value();
    // Objects can be handed only to a library in this process, so for a program the expansion ends
    // here.
    if (!forObject)
        return {};
    if (sameText(argument, u"%B001%"))
        return QVariant::fromValue<QObject *>(&m_database);
    if (!argument.startsWith(ObjectMacro) || !m_mainForm)
        return {};
    // "%OBJECT%txtName" looks for a widget named "txtName" at any depth below the main form. The
    // prefix must match in case, the widget's name need not.
    const QString controlName = argument.mid(ObjectMacro.size());
    const QList<QObject *> controls = m_mainForm->findChildren<QObject *>();
    for (QObject *control : controls)
        if (control->isWidgetType() && sameText(control->objectName(), controlName))
            return QVariant::fromValue(control);
    return {};
}

void RunAddinInitProcesses()
{
    if (!g_oAddins)
        return;
    for (const auto &member : g_oAddins->Addins())
        for (const cAddinShortCut &process : member->AddinInitProcess)
            g_oAddins->ExcuteExtenShortcut(process.ClassName, process.ShortCut);
}

void ExecuteExtensionItem(const QString &extensionPath, const QString &itemKind, const QString &id)
{
    if (!g_oAddins)
        return;
    QList<cExtension *> extensions;
    g_oAddins->GetExtensByPath(extensionPath, extensions);
    // The search does not stop at a hit: if two items share kind and id, both commands run.
    for (cExtension *extension : extensions)
        for (const auto &item : extension->Items())
            if (sameText(item->ItemKey, itemKind) && sameText(item->GetAttributeValue(QStringLiteral("id")), id))
                g_oAddins->ExcuteExtenShortcut(item->GetAttributeValue(QStringLiteral("class")),
                                               item->GetAttributeValue(QStringLiteral("Shortcut")));
}

void ReleaseAddinAssemblies()
{
    if (!g_oAddins)
        return;
    for (const auto &member : g_oAddins->Addins())
        for (const auto &library : member->Assemblys())
            library->Release();
}

void RemoveUninstalledAddins()
{
    if (!g_oAddins)
        return;
    auto &addins = g_oAddins->Addins();
    for (auto it = addins.begin(); it != addins.end();) {
        if ((*it)->Status != cAddin::MarkedForRemoval) {
            ++it;
            continue;
        }
        // Unregistering needs the library objects, which are destroyed with the add-in when it is
        // erased below.
        for (const auto &library : (*it)->Assemblys())
            library->UnRegisteLibrary();
        // Copied because the erase destroys the add-in that holds the path. The folder is removed
        // only after that, when its library objects are gone.
        const QString folder = (*it)->AddinPath;
        it = addins.erase(it);
        RemoveFolder(folder, true, g_oAddins->Path);
    }
}
