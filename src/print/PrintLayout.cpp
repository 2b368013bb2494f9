/*
 * Turns report keys into file names and writes a grid's texts to a file that can be read back.
 * SaveGridText and LoadGridText mirror each other: both start at column 1, cut at "|" and end
 * lines with CR LF, so a change to one needs the same in the other. The grid must have its rows
 * and columns before loading.
 */
#include "print/PrintLayout.h"

#include "core/LibConfig.h"
#include "core/LibText.h"
#include "platform/OutsideFile.h"
#include "platform/grid/OutlineGrid.h"
#include "platform/text/CodePage.h"
#include "print/PreviewSetup.h"

#include <QDir>
#include <QSaveFile>

namespace {

// What the text of a layout grid may take: the program writes a few kilobytes.
constexpr qint64 LayoutTextBytes = qint64(16) << 20;

} // namespace

QString layoutFileName(const QString &key)
{
    static const QString forbidden = QStringLiteral("/\\:*?\"<>|");
    QString name;
    name.reserve(key.size());
    for (const QChar ch : key)
        name.append(ch.unicode() < 0x20 || forbidden.contains(ch) ? QChar(u'_') : ch);
    // An empty key passes this test too, 0 dots in 0 characters, and becomes "_"; ".." becomes
    // "_..".
    if (name.count(u'.') == name.size())
        name.prepend(u'_');
    return name;
}

QString layoutFolder(const QString &folder)
{
    // No separator is added after the setting, so its value must end with one.
    return LIB_GetSysVar(14).toString() + folder + u'/';
}

bool CreateFolder(const QString &path)
{
    return QDir().mkdir(path);
}

bool ensureFolder(const QString &path)
{
    return QFileInfo(path).isDir() || CreateFolder(path);
}

bool SaveGridText(const platform::OutlineGrid &grid, const QString &path)
{
    QString text;
    for (int r = 0; r < grid.rows(); ++r) {
        for (int c = 1; c < grid.cols(); ++c)
            text += QString(grid.textMatrix(r, c)).remove(u'\r').remove(u'\n') + u'|';
        text += QStringLiteral("\r\n");
    }
    QSaveFile file(path + QStringLiteral(".txt"));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = platform::text::toGbk(text);
    // Without the commit QSaveFile drops what was written, and an earlier file keeps its content.
    return file.write(bytes) == bytes.size() && file.commit();
}

bool LoadGridText(platform::OutlineGrid &grid, const QString &path)
{
    // inside the layout folder, which a symlink does not leave
    const QString file = path + QStringLiteral(".txt");
    const std::optional<QByteArray> bytes =
        platform::readOutsideFile(file, {LayoutTextBytes, QFileInfo(file).absolutePath()});
    if (!bytes)
        return false;
    QStringList lines = platform::text::fromGbk(*bytes).split(QStringLiteral("\r\n"));
    // "a|", CR LF, "b|", CR LF splits into three pieces, the last one empty.
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast(); // after the last line's CR LF
    // The grid is not resized: surplus lines are dropped, and rows beyond the text keep their
    // contents.
    for (int r = 0; r < lines.size() && r < grid.rows(); ++r) {
        QString rest = lines.at(r);
        if (rest.isEmpty() && grid.cols() > 1)
            grid.setTextMatrix(r, 1, QString());
        for (int c = 1; !rest.isEmpty(); ++c) {
            const QString piece = LIB_SplitFirst(rest, QStringLiteral("|"));
            if (c >= grid.cols())
                break;
            // Row 0 holds the heading text of this column, so only later rows become check marks.
            if (r >= 1 && c == kSetupOutput)
                grid.setChecked(r, c, piece == u"-1");
            else
                grid.setTextMatrix(r, c, piece);
        }
    }
    if (grid.cols() > kSetupSort)
        grid.setColComboList(kSetupSort, kSortList);
    return true;
}
