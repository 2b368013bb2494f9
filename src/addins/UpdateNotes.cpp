/*
 * Turns a release-notes XML file into UpdateItem entries appended to a list the caller owns.
 * LoadUpdateFile reads the whole tree first, has CheckUpdateProperties compare the signature and
 * pick up the issue identifier, and only then lets AddUpdateItem build an entry for an "item"
 * child. Because the list carries over between calls, the limit counts the entries of earlier
 * files too.
 */
#include "addins/UpdateNotes.h"

#include "addins/XmlDocument.h"

namespace {

// The children of the "properties" element: true when a "数字签名" property carries the
// signature before any other one does, which ends the scan.
bool CheckUpdateProperties(const XmlElement &properties, const QString &signature, QString &issueId)
{
    bool accepted = false;
    for (const XmlElement &property : properties.children) {
        if (!property.is(u"property"))
            continue;
        const QString name = property.attributeText(u"name");
        if (name == u"数字签名") {
            // A mismatch ends the loop with accepted as it stands: false if no match came before,
            // so the file contributes nothing.
            if (property.attributeText(u"value") != signature)
                break;
            // The loop goes on after a match, because the issue identifier may stand after the
            // signature.
            accepted = true;
        } else if (name == u"发布时间") {
            issueId = property.attributeText(u"value");
        }
    }
    return accepted;
}

UpdateItem AddUpdateItem(const XmlElement &change, const QString &issueId, const QString &filePath)
{
    UpdateItem item{issueId, filePath, {}, {}, {}, {}, {}};
    const std::pair<QStringView, QString UpdateItem::*> fields[] = {
        {u"subject", &UpdateItem::Subject}, {u"catalog", &UpdateItem::Catalog},
        {u"date", &UpdateItem::Date},       {u"level", &UpdateItem::Level},
        {u"descript", &UpdateItem::Descript},
    };
    // Attributes form the outer loop, so of two names differing only in case, such as "Date" and
    // "date", the later one wins. A field without an attribute stays empty.
    for (const auto &[attribute, value] : change.attributes)
        for (const auto &[name, field] : fields)
            if (attribute.compare(name, Qt::CaseInsensitive) == 0)
                item.*field = value;
    return item;
}

} // namespace

UpdateFileResult LoadUpdateFile(const QString &filePath, const QString &signature,
                                QList<UpdateItem> &items)
{
    // the whole document must be well-formed and within the description files' bounds
    // before any of it counts
    const std::optional<XmlElement> root = readXmlFile(filePath);
    if (!root)
        return UpdateFileResult::Read;
    const XmlElement *properties = root->firstChild(u"properties");
    QString issueId;
    // The order of the conditions matters: issueId is filled by CheckUpdateProperties and can be
    // tested only after it.
    if (!properties || !CheckUpdateProperties(*properties, signature, issueId) || issueId.isEmpty())
        return UpdateFileResult::Read;
    for (const XmlElement &change : root->children) {
        if (!change.is(u"item"))
            continue;
        // Tested only when a further "item" turns up, so a file that brings the list to exactly
        // 32767 entries still returns Read.
        if (items.size() >= MaxUpdateItems)
            return UpdateFileResult::Full;
        items.append(AddUpdateItem(change, issueId, filePath));
    }
    return UpdateFileResult::Read;
}
