// libFuzzer target: a package from outside (a zip archive) as the install reads it before the
// user's confirmation: listed, its description files found, unpacked within the package bounds
// beside the root, and each description read by the theme's or the add-in's reader into the
// line the user confirms. Any bytes must be read or refused within the limits of scripts/fuzz;
// nothing is installed.

#include "FuzzApplication.h"
#include "FuzzInput.h"

#include "addins/AddinPictures.h"
#include "addins/PackageInstall.h"
#include "addins/cAddin.h"
#include "addins/cTheme.h"
#include "addins/cThemesCollection.h"

#include <QApplication>

namespace {

PackageInstall::Description readTheme(const QString &descriptionFile, const QString &folderName)
{
    cTheme theme;
    if (!theme.Initialize(descriptionFile) || !cThemesCollection::IsThemeFolder(folderName, 2))
        return {QStringLiteral("refused"), {}, {}};
    return {{}, theme.ID, theme.Name + theme.Version};
}

PackageInstall::Description readAddin(const QString &descriptionFile, const QString &)
{
    cAddin addin;
    if (addin.Initialize(descriptionFile, false) != 0 || addin.ID.isEmpty())
        return {QStringLiteral("refused"), {}, {}};
    return {{}, addin.ID, addin.Name + addin.Provider};
}

void prepare(const QString &root, const QString &descriptionName, const QString &package,
             const PackageInstall::Check &check)
{
    PackageInstall install(fuzz::workFolder() + u'/' + root, descriptionName);
    if (install.Prepare(package, check) == PackageInstall::Outcome::Ready)
        (void)install.Summaries();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzz::startApplication<QApplication>(argc, argv); // the descriptions' pictures
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString package = fuzz::writeInput(QStringLiteral("package.vtz"), data, size);
    prepare(QStringLiteral("themes"), QStringLiteral("theme.xml"), package, readTheme);
    prepare(QStringLiteral("addins"), QStringLiteral("addin.xml"), package, readAddin);
    // an input is a session of its own: the pictures of the session are not kept for the next
    addinPictureReader().clear();
    return 0;
}
