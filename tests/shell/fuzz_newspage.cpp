// libFuzzer target: the news page rebuilt and laid out as the news centre's view lays it out.
// Any page must be refused or rebuilt into one that lays out within a second at a height the
// view's fixed point holds. Built by scripts/fuzz-newspage.

#include "shell/NewsPage.h"

#include <QAbstractTextDocumentLayout>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTextDocument>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv); // fonts need it
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString page = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const platform::text::HtmlSubset rebuilt = platform::text::rebuildHtml(page, newspagebounds::Rebuilt);
    if (!rebuilt.refusal.isEmpty())
        return 0;
    QElapsedTimer timer;
    timer.start();
    QTextDocument document;
    document.setHtml(rebuilt.html);
    document.setTextWidth(600);
    const qreal height = document.documentLayout()->documentSize().height();
    const qint64 elapsed = timer.elapsed();
    if (elapsed > 1000 || height < 0 || height >= (1 << 23)) {
        std::fprintf(stderr, "laid out in %lld ms, %.0f px high\n", static_cast<long long>(elapsed), height);
        std::abort();
    }
    return 0;
}
