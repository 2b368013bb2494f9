#include "shell/NewsPage.h"

#include "core/LibLog.h"
#include "platform/OutsideFile.h"
#include "platform/PictureReader.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QStringDecoder>
#include <QUrl>

#include <unistd.h>

namespace {

// The size of a picture of the page, read off its header where the view would find it: through
// the gate, as the view's own reader reads the picture; a picture that the gate refuses is named.
QSize pictureSize(const QString &folder, const QString &address)
{
    const QUrl url(address);
    if (!url.isLocalFile() && !url.isRelative())
        return {};
    const QString path = url.isLocalFile() ? url.toLocalFile() : folder + u'/' + url.path();
    QString refusal;
    const int fd = platform::openOutsideFile(path, {platform::picturebounds::FileBytes, folder}, refusal);
    if (fd < 0) {
        // the picture is left out of the page, so the view never names it
        if (!refusal.isEmpty())
            platform::reportRefusedFile(path, refusal);
        return {};
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return {};
    }
    return QImageReader(&file).size();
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
        platform::readOutsideFile(pageFile, {newspagebounds::MaxFileBytes, QFileInfo(pageFile).absolutePath()}, refusal);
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
