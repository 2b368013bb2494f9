// ravstat-scramble as IT runs it: the password on standard input, from a file or typed at a
// terminal, the value for "PWD" on standard output.

#include "core/LibConfig.h"
#include "support/TestMain.h"

#include <QProcess>
#include <QTest>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

struct Run
{
    int exitCode = -1;
    QString out;
    QString err;
};

Run scramble(const QStringList &arguments, const QByteArray &input)
{
    QProcess process;
    process.start(QStringLiteral(RAVSTAT_SCRAMBLE_PROGRAM), arguments);
    Run run;
    if (!process.waitForStarted())
        return run;
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished())
        return run;
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// The controlling side of a pseudo-terminal; the program gets the other side as its input.
// A root without /dev/pts (a container, a chroot) may hand out the controlling side and
// still have no device for the other one.
class Terminal final
{
public:
    Terminal()
    {
        m_master = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (m_master < 0) {
            m_failure = QStringLiteral("posix_openpt: ") + QString::fromLocal8Bit(::strerror(errno));
            return;
        }
        if (::grantpt(m_master) != 0 || ::unlockpt(m_master) != 0) {
            m_failure = QStringLiteral("grantpt/unlockpt: ") + QString::fromLocal8Bit(::strerror(errno));
        } else if (const int other = ::open(::ptsname(m_master), O_RDWR | O_NOCTTY); other < 0) {
            m_failure = deviceName() + QStringLiteral(": ") + QString::fromLocal8Bit(::strerror(errno));
        } else {
            ::close(other);
            return;
        }
        ::close(m_master);
        m_master = -1;
    }
    ~Terminal()
    {
        if (m_master >= 0)
            ::close(m_master);
    }
    Terminal(const Terminal &) = delete;
    Terminal &operator=(const Terminal &) = delete;

    bool isOpen() const { return m_master >= 0; }
    // Why no pseudo-terminal could be opened.
    QString failure() const { return m_failure; }
    QString deviceName() const { return QString::fromLocal8Bit(::ptsname(m_master)); }
    bool type(const QByteArray &keys) const
    {
        return ::write(m_master, keys.constData(), size_t(keys.size())) == keys.size();
    }
    // What the terminal shows of the program's input: its echo.
    QByteArray shown() const
    {
        const int flags = ::fcntl(m_master, F_GETFL);
        ::fcntl(m_master, F_SETFL, flags | O_NONBLOCK);
        QByteArray text;
        char buffer[256];
        for (ssize_t n; (n = ::read(m_master, buffer, sizeof buffer)) > 0;)
            text.append(buffer, n);
        ::fcntl(m_master, F_SETFL, flags);
        return text;
    }

private:
    int m_master = -1;
    QString m_failure;
};

} // namespace

class TestScramble : public QObject
{
    Q_OBJECT

private slots:
    // The value printed reads back as the password that went in.
    void scramblesTheFirstLine_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("password");
        QTest::newRow("line") << QByteArray("demo123\nnext\n") << u"demo123"_s;
        QTest::newRow("no line break") << QByteArray("Lib!~pw") << u"Lib!~pw"_s;
    }
    void scramblesTheFirstLine()
    {
        QFETCH(QByteArray, input);
        QFETCH(QString, password);
        const Run run = scramble({}, input);
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.err, QString());
        QVERIFY(run.out.endsWith(u'\n'));
        const QString stored = run.out.chopped(1);
        QVERIFY(stored != password);
        QCOMPARE(LIB_UnscrambleIniPassword(stored), password);
    }

    // Nothing on standard output, a reason on standard error and a failing exit code.
    void refuses_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("reason");
        QTest::newRow("no input") << QByteArray() << u"empty"_s;
        QTest::newRow("empty line") << QByteArray("\nsecret\n") << u"empty"_s;
        QTest::newRow("blank") << QByteArray("pass word\n") << u"printable ASCII"_s;
        QTest::newRow("Chinese") << QByteArray("密码\n") << u"printable ASCII"_s;
        QTest::newRow("too long") << QByteArray(200, 'a') << u"too long"_s;
    }
    void refuses()
    {
        QFETCH(QByteArray, input);
        QFETCH(QString, reason);
        const Run run = scramble({}, input);
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.out, QString());
        QVERIFY2(run.err.startsWith(u"ravstat-scramble: "_s) && run.err.contains(reason), qPrintable(run.err));
    }

    // --help answers on standard output without reading a password; anything else is refused
    // with the usage, so that a password is never taken from the command line.
    void usage_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("--help") << QStringList{u"--help"_s} << 0;
        QTest::newRow("-h") << QStringList{u"-h"_s} << 0;
        QTest::newRow("a password as argument") << QStringList{u"demo123"_s} << 2;
        QTest::newRow("--help and more") << QStringList{u"--help"_s, u"x"_s} << 2;
    }
    void usage()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        const Run run = scramble(arguments, "demo123\n");
        QCOMPARE(run.exitCode, exitCode);
        const QString usage = exitCode == 0 ? run.out : run.err;
        QVERIFY2(usage.startsWith(u"usage: ravstat-scramble"_s), qPrintable(usage));
        QCOMPARE(exitCode == 0 ? run.err : run.out, QString());
    }

    // At a terminal the program asks on standard error and the typing does not show.
    void promptsAtATerminal()
    {
        Terminal terminal;
        if (!terminal.isOpen())
            QSKIP(qPrintable(u"no pseudo-terminal can be opened here ("_s + terminal.failure() + u")"_s));
        QProcess process;
        process.setStandardInputFile(terminal.deviceName());
        process.start(QStringLiteral(RAVSTAT_SCRAMBLE_PROGRAM), QStringList());
        process.setReadChannel(QProcess::StandardError);
        QVERIFY(process.waitForStarted());
        QTRY_VERIFY(process.bytesAvailable() > 0); // the prompt: the program now waits
        QVERIFY(terminal.type("demo123\n"));
        QVERIFY(process.waitForFinished());
        QCOMPARE(process.exitCode(), 0);
        QCOMPARE(QString::fromUtf8(process.readAllStandardError()), u"Database password: \n"_s);
        QCOMPARE(LIB_UnscrambleIniPassword(QString::fromUtf8(process.readAllStandardOutput()).trimmed()),
                 u"demo123"_s);
        QVERIFY2(!terminal.shown().contains("demo123"), terminal.shown().constData());
    }
};

RAVSTAT_TEST(TestScramble);
#include "tst_scramble.moc"
