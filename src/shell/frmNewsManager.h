#pragma once

// The news centre: the news items stored below the program folder in "InfoCenter/News", one
// folder per item with its "news.xml" (and for a web-page item its "index.htm"), listed by
// subject with tick boxes; the selected item's publisher, time and subject above its text,
// its address or its page in an embedded browser. An item whose description is beyond the
// bounds of a file from outside is left out. Ticked items are deleted with their folders. The
// system writes no news; it has no news channels.

#include <QDialog>
#include <QList>

class NewsPane;
class QLabel;
class QStackedWidget;
class QTextEdit;
class QTreeWidget;
class QTreeWidgetItem;

struct NewsItem
{
    QString NewsID;
    QString Subject;
    QString Content;
    QString NewsType;
    QString IssueTime;
    QString IssueOrgName;
    // the item's own folder, where its description was read
    QString Folder;
};

// The item that the description file describes; false when it cannot be read as XML.
bool ReadNewsFile(const QString &fileName, NewsItem &item);

class frmNewsManager final : public QDialog
{
    Q_OBJECT

public:
    explicit frmNewsManager(QWidget *parent = nullptr);

    // Nothing to set up: there are no news channels.
    bool LoadNewsSettings() { return true; }
    // Reads the items of the news folder anew and shows the first.
    void LoadNewsList();
    void ShowNews(QTreeWidgetItem *entry);
    void DeleteCheckedNews();
    // Ticks every entry, or clears every entry when the last click ticked them.
    void ToggleAllTicks();

private:
    void clearDetails();
    void showFirstEntry();

    QTreeWidget *lvTree = nullptr;
    QLabel *lblIssue = nullptr;
    QLabel *lblTime = nullptr;
    QLabel *lblSubject = nullptr;
    QStackedWidget *m_panes = nullptr;
    QTextEdit *txtNews = nullptr;
    NewsPane *wbNews = nullptr;
    QList<NewsItem> m_items;
    bool m_allTicked = false;
};
