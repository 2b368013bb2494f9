#include "shell/NewsPage.h"

#include "core/LibLog.h"

#include <QFileInfo>
#include <QImageReader>
#include <QStringDecoder>
#include <QUrl>

namespace {

// The size of a picture of the page, read off its header where the view would find it: a file
// inside the page's folder.
QSize pictureSize(const QString &folder, const QString &address)
{
    const QUrl url(address);
    if (!url.isLocalFile() && !url.isRelative())
        return {};
    const QString path =
        platform::canonicalPathInside(url.isLocalFile() ? url.toLocalFile() : folder + u'/' + url.path(), folder);
    // only a regular file is opened: a FIFO would never answer
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return {};
    return QImageReader(path).size();
}

} // namespace

QString newsPageFile(const QString &itemFolder)
{
    return itemFolder + u"/index.htm"_qs;
}

std::optional<QString> readNewsPage(const QString &pageFile)
{
    QString refusal;
    const std::optional<QByteArray> bytes =
        platform::readOutsideFile(pageFile, {newspagebounds::MaxFileBytes, {}}, refusal);
    if (!bytes && refusal.isEmpty())
        return QString();
    platform::text::HtmlSubset page;
    if (bytes) {
        // decoded as the view decoded a page: by its byte-order mark or its declared character
        // set, else as UTF-8
        QStringDecoder decoder = QStringDecoder::decoderForHtml(*bytes);
        if (!decoder.isValid())
            decoder = QStringDecoder(QStringDecoder::Utf8);
        const QString folder = QFileInfo(pageFile).absolutePath();
        page = platform::text::rebuildHtml(QString(decoder.decode(*bytes)), newspagebounds::Rebuilt,
                                           [&folder](const QString &address) { return pictureSize(folder, address); });
        refusal = page.refusal;
    }
    if (!refusal.isEmpty()) {
        LIB_WriteRefusedFile(pageFile, refusal);
        return std::nullopt;
    }
    return page.html;
}
