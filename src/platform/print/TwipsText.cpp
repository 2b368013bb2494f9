/*
 * Sizes, scales and lays out text in twips, 1440 to the inch, so that one set of numbers serves
 * every device. A font from twipsFont comes out at its true size only on a painter that has been
 * through scaleToTwips. Text goes through withLineSeparators before layoutLines, because
 * QTextLayout ends lines at separators, not at newline characters.
 */
#include "platform/print/TwipsText.h"

#include "platform/Twips.h"

#include <QPaintDevice>
#include <QPainter>
#include <QTextLayout>

namespace platform::print {

namespace {
// A font given in pixels is taken as screen pixels at the system's 96 dpi.
constexpr double kScreenDpi = 96.0;
} // namespace

QFont twipsFont(const QFont &font)
{
    QFont result = font;
    // Qt gives a point size of -1 for a font set in pixels. Both 12 points and 16 pixels come to
    // 240 twips.
    const double twips = font.pointSizeF() > 0 ? pointsToTwips(font.pointSizeF())
                                               : pixelsToTwips(font.pixelSize(), kScreenDpi);
    result.setPixelSize(qMax(1, qRound(twips)));
    result.setHintingPreference(QFont::PreferNoHinting);
    return result;
}

void scaleToTwips(QPainter &painter)
{
    const QPaintDevice *device = painter.device();
    painter.scale(twipsToPixels(1.0, device->logicalDpiX()),
                  twipsToPixels(1.0, device->logicalDpiY()));
}

QString withLineSeparators(QString text)
{
    // The pair goes first, or it would become two separators and add an empty line.
    text.replace(QStringLiteral("\r\n"), QString(QChar::LineSeparator));
    text.replace(u'\n', QChar::LineSeparator);
    text.replace(u'\r', QChar::LineSeparator);
    return text;
}

double layoutLines(QTextLayout &layout, double width, bool wrap, Qt::Alignment alignment,
                   const UnbrokenParts &unbroken)
{
    QTextOption option(alignment);
    option.setWrapMode(wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    double y = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        const int start = line.textStart();
        const int end = start + line.textLength();
        for (const auto &[from, to] : unbroken) {
            // A part that starts the line may still be split, since ending before it would leave
            // the line empty.
            if (from > start && from < end && end < to) {
                // Counted in glyphs, which a ligature makes fewer than the characters.
                for (int columns = from - start; columns > 0 && start + line.textLength() > from;
                     columns -= start + line.textLength() - from)
                    line.setNumColumns(columns, width);
                break;
            }
        }
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout.endLayout();
    return y;
}

} // namespace platform::print
