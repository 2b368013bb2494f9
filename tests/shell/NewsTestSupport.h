#pragma once

// What the tests of the news centre share: the items they write, the pane they look at, and the
// answers of its page, which the engine gives in its own time.

#include "NewsEngineStart.h"
#include "shell/NewsBrowser.h"
#include "shell/frmNewsManager.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <functional>

namespace ravstat::test {

inline QByteArray newsXml(const QString &id, const QString &subject, const QString &type, const QString &content,
                          const QString &time = QStringLiteral(" 2026-12-01 09:30 "))
{
    return (u"<News><NewsID>"_qs + id + u"</NewsID><subject>"_qs + subject + u"</subject><NEWSTYPE>"_qs + type
            + u"</NEWSTYPE><Content>"_qs + content + u"</Content><IssueTime>"_qs + time
            + u"</IssueTime><IssueOrgName>馆办公室</IssueOrgName></News>"_qs)
        .toUtf8();
}

inline bool writeNewsFile(const QString &path, const QByteArray &data)
{
    QFile file(path);
    return QDir().mkpath(QFileInfo(path).path()) && file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

inline NewsBrowser &newsPane(const frmNewsManager &window)
{
    return *window.findChild<NewsBrowser *>(u"wbNews"_qs);
}

inline QWidget *frontPane(const frmNewsManager &window)
{
    return window.findChild<QStackedWidget *>()->currentWidget();
}

inline QString newsText(const frmNewsManager &window)
{
    return window.findChild<QTextEdit *>(u"txtNews"_qs)->toPlainText();
}

inline void selectNews(frmNewsManager &window, const QString &subject)
{
    auto *list = window.findChild<QTreeWidget *>(u"lvTree"_qs);
    list->setCurrentItem(list->findItems(subject, Qt::MatchExactly).value(0));
}

// Selects the item and waits for its page to load; false when it did not within the time.
inline bool showNewsPage(frmNewsManager &window, const QString &subject, int milliseconds = 20000)
{
    QSignalSpy loaded(newsPane(window).view(), &QWebEngineView::loadFinished);
    selectNews(window, subject);
    return loaded.wait(milliseconds) && loaded.constLast().value(0).toBool();
}

// Runs the events until done() holds or the time is out; whether it held. The engine's work
// reaches this thread as a long chain of events, which QTest's waits, sleeping between rounds of
// events, stretch to seconds.
inline bool waitUntil(const std::function<bool()> &done, int milliseconds)
{
    QEventLoop loop;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    look.start(10);
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    if (!done())
        loop.exec();
    return done();
}

// What the script gives in the pane's page; an invalid value when the page does not answer.
inline QVariant evaluate(const frmNewsManager &window, const QString &script)
{
    QVariant result;
    bool answered = false;
    newsPane(window).view()->page()->runJavaScript(script, [&](const QVariant &value) {
        result = value;
        answered = true;
    });
    waitUntil([&] { return answered; }, 10000);
    return result;
}

inline QString pageText(const frmNewsManager &window)
{
    return evaluate(window, u"document.body ? document.body.innerText : ''"_qs).toString();
}

// The longest wait of a 50 ms timer of this thread between two of its ticks, while it lives.
class TimerWaits
{
public:
    TimerWaits()
    {
        m_timer.setInterval(50);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            m_longest = std::max(m_longest, m_sinceTick.restart());
        });
        m_sinceTick.start();
        m_timer.start();
    }
    qint64 longest() const { return std::max(m_longest, m_sinceTick.elapsed()); }

private:
    QTimer m_timer;
    QElapsedTimer m_sinceTick;
    qint64 m_longest = 0;
};

} // namespace ravstat::test
