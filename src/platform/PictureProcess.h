#pragma once

// The program's side of its decoding process (ravstat-picture, beside the program): no byte of a
// picture from outside reaches an image decoder in the program's own process. The process is
// started when a picture comes and none runs, with limits set in it before it runs its program:
// its address space and the processor time of its life, and per picture the processor time
// that the request gives it; the program waits for an answer no longer than that time and a
// slack on the clock. Many pictures go through one process, one at a time. A picture that makes
// it fail, run out of time, pass a limit or answer anything but an answer within the bounds asked
// for is refused with the reason, and the process is started again for the next picture.
//
// Under the address sanitizer the process cannot run under an address-space limit (the
// sanitizer reserves terabytes of shadow memory); the sanitizer's own allocator holds it
// there instead: a bound on its resident memory and on one allocation, set through ASAN_OPTIONS
// in its environment, beside the same limits of time.

#include "platform/PictureDecoding.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <chrono>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>

#include <sys/types.h>

class QProcess;

namespace platform {

namespace pictureprocess {
// what a picture within the pixel bound needs while it is decoded and scaled, with room
inline constexpr qint64 AddressSpaceBytes = qint64(512) << 20;
// the processor time that one picture may take
inline constexpr std::chrono::milliseconds PictureTime{2000};
// the processor time of the process's whole life; it is started again before a picture could
// reach it
inline constexpr std::chrono::seconds LifeTime{30};
// the time on the clock beyond the processor time given: the start of the process, a busy machine
inline constexpr std::chrono::milliseconds Slack{3000};
} // namespace pictureprocess

// What came of a picture handed to the process: the picture, or the reason it was refused.
struct DecodeOutcome
{
    std::optional<QImage> image;
    QString refusal;
    // the processor time that the process spent on it
    std::chrono::nanoseconds cpu{0};
};

class PictureProcess final
{
public:
    explicit PictureProcess(QString program);
    ~PictureProcess();
    PictureProcess(const PictureProcess &) = delete;
    PictureProcess &operator=(const PictureProcess &) = delete;

    // The picture that the bytes hold, decoded within the limits in no more than cpu of the
    // process's time.
    DecodeOutcome decode(const QByteArray &bytes, const PictureLimits &limits, std::chrono::milliseconds cpu);

    // The program run as the process from the next picture on; the time on the clock beyond the
    // processor time given.
    void setProgram(const QString &program);
    QString program() const { return m_program; }
    void setSlack(std::chrono::milliseconds slack) { m_slack = slack; }

    // Starts the process now where none runs, so that the first picture does not wait for it to
    // load; a failure to start is told with that picture.
    void prepare();
    // Ends the process; the next picture starts it again.
    void stop();

private:
    enum class Exchange { Done, Ended, TimedOut };

    bool ready(QString &failure, std::chrono::milliseconds cpu);
    bool start(QString &failure);
    bool idle() const;
    std::optional<std::chrono::nanoseconds> processTime() const;
    // Moves size bytes through the socket, waiting on it until the deadline at the most: step
    // moves what the socket takes or gives now and returns how much, 0 or less at its end.
    bool transfer(short event, qsizetype size, const std::chrono::steady_clock::time_point &deadline,
                  const std::function<ssize_t(qsizetype done, qsizetype left)> &step);
    bool send(const QByteArray &bytes, const std::chrono::steady_clock::time_point &deadline);
    bool receive(char *data, qsizetype size, const std::chrono::steady_clock::time_point &deadline);
    QString failure(std::chrono::milliseconds cpu);

    QString m_program;
    std::chrono::milliseconds m_slack = pictureprocess::Slack;
    std::unique_ptr<QProcess> m_process;
    // the program's end of the socket that is the process's standard input and output
    int m_socket = -1;
    // the process's processor time, where it can be read
    std::optional<clockid_t> m_clock;
    Exchange m_exchange = Exchange::Done;
};

// The process of the session, running the program beside the program's executable; ended when
// the application ends.
PictureProcess &sessionPictureProcess();

} // namespace platform
