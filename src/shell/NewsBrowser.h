#pragma once

// The news centre's browser pane: an embedded browser on the news profile that shows a web-page
// item's page, served from its folder, or navigates to a link item's web address. Where a page
// cannot be shown (an address that is no web address, a renderer that ends, a page not loaded
// within NewsBrowser::LoadSeconds) the pane shows a message naming the item instead, and the next
// item loads as usual.

#include "shell/NewsPane.h"

#include <QTimer>

class QLabel;
class QStackedLayout;
class QWebEnginePage;
class QWebEngineView;

class NewsBrowser final : public NewsPane
{
    Q_OBJECT

public:
    static constexpr int LoadSeconds = 10;

    explicit NewsBrowser(QWidget *parent = nullptr);
    ~NewsBrowser() override;

    void showPage(const QString &folder, const QString &subject) override;
    void showAddress(const QUrl &address, const QString &subject) override;

    QWebEngineView *view() const { return m_view; }
    // what the pane says in place of a page; empty while it shows one
    QString message() const;

private:
    // stops waiting for the page shown and no longer serves its files
    void leave();
    void load(const QUrl &url, const QString &subject);
    void showMessage(const QString &text);
    void setNewPage();

    QStackedLayout *m_layout = nullptr;
    QWebEngineView *m_view = nullptr;
    // the view's page, of the news profile; a new one where a renderer does not answer
    QWebEnginePage *m_page = nullptr;
    QLabel *m_message = nullptr;
    QTimer m_loadTime;
    QString m_subject;
    // the address under which the shown item's files are served
    QUrl m_served;
};
