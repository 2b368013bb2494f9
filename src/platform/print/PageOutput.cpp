/*
 * Paints laid-out pages in twips onto paged devices and images. paintPages drives a whole range on
 * one painter, and writePdf wraps it with a PDF writer on a save file. pageImage paints a single
 * page on a bitmap sized by pagePixels.
 */
#include "platform/print/PageOutput.h"

#include "platform/print/PagedDocument.h"
#include "platform/print/TwipsText.h"
#include "platform/Twips.h"

#include <QCoreApplication>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace platform::print {

bool paintPages(QPagedPaintDevice &device, const PagedDocument &document, int first, int last)
{
    QPageLayout layout = document.pageSettings().pageLayout();
    // Full-page mode without margins puts the painter's origin at the paper's corner.
    layout.setMode(QPageLayout::FullPageMode);
    layout.setMargins(QMarginsF());
    if (!device.setPageLayout(layout))
        return false;
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    scaleToTwips(painter);
    for (int page = first; page <= last; ++page) {
        // begin() has already opened the first page, so a new one is asked for only between pages.
        if (page > first && !device.newPage()) {
            painter.end();
            return false;
        }
        document.paintPage(painter, page);
    }
    return painter.end();
}

QSize pagePixels(const PageSettings &settings, int dpi)
{
    // At least one pixel each way, since a painter cannot begin on an empty image.
    return QSize(qMax(1, qRound(twipsToPixels(settings.pageWidth(), double(dpi)))),
                 qMax(1, qRound(twipsToPixels(settings.pageHeight(), double(dpi)))));
}

QImage pageImage(const PagedDocument &document, int page, int dpi)
{
    QImage image(pagePixels(document.pageSettings(), dpi), QImage::Format_RGB32);
    // The resolution a painter on the image reports, in dots per metre.
    const int dotsPerMetre = qRound(dpi / 0.0254);
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    // A new QImage holds uninitialised pixels, so the paper has to be filled before painting.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    scaleToTwips(painter);
    document.paintPage(painter, page);
    return image;
}

bool writePdf(const PagedDocument &document, const QString &fileName)
{
    // With no pages paintPages would still begin and end the painter, and could report success for
    // a blank file.
    if (document.pageCount() == 0)
        return false;
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    bool painted = false;
    {
        // The inner block destroys the writer before the file beneath it is committed or
        // cancelled.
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
