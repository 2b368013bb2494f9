#pragma once

// What a start costs: the processor time of the test's process and of the decoding process on
// the pictures of a reader, and how far the test's resident memory rose above where it stood.
// The decoding process is held to its address-space limit on its own.

#include "platform/PictureReader.h"

#include <QFile>

#include <chrono>

#include <sys/resource.h>

namespace ravstat::test {

class StartCost final
{
public:
    explicit StartCost(const platform::PictureReader &reader)
        : m_reader(reader)
    {
        // the peak of resident memory set back to what is resident now
        QFile refs(QStringLiteral("/proc/self/clear_refs"));
        if (refs.open(QIODevice::WriteOnly))
            refs.write("5");
        m_ownTime = ownTime();
        m_decodeTime = reader.decodeTime();
        m_peak = peakKilobytes();
    }

    std::chrono::milliseconds cpu() const
    {
        return std::chrono::duration_cast<std::chrono::milliseconds>(ownTime() - m_ownTime + m_reader.decodeTime()
                                                                     - m_decodeTime);
    }
    qint64 peakGrowthMegabytes() const { return (peakKilobytes() - m_peak) / 1024; }

private:
    static std::chrono::microseconds ownTime()
    {
        rusage usage{};
        ::getrusage(RUSAGE_SELF, &usage);
        return std::chrono::seconds(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
            + std::chrono::microseconds(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
    }
    static qint64 peakKilobytes()
    {
        QFile status(QStringLiteral("/proc/self/status"));
        if (!status.open(QIODevice::ReadOnly))
            return 0;
        for (const QByteArray &line : status.readAll().split('\n'))
            if (line.startsWith("VmHWM:"))
                return line.mid(6).trimmed().split(' ').value(0).toLongLong();
        return 0;
    }

    const platform::PictureReader &m_reader;
    std::chrono::microseconds m_ownTime{0};
    std::chrono::nanoseconds m_decodeTime{0};
    qint64 m_peak = 0;
};

} // namespace ravstat::test
