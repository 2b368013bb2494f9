#pragma once

// An add-in: one folder directly below the program's "addins" folder with its description
// file "addin.xml", read into the add-in's header, its library objects, its start-up and
// options commands and its extension points (places of the main window with the items the
// add-in adds there).

#include "addins/cAssembly.h"

#include <QList>
#include <QPixmap>
#include <QString>

#include <memory>
#include <utility>
#include <vector>

struct XmlElement;

class cAddinShortCut final
{
public:
    QString ShortCut;
    QString ClassName;
};

class cExtenItem final
{
public:
    using Attributes = QList<std::pair<QString, QString>>;

    QString ItemKey;
    // Replaces the attribute table (names and values in document order).
    void SetAttributeValue(const Attributes &attr) { m_attributes = attr; }
    // The value of the first attribute of that name, compared without regard to case.
    QString GetAttributeValue(const QString &name, const QString &defaultValue = QString()) const;

private:
    Attributes m_attributes;
};

class cExtension final
{
public:
    QString Path() const { return m_path; }
    void setPath(const QString &path);
    const std::vector<std::unique_ptr<cExtenItem>> &Items() const { return m_items; }
    void addItem(std::unique_ptr<cExtenItem> item) { m_items.push_back(std::move(item)); }

    // True when the extension's path is p itself or lies below it, component by component,
    // compared without regard to case.
    bool ValidPath(const QString &p) const;
    // The component after the first one equal to key (without regard to case) that is not
    // the last; the empty text otherwise.
    QString GetChildPathKey(const QString &key) const;

private:
    QString m_path;
    QStringList m_components;
    std::vector<std::unique_ptr<cExtenItem>> m_items;
};

class cAddin final
{
public:
    enum Status : qint32 { InstalledThisRun = 0, Loaded = 1, MarkedForRemoval = 2 };

    QString ID, Name, Version, Provider;
    QPixmap DemoIcon, DemoPic;
    QString UpgradeURL, Description;
    QString AddinFileName;
    QString AddinPath;
    qint32 Status = InstalledThisRun;
    // The program's add-ins folder: libraries load only from an add-in folder directly below
    // it; with none set, no library loads.
    QString AddinsFolder;
    std::unique_ptr<cAddinShortCut> AddinOption;
    std::vector<cAddinShortCut> AddinInitProcess;

    const std::vector<std::unique_ptr<cAssembly>> &Assemblys() const { return m_assemblys; }
    const std::vector<std::unique_ptr<cExtension>> &Extensions() const { return m_extensions; }

    // Reads the description file: the header only, or with bLoad its libraries, commands and
    // extension points too. 0, or -1 when the file is missing or not well-formed, has no root
    // element, or a library, command or extension could not be read.
    qint32 Initialize(const QString &strFileName, bool bLoad);
    cAssembly *GetAssemblyByKey(const QString &key) const;

private:
    using Node = XmlElement;
    void importLibraries(const Node &root);
    void importLibrary(const QString &assembly, const QString &classKey);
    void readStartupCommands(const Node &root);
    void readOption(const Node &root);
    void readExtensions(const Node &root);

    std::vector<std::unique_ptr<cAssembly>> m_assemblys;
    std::vector<std::unique_ptr<cExtension>> m_extensions;
};

// The library file that an "Import" of the add-in in addinFolder names: a path relative to
// the add-in folder ("\" or "/" between folders) or an absolute one. The empty text, with the
// reason in refusal, when the file (links resolved) lies outside the add-in folder or the
// add-in folder is not directly below addinsFolder.
QString AddinLibraryFile(const QString &addinsFolder, const QString &addinFolder,
                         const QString &assembly, QString *refusal);
