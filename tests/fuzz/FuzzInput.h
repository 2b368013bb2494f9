#pragma once

// The input of a fuzz target written as the file that the reader opens, in a folder of this
// process's own (scripts/fuzz puts the temporary folder on a memory file system).

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace fuzz {

// The folder of the input files, made at the first call; the process ends when it cannot be.
inline QString workFolder()
{
    static const QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/ravstat-fuzz-XXXXXX"));
    if (!folder.isValid())
        std::abort();
    return folder.path();
}

// Writes the input as the file at name (relative to the work folder, its folders made) and gives
// its full path; an input that cannot be written ends the process, since nothing would be read.
inline QString writeInput(const QString &name, const std::uint8_t *data, std::size_t size)
{
    const QString path = workFolder() + u'/' + name;
    if (!QDir().mkpath(QFileInfo(path).path()))
        std::abort();
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size))
        std::abort();
    return path;
}

} // namespace fuzz
