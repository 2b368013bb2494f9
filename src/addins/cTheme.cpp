#include "addins/cTheme.h"

#include "addins/AddinPictures.h"
#include "addins/ThemeTargets.h"
#include "addins/ThemeValues.h"
#include "addins/XmlDocument.h"
#include "addins/mUtility.h"
#include "core/LibLog.h"

#include <QFileInfo>
#include <QWidget>

#include <tuple>

namespace {

void logSkipped(const QString &themeId, const QString &what)
{
    LIB_WriteLogFile(u"cTheme.ApplyTheme"_qs, u"主题“%1”跳过了%2"_qs.arg(themeId, what));
}

} // namespace

bool cTheme::Initialize(const QString &strConfigFile)
{
    return ReadDescription(strConfigFile) && LoadPictures();
}

bool cTheme::ReadDescription(const QString &strConfigFile)
{
    if (!QFileInfo(strConfigFile).isFile())
        return false;
    const std::optional<XmlElement> root = readXmlFile(strConfigFile);
    if (!root)
        return false;
    ID = root->attributeText(u"id");
    ConfigFile = strConfigFile;
    ThemePath = ExtractFolderPath(strConfigFile);
    if (ID.isEmpty())
        return false;
    Name = root->attributeText(u"name");
    Description = root->attributeText(u"description");
    Version = root->attributeText(u"version");
    m_iconFile = root->attributeText(u"icon");
    m_picFile = root->attributeText(u"pic");
    m_upgradeURL = root->attributeText(u"url");
    return true;
}

bool cTheme::LoadPictures()
{
    // the pictures are always named relative to the theme folder
    for (auto [fileName, picture, shownAt] : {std::tuple{&m_iconFile, &DemoIcon, addinpictures::IconSize},
                                              std::tuple{&m_picFile, &DemoPic, addinpictures::PictureSize}}) {
        *picture = QPixmap();
        if (!fileName->isEmpty()) {
            *picture = readAddinPicture(ThemePath, ThemePath + QString(*fileName).replace(u'\\', u'/'), shownAt);
            if (picture->isNull())
                return false;
        }
    }
    UpgradeURL = m_upgradeURL;
    return true;
}

bool cTheme::LoadTheme()
{
    // a theme loaded again holds its entries once, so that its methods do not run twice
    m_items.clear();
    const std::optional<XmlElement> root = readXmlFile(ConfigFile);
    if (!root)
        return true;
    for (const XmlElement &form : root->children) {
        if (form.is(u"Form") && !ReadFormElement(form))
            return false;
    }
    return true;
}

bool cTheme::ReadFormElement(const XmlElement &form)
{
    const QString windowName = form.attributeText(u"id");
    if (windowName.isEmpty())
        return true;
    for (const XmlElement &child : form.children) {
        if (child.is(u"FormTheme")) {
            AppendItem(child, windowName, QString(), -1);
        } else if (child.is(u"Controls")) {
            for (const XmlElement &control : child.children) {
                if (!control.is(u"Control"))
                    continue;
                qint16 index = -1;
                if (const std::optional<QString> indexText = control.attribute(u"index")) {
                    bool ok = false;
                    index = indexText->trimmed().toShort(&ok);
                    if (!ok)
                        return false;
                }
                const QString controlName = control.attributeText(u"id");
                if (!controlName.isEmpty())
                    AppendItem(control, windowName, controlName, index);
            }
        }
    }
    return true;
}

void cTheme::AppendItem(const XmlElement &element, const QString &windowName,
                        const QString &controlName, qint16 index)
{
    if (!element.hasChildNodes)
        return;
    const auto readList = [&element](QStringView listName) {
        ThemeParams params;
        const XmlElement *list = element.firstChild(listName);
        if (!list)
            return params;
        for (const XmlElement &entry : list->children) {
            ThemeParam param;
            if (entry.is(u"Property"))
                param.kind = ThemeParam::Property;
            else if (entry.is(u"Method"))
                param.kind = ThemeParam::Method;
            else
                continue;
            for (const XmlElement &part : entry.children) {
                if (part.is(u"Name"))
                    param.name = part.text();
                else if (part.is(u"Type"))
                    param.valueType = ParseParamType(part.text());
                else if (part.is(u"Value"))
                    param.values.append(part.text());
            }
            params.append(param);
        }
        return params;
    };
    m_items.append(ThemeItem{windowName, controlName, index, readList(u"BeforeParam"),
                             readList(u"ApplyParam"), readList(u"AfterParam")});
}

bool cTheme::ApplyTheme()
{
    for (const ThemeItem &item : std::as_const(m_items)) {
        QWidget *target = FindOpenForm(item.windowName);
        if (target && !item.controlName.isEmpty())
            target = FindControl(*target, item.controlName, item.controlIndex);
        if (!target)
            continue;
        for (const ThemeParams *params : {&item.before, &item.apply, &item.after}) {
            for (const ThemeParam &param : *params)
                ApplyParam(*target, param);
        }
    }
    return true;
}

void cTheme::ApplyParam(QWidget &target, const ThemeParam &param) const
{
    const QString targetName = target.objectName();
    if (param.values.size() > 3)
        return;
    if (param.kind == ThemeParam::Method) {
        if (!CallThemeMethod(target, param.name, param.values))
            logSkipped(ID, u"“%1”的方法“%2”"_qs.arg(targetName, param.name));
        return;
    }
    if (param.values.isEmpty() || param.valueType == ThemeValueNone)
        return;
    if (param.values.size() > 1) {
        // no property a theme may set takes an index
        logSkipped(ID, u"“%1”的带下标属性“%2”"_qs.arg(targetName, param.name));
        return;
    }
    const QString &text = param.values.constFirst();
    ThemeValue value = text;
    switch (param.valueType) {
    case ThemeValuePicture:
        value = loadPicture(text);
        if (std::get<QPixmap>(value).isNull())
            return;
        break;
    case ThemeValueRGBColor:
        value = ParseRGBColor(text);
        break;
    case ThemeValueStrColor:
        value = ParseStrColor(text);
        break;
    default:
        break;
    }
    if (!SetThemeProperty(target, param.name, value))
        logSkipped(ID, u"“%1”的属性“%2”"_qs.arg(targetName, param.name));
}

// A relative name is taken from the theme folder, and stays inside it; the current folder stays
// as it is. The picture is shown at its own size.
QPixmap cTheme::loadPicture(const QString &fileName) const
{
    const QString path = QString(fileName).replace(u'\\', u'/');
    if (IsAbsolutePath(path))
        return addinPictureReader().read(path, {});
    return addinPictureReader().read(ThemePath + path, {ThemePath, platform::picturebounds::Pixels, {}});
}
