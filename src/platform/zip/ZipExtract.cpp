/*
 * Unpacks an archive into a new folder in two passes. checkArchive first judges the entries by
 * their recorded data, before anything is written; writeEntries then makes the folders and files
 * and holds the real bytes to those records. Both answer with a ZipExtractResult, and the first
 * refusal ends the work. The entry list keeps the archive's order, so a position in it is also the
 * index that copyEntry takes. When writing fails, extractArchive removes the folder it made.
 */
#include "platform/zip/ZipExtract.h"

#include "platform/zip/ZipArchive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>

#include <algorithm>

namespace platform::zip {

namespace {

ZipExtractResult refused(const QString &entry, const QString &reason)
{
    return ZipExtractResult{false, entry, reason};
}

// The entry's parts, "\" counting as a folder separator as well.
QStringList nameParts(const QString &name)
{
    QString path = name;
    path.replace(u'\\', u'/');
    // Empty parts vanish, so "a//b\c" gives a, b and c.
    return path.split(u'/', Qt::SkipEmptyParts);
}

// Why the entry may not be unpacked; empty when it may.
QString entryRefusal(const ZipEntry &entry, const ZipLimits &limits)
{
    if (entry.name.isEmpty())
        return u"条目没有名称"_qs;
    if (entry.name.startsWith(u'/') || entry.name.startsWith(u'\\'))
        return u"路径以“/”或“\\”开头"_qs;
    if (entry.name.contains(u':'))
        return u"路径含有盘符"_qs;
    // Only a whole part counts: "a/../b" is refused, while "a..b" passes.
    if (nameParts(entry.name).contains(u".."_qs))
        return u"路径含有“..”"_qs;
    if (entry.symbolicLink)
        return u"条目是链接"_qs;
    if (entry.encrypted)
        return u"条目已加密"_qs;
    if (entry.size > limits.maxEntrySize)
        return u"解压后超过 %1 字节"_qs.arg(limits.maxEntrySize);
    // Entries up to ratioFloor are exempt, and a compressed size of 0 is caught before the
    // division. The quotient is rounded down: above the floor, with a maxRatio of 100, 1009 bytes
    // from 10 give 100 and still pass.
    if (entry.size > limits.ratioFloor
        && (entry.compressedSize == 0 || entry.size / entry.compressedSize > limits.maxRatio))
        return u"压缩比超过 %1"_qs.arg(limits.maxRatio);
    return QString();
}

// Checks the whole archive; the entries to unpack on success.
ZipExtractResult checkArchive(const ZipArchive &archive, const ZipLimits &limits,
                              QList<ZipEntry> &entries)
{
    const qint64 count = archive.entryCount();
    if (count > limits.maxEntries)
        return refused(QString(), u"条目多于 %1 个"_qs.arg(limits.maxEntries));
    quint64 total = 0;
    quint64 compressed = 0;
    for (qint64 i = 0; i < count; ++i) {
        ZipEntry entry = archive.entry(i);
        if (const QString reason = entryRefusal(entry, limits); !reason.isEmpty())
            return refused(entry.name, reason);
        total += entry.size;
        compressed += entry.compressedSize;
        if (total > limits.maxTotalSize)
            return refused(entry.name, u"解压后总计超过 %1 字节"_qs.arg(limits.maxTotalSize));
        entries.append(std::move(entry));
    }
    // many entries each at the floor add up to what one entry may not
    if (total > limits.ratioFloor && (compressed == 0 || total / compressed > limits.maxRatio))
        return refused(QString(), u"解压后总计的压缩比超过 %1"_qs.arg(limits.maxRatio));
    return ZipExtractResult{true, {}, {}};
}

// Where the entry goes below root; empty for a folder entry that makes nothing.
QString entryTarget(const QDir &root, const ZipEntry &entry, bool useFolderNames)
{
    // Without folder names "a/b.txt" lands as "b.txt". constLast has a part to take, because
    // checkArchive has already refused empty names and names that begin with a separator.
    const QString path = useFolderNames ? unpackedPath(entry.name)
                         : entry.isFolder()  ? QString()
                                             : nameParts(entry.name).constLast();
    return path.isEmpty() || path == u"."_qs ? QString() : root.filePath(path);
}

ZipExtractResult writeEntries(ZipArchive &archive, const QList<ZipEntry> &entries,
                              const QString &targetFolder, bool useFolderNames,
                              const ZipLimits &limits, const ZipEntryStep &step)
{
    const QDir root(targetFolder);
    quint64 written = 0;
    for (qint64 i = 0; i < entries.size(); ++i) {
        const ZipEntry &entry = entries.at(i);
        // A step that returns true cancels before this entry is written; the entries already
        // unpacked go when extractArchive removes the folder.
        if (step && step(entry.name))
            return refused(entry.name, u"已取消"_qs);
        const QString target = entryTarget(root, entry, useFolderNames);
        if (target.isEmpty())
            continue;
        // The added slash keeps a sibling from passing as a child: "/x/outer/f" begins with
        // "/x/out" but not with "/x/out/".
        if (!target.startsWith(root.path() + u'/'))
            return refused(entry.name, u"路径在目标文件夹之外"_qs);
        if (entry.isFolder()) {
            if (!root.mkpath(target))
                return refused(entry.name, u"无法建立文件夹"_qs);
            continue;
        }
        // An archive may hold a file without an entry for its folder, or list the folder later, so
        // the parent is made here.
        if (!root.mkpath(QFileInfo(target).path()))
            return refused(entry.name, u"无法建立文件夹"_qs);
        QFile file(target);
        // NewOnly makes a second entry with the same target fail instead of overwriting the first,
        // as "a/n.txt" and "b/n.txt" would without folder names.
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return refused(entry.name, QFileInfo::exists(target) ? u"文件已存在"_qs
                                                                  : file.errorString());
        // the header's size, already held to the limits, bounds what may come out, and so does
        // what the whole may still take by the bytes written so far
        switch (archive.copyEntry(i, file, std::min(entry.size, limits.maxTotalSize - written))) {
        case ZipArchive::CopyResult::Done:
            break;
        case ZipArchive::CopyResult::TooLarge:
            return refused(entry.name, u"解压后的大小与记录的大小不符"_qs);
        case ZipArchive::CopyResult::Failed:
            return refused(entry.name, archive.errorText());
        }
        // copyEntry stops only an entry that is longer than recorded; this finds a shorter one,
        // and the flush brings out write errors still held back by buffering.
        if (!file.flush() || quint64(file.size()) != entry.size)
            return refused(entry.name, u"解压后的大小与记录的大小不符"_qs);
        // The size was just confirmed, and checkArchive held the sum of the recorded sizes to
        // maxTotalSize, so maxTotalSize - written cannot wrap below zero.
        written += entry.size;
    }
    return ZipExtractResult{true, {}, {}};
}

} // namespace

QString ZipExtractResult::message() const
{
    if (ok)
        return QString();
    if (entry.isEmpty())
        return u"压缩包被拒绝：%1"_qs.arg(reason);
    return u"压缩包的条目“%1”被拒绝：%2"_qs.arg(entry, reason);
}

QString unpackedPath(const QString &entryName)
{
    // "a/./b\c" becomes "a/b/c", and "./" becomes empty. Parts of ".." stay in; during unpacking
    // entryRefusal has turned them away beforehand.
    QStringList parts = nameParts(entryName);
    parts.removeAll(u"."_qs);
    return parts.join(u'/');
}

ZipExtractResult extractArchive(const QString &archivePath, const QString &targetFolder,
                                bool useFolderNames, const ZipLimits &limits,
                                const ZipEntryStep &step)
{
    ZipArchive archive(archivePath);
    if (!archive.isOpen())
        return refused(QString(), u"不是可读的压缩包（%1）"_qs.arg(archive.errorText()));
    QList<ZipEntry> entries;
    if (ZipExtractResult checked = checkArchive(archive, limits, entries); !checked.ok)
        return checked;

    // Absolute and clean, so that the prefix test in writeEntries compares paths of the same form.
    const QString target = QDir::cleanPath(QFileInfo(targetFolder).absoluteFilePath());
    if (QFileInfo::exists(target))
        return refused(QString(), u"目标文件夹“%1”已存在"_qs.arg(target));
    // mkdir makes one level only, so the parent folder must exist. It also fails if the folder has
    // appeared since the test above, so the removal below never takes a folder that this call did
    // not make.
    if (!QDir().mkdir(target))
        return refused(QString(), u"无法建立目标文件夹“%1”"_qs.arg(target));
    ZipExtractResult result = writeEntries(archive, entries, target, useFolderNames, limits, step);
    if (!result.ok)
        QDir(target).removeRecursively();
    return result;
}

} // namespace platform::zip
