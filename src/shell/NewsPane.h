#pragma once

// The news centre's browser pane as the window sees it. The browser behind it lives in a library
// of its own (libravstat_newsbrowser.so beside the program), loaded at the news centre's first
// opening, so that a start that never opens the news centre loads no browser engine.

#include <QUrl>
#include <QWidget>

class NewsPane : public QWidget
{
public:
    using QWidget::QWidget;

    // The page of the item in folder.
    virtual void showPage(const QString &folder, const QString &subject) = 0;
    // The item's address, when it is an http or https one.
    virtual void showAddress(const QUrl &address, const QString &subject) = 0;
};

// The pane, from the browser's library; where it cannot be loaded, a pane that says so.
NewsPane *createNewsPane(QWidget *parent);

// What the browser's library exports.
using NewsPaneFactory = NewsPane *(*)(QWidget *parent);
inline constexpr char NewsPaneFactoryName[] = "ravstatCreateNewsPane";
