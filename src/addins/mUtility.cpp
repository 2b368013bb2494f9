/*
 * Gathers independent helpers for printing text, choosing a file, handling folder paths and
 * running a program. They share no state except the responder behind openFileResponder, which
 * setOpenFileDialogResponder fills and ShowOpenFileDialog asks before it opens a real dialog. The
 * path helpers work on the text alone, while RemoveFolder and ChangeCurrentFolder touch the file
 * system. Failures come back as return values.
 */
#include "addins/mUtility.h"

#include "platform/print/Document.h"
#include "platform/print/PagedDocument.h"
#include "platform/print/Printer.h"

#include <QDir>
#include <QDirIterator>
#include <QFileDialog>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>
#include <QTextEdit>

namespace {

// A quarter inch, at 1440 twips to the inch.
constexpr double PageNumberTop = 360; // twips below the paper's top edge

OpenFileDialogResponder &openFileResponder()
{
    // Created on the first call and returned by reference, so the setter can assign through it. An
    // empty function means that no responder is set.
    static OpenFileDialogResponder responder;
    return responder;
}

// "a|*.x|b|*.y" as the dialog's filters "a (*.x);;b (*.y)"; a description that already ends
// with its pattern in brackets is kept as it is.
QString dialogFilter(const QString &filter)
{
    const QStringList parts = filter.split(u'|');
    QStringList filters;
    // Takes the parts in pairs; a last description without a pattern is dropped, so "a|*.x|b"
    // gives "a (*.x)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString &description = parts.at(i);
        const QString &pattern = parts.at(i + 1);
        // Qt reads the patterns from the brackets, so they must be there once: "执行程序(*.exe)" with
        // "*.exe" stays as it is, while "a" with "*.x" becomes "a (*.x)".
        filters << (description.endsWith(u'(' + pattern + u')')
                        ? description
                        : description + QStringLiteral(" (") + pattern + u')');
    }
    return filters.join(QStringLiteral(";;"));
}

} // namespace

bool PrintRichText(const QTextEdit &box, int left, int top, int right, int bottom,
                   const QString &header, const QString &footer, QWidget *parent)
{
    using namespace platform::print;
    Document document;
    document.pageSettings.orientation = QPageLayout::Portrait;
    document.pageSettings.marginLeft = left;
    document.pageSettings.marginTop = top;
    document.pageSettings.marginRight = right;
    document.pageSettings.marginBottom = bottom;
    const QFont font = box.font();
    if (!header.isEmpty())
        document.header = {u'|' + header + u'|', font, Qt::black};
    if (!footer.isEmpty())
        document.footer = {u'|' + footer + u'|', font, Qt::black};
    // The bars divide a line into left, centre and right parts: two in front put the page number
    // on the right, and one on either side centres the header and footer.
    document.pageMarks.append({{QStringLiteral("||- {page} -"), font, Qt::black}, PageNumberTop});
    document.setFont(font);
    // an empty text still prints one page with its number and header
    document.addParagraph(box.toPlainText());

    Printer printer;
    return printer.print(PagedDocument(std::move(document)), parent);
}

QString ShowOpenFileDialog(QWidget *owner, const QString &title, const QString &filter,
                           const QString &initialFolder)
{
    const QString filters = dialogFilter(filter);
    if (openFileResponder())
        return openFileResponder()(title, filters, initialFolder);
    return QFileDialog::getOpenFileName(owner, title, initialFolder, filters);
}

void setOpenFileDialogResponder(OpenFileDialogResponder responder)
{
    // Setting an empty function brings the real dialog back.
    openFileResponder() = std::move(responder);
}

bool ChangeCurrentFolder(const QString &folderPath)
{
    return !folderPath.isEmpty() && QDir::setCurrent(folderPath);
}

QString ExtractFolderPath(const QString &path)
{
    const qsizetype last = path.lastIndexOf(u'/');
    // "/a/b.txt" gives "/a/", and "/a/b/" comes back whole.
    return last < 0 ? QString() : path.left(last + 1);
}

QString NormalizeFolderPath(const QString &path, bool withSeparator)
{
    if (path.isEmpty())
        return path;
    // One separator at most is added or removed: "/a//" without separator becomes "/a/".
    const bool hasSeparator = path.endsWith(u'/');
    if (withSeparator)
        return hasSeparator ? path : path + u'/';
    return hasSeparator ? path.chopped(1) : path;
}

bool IsAbsolutePath(const QString &path)
{
    return path.startsWith(u'/');
}

bool RemoveFolder(const QString &folderPath, bool force, const QString &insideFolder)
{
    if (folderPath.isEmpty() || insideFolder.isEmpty())
        return false;
    // Resolves symbolic links and ".." so that the comparison below sees real locations. The
    // result is empty for a path that does not exist, which the next check refuses.
    const QString target = QFileInfo(folderPath).canonicalFilePath();
    const QString container = QFileInfo(insideFolder).canonicalFilePath();
    if (target.isEmpty() || container.isEmpty() || !QFileInfo(target).isDir()
        || QDir(target).isRoot())
        return false;
    // The separator at the end matters: without it "/data/add" would also match "/data/addins". It
    // also refuses the container itself, whose canonical path has no such ending.
    if (!target.startsWith(NormalizeFolderPath(container, true)))
        return false;
    if (force) {
        // a folder without write permission keeps its entries; files need none on this system
        QFile::setPermissions(target, QFile::permissions(target) | QFileDevice::WriteOwner);
        QDirIterator it(target, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo entry = it.nextFileInfo();
            // Changing the permissions of a link would change what it points to, which may lie
            // outside the folder.
            if (!entry.isSymLink())
                QFile::setPermissions(entry.filePath(), entry.permissions() | QFileDevice::WriteOwner);
        }
    }
    return QDir(target).removeRecursively();
}

qint16 ShellAndWait(const QString &program, const QStringList &arguments, QString *errorText)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    // A program that reads its input meets the end at once instead of waiting for text.
    process.setStandardInputFile(QProcess::nullDevice());
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start();
    if (!process.waitForStarted(-1)) {
        if (errorText)
            *errorText = process.errorString();
        return -1;
    }
    // The wait also has to end before the process object goes, as its destructor kills a program
    // that is still running.
    process.waitForFinished(-1);
    return 0;
}
