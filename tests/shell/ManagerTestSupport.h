#pragma once

// What the tests of the tool menu's manager windows share: the files below a folder with
// what they hold, the same as the entries of a package, and the texts of a tree's nodes.

#include "../platform/zip/ZipFixture.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QTreeWidget>

namespace ravstat::test {

inline QMap<QString, QByteArray> filesBelow(const QString &folder)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly))
            files.insert(QDir(folder).relativeFilePath(file.fileName()), file.readAll());
    }
    return files;
}

// The files below the folder as package entries named relative to it.
inline QList<ziptest::ZipItem> packageItemsBelow(const QString &folder)
{
    QList<ziptest::ZipItem> items;
    const QMap<QString, QByteArray> files = filesBelow(folder);
    for (auto it = files.cbegin(); it != files.cend(); ++it)
        items.append({it.key().toUtf8(), it.value()});
    return items;
}

inline QStringList nodeTexts(const QTreeWidget &tree)
{
    QStringList texts;
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        texts.append(tree.topLevelItem(i)->text(0));
    return texts;
}

} // namespace ravstat::test
