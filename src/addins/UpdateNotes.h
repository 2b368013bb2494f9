#pragma once

// The release-notes files of the statistics module: XML documents whose root element holds a
// "properties" element (the properties "数字签名", the digital-signature value, and
// "发布时间", the issue identifier) and one "item" element per change. Element and attribute
// names compare by their local name without regard to case; property names and the
// signature value compare exactly.

#include <QList>
#include <QString>

// One change, each field exactly as the file writes it.
struct UpdateItem
{
    QString IssueID;  // the file's "发布时间"
    QString FilePath; // the full path of the file
    QString Catalog;
    QString Date;
    QString Subject;
    QString Descript;
    QString Level;
};

// The changes one opening of the viewer can hold.
inline constexpr qsizetype MaxUpdateItems = 32767;

enum class UpdateFileResult {
    Read, // read, whatever it contributed
    Full, // the list reached MaxUpdateItems; the changes beyond it were dropped
};

// Appends the changes of the file to items when the file loads as a description file does
// (within the same bounds; a file refused for them is named, see readXmlFile), its first
// "properties" element carries the expected signature value before any other one, and its
// issue identifier is not empty; any other file contributes nothing.
UpdateFileResult LoadUpdateFile(const QString &filePath, const QString &signature,
                                QList<UpdateItem> &items);
