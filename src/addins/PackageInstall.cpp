/*
 * Installs a package in two steps that share m_folders and m_unpacked. Prepare vets the folder
 * names listed in the archive, unpacks it and has the caller's check judge each description;
 * Install then renames the accepted folders into the root. Install relies on a Prepare that
 * returned Ready.
 */
#include "addins/PackageInstall.h"

#include "addins/InstallFolder.h"
#include "addins/XmlDocument.h"
#include "core/LibLog.h"
#include "platform/zip/ZipExtract.h"
#include "platform/zip/cUnzip.h"

#include <QDir>
#include <QFileInfo>

namespace {

bool sameText(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

PackageInstall::PackageInstall(const QString &rootFolder, const QString &descriptionName)
    : m_root(QDir::cleanPath(rootFolder)), m_descriptionName(descriptionName)
{
}

// Defined here because the unique_ptr member needs the complete InstallFolder, which the header
// only declares.
PackageInstall::~PackageInstall() = default;

PackageInstall::Outcome PackageInstall::refuse(const QString &refusal)
{
    m_refusal = refusal;
    // With the prepared state dropped, Summaries and Install find nothing to work on after a
    // refusal.
    m_folders.clear();
    m_descriptions.clear();
    m_unpacked.reset();
    return Outcome::Refused;
}

bool PackageInstall::folderInRoot(const QString &folderName) const
{
    // Lists files and hidden entries too, since any of them can occupy the name. Comparing the
    // list ignores case, so "Proj" in the root blocks "proj" even where the file system tells them
    // apart.
    const QStringList present = QDir(m_root).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QString &name : present)
        if (sameText(name, folderName))
            return true;
    return false;
}

PackageInstall::Outcome PackageInstall::Prepare(const QString &packageFile, const Check &check)
{
    m_refusal.clear();
    m_folders.clear();
    m_descriptions.clear();
    m_unpacked.reset();

    cUnzip unzip;
    unzip.setZipFile(packageFile);
    unzip.Directory();
    QStringList folders;
    try {
        if (!unzip.IsExistFile(m_descriptionName))
            return Outcome::NoDescription;
        unzip.GetFilePath(m_descriptionName, folders);
    } catch (const UnzipError &) {
        return Outcome::NoDescription;
    }
    folders.removeFirst();

    for (const QString &listed : std::as_const(folders)) {
        // the folder as unpacking places it: "./addin.xml" lies at the top
        const QString folder = platform::zip::unpackedPath(listed);
        // An empty path means the description lies at the archive's top, with no folder of its own
        // to move.
        if (folder.isEmpty())
            return refuse(u"安装包中的%1不在自己的文件夹内"_qs.arg(m_descriptionName));
        if (folder.contains(u'/'))
            return refuse(u"安装包中的%1在下层文件夹“%2”内，须直接在一个文件夹内"_qs.arg(m_descriptionName, folder));
        for (const QString &earlier : std::as_const(m_folders))
            if (sameText(earlier, folder))
                return refuse(u"安装包的文件夹“%1”中有不止一个%2"_qs.arg(folder, m_descriptionName));
        if (folderInRoot(folder))
            return refuse(u"已有名为“%1”的文件夹，安装包不覆盖它"_qs.arg(folder));
        m_folders.append(folder);
    }

    // Creates the root and its parents; the temporary folder beside it needs the parent, and the
    // renames in Install need the root.
    if (!QDir().mkpath(m_root))
        return refuse(u"无法建立文件夹%1"_qs.arg(m_root));
    m_unpacked = std::make_unique<InstallFolder>(m_root);
    if (!m_unpacked->isValid())
        return refuse(u"无法在%1旁建立临时文件夹"_qs.arg(m_root));
    unzip.setUnzipFolder(m_unpacked->filePath(u"package"_qs));
    // The paths inside the archive must be kept, because the checks below look for
    // package/folder/description.
    unzip.setUseFolderNames(true);
    if (!unzip.Unzip())
        return refuse(unzip.ErrorText());

    for (const QString &folder : std::as_const(m_folders)) {
        const QString file = m_unpacked->filePath(u"package/"_qs + folder + u'/' + m_descriptionName);
        // The name must match on disk as spelled in m_descriptionName, from which Install builds
        // the paths it returns.
        if (!QFileInfo(file).isFile())
            return refuse(u"文件夹“%1”中的描述文件须名为%2"_qs.arg(folder, m_descriptionName));
        Description description = checked(check, file, folder, packageFile);
        if (!description.refusal.isEmpty())
            return refuse(description.refusal);
        for (const Description &earlier : std::as_const(m_descriptions))
            if (sameText(earlier.id, description.id))
                return refuse(u"安装包中有两个标识为“%1”的项目"_qs.arg(description.id));
        m_descriptions.append(std::move(description));
    }
    return Outcome::Ready;
}

PackageInstall::Description PackageInstall::checked(const Check &check, const QString &descriptionFile,
                                                    const QString &folderName, const QString &packageFile) const
{
    // A description that the reader refuses is named by the package it came from, not by its
    // unpacked copy, which is gone when the user reads the log; and the user is told why.
    XmlRefusals refusals;
    // The check runs while refusals exists, so that the loop below can ask it which files were
    // refused.
    Description description = check(descriptionFile, folderName);
    const QDir unpacked(m_unpacked->filePath(u"package"_qs));
    for (const XmlRefusals::Refused &refused : refusals.refused()) {
        LIB_WriteRefusedFile(u"%1 中的 %2"_qs.arg(packageFile, unpacked.relativeFilePath(refused.file)), refused.reason);
        // The reason only extends a refusal already given; an accepted description stays accepted
        // and the refused file is just logged.
        if (!description.refusal.isEmpty())
            description.refusal += u'\n' + refused.reason;
    }
    return description;
}

QStringList PackageInstall::Summaries() const
{
    QStringList lines;
    for (const Description &description : m_descriptions)
        lines.append(description.summary);
    return lines;
}

QStringList PackageInstall::Install()
{
    QStringList installed;
    QStringList moved;
    for (const QString &folder : std::as_const(m_folders)) {
        const QString from = m_unpacked->filePath(u"package/"_qs + folder);
        const QString to = m_root + u'/' + folder;
        // The root is looked at again, as it may have changed since Prepare.
        if (folderInRoot(folder) || !QDir().rename(from, to)) {
            // Undoes the earlier moves: if a has moved and b fails, a goes back into the unpacked
            // package and a later c is never touched.
            for (const QString &back : std::as_const(moved))
                QDir().rename(m_root + u'/' + back, m_unpacked->filePath(u"package/"_qs + back));
            m_refusal = u"无法把文件夹“%1”移入%2"_qs.arg(folder, m_root);
            return {};
        }
        moved.append(folder);
        installed.append(to + u'/' + m_descriptionName);
    }
    m_folders.clear();
    m_unpacked.reset();
    return installed;
}
