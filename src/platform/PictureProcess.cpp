/*
 * Runs a decoding program as a child process and trades one request for one answer per picture
 * over a socket pair. decode has ready keep the running process or start another, sends the
 * encoded request and reads the answer, both under one deadline. transfer does the waiting in both
 * directions and notes in m_exchange why it stopped, which failure turns into a reason. An
 * exchange that does not end in a valid answer and a quiet socket ends the process, so that late
 * or surplus bytes are not taken for the answer to the next picture.
 */
#include "platform/PictureProcess.h"

#include "platform/PictureWire.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

namespace platform {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool AddressSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// Asked in a nested #if, since a preprocessor without __has_feature cannot parse the call even
// behind a defined() in the same condition.
constexpr bool AddressSanitized = true;
#else
constexpr bool AddressSanitized = false;
#endif
#else
constexpr bool AddressSanitized = false;
#endif

using Clock = std::chrono::steady_clock;

// What the sanitizer's allocator holds the process to where no address-space limit can: its
// resident memory, one allocation, and memory kept after it is freed.
QString sanitizedProcessOptions()
{
    // 512 MB of address space gives a resident limit of 512 and a largest single allocation of
    // 256.
    const qint64 megabytes = pictureprocess::AddressSpaceBytes >> 20;
    QString options = qEnvironmentVariable("ASAN_OPTIONS");
    // Inherited options stay in front: the sanitizer parses from left to right, so the values
    // added here win where one is named twice.
    if (!options.isEmpty())
        options += u':';
    return options
        + QStringLiteral("hard_rss_limit_mb=%1:max_allocation_size_mb=%2:allocator_may_return_null=1:"
                         "quarantine_size_mb=16:detect_leaks=0")
              .arg(megabytes)
              .arg(megabytes / 2);
}

// Run in the process between fork and exec: only calls that are safe there.
void limitProcess(int socket)
{
    // The copies that dup2 makes lack the close-on-exec flag, so they survive the exec while the
    // original descriptor is closed by it.
    if (::dup2(socket, STDIN_FILENO) < 0 || ::dup2(socket, STDOUT_FILENO) < 0)
        ::_exit(126);
    const auto life = rlim_t(pictureprocess::LifeTime.count());
    // at the soft limit SIGXCPU ends the process, at the hard one SIGKILL
    const rlimit cpu{life, life + 1};
    const rlimit core{0, 0};
    const rlimit space{rlim_t(pictureprocess::AddressSpaceBytes), rlim_t(pictureprocess::AddressSpaceBytes)};
    // A limit that cannot be set ends the child before exec, so the program does not run
    // unlimited.
    if (::setrlimit(RLIMIT_CPU, &cpu) != 0 || ::setrlimit(RLIMIT_CORE, &core) != 0
        || (!AddressSanitized && ::setrlimit(RLIMIT_AS, &space) != 0))
        ::_exit(126);
}

// A deadline already past gives 0, never a negative number, which poll would take as leave to wait
// forever.
int millisecondsUntil(const Clock::time_point &deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return int(std::clamp<qint64>(left, 0, 60'000));
}

} // namespace

PictureProcess::PictureProcess(QString program)
    : m_program(std::move(program))
{
}

// Defined here, where QProcess is a complete type; the header only declares it, and the unique_ptr
// must be able to delete it.
PictureProcess::~PictureProcess()
{
    stop();
}

void PictureProcess::setProgram(const QString &program)
{
    stop();
    m_program = program;
}

void PictureProcess::stop()
{
    // May be called twice or with nothing running: the descriptor is set to -1 so that a number
    // since reused elsewhere is not closed.
    if (m_socket >= 0) {
        ::close(m_socket);
        m_socket = -1;
    }
    if (m_process) {
        m_process->kill();
        m_process->waitForFinished(1000);
        m_process.reset();
    }
}

bool PictureProcess::start(QString &failure)
{
    // Both ends are close-on-exec, so that other programs started meanwhile do not inherit them
    // and hold the connection open.
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
        failure = QStringLiteral("无法启动解码程序：") + QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    const int childEnd = ends[1];
    m_process = std::make_unique<QProcess>();
    m_process->setProgram(m_program);
    // The null devices only fill descriptors 0 and 1 until limitProcess puts the socket in their
    // place; errors go to the program's own standard error.
    m_process->setStandardInputFile(QProcess::nullDevice());
    m_process->setStandardOutputFile(QProcess::nullDevice());
    m_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    if (AddressSanitized) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("ASAN_OPTIONS"), sanitizedProcessOptions());
        m_process->setProcessEnvironment(environment);
    }
    m_process->setChildProcessModifier([childEnd] { limitProcess(childEnd); });
    m_process->start();
    // Our copy of the child's end is closed after the start, failed or not. While we held it, the
    // death of the process would not show as the end of the stream on our side.
    const bool started = m_process->waitForStarted(int(m_slack.count()));
    ::close(childEnd);
    if (!started) {
        failure = QStringLiteral("无法启动解码程序 ") + m_program + QStringLiteral("：") + m_process->errorString();
        ::close(ends[0]);
        stop();
        return false;
    }
    // Non-blocking, so that a large send returns with what the socket took instead of waiting past
    // the deadline inside the call.
    m_socket = ends[0];
    ::fcntl(m_socket, F_SETFL, ::fcntl(m_socket, F_GETFL) | O_NONBLOCK);
    clockid_t clock{};
    m_clock.reset();
    // Without this clock processTime has no reading: ready then starts a new process for each
    // picture, and decode charges the full time allowed.
    if (::clock_getcpuclockid(pid_t(m_process->processId()), &clock) == 0)
        m_clock = clock;
    return true;
}

// Nothing waits on the socket: no byte that no request asked for, and no end.
bool PictureProcess::idle() const
{
    // The peek leaves the byte in place. A result of 1 is surplus data and 0 the end of the
    // stream; only a read that would block counts as idle.
    char byte = 0;
    return ::recv(m_socket, &byte, 1, MSG_PEEK | MSG_DONTWAIT) < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
}

std::optional<std::chrono::nanoseconds> PictureProcess::processTime() const
{
    timespec spent{};
    if (!m_process || !m_clock || ::clock_gettime(*m_clock, &spent) != 0)
        return std::nullopt;
    return std::chrono::seconds(spent.tv_sec) + std::chrono::nanoseconds(spent.tv_nsec);
}

// A process that has ended, said more than it was asked or comes near the limit of its life is
// ended, and a new one started.
bool PictureProcess::ready(QString &failure, std::chrono::milliseconds cpu)
{
    if (m_process && m_process->state() == QProcess::Running && idle()) {
        // The picture's own time and a further PictureTime must fit in what is left. With cpu at 2
        // s the process is kept below 26 s spent; at 26 s, 26 + 2 + 2 is not under 30 and it is
        // replaced.
        const std::optional<std::chrono::nanoseconds> spent = processTime();
        if (spent && *spent + cpu + pictureprocess::PictureTime < pictureprocess::LifeTime)
            return true;
    }
    stop();
    return start(failure);
}

bool PictureProcess::transfer(short event, qsizetype size, const Clock::time_point &deadline,
                              const std::function<ssize_t(qsizetype done, qsizetype left)> &step)
{
    qsizetype done = 0;
    while (done < size) {
        pollfd waiting{m_socket, event, 0};
        // The wait is worked out anew on each turn from the one deadline, so a peer that trickles
        // bytes cannot stretch it.
        const int ready = ::poll(&waiting, 1, millisecondsUntil(deadline));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready == 0) {
            m_exchange = Exchange::TimedOut;
            return false;
        }
        const ssize_t moved = step(done, size - done);
        // Readiness is only a hint; when the step would block after all, the loop goes back to
        // poll.
        if (moved < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK))
            continue;
        if (moved <= 0) {
            m_exchange = Exchange::Ended;
            return false;
        }
        done += moved;
    }
    return true;
}

void PictureProcess::prepare()
{
    QString failure;
    ready(failure, pictureprocess::PictureTime);
}

bool PictureProcess::send(const QByteArray &bytes, const Clock::time_point &deadline)
{
    return transfer(POLLOUT, bytes.size(), deadline, [this, &bytes](qsizetype done, qsizetype left) {
        // MSG_NOSIGNAL turns a write to a dead process into an error; SIGPIPE would by default end
        // the whole program.
        return ::send(m_socket, bytes.constData() + done, size_t(left), MSG_NOSIGNAL);
    });
}

bool PictureProcess::receive(char *data, qsizetype size, const Clock::time_point &deadline)
{
    return transfer(POLLIN, size, deadline, [this, data](qsizetype done, qsizetype left) {
        return ::read(m_socket, data + done, size_t(left));
    });
}

// Why the exchange of a picture failed, the process ended.
QString PictureProcess::failure(std::chrono::milliseconds cpu)
{
    QString why;
    if (m_exchange == Exchange::TimedOut) {
        why = QStringLiteral("解码超过%1毫秒未完成").arg((cpu + m_slack).count());
    } else if (m_exchange == Exchange::Ended && m_process->waitForFinished(int(m_slack.count()))) {
        if (m_process->exitStatus() == QProcess::NormalExit)
            why = QStringLiteral("解码进程退出（%1）").arg(m_process->exitCode());
        // on Linux the code of a process that a signal ended is the signal
        else if (m_process->exitCode() == SIGXCPU)
            why = QStringLiteral("解码用时超过%1毫秒").arg(cpu.count());
        else
            why = QStringLiteral("解码进程异常结束（信号%1）").arg(m_process->exitCode());
    } else {
        why = QStringLiteral("解码进程的回答无效");
    }
    stop();
    return why;
}

DecodeOutcome PictureProcess::decode(const QByteArray &bytes, const PictureLimits &limits,
                                     std::chrono::milliseconds cpu)
{
    DecodeOutcome outcome;
    if (!ready(outcome.refusal, cpu))
        return outcome;
    const std::optional<std::chrono::nanoseconds> before = processTime();
    // Taken after ready, so that waiting for a start does not eat into the picture's time: 2000 ms
    // of cpu and the default slack give 5000 ms.
    const Clock::time_point deadline = Clock::now() + cpu + m_slack;
    m_exchange = Exchange::Done;
    std::optional<picturewire::Answer> answer;
    if (send(picturewire::encodeRequest({bytes, limits, cpu}), deadline))
        answer = picturewire::readAnswer(
            [this, &deadline](char *data, qsizetype size) { return receive(data, size, deadline); }, limits);
    // Read before failure, which ends the process and its clock with it. The clock covers the
    // whole life, hence the difference of two readings.
    const std::optional<std::chrono::nanoseconds> after = processTime();
    outcome.cpu = before && after ? *after - *before : std::chrono::nanoseconds(cpu);
    if (answer && idle()) {
        outcome.image = std::move(answer->image);
        outcome.refusal = std::move(answer->refusal);
        return outcome;
    }
    outcome.refusal = failure(cpu);
    return outcome;
}

PictureProcess &sessionPictureProcess()
{
    // Never deleted, so no destructor touches QProcess during static destruction, after the
    // application object is gone; the post routine ends the process while the application shuts
    // down. The first call needs an application, for its directory.
    static PictureProcess *const process = [] {
        auto *created = new PictureProcess(QCoreApplication::applicationDirPath() + QStringLiteral("/ravstat-picture"));
        qAddPostRoutine([] { sessionPictureProcess().stop(); });
        return created;
    }();
    return *process;
}

} // namespace platform
