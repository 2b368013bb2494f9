#pragma once

// One theme: a folder with its description file "theme.xml" and the pictures it names. The
// description's header says what the theme is; its per-window entries set properties and
// call methods on the windows and controls that are open when the theme is applied, reaching
// them by name. Initialize reads the header, LoadTheme the entries, ApplyTheme applies them.
//
// A theme changes looks only: its entries go through the table of ThemeTargets, and an
// entry naming a property or method outside it is skipped and written to the log file.

#include <QList>
#include <QPixmap>
#include <QString>
#include <QStringList>

class QWidget;
struct XmlElement;

class cTheme final
{
public:
    QString ID;
    QString Name;
    QString Description;
    QString Version;
    // null when the description names no picture
    QPixmap DemoIcon;
    QPixmap DemoPic;
    QString UpgradeURL;
    // the folder of the description file, with its trailing "/"
    QString ThemePath;
    QString ConfigFile;

    // Reads the header of the description file. False when the file is missing or unreadable,
    // has an empty "id" (ConfigFile and ThemePath are set by then) or names an "icon" or "pic"
    // that is no picture in the theme folder.
    bool Initialize(const QString &strConfigFile);
    // Initialize in its two steps, for a caller that reads the pictures of some themes before
    // others: the description up to its pictures, then the pictures and the rest of the header.
    bool ReadDescription(const QString &strConfigFile);
    bool LoadPictures();
    // Reads the per-window entries anew, replacing those of an earlier load. True also when
    // the description can no longer be read (nothing is applied then); false when an entry
    // stopped the reading (a control's "index" that is no 16-bit whole number), the entries
    // read before it being kept.
    bool LoadTheme();
    // Applies the entries to the windows loaded now; an entry whose window or control is not
    // there, or whose property or method does not apply, is passed over.
    bool ApplyTheme();

    // The number of window and control entries the last LoadTheme read.
    qsizetype ItemCount() const { return m_items.size(); }

private:
    struct ThemeParam
    {
        enum Kind : qint16 { Property = 1, Method = 2 };
        qint16 kind = Property;
        QString name;
        qint32 valueType = 0;
        QStringList values;
    };
    using ThemeParams = QList<ThemeParam>;

    struct ThemeItem
    {
        QString windowName;
        QString controlName;
        qint16 controlIndex = -1;
        ThemeParams before;
        ThemeParams apply;
        ThemeParams after;
    };

    // false when an element of the window stopped the reading
    bool ReadFormElement(const XmlElement &form);
    void AppendItem(const XmlElement &element, const QString &windowName,
                    const QString &controlName, qint16 index);
    void ApplyParam(QWidget &target, const ThemeParam &param) const;
    QPixmap loadPicture(const QString &fileName) const;

    QList<ThemeItem> m_items;
    // the header's "icon", "pic" and "url", from ReadDescription to LoadPictures
    QString m_iconFile;
    QString m_picFile;
    QString m_upgradeURL;
};
