#pragma once

// The themes installed for this program: the theme folders under one themes folder whose
// names are meant for this program's module and whose description files read as themes.
// A theme folder is named "vxui.ravlen.<module code>.<name>.<version>[...]".

#include "addins/cTheme.h"

#include <QList>
#include <QString>

#include <memory>

// The themes held, in the order they were added, each under its ID; keys compare without
// regard to case.
class ThemeList final
{
public:
    // false, and nothing added, when a theme is held under that key already
    bool Add(std::shared_ptr<cTheme> theme, const QString &key);
    // Raise std::out_of_range for a key or position (from 1) that is not held.
    std::shared_ptr<cTheme> Item(const QString &key) const;
    std::shared_ptr<cTheme> Item(qsizetype position) const;
    bool Contains(const QString &key) const { return indexOf(key) >= 0; }
    bool Remove(const QString &key);
    qsizetype Count() const { return m_themes.size(); }
    void Clear() { m_themes.clear(); }

    auto begin() const { return m_themes.cbegin(); }
    auto end() const { return m_themes.cend(); }

private:
    qsizetype indexOf(const QString &key) const;

    QList<std::pair<QString, std::shared_ptr<cTheme>>> m_themes;
};

class cThemesCollection final
{
public:
    // The themes folder without a trailing "/"; empty until LoadThemes sets it.
    QString Path() const { return m_path; }
    QString ConfigFile() const { return m_configFile; }
    void setConfigFile(const QString &fileName) { m_configFile = fileName; }
    // 0 "cf", 1 "bm", 2 "dc" (this program), 3 to 6 "lt1" to "lt4", 7 "qk", 8 "tj", 9 "sys"
    qint32 Module() const { return m_module; }
    void setModule(qint32 module) { m_module = module; }
    ThemeList &Themes() { return m_themes; }
    const ThemeList &Themes() const { return m_themes; }

    // Empties the collection and fills it from the theme folders directly below strPath (the
    // earlier Path when it is empty), in the order of their names. A folder with a
    // description that is missing or no theme is left out, and so is a theme whose ID an
    // earlier folder holds. The pictures of the theme of currentID are read first. False when
    // the folder cannot be listed.
    bool LoadThemes(const QString &strPath, const QString &currentID = QString());
    void Clear() { m_themes.Clear(); }

    static bool IsThemeFolder(const QString &folderName, qint32 module);

private:
    QString m_path;
    QString m_configFile;
    qint32 m_module = 0;
    ThemeList m_themes;
};
