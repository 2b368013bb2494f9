#include "shell/NewsEngine.h"

#include "core/LibLog.h"
#include "platform/OutsideFile.h"

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QMimeDatabase>
#include <QOpenGLContext>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>

#include <sys/stat.h>
#include <unistd.h>

QT_BEGIN_NAMESPACE
// Qt's own, which Qt WebEngine reads the same way
Q_GUI_EXPORT QOpenGLContext *qt_gl_global_share_context();
QT_END_NAMESPACE

namespace shell {

namespace {

const QByteArray Scheme = QByteArrayLiteral("ravnews");

bool sandboxOff()
{
    return qEnvironmentVariableIntValue("QTWEBENGINE_DISABLE_SANDBOX") != 0;
}

// Serves the files of the items shown, each item under an address of its own: a page's relative
// names and "../" stay inside its folder, and a page no longer shown is served nothing.
class NewsFileServer final : public QWebEngineUrlSchemeHandler
{
public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;

    QUrl serve(const QString &folder)
    {
        const QString host = u"item%1"_qs.arg(++m_showings);
        m_pages.insert(host, {folder, 0});
        QUrl page;
        page.setScheme(QString::fromLatin1(Scheme));
        page.setHost(host);
        page.setPath(u"/index.htm"_qs);
        return page;
    }
    void release(const QUrl &page) { m_pages.remove(page.host()); }

    void requestStarted(QWebEngineUrlRequestJob *job) override
    {
        const QUrl url = job->requestUrl();
        const auto page = m_pages.find(url.host());
        if (page == m_pages.end() || job->requestMethod() != "GET") {
            job->fail(QWebEngineUrlRequestJob::UrlNotFound);
            return;
        }
        const QString path = page->folder + url.path(QUrl::FullyDecoded);
        const std::optional<QByteArray> bytes = readItemFile(path, page->folder);
        if (!bytes) {
            job->fail(QWebEngineUrlRequestJob::UrlNotFound);
            return;
        }
        if (page->served + bytes->size() > newsbounds::PageBytes) {
            platform::reportRefusedFile(path, u"网页的文件共大于%1字节"_qs.arg(newsbounds::PageBytes));
            job->fail(QWebEngineUrlRequestJob::UrlNotFound);
            return;
        }
        page->served += bytes->size();
        // the type by the name alone: the bytes are the engine's to look at
        const QString type = QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchExtension).name();
        auto *body = new QBuffer(job);
        body->setData(*bytes);
        body->open(QIODevice::ReadOnly);
        job->reply(type.toUtf8(), body);
    }

private:
    // The file through the gate, beneath the folder. A file of more than one name is refused
    // besides: its other name may lie anywhere, out of the folder too, and the gate sees only
    // the one beneath it.
    static std::optional<QByteArray> readItemFile(const QString &path, const QString &folder)
    {
        QString refusal;
        const int fd = platform::openOutsideFile(path, {newsbounds::FileBytes, folder}, refusal);
        if (fd < 0) {
            if (!refusal.isEmpty())
                platform::reportRefusedFile(path, refusal);
            return std::nullopt;
        }
        QFile file;
        struct stat status = {};
        if (::fstat(fd, &status) != 0 || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
            ::close(fd);
            return std::nullopt;
        }
        if (status.st_nlink > 1) {
            platform::reportRefusedFile(path, u"是硬链接（有%1个名字）"_qs.arg(status.st_nlink));
            return std::nullopt;
        }
        return file.read(newsbounds::FileBytes);
    }

    struct Page
    {
        QString folder;
        qint64 served;
    };
    QHash<QString, Page> m_pages;
    int m_showings = 0;
};

// Whether the engine may load the address: the program's own scheme, http or https.
bool isNewsEngineAddress(const QUrl &url)
{
    const QString scheme = url.scheme();
    return url.isValid()
        && (scheme == QLatin1StringView(Scheme) || scheme == u"http"_qs || scheme == u"https"_qs);
}

// Blocks every request of another scheme: file: above all, whose FIFO would hold the engine's
// threads in this process, and the engine's own schemes, which serve the program's built-in files.
class NewsRequestGate final : public QWebEngineUrlRequestInterceptor
{
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

    void interceptRequest(QWebEngineUrlRequestInfo &info) override
    {
        if (!isNewsEngineAddress(info.requestUrl()))
            info.block(true);
    }
};

NewsFileServer *s_server = nullptr;

} // namespace

QWebEngineProfile &newsProfile()
{
    static QWebEngineProfile *profile = [] {
        // made now, the engine's start, rather than at the program's (prepareNewsEngine)
        if (QOpenGLContext *shared = qt_gl_global_share_context(); shared && !shared->isValid()) {
            shared->setScreen(QGuiApplication::primaryScreen());
            shared->create();
        }
        // before the engine's first object, which is all that the engine asks
        QWebEngineUrlScheme scheme(Scheme);
        scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
        scheme.setFlags(QWebEngineUrlScheme::SecureScheme);
        QWebEngineUrlScheme::registerScheme(scheme);
        if (sandboxOff())
            LIB_WriteLogFile(u"NewsEngine"_qs, geteuid() == 0
                                                   ? u"以 root 身份运行：消息管理中心的浏览器不使用沙箱启动。"_qs
                                                   : u"已设置 QTWEBENGINE_DISABLE_SANDBOX：消息管理中心的浏览器不使用沙箱启动。"_qs);
        // made without a storage name: off the record, nothing written to disk
        auto *made = new QWebEngineProfile(qApp);
        made->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
        made->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
        made->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
        // a page that declares no character set is read as UTF-8, as the news centre always read one
        made->settings()->setDefaultTextEncoding(u"utf-8"_qs);
        s_server = new NewsFileServer(made);
        made->installUrlSchemeHandler(Scheme, s_server);
        made->setUrlRequestInterceptor(new NewsRequestGate(made));
        return made;
    }();
    return *profile;
}

QUrl serveNewsFolder(const QString &folder)
{
    newsProfile();
    return s_server->serve(folder);
}

void releaseNewsFolder(const QUrl &page)
{
    if (s_server)
        s_server->release(page);
}

} // namespace shell
