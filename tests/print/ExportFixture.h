#pragma once

// What the export tests share: the save dialog answered from a queue, the messages the
// exports show, and the readers that check their files (iconv, xmllint).

#include "core/LibMessage.h"
#include "platform/ui/SaveFileDialog.h"
#include "support/BoxRecorder.h"
#include "support/Catalogue.h"
#include "support/LogFolder.h"
#include "support/TextTable.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

namespace ravstat::test {

class SaveDialogQueue
{
public:
    SaveDialogQueue()
    {
        platform::ui::setSaveDialogResponder([this](const platform::ui::SaveDialogRequest &request) {
            requests.append(request);
            return answers.isEmpty() ? platform::ui::SaveDialogAnswer{} : answers.takeFirst();
        });
    }
    ~SaveDialogQueue() { platform::ui::setSaveDialogResponder({}); }
    SaveDialogQueue(const SaveDialogQueue &) = delete;
    SaveDialogQueue &operator=(const SaveDialogQueue &) = delete;

    QList<platform::ui::SaveDialogAnswer> answers;
    QList<platform::ui::SaveDialogRequest> requests;
};

// Everything an export test runs in: a program folder with its log, the save dialog, the
// message boxes and a folder for the files.
struct ExportScene
{
    LogFolder folder;
    SaveDialogQueue dialogs;
    BoxRecorder boxes;
    QTemporaryDir dir;

    QString path(const QString &name) const { return dir.filePath(name); }
    // The next save dialog chooses this file and kind.
    void choose(const QString &file, int kind = 1) { dialogs.answers.append({file, kind}); }
};

inline void loadExportCatalogue()
{
    g_arrMsgTable = textTable({QStringLiteral("MSG_ID"), QStringLiteral("MSG_CONTENT")},
                              {{QStringLiteral("ECM206"), QStringLiteral("程序运行出错，详细信息已写入日志文件。")},
                               {QStringLiteral("WCF011"), QStringLiteral("文件已存在，是否覆盖？")}});
    g_arrSysPara = textTable({QStringLiteral("SYS_PARA_CODE"), QStringLiteral("SYS_PARA_VALUE")},
                             {{QStringLiteral("1"), LibraryName}});
}

// The output of a reader program run on a file; `ok` false when it failed.
struct ReaderOutput
{
    bool ok = false;
    QByteArray out;
};

inline ReaderOutput runReader(const QString &program, const QStringList &arguments)
{
    QProcess p;
    p.start(program, arguments);
    ReaderOutput result;
    result.ok = p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    result.out = p.readAllStandardOutput();
    return result;
}

// The file's lines as iconv decodes them from the given character set.
inline QStringList decodedLines(const QString &file, const QString &charset)
{
    const ReaderOutput r = runReader(QStringLiteral("iconv"),
                                     {QStringLiteral("-f"), charset, QStringLiteral("-t"), QStringLiteral("UTF-8"), file});
    if (!r.ok)
        return {QStringLiteral("<iconv failed>")};
    QStringList lines = QString::fromUtf8(r.out).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

inline QByteArray fileBytes(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace ravstat::test
