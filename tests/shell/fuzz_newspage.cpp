// libFuzzer target: the news page rebuilt and laid out as the news centre's view lays it out.
// Any page must be refused or rebuilt into one that lays out within a second (of this thread's
// time, which the sanitizers stretch several times over) at a height the view's fixed point
// holds. Built by scripts/fuzz-newspage.

#include "shell/NewsPage.h"

#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QTextDocument>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

// The time this thread has run, in milliseconds: the work of the layout, whatever else the
// machine is doing.
qint64 threadMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

} // namespace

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
    const qint64 start = threadMilliseconds();
    QTextDocument document;
    document.setHtml(rebuilt.html);
    document.setTextWidth(600);
    const qreal height = document.documentLayout()->documentSize().height();
    const qint64 elapsed = threadMilliseconds() - start;
    if (elapsed > 1000 || height < 0 || height >= (1 << 23)) {
        std::fprintf(stderr, "laid out in %lld ms, %.0f px high\n", static_cast<long long>(elapsed), height);
        std::abort();
    }
    return 0;
}
