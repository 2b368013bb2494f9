/*
 * Reads an add-in's description file into a cAddin and answers lookups on the result. Initialize
 * fills the header from the root element and, when asked to load, goes on to the libraries,
 * start-up commands, options and extension points. Importing a library passes through
 * AddinLibraryFile, which resolves the file and confines it to the add-in's own folder, before the
 * library is registered and loaded. AddinsFolder must therefore be set before a loading
 * Initialize. A library that fails is announced in a message box and the reading continues.
 */
#include "addins/cAddin.h"

#include "addins/AddinPictures.h"
#include "addins/mRegisterTypeLib.h"
#include "addins/XmlDocument.h"
#include "addins/mUtility.h"
#include "platform/ui/MessageBox.h"

#include <QFileInfo>

#include <optional>

namespace {

bool sameText(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

void showNotice(const QString &text)
{
    platform::ui::MessageBoxStyle style;
    style.icon = platform::ui::MessageIcon::Stop;
    platform::ui::showMessageBox(QStringLiteral("提示"), text, style);
}

// The description file's own attributes are named exactly.
QString attr(const XmlElement &element, QStringView name)
{
    return element.attributeText(name, Qt::CaseSensitive);
}

QPixmap loadPicture(const QString &folder, const QString &name, const QSize &shownAt)
{
    // Without the test an empty name would ask for the folder itself as a picture.
    return name.isEmpty() ? QPixmap() : readAddinPicture(folder, folder + u'/' + name, shownAt);
}

} // namespace

QString cExtenItem::GetAttributeValue(const QString &name, const QString &defaultValue) const
{
    // The default stands in only for an absent attribute; one that is present but empty returns
    // its empty value.
    for (const auto &[attributeName, value] : m_attributes)
        if (sameText(attributeName, name))
            return value;
    return defaultValue;
}

void cExtension::setPath(const QString &path)
{
    m_path = path;
    // Splitting an empty text would give one empty component, so an empty path gets an empty list
    // instead.
    m_components = path.isEmpty() ? QStringList() : path.split(u'\\');
}

bool cExtension::ValidPath(const QString &p) const
{
    // The closing "\" on both sides makes the comparison stop at whole components: "Main\Tool"
    // matches "Main\Tool" and "Main\Tool\Export", but not "Main\Tools".
    const QString prefix = p + u'\\';
    const QString path = m_path + u'\\';
    return sameText(QStringView(path).left(prefix.size()), prefix);
}

QString cExtension::GetChildPathKey(const QString &key) const
{
    // The bound leaves out the last component, which has nothing after it. In "Main\Tools\Export"
    // the key "tools" gives "Export", while "Export" gives the empty text.
    for (qsizetype i = 0; i + 1 < m_components.size(); ++i)
        if (sameText(m_components[i], key))
            return m_components[i + 1];
    return {};
}

qint32 cAddin::Initialize(const QString &strFileName, bool bLoad)
{
    // Both paths are set before the file is read, so they hold even when -1 is returned. Pictures
    // and libraries are looked up from AddinPath further down.
    AddinFileName = strFileName;
    AddinPath = NormalizeFolderPath(ExtractFolderPath(strFileName), false);
    const std::optional<Node> root = readXmlFile(strFileName);
    if (!root)
        return -1;

    ID = attr(*root, u"id");
    Name = attr(*root, u"name");
    Version = attr(*root, u"version");
    Provider = attr(*root, u"provider");
    DemoIcon = loadPicture(AddinPath, attr(*root, u"icon"), addinpictures::IconSize);
    DemoPic = loadPicture(AddinPath, attr(*root, u"pic"), addinpictures::PictureSize);
    UpgradeURL = attr(*root, u"url");
    Description = attr(*root, u"description");

    // These steps append to the add-in's lists without emptying them, so a second loading call on
    // the same object would add its entries again.
    if (bLoad) {
        importLibraries(*root);
        readStartupCommands(*root);
        readOption(*root);
        readExtensions(*root);
    }
    return 0;
}

cAssembly *cAddin::GetAssemblyByKey(const QString &key) const
{
    // The add-in keeps ownership; the pointer is valid only as long as the add-in lives.
    for (const auto &assembly : m_assemblys)
        if (sameText(assembly->ClassName, key))
            return assembly.get();
    return nullptr;
}

void cAddin::importLibraries(const Node &root)
{
    root.forEachChild(u"Runtime", [this](const Node &runtime) {
        runtime.forEachChild(u"Import", [this](const Node &import) {
            importLibrary(attr(import, u"assembly"), attr(import, u"class"));
        });
    });
}

void cAddin::importLibrary(const QString &assembly, const QString &classKey)
{
    QString refusal;
    const QString libraryFile = AddinLibraryFile(AddinsFolder, AddinPath, assembly, &refusal);
    if (libraryFile.isEmpty()) {
        showNotice(refusal);
        return;
    }
    // Registration comes before the class key is looked up, so a second import under a known key
    // still registers its file but adds no object.
    if (!RegisterComLibrary(libraryFile, true)) {
        showNotice(QStringLiteral("注册") + assembly + QStringLiteral("文件失败"));
        return;
    }
    if (GetAssemblyByKey(classKey))
        return;
    auto library = std::make_unique<cAssembly>();
    library->AssemblyFile = libraryFile;
    library->ClassName = classKey;
    library->LoadAssemblyLibrary(libraryFile);
    m_assemblys.push_back(std::move(library));
}

void cAddin::readStartupCommands(const Node &root)
{
    root.forEachChild(u"Initialize", [this](const Node &initialize) {
        initialize.forEachChild(u"Process", [this](const Node &process) {
            AddinInitProcess.push_back({attr(process, u"shortcut"), attr(process, u"class")});
        });
    });
}

void cAddin::readOption(const Node &root)
{
    root.forEachChild(u"Option", [this](const Node &option) {
        // Several "Option" elements share this one object, later attributes overwriting earlier
        // ones. With no such element AddinOption stays null.
        if (!AddinOption)
            AddinOption = std::make_unique<cAddinShortCut>();
        for (const auto &[name, value] : option.attributes) {
            if (sameText(name, u"ShortCut"))
                AddinOption->ShortCut = value;
            else if (sameText(name, u"Class"))
                AddinOption->ClassName = value;
        }
    });
}

void cAddin::readExtensions(const Node &root)
{
    root.forEachChild(u"Extension", [this](const Node &element) {
        auto extension = std::make_unique<cExtension>();
        extension->setPath(attr(element, u"path"));
        // Every child element becomes an item whatever its name, since the name itself is the
        // ItemKey that commands are later matched by.
        for (const Node &child : element.children) {
            auto item = std::make_unique<cExtenItem>();
            item->ItemKey = child.localName;
            item->SetAttributeValue(child.attributes);
            extension->addItem(std::move(item));
        }
        m_extensions.push_back(std::move(extension));
    });
}

QString AddinLibraryFile(const QString &addinsFolder, const QString &addinFolder,
                         const QString &assembly, QString *refusal)
{
    // A canonical path is empty when the folder does not exist, so a missing folder is refused
    // together with an unset one. Both sides have their links resolved, which makes the comparison
    // of parent and root meaningful.
    const QString root = addinsFolder.isEmpty() ? QString() : QFileInfo(addinsFolder).canonicalFilePath();
    const QString folder = QFileInfo(addinFolder).canonicalFilePath();
    if (root.isEmpty() || folder.isEmpty() || QFileInfo(folder).path() != root) {
        *refusal = QStringLiteral("插件") + addinFolder
            + QStringLiteral("不在程序的插件文件夹内，其中的库不装载");
        return {};
    }
    QString name = assembly;
    name.replace(u'\\', u'/');
    // The backslashes are turned first, so that "bin\a.dll" is found as "bin/a.dll" below the
    // add-in folder on systems where "\" is no separator.
    const QFileInfo file(IsAbsolutePath(name) ? name : folder + u'/' + name);
    const QString canonical = file.canonicalFilePath();
    if (canonical.isEmpty()) {
        *refusal = QStringLiteral("注册") + assembly + QStringLiteral("文件失败");
        return {};
    }
    // The "/" is part of the prefix, so a folder "demo" does not take in a file of its neighbour
    // "demo2". Testing the canonical path also catches ".." and links that lead out.
    if (!canonical.startsWith(folder + u'/')) {
        *refusal = QStringLiteral("插件库") + assembly
            + QStringLiteral("不在插件自己的文件夹内，不装载");
        return {};
    }
    return canonical;
}
