/*
 * Passes a password between two programs through a pipe: the starting side fills the pipe and
 * names it as the child's standard input, and the receiving side reads one line back. The pipe
 * object must outlive the start, because its file name refers to a descriptor that its destructor
 * closes.
 */
#include "shell/ModuleLaunch.h"

#include <QFileInfo>
#include <QIODevice>
#include <QProcess>

#include <fcntl.h>
#include <unistd.h>

namespace shell {

namespace {

// A pipe that already holds the password; the started program reads it as its standard
// input through the pipe's file name.
class PasswordPipe final
{
public:
    explicit PasswordPipe(const QString &password)
    {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0)
            return;
        // The whole line is written before there is a reader, so it relies on fitting the pipe's
        // buffer. Closing the write end afterwards lets the reader meet the end of input.
        const QByteArray line = password.toUtf8() + '\n';
        const bool written = ::write(fds[1], line.constData(), size_t(line.size())) == line.size();
        ::close(fds[1]);
        if (written)
            m_readEnd = fds[0];
        else
            ::close(fds[0]);
    }
    ~PasswordPipe()
    {
        if (m_readEnd >= 0)
            ::close(m_readEnd);
    }
    // A copy would close the same descriptor a second time.
    PasswordPipe(const PasswordPipe &) = delete;
    PasswordPipe &operator=(const PasswordPipe &) = delete;

    bool isValid() const { return m_readEnd >= 0; }
    // Descriptor 5, for example, gives "/dev/fd/5".
    QString fileName() const { return QStringLiteral("/dev/fd/%1").arg(m_readEnd); }

private:
    int m_readEnd = -1;
};

} // namespace

bool startWithPassword(const QString &program, const QStringList &arguments,
                       const QString &password, LaunchWait wait)
{
    if (!QFileInfo(program).isAbsolute())
        return false;
    const PasswordPipe pipe(password);
    if (!pipe.isValid())
        return false;
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setStandardInputFile(pipe.fileName());
    if (wait == LaunchWait::No)
        return process.startDetached();
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start();
    if (!process.waitForStarted())
        return false;
    // -1 waits without a time limit. The result tells that the program started, not how it ended:
    // its exit code is not looked at.
    process.waitForFinished(-1);
    return true;
}

std::optional<LaunchCredentials> readLaunchCredentials(const QStringList &arguments,
                                                       QIODevice &input)
{
    if (arguments.size() != 2 || arguments.at(0) != PasswordStdinOption)
        return std::nullopt;
    // One line break is removed if present, so "abc\n" and "abc" both give "abc". Empty input
    // gives an empty password, not a missing result.
    QByteArray line = input.readLine();
    if (line.endsWith('\n'))
        line.chop(1);
    return LaunchCredentials{arguments.at(1), QString::fromUtf8(line)};
}

} // namespace shell
