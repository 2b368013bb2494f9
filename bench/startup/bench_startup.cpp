// Start to idle of the program: starts the program of a folder made by scripts/prepare-program,
// logged in from its command line (worker 0001, the password on standard input), and follows it
// and the processes it starts (the decoding process of pictures) until they have spent no
// processor time for a second. For each start: the time to the last processor time spent before
// that second, the processor time of the program and of its processes, and the peak of their
// resident memory. The program runs on the offscreen platform unless QT_QPA_PLATFORM names one.
//
//   bench_startup <program folder> [--runs 5] [--password demo123]

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTextStream>
#include <QThread>

#include <algorithm>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

QTextStream &out()
{
    static QTextStream stream(stdout);
    return stream;
}

struct Usage
{
    double cpuMs = 0;
    double peakMb = 0;
};

// The processor time of a process and of its children that it has waited for, in milliseconds,
// and its peak of resident memory; nothing when it is gone.
std::optional<Usage> usageOf(qint64 pid)
{
    QFile stat(u"/proc/%1/stat"_s.arg(pid));
    QFile status(u"/proc/%1/status"_s.arg(pid));
    if (!stat.open(QIODevice::ReadOnly) || !status.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray line = stat.readAll();
    // the fields after the name, which may hold blanks and parentheses
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 15)
        return std::nullopt;
    const double tick = 1000.0 / double(::sysconf(_SC_CLK_TCK));
    Usage usage;
    for (int field : {11, 12, 13, 14}) // utime, stime, cutime, cstime
        usage.cpuMs += fields.at(field).toDouble() * tick;
    for (const QByteArray &entry : status.readAll().split('\n'))
        if (entry.startsWith("VmHWM:"))
            usage.peakMb = entry.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return usage;
}

// the processes whose parent is pid
QList<qint64> childrenOf(qint64 pid)
{
    QList<qint64> children;
    const QStringList entries = QDir(u"/proc"_s).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        bool number = false;
        const qint64 candidate = entry.toLongLong(&number);
        if (!number)
            continue;
        QFile stat(u"/proc/%1/stat"_s.arg(candidate));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray line = stat.readAll();
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1 && fields.at(1).toLongLong() == pid)
            children.append(candidate);
    }
    return children;
}

struct Start
{
    qint64 idleMs = 0;
    double cpuMs = 0;
    double peakMb = 0;
};

Start runOnce(const QString &folder, const QString &password)
{
    QProcess program;
    program.setWorkingDirectory(folder);
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!environment.contains(u"QT_QPA_PLATFORM"_s))
        environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    program.setProcessEnvironment(environment);
    QElapsedTimer clock;
    clock.start();
    program.start(folder + u"/ravstat"_s, {u"--password-stdin"_s, u"0001"_s});
    program.write(password.toUtf8() + '\n');
    // the loop below runs no events, which would write it
    program.waitForBytesWritten();
    program.closeWriteChannel();
    Start start;
    QList<qint64> processes;
    qint64 lastSpent = 0;
    while (program.state() != QProcess::NotRunning && clock.elapsed() < 30'000) {
        QThread::msleep(10);
        const qint64 pid = program.processId();
        for (qint64 child : childrenOf(pid))
            if (!processes.contains(child))
                processes.append(child);
        Usage sum;
        for (qint64 each : QList<qint64>{pid} + processes) {
            if (const std::optional<Usage> usage = usageOf(each)) {
                sum.cpuMs += usage->cpuMs;
                sum.peakMb += usage->peakMb;
            }
        }
        if (sum.cpuMs > start.cpuMs) {
            start.cpuMs = sum.cpuMs;
            lastSpent = clock.elapsed();
        }
        start.peakMb = std::max(start.peakMb, sum.peakMb);
        if (clock.elapsed() - lastSpent >= 1000)
            break;
    }
    start.idleMs = lastSpent;
    program.kill();
    program.waitForFinished();
    return start;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(u"Start to idle of the program of a folder made by scripts/prepare-program"_s);
    parser.addHelpOption();
    const QCommandLineOption runs(u"runs"_s, u"starts"_s, u"n"_s, u"5"_s);
    const QCommandLineOption password(u"password"_s, u"the password of worker 0001"_s, u"text"_s, u"demo123"_s);
    parser.addOptions({runs, password});
    parser.addPositionalArgument(u"folder"_s, u"the program folder"_s);
    parser.process(app);
    if (parser.positionalArguments().size() != 1)
        parser.showHelp(2);
    const QString folder = QDir(parser.positionalArguments().constFirst()).absolutePath();
    QList<Start> starts;
    for (int i = 0; i < std::max(parser.value(runs).toInt(), 1); ++i) {
        starts.append(runOnce(folder, parser.value(password)));
        out() << u"start %1: idle after %2 ms, %3 ms of processor time, peak %4 MB"_s.arg(i + 1)
                     .arg(starts.last().idleMs)
                     .arg(starts.last().cpuMs, 0, 'f', 0)
                     .arg(starts.last().peakMb, 0, 'f', 1)
              << Qt::endl;
    }
    const auto median = [&starts](auto member) {
        QList<double> values;
        for (const Start &start : starts)
            values.append(double(start.*member));
        std::sort(values.begin(), values.end());
        return values.at(values.size() / 2);
    };
    out() << u"median: idle after %1 ms, %2 ms of processor time, peak %3 MB"_s.arg(median(&Start::idleMs), 0, 'f', 0)
                 .arg(median(&Start::cpuMs), 0, 'f', 0)
                 .arg(median(&Start::peakMb), 0, 'f', 1)
          << Qt::endl;
    return 0;
}
