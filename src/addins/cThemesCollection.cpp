/*
 * Holds themes in an ordered list with case-blind keys and fills it from the folders on disk.
 * LoadThemes first gathers the themes whose folder names and descriptions fit, then reads pictures
 * and adds each theme that succeeds. The two passes let the current theme's pictures come first
 * while the list keeps folder name order.
 */
#include "addins/cThemesCollection.h"

#include "addins/InstallFolder.h"
#include "addins/mUtility.h"

#include <QDir>

#include <algorithm>
#include <array>
#include <stdexcept>

namespace {

// The position is the module number, so the order must stay: module 2 gives "dc".
constexpr std::array<QStringView, 10> ModuleCodes{u"cf",  u"bm",  u"dc",  u"lt1", u"lt2",
                                                  u"lt3", u"lt4", u"qk",  u"tj",  u"sys"};

bool sameText(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

bool ThemeList::Add(std::shared_ptr<cTheme> theme, const QString &key)
{
    if (Contains(key))
        return false;
    m_themes.append({key, std::move(theme)});
    return true;
}

std::shared_ptr<cTheme> ThemeList::Item(const QString &key) const
{
    const qsizetype index = indexOf(key);
    if (index < 0)
        throw std::out_of_range("no theme of that key");
    return m_themes.at(index).second;
}

std::shared_ptr<cTheme> ThemeList::Item(qsizetype position) const
{
    if (position < 1 || position > m_themes.size())
        throw std::out_of_range("no theme at that position");
    return m_themes.at(position - 1).second;
}

bool ThemeList::Remove(const QString &key)
{
    const qsizetype index = indexOf(key);
    if (index >= 0)
        m_themes.removeAt(index);
    return index >= 0;
}

qsizetype ThemeList::indexOf(const QString &key) const
{
    for (qsizetype i = 0; i < m_themes.size(); ++i) {
        if (sameText(m_themes.at(i).first, key))
            return i;
    }
    return -1;
}

bool cThemesCollection::LoadThemes(const QString &strPath, const QString &currentID)
{
    Clear();
    if (!strPath.isEmpty())
        m_path = NormalizeFolderPath(strPath, false);
    const QDir folder(m_path);
    // QDir takes an empty path for the current folder, so this test must come before the folder is
    // used.
    if (m_path.isEmpty())
        return false;
    InstallFolder::RemoveUnfinished(m_path);
    if (!folder.exists() || !folder.isReadable())
        return false;
    QList<std::shared_ptr<cTheme>> described;
    // The sort by name decides which of two themes with one ID is kept.
    const QStringList names = folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &name : names) {
        if (!IsThemeFolder(name, m_module))
            continue;
        auto theme = std::make_shared<cTheme>();
        if (theme->ReadDescription(folder.filePath(name) + u'/' + m_configFile))
            described.append(theme);
    }
    // The current theme's pictures are read before those of the folders that sort before it.
    const auto current = std::find_if(described.cbegin(), described.cend(), [&currentID](const auto &theme) {
        return !currentID.isEmpty() && sameText(theme->ID, currentID);
    });
    // The result is remembered because the loop below meets this theme again and must not load its
    // pictures twice.
    const bool currentLoaded = current != described.cend() && (*current)->LoadPictures();
    for (const std::shared_ptr<cTheme> &theme : std::as_const(described)) {
        // a theme whose ID an earlier folder holds is dropped: its pictures are not read
        if (m_themes.Contains(theme->ID))
            continue;
        // When the first theme of an ID fails here, the ID stays free and a later folder with the
        // same ID gets its turn.
        if (current != described.cend() && theme == *current ? currentLoaded : theme->LoadPictures())
            m_themes.Add(theme, theme->ID);
    }
    return true;
}

bool cThemesCollection::IsThemeFolder(const QString &folderName, qint32 module)
{
    const QStringView code = module >= 0 && module < qint32(ModuleCodes.size())
        ? ModuleCodes.at(size_t(module))
        : QStringView();
    // A version may contain dots, hence "at least": "vxui.ravlen.dc.blue.1.2" splits into six
    // parts and fits module 2.
    const QStringList parts = folderName.split(u'.');
    return parts.size() >= 5 && sameText(parts.at(0), u"vxui") && sameText(parts.at(1), u"ravlen")
        && sameText(parts.at(2), code);
}
