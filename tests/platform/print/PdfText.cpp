/*
 * Each call starts one poppler tool as a child process, waits for it to end and works on its whole
 * standard output, so no state is kept between calls.
 */
#include "PdfText.h"

#include <QProcess>
#include <QRegularExpression>

namespace {
QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    // A tool that cannot be started ends here too, as waitForFinished() then returns false; so
    // does one still running after its default 30 seconds.
    if (!process.waitForFinished() || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}
} // namespace

QString pdfPageText(const QString &fileName, int page, bool layout)
{
    QStringList arguments{QStringLiteral("-enc"), QStringLiteral("UTF-8")};
    if (layout)
        arguments << QStringLiteral("-layout");
    if (page > 0) {
        const QString number = QString::number(page);
        arguments << QStringLiteral("-f") << number << QStringLiteral("-l") << number;
    }
    // The closing "-" sends the text to standard output instead of a file.
    return run(QStringLiteral("pdftotext"), arguments << fileName << QStringLiteral("-"));
}

int pdfPageCount(const QString &fileName)
{
    const QString info = run(QStringLiteral("pdfinfo"), {fileName});
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption)
            .match(info);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}
