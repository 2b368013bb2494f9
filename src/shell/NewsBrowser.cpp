/*
 * Shows one news item at a time in an embedded browser, stacked with a plain-text label that comes
 * to the front when there is a message to show instead. A folder's page and a valid web address
 * both go through load(), which first drops the previous item's timer and served folder, then
 * starts the new load and its time limit. A finished load, an ended renderer or the timeout ends
 * the wait.
 */
#include "shell/NewsBrowser.h"

#include "shell/NewsEngine.h"

#include <QLabel>
#include <QStackedLayout>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace {

// A page that keeps its scripts' console to itself, off the program's standard error.
class NewsPage final : public QWebEnginePage
{
public:
    using QWebEnginePage::QWebEnginePage;

protected:
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString &, int, const QString &) override {}
};

} // namespace

extern "C" Q_DECL_EXPORT NewsPane *ravstatCreateNewsPane(QWidget *parent)
{
    // C linkage keeps the exported symbol equal to NewsPaneFactoryName, the string by which the
    // program looks it up.
    return new NewsBrowser(parent);
}

NewsBrowser::NewsBrowser(QWidget *parent)
    : NewsPane(parent)
{
    m_layout = new QStackedLayout(this);
    m_view = new QWebEngineView(this);
    m_view->setObjectName(u"wbNewsView"_qs);
    m_message = new QLabel(this);
    m_message->setObjectName(u"lblNewsMessage"_qs);
    m_message->setTextFormat(Qt::PlainText);
    m_message->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_message->setWordWrap(true);
    m_message->setMargin(8);
    m_message->setAutoFillBackground(true);
    m_message->setBackgroundRole(QPalette::Base);
    m_layout->addWidget(m_view);
    m_layout->addWidget(m_message);
    setNewPage();

    m_loadTime.setSingleShot(true);
    m_loadTime.setTimerType(Qt::PreciseTimer);
    m_loadTime.setInterval(LoadSeconds * 1000);
    connect(&m_loadTime, &QTimer::timeout, this, [this] {
        showMessage(u"消息“%1”的网页未能在%2秒内打开。"_qs.arg(m_subject).arg(LoadSeconds));
        // a renderer that does not answer is let go with its page
        setNewPage();
    });
}

NewsBrowser::~NewsBrowser()
{
    shell::releaseNewsFolder(m_served);
}

void NewsBrowser::setNewPage()
{
    QWebEnginePage *old = m_page;
    auto *page = new NewsPage(&shell::newsProfile(), m_view);
    // A load that fails emits this signal too, so it also ends the wait and leaves the view in
    // front.
    connect(page, &QWebEnginePage::loadFinished, this, [this] { m_loadTime.stop(); });
    connect(page, &QWebEnginePage::renderProcessTerminated, this, [this] {
        m_loadTime.stop();
        showMessage(u"消息“%1”的网页未能显示：显示它的进程已结束。"_qs.arg(m_subject));
    });
    m_view->setPage(page);
    m_page = page;
    if (old) {
        old->disconnect(this);
        delete old;
    }
}

void NewsBrowser::showPage(const QString &folder, const QString &subject)
{
    const QUrl page = shell::serveNewsFolder(folder);
    load(page, subject);
    // Stored only after load(), because load() calls leave(), which releases whatever m_served
    // holds; set earlier, the new folder would be withdrawn before its page was requested.
    m_served = page;
}

void NewsBrowser::showAddress(const QUrl &address, const QString &subject)
{
    const bool web = address.isValid() && (address.scheme() == u"http"_qs || address.scheme() == u"https"_qs);
    if (!web) {
        leave();
        m_view->stop();
        showMessage(u"该消息的网址无效。"_qs);
        return;
    }
    load(address, subject);
}

void NewsBrowser::leave()
{
    m_loadTime.stop();
    // After a web address m_served is empty, and so is its host; folders are registered under
    // "item1", "item2" and so on, so nothing is released then.
    shell::releaseNewsFolder(m_served);
    m_served.clear();
}

void NewsBrowser::load(const QUrl &url, const QString &subject)
{
    leave();
    m_subject = subject;
    m_message->clear();
    m_layout->setCurrentWidget(m_view);
    m_view->load(url);
    m_loadTime.start();
}

void NewsBrowser::showMessage(const QString &text)
{
    m_message->setText(text);
    m_layout->setCurrentWidget(m_message);
}

QString NewsBrowser::message() const
{
    return m_message->text();
}
