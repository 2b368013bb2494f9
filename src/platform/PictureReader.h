#pragma once

// Pictures that come from outside the program (the pictures of themes and of add-ins, and those
// inside grid files). A picture is read through the gate and decoded by the decoding process
// alone (PictureProcess.h), to the size that it is shown at and within a pixel bound. A file is kept
// by what it is, its device, inode, size and time, with the size it is shown at: a file named
// again by any name, a hard link among them, is answered from what was decoded or refused before.
// The reader holds a budget on all it decodes, the bytes of the pictures and the process's time
// spent on them, failed decodes included, and a share of it for the pictures of one folder, so
// that no folder's pictures use up what the others need. A refused picture is named with the
// reason through the gate's reporter.

#include "platform/OutsideFile.h"
#include "platform/PictureDecoding.h"

#include <QByteArray>
#include <QHash>
#include <QPixmap>
#include <QSet>
#include <QSize>
#include <QString>

#include <chrono>
#include <optional>

namespace platform {

struct PictureRule
{
    // the folder that the picture must lie in; anywhere when empty
    QString folder;
    qint64 maxPixels = picturebounds::Pixels;
    // the size that the picture is shown at: a larger one is decoded to fit inside it, its shape
    // kept; when empty, the picture's own size
    QSize shownAt;
};

// What pictures may take: the bytes they are decoded to, and the decoding process's time spent
// on them, on those it could not decode too.
struct PictureBudget
{
    qint64 bytes = 0;
    std::chrono::milliseconds time{0};
};

namespace picturebounds {
// the decoding time of a reader that is given bytes alone
inline constexpr std::chrono::milliseconds ReaderTime{10'000};
} // namespace picturebounds

// The picture that the bytes hold, decoded within the rule's bounds and to no more than
// decodedBytesLeft bytes; nullopt with refusal set. For a picture that comes inside another file.
std::optional<QImage> decodeOutsidePicture(const QByteArray &bytes, const PictureRule &rule, qint64 decodedBytesLeft,
                                           QString &refusal);

class PictureReader final
{
public:
    // all pictures within maxDecodedBytes, any folder's as much as the others'
    explicit PictureReader(qint64 maxDecodedBytes);
    PictureReader(const PictureBudget &total, const PictureBudget &perFolder);

    // The picture at path; a null pixmap when there is none there or when it is refused.
    QPixmap read(const QString &path, const PictureRule &rule);

    // Forgets every picture and starts the budget afresh.
    void clear();

    // since the last clear: the pictures decoded and their bytes; the pictures handed to the
    // decoding process, decoded or not, and its time spent on them
    int decodeCount() const { return m_decodes; }
    qint64 decodedBytes() const { return m_spent.bytes; }
    int requestCount() const { return m_requests; }
    std::chrono::nanoseconds decodeTime() const { return m_spent.time; }

private:
    struct Spent
    {
        qint64 bytes = 0;
        std::chrono::nanoseconds time{0};
    };
    // a file as it is, and the size it is shown at
    struct Identity
    {
        quint64 device = 0;
        quint64 inode = 0;
        qint64 size = 0;
        qint64 seconds = 0;
        qint64 nanoseconds = 0;
        QSize shownAt;
        bool operator==(const Identity &) const = default;
        friend size_t qHash(const Identity &key, size_t seed = 0)
        {
            return qHashMulti(seed, key.device, key.inode, key.size, key.seconds, key.nanoseconds,
                              key.shownAt.width(), key.shownAt.height());
        }
    };

    QPixmap decode(const QString &path, const QByteArray &bytes, const PictureRule &rule);
    void refuse(const QString &path, const QString &folder, const QString &reason);

    PictureBudget m_total;
    PictureBudget m_perFolder;
    Spent m_spent;
    QHash<QString, Spent> m_spentByFolder;
    int m_decodes = 0;
    int m_requests = 0;
    // a refused file as a null pixmap
    QHash<Identity, QPixmap> m_pictures;
    // the files that the gate refused, by canonical path and folder: named once
    QSet<QString> m_refusedFiles;
};

} // namespace platform
