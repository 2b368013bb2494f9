#include "addins/UpdateNotes.h"

#include <QFile>
#include <QXmlStreamReader>

namespace {

bool isNamed(QStringView localName, QStringView name)
{
    return localName.compare(name, Qt::CaseInsensitive) == 0;
}

// The value of the first attribute of that local name in any case; empty when there is none.
QString GetAttributeText(const QXmlStreamAttributes &attributes, QStringView name)
{
    for (const QXmlStreamAttribute &attribute : attributes)
        if (isNamed(attribute.name(), name))
            return attribute.value().toString();
    return {};
}

// Reads the children of the "properties" element the reader stands on, up to its end. A
// "数字签名" property with another value ends the scan.
bool CheckUpdateProperties(QXmlStreamReader &xml, const QString &signature, QString &issueId)
{
    bool accepted = false;
    bool scanning = true;
    while (xml.readNextStartElement()) {
        if (scanning && isNamed(xml.name(), u"property")) {
            const QXmlStreamAttributes attributes = xml.attributes();
            const QString name = GetAttributeText(attributes, u"name");
            if (name == u"数字签名") {
                if (GetAttributeText(attributes, u"value") == signature)
                    accepted = true;
                else
                    scanning = false;
            } else if (name == u"发布时间") {
                issueId = GetAttributeText(attributes, u"value");
            }
        }
        xml.skipCurrentElement();
    }
    return accepted;
}

UpdateItem AddUpdateItem(const QXmlStreamAttributes &attributes, const QString &issueId,
                         const QString &filePath)
{
    UpdateItem item{issueId, filePath, {}, {}, {}, {}, {}};
    const std::pair<QStringView, QString UpdateItem::*> fields[] = {
        {u"subject", &UpdateItem::Subject}, {u"catalog", &UpdateItem::Catalog},
        {u"date", &UpdateItem::Date},       {u"level", &UpdateItem::Level},
        {u"descript", &UpdateItem::Descript},
    };
    for (const QXmlStreamAttribute &attribute : attributes)
        for (const auto &[name, field] : fields)
            if (isNamed(attribute.name(), name))
                item.*field = attribute.value().toString();
    return item;
}

} // namespace

UpdateFileResult LoadUpdateFile(const QString &filePath, const QString &signature,
                                QList<UpdateItem> &items)
{
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        return UpdateFileResult::Read;
    QXmlStreamReader xml(&file);
    if (!xml.readNextStartElement())
        return UpdateFileResult::Read;

    bool propertiesSeen = false;
    bool accepted = false;
    QString issueId;
    QList<QXmlStreamAttributes> changes;
    while (xml.readNextStartElement()) {
        if (!propertiesSeen && isNamed(xml.name(), u"properties")) {
            propertiesSeen = true;
            accepted = CheckUpdateProperties(xml, signature, issueId);
            continue;
        }
        if (isNamed(xml.name(), u"item"))
            changes.append(xml.attributes());
        xml.skipCurrentElement();
    }
    // the whole document must be well-formed before any of it counts
    while (!xml.atEnd())
        xml.readNext();
    if (xml.hasError() || !accepted || issueId.isEmpty())
        return UpdateFileResult::Read;

    for (const QXmlStreamAttributes &change : std::as_const(changes)) {
        if (items.size() >= MaxUpdateItems)
            return UpdateFileResult::Full;
        items.append(AddUpdateItem(change, issueId, filePath));
    }
    return UpdateFileResult::Read;
}
