/*
 * Paints the portrait on the first call and hands out a reference to that same pixmap from then
 * on. Painting waits for a call because a QPixmap needs the GUI application to exist, which static
 * initialisation at program start would not guarantee.
 */
#include "info/reader/ReaderPortrait.h"

#include <QPainter>
#include <QPainterPath>

namespace info::reader {

const QPixmap &defaultReaderPortrait()
{
    static const QPixmap portrait = [] {
        QPixmap picture(120, 150);
        picture.fill(QColor(232, 238, 246));
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(150, 166, 188));
        painter.drawEllipse(QRectF(35, 22, 50, 56));
        QPainterPath shoulders;
        shoulders.moveTo(12, 150);
        shoulders.cubicTo(12, 100, 40, 88, 60, 88);
        shoulders.cubicTo(80, 88, 108, 100, 108, 150);
        shoulders.closeSubpath();
        painter.drawPath(shoulders);
        painter.setPen(QColor(190, 200, 214));
        painter.setBrush(Qt::NoBrush);
        // The half-pixel inset centres the one-pixel pen on the outermost pixels; on whole
        // coordinates antialiasing would spread the line over two.
        painter.drawRect(QRectF(0.5, 0.5, 119, 149));
        return picture;
    }();
    return portrait;
}

} // namespace info::reader
