// ravstat-picture, the program's decoding process: decodes the pictures from outside that the
// program sends on its standard input, one at a time, and answers each on its standard output
// (platform/PictureWire.h). The program starts it with limits on its address space and its
// processor time, and starts it again when a picture has made it fail; each picture is held to
// the processor time that its request gives by a timer of the process's own time.

#include "platform/PictureWire.h"

#include <QCoreApplication>

#include <cerrno>
#include <csignal>
#include <ctime>
#include <new>

#include <malloc.h>
#include <unistd.h>

namespace {

// Moves size bytes, step moving what it can and returning how much, 0 or less at the end.
template <typename Step> bool whole(qsizetype size, Step step)
{
    qsizetype done = 0;
    while (done < size) {
        const ssize_t moved = step(done, size - done);
        if (moved < 0 && errno == EINTR)
            continue;
        if (moved <= 0)
            return false;
        done += moved;
    }
    return true;
}

bool readExactly(char *data, qsizetype size)
{
    return whole(size, [data](qsizetype done, qsizetype left) { return ::read(STDIN_FILENO, data + done, size_t(left)); });
}

bool writeAll(const QByteArray &bytes)
{
    return whole(bytes.size(), [&bytes](qsizetype done, qsizetype left) {
        return ::write(STDOUT_FILENO, bytes.constData() + done, size_t(left));
    });
}

// SIGXCPU, whose default ends the process, once the process has spent that much more time.
void armCpuTimer(timer_t timer, std::chrono::milliseconds cpu)
{
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(cpu);
    itimerspec spec{};
    spec.it_value.tv_sec = seconds.count();
    spec.it_value.tv_nsec = long(std::chrono::nanoseconds(cpu - seconds).count());
    ::timer_settime(timer, 0, &spec, nullptr);
}

// The decoders warn of every odd chunk and marker; the reason of a refusal is in the answer.
void quiet(QtMsgType, const QMessageLogContext &, const QString &) {}

} // namespace

int main(int argc, char *argv[])
{
    // Qt converts and scales a large picture on a thread for each processor: threads that share
    // one heap keep the process within its address space
    ::mallopt(M_ARENA_MAX, 1);
    // the image format plug-ins are found through the application
    QCoreApplication app(argc, argv);
    qInstallMessageHandler(quiet);
    sigevent event{};
    event.sigev_notify = SIGEV_SIGNAL;
    event.sigev_signo = SIGXCPU;
    timer_t timer{};
    if (::timer_create(CLOCK_PROCESS_CPUTIME_ID, &event, &timer) != 0)
        return 1;
    while (const std::optional<platform::picturewire::Request> request = platform::picturewire::readRequest(readExactly)) {
        armCpuTimer(timer, request->cpu);
        QString refusal;
        std::optional<QImage> image;
        try {
            image = platform::decodePicture(request->bytes, request->limits, refusal);
        } catch (const std::bad_alloc &) {
            refusal = QStringLiteral("图片解码所需的内存超过限制");
        }
        armCpuTimer(timer, std::chrono::milliseconds(0));
        if (!writeAll(image ? platform::picturewire::encodePicture(*image) : platform::picturewire::encodeRefusal(refusal)))
            return 1;
    }
    return 0;
}
