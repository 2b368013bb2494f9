// libFuzzer target: the program's reading of an answer of its decoding process, from the bytes
// to the picture or the refusal, under the bounds of an icon, of a picture at its own size and of
// a budget nearly spent. An answer outside them must be refused; nothing else may happen, and
// no more than the bytes of an answer within them may be read. Built and run by scripts/fuzz.

#include "platform/PictureWire.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const platform::PictureLimits asked[] = {
        {QSize(32, 32), 4096 * 1024, 96 << 20},
        {QSize(), platform::picturebounds::Pixels, platform::picturebounds::Pixels * 4},
        {QSize(480, 360), platform::picturebounds::Pixels, 399},
    };
    for (const platform::PictureLimits &limits : asked) {
        size_t at = 0;
        const auto read = [&](char *into, qsizetype wanted) {
            if (wanted < 0 || size_t(wanted) > size - at)
                return false;
            std::memcpy(into, data + at, size_t(wanted));
            at += size_t(wanted);
            return true;
        };
        const std::optional<platform::picturewire::Answer> answer = platform::picturewire::readAnswer(read, limits);
        if (!answer || !answer->image)
            continue;
        const QImage &image = *answer->image;
        // a picture taken is one within the bounds, and all that was read is its header and pixels
        const bool withinSize = limits.shownAt.isEmpty()
            || (image.width() <= limits.shownAt.width() && image.height() <= limits.shownAt.height());
        const qint64 bytes = qint64(image.width()) * image.height() * 4;
        if (!withinSize || bytes > limits.maxBytes || size_t(bytes) + 20 != at)
            std::abort();
    }
    return 0;
}
