#pragma once

// What the program and its decoding process say to each other over the socket between them, one
// picture at a time: a request (a fixed header of little-endian words, then the picture's bytes)
// and its answer (a fixed header: the kind, width and height, then exactly width x height x 4
// bytes of pixels, or the reason of a refusal). The program takes an answer only within the
// bounds it asked for: it reads the header, and then exactly the bytes that a picture within
// those bounds takes, or a reason of no more than a kilobyte.

#include "platform/PictureDecoding.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>

namespace platform::picturewire {

// the longest reason of a refusal, in UTF-8
inline constexpr qsizetype ReasonBytes = 1024;

struct Request
{
    QByteArray bytes;
    PictureLimits limits;
    // the processor time that the process may spend on the picture
    std::chrono::milliseconds cpu{0};
};

// The answer to a request: the picture, or the reason it was refused.
struct Answer
{
    std::optional<QImage> image;
    QString refusal;
};

// Reads exactly size bytes into data; false when they do not come.
using ReadExactly = std::function<bool(char *data, qsizetype size)>;

QByteArray encodeRequest(const Request &request);
// The request that the bytes read hold; nullopt when they hold none (the end of the input
// included).
std::optional<Request> readRequest(const ReadExactly &read);

// image in Format_ARGB32
QByteArray encodePicture(const QImage &image);
QByteArray encodeRefusal(const QString &reason);
// The answer to a request made with the limits, from the bytes read; nullopt when they hold no
// answer within them: the process has failed.
std::optional<Answer> readAnswer(const ReadExactly &read, const PictureLimits &limits);

} // namespace platform::picturewire
