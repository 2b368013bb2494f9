#include "addins/cAddin.h"

#include "addins/mRegisterTypeLib.h"
#include "addins/mUtility.h"
#include "platform/ui/MessageBox.h"

#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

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

} // namespace

// An element of the description file with its attributes and its child elements; comments,
// text and processing instructions are not kept.
struct AddinXmlNode
{
    QString name;
    QXmlStreamAttributes attributes;
    std::vector<AddinXmlNode> children;

    // Attribute by its exact name; the empty text when missing.
    QString attribute(QStringView attributeName) const
    {
        for (const QXmlStreamAttribute &a : attributes)
            if (a.name() == attributeName)
                return a.value().toString();
        return {};
    }
    template<typename Visit>
    void forEachChild(QStringView childName, Visit visit) const
    {
        for (const AddinXmlNode &child : children)
            if (sameText(child.name, childName))
                visit(child);
    }
};

namespace {

bool readChildren(QXmlStreamReader &xml, AddinXmlNode &parent);

bool readElement(QXmlStreamReader &xml, AddinXmlNode &node)
{
    node.name = xml.name().toString();
    node.attributes = xml.attributes();
    return readChildren(xml, node);
}

bool readChildren(QXmlStreamReader &xml, AddinXmlNode &parent)
{
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement())
            return true;
        if (xml.isStartElement()) {
            parent.children.emplace_back();
            if (!readElement(xml, parent.children.back()))
                return false;
        }
    }
    return false;
}

// The document element of the file, or nothing when it cannot be read or is not well formed.
std::optional<AddinXmlNode> readDocument(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QXmlStreamReader xml(&file);
    if (!xml.readNextStartElement())
        return std::nullopt;
    AddinXmlNode root;
    if (!readElement(xml, root))
        return std::nullopt;
    while (!xml.atEnd())
        xml.readNext();
    if (xml.hasError())
        return std::nullopt;
    return root;
}

QPixmap loadPicture(const QString &folder, const QString &name)
{
    QPixmap picture;
    if (!name.isEmpty())
        picture.load(folder + u'/' + name);
    return picture;
}

} // namespace

QString cExtenItem::GetAttributeValue(const QString &name, const QString &defaultValue) const
{
    for (const auto &[attributeName, value] : m_attributes)
        if (sameText(attributeName, name))
            return value;
    return defaultValue;
}

void cExtension::setPath(const QString &path)
{
    m_path = path;
    m_components = path.isEmpty() ? QStringList() : path.split(u'\\');
}

bool cExtension::ValidPath(const QString &p) const
{
    const QString prefix = p + u'\\';
    const QString path = m_path + u'\\';
    return sameText(QStringView(path).left(prefix.size()), prefix);
}

QString cExtension::GetChildPathKey(const QString &key) const
{
    for (qsizetype i = 0; i + 1 < m_components.size(); ++i)
        if (sameText(m_components[i], key))
            return m_components[i + 1];
    return {};
}

qint32 cAddin::Initialize(const QString &strFileName, bool bLoad)
{
    AddinFileName = strFileName;
    AddinPath = NormalizeFolderPath(ExtractFolderPath(strFileName), false);
    const std::optional<Node> root = readDocument(strFileName);
    if (!root)
        return -1;

    ID = root->attribute(u"id");
    Name = root->attribute(u"name");
    Version = root->attribute(u"version");
    Provider = root->attribute(u"provider");
    DemoIcon = loadPicture(AddinPath, root->attribute(u"icon"));
    DemoPic = loadPicture(AddinPath, root->attribute(u"pic"));
    UpgradeURL = root->attribute(u"url");
    Description = root->attribute(u"description");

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
    for (const auto &assembly : m_assemblys)
        if (sameText(assembly->ClassName, key))
            return assembly.get();
    return nullptr;
}

void cAddin::importLibraries(const Node &root)
{
    root.forEachChild(u"Runtime", [this](const Node &runtime) {
        runtime.forEachChild(u"Import", [this](const Node &import) {
            importLibrary(import.attribute(u"assembly"), import.attribute(u"class"));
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
            AddinInitProcess.push_back({process.attribute(u"shortcut"), process.attribute(u"class")});
        });
    });
}

void cAddin::readOption(const Node &root)
{
    root.forEachChild(u"Option", [this](const Node &option) {
        if (!AddinOption)
            AddinOption = std::make_unique<cAddinShortCut>();
        for (const QXmlStreamAttribute &a : option.attributes) {
            if (sameText(a.name(), u"ShortCut"))
                AddinOption->ShortCut = a.value().toString();
            else if (sameText(a.name(), u"Class"))
                AddinOption->ClassName = a.value().toString();
        }
    });
}

void cAddin::readExtensions(const Node &root)
{
    root.forEachChild(u"Extension", [this](const Node &element) {
        auto extension = std::make_unique<cExtension>();
        extension->setPath(element.attribute(u"path"));
        for (const Node &child : element.children) {
            auto item = std::make_unique<cExtenItem>();
            item->ItemKey = child.name;
            cExtenItem::Attributes attributes;
            for (const QXmlStreamAttribute &a : child.attributes)
                attributes.append({a.name().toString(), a.value().toString()});
            item->SetAttributeValue(attributes);
            extension->addItem(std::move(item));
        }
        m_extensions.push_back(std::move(extension));
    });
}

QString AddinLibraryFile(const QString &addinsFolder, const QString &addinFolder,
                         const QString &assembly, QString *refusal)
{
    const QString root = addinsFolder.isEmpty() ? QString() : QFileInfo(addinsFolder).canonicalFilePath();
    const QString folder = QFileInfo(addinFolder).canonicalFilePath();
    if (root.isEmpty() || folder.isEmpty() || QFileInfo(folder).path() != root) {
        *refusal = QStringLiteral("插件") + addinFolder
            + QStringLiteral("不在程序的插件文件夹内，其中的库不装载");
        return {};
    }
    QString name = assembly;
    name.replace(u'\\', u'/');
    const QFileInfo file(IsAbsolutePath(name) ? name : folder + u'/' + name);
    const QString canonical = file.canonicalFilePath();
    if (canonical.isEmpty()) {
        *refusal = QStringLiteral("注册") + assembly + QStringLiteral("文件失败");
        return {};
    }
    if (!canonical.startsWith(folder + u'/')) {
        *refusal = QStringLiteral("插件库") + assembly
            + QStringLiteral("不在插件自己的文件夹内，不装载");
        return {};
    }
    return canonical;
}
