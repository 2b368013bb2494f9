#pragma once

// The tabs of an information window: each tab named by its key, with its caption, the
// headings of its detail grid and the loader that fills the grid for the window's current
// item. A window owns one table; a tab is added by registering its loader under its key.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace info {

struct InfoTab
{
    QString key;
    QString caption;
    QStringList headings;
};

template <class Window>
class InfoTabLoaders
{
public:
    using Loader = std::function<void(Window &)>;

    void add(const QString &key, Loader loader) { m_loaders.insert(key, std::move(loader)); }
    // nullptr for a key without a loader: the tab then shows its headings alone.
    const Loader *find(const QString &key) const
    {
        const auto it = m_loaders.constFind(key);
        return it == m_loaders.constEnd() ? nullptr : &it.value();
    }

private:
    QHash<QString, Loader> m_loaders;
};

// The key of the loader that appends the backup loan history to a window's loan history.
inline constexpr auto kLendHistoryBak = QLatin1StringView("LendHistoryBak");

// The tab of the key in a tab table, nullptr when it has none.
inline const InfoTab *findInfoTab(const QList<InfoTab> &tabs, const QString &key)
{
    for (const InfoTab &tab : tabs) {
        if (tab.key == key)
            return &tab;
    }
    return nullptr;
}

} // namespace info
