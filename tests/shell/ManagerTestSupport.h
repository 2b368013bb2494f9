#pragma once

// What the tests of the tool menu's manager windows share: the files below a folder with
// what they hold, and the texts of a tree's nodes.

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

inline QStringList nodeTexts(const QTreeWidget &tree)
{
    QStringList texts;
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        texts.append(tree.topLevelItem(i)->text(0));
    return texts;
}

} // namespace ravstat::test
