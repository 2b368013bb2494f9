#include "shell/frmTJLogoPicture.h"

#include "shell/ModuleTitle.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace shell {

namespace {

constexpr double DesignWidthTwips = 6165;
constexpr double DesignHeightTwips = 3300;
constexpr double DesignTwipsPerPixel = 15;

constexpr int Width = 411;
constexpr int Height = 220;
constexpr int PanelWidth = 158; // the name's panel; the about box's captions start beyond it
constexpr int BandTop = 204;    // the status line's band

const QColor Deep(22, 74, 82);
const QColor Panel(36, 104, 112);
const QColor Light(241, 247, 247);
const QColor Mist(214, 232, 233);

void paintBackground(QPainter &painter)
{
    QLinearGradient field(0, 0, Width, Height);
    field.setColorAt(0, Light);
    field.setColorAt(1, Mist);
    painter.fillRect(0, 0, Width, Height, field);

    QLinearGradient panel(0, 0, 0, BandTop);
    panel.setColorAt(0, Panel);
    panel.setColorAt(1, Deep);
    painter.fillRect(0, 0, PanelWidth, BandTop, panel);
    painter.fillRect(0, BandTop, Width, Height - BandTop, Deep);
}

// Three arcs rising from the panel's foot, like the pages of an open book.
void paintPages(QPainter &painter)
{
    painter.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 3; ++i) {
        QPainterPath arc;
        const double spread = 30 + 18 * i;
        arc.moveTo(PanelWidth / 2.0, 176);
        arc.quadTo(PanelWidth / 2.0 - spread, 150 - 6 * i, PanelWidth / 2.0 - spread - 22, 166 - 4 * i);
        arc.moveTo(PanelWidth / 2.0, 176);
        arc.quadTo(PanelWidth / 2.0 + spread, 150 - 6 * i, PanelWidth / 2.0 + spread + 22, 166 - 4 * i);
        painter.setPen(QPen(QColor(255, 255, 255, 110 - 30 * i), 1.6));
        painter.drawPath(arc);
    }
}

void paintName(QPainter &painter)
{
    QFont product(QStringLiteral("WenQuanYi Micro Hei"));
    product.setPixelSize(30);
    product.setBold(true);
    painter.setFont(product);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 44, PanelWidth, 40), Qt::AlignCenter, ProductTitle.toString());

    QFont module = product;
    module.setPixelSize(26);
    module.setBold(false);
    module.setLetterSpacing(QFont::AbsoluteSpacing, 6);
    painter.setFont(module);
    painter.setPen(QColor(222, 240, 240));
    painter.drawText(QRect(6, 88, PanelWidth, 36), Qt::AlignCenter, ModuleWord.toString());

    painter.setPen(QPen(QColor(255, 255, 255, 90), 1));
    painter.drawLine(34, 130, PanelWidth - 34, 130);
}

} // namespace

QSizeF logoPictureTwips(double twipsPerPixelX, double twipsPerPixelY)
{
    return {DesignWidthTwips * DesignTwipsPerPixel / twipsPerPixelX,
            DesignHeightTwips * DesignTwipsPerPixel / twipsPerPixelY};
}

QPixmap paintLogoPicture()
{
    QPixmap picture(Width, Height);
    QPainter painter(&picture);
    paintBackground(painter);
    paintPages(painter);
    paintName(painter);
    return picture;
}

} // namespace shell
