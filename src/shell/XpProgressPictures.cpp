#include "shell/XpProgressPictures.h"

#include <QColor>
#include <QPainter>

namespace shell::xp {

namespace {

constexpr QSize TileSize(8, 10);
const QColor Trough(0xF4, 0xF4, 0xF4);

struct Look
{
    QColor base;
    bool metal; // a bright band across the upper half
};

// master, blue, bluemet, goldmet, grmet, greymet, orangemet, redmet
const Look Looks[LookCount] = {
    {QColor(0x2F, 0xB3, 0x3C), false}, {QColor(0x2D, 0x6C, 0xDF), false},
    {QColor(0x4A, 0x78, 0xB4), true},  {QColor(0xC8, 0x9B, 0x22), true},
    {QColor(0x3F, 0x8F, 0x4A), true},  {QColor(0x8C, 0x8C, 0x8C), true},
    {QColor(0xEC, 0x7D, 0x14), true},  {QColor(0xC4, 0x2B, 0x2B), true},
};

QColor mix(const QColor &a, const QColor &b, double share)
{
    return QColor::fromRgbF(float(a.redF() * (1 - share) + b.redF() * share),
                            float(a.greenF() * (1 - share) + b.greenF() * share),
                            float(a.blueF() * (1 - share) + b.blueF() * share));
}

// A tile shaded from a light top to a darker bottom; the block's cells behind the leading
// one fade towards the trough.
QImage tile(const Look &look, double fade)
{
    QImage image(TileSize, QImage::Format_RGB32);
    const QColor base = mix(look.base, Trough, fade);
    for (int y = 0; y < TileSize.height(); ++y) {
        double light = 0.45 - 0.09 * y; // from +0.45 at the top to -0.36 at the bottom
        if (look.metal && (y == 2 || y == 3))
            light = 0.6;
        const QColor row = light >= 0 ? mix(base, Qt::white, light)
                                      : mix(base, Qt::black, -light);
        for (int x = 0; x < TileSize.width(); ++x)
            image.setPixelColor(x, y, row);
    }
    return image;
}

std::array<std::array<QImage, 3>, LookCount> makeLooks()
{
    std::array<std::array<QImage, 3>, LookCount> looks;
    for (int i = 0; i < LookCount; ++i)
        looks[size_t(i)] = {tile(Looks[i], 0.6), tile(Looks[i], 0.3), tile(Looks[i], 0.0)};
    return looks;
}

QImage makeFrame()
{
    QImage image(59, 13, QImage::Format_RGB32);
    image.fill(Trough);
    QPainter painter(&image);
    painter.setPen(QColor(0x68, 0x7D, 0x99));
    painter.drawRect(0, 0, 58, 12);
    painter.setPen(QColor(0xB8, 0xC4, 0xD4));
    painter.drawRect(1, 1, 56, 10);
    // the third pixel of the border is the trough's colour, as the trough's source reaches
    // into the bottom border
    return image;
}

} // namespace

const std::array<QImage, 3> &lookPictures(int look)
{
    static const auto looks = makeLooks();
    return looks[size_t(look)];
}

const QImage &blankPicture()
{
    static const QImage blank = [] {
        QImage image(TileSize, QImage::Format_RGB32);
        image.fill(Trough);
        return image;
    }();
    return blank;
}

const QImage &framePicture()
{
    static const QImage frame = makeFrame();
    return frame;
}

} // namespace shell::xp
