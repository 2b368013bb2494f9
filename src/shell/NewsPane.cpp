/*
 * Looks up the browser pane's factory by symbol name at run time and calls it, so the program
 * needs no link-time dependency on the browser library. When the lookup fails, the reason is
 * logged and a pane showing that same reason is returned, so the caller can use the result without
 * a null check.
 */
#include "shell/NewsPane.h"

#include "core/LibLog.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLibrary>
#include <QVBoxLayout>

#include <dlfcn.h>

namespace {

// Says, in place of every page, that the browser could not be loaded.
class MissingBrowser final : public NewsPane
{
public:
    MissingBrowser(QWidget *parent, const QString &why)
        : NewsPane(parent)
    {
        auto *text = new QLabel(u"消息管理中心的浏览器未能载入：%1"_qs.arg(why), this);
        text->setTextFormat(Qt::PlainText);
        text->setWordWrap(true);
        text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        (new QVBoxLayout(this))->addWidget(text);
    }
    // Both calls are ignored so that the reason stays in view whichever item is chosen.
    void showPage(const QString &, const QString &) override {}
    void showAddress(const QUrl &, const QString &) override {}
};

NewsPaneFactory paneFactory(QString &why)
{
    // linked in already (the tests), or loaded from beside the program
    if (auto linked = reinterpret_cast<NewsPaneFactory>(::dlsym(RTLD_DEFAULT, NewsPaneFactoryName)))
        return linked;
    static QLibrary library(QCoreApplication::applicationDirPath() + u"/libravstat_newsbrowser.so"_qs);
    // resolve() loads the library if needed, so a missing file and a missing symbol both arrive
    // here as null.
    auto loaded = reinterpret_cast<NewsPaneFactory>(library.resolve(NewsPaneFactoryName));
    if (!loaded)
        why = library.errorString();
    return loaded;
}

} // namespace

NewsPane *createNewsPane(QWidget *parent)
{
    QString why;
    if (const NewsPaneFactory factory = paneFactory(why))
        return factory(parent);
    LIB_WriteLogFile(u"createNewsPane"_qs, u"消息管理中心的浏览器未能载入：%1"_qs.arg(why));
    return new MissingBrowser(parent, why);
}
