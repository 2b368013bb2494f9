#include "platform/print/PageOutput.h"

#include "platform/print/PagedDocument.h"
#include "platform/print/TwipsText.h"

#include <QCoreApplication>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace platform::print {

bool paintPages(QPagedPaintDevice &device, const PagedDocument &document, int first, int last)
{
    QPageLayout layout = document.pageSettings().pageLayout();
    layout.setMode(QPageLayout::FullPageMode);
    layout.setMargins(QMarginsF());
    if (!device.setPageLayout(layout))
        return false;
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    scaleToTwips(painter);
    for (int page = first; page <= last; ++page) {
        if (page > first && !device.newPage()) {
            painter.end();
            return false;
        }
        document.paintPage(painter, page);
    }
    return painter.end();
}

bool writePdf(const PagedDocument &document, const QString &fileName)
{
    if (document.pageCount() == 0)
        return false;
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    bool painted = false;
    {
        QPdfWriter writer(&file);
        writer.setCreator(QCoreApplication::applicationName());
        painted = paintPages(writer, document, 0, document.pageCount() - 1);
    }
    if (!painted) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace platform::print
