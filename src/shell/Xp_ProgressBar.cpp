/*
 * Paints the bar into an off-screen image and copies that image to the window. bar() packs the
 * size, tile size, value and limits; the geometry functions turn them into a list of drawings,
 * which draw() carries out on m_surface with the pictures in pc, and paintEvent shows the result.
 * A resize starts the picture again through resetBar, and a new value continues it through
 * paintValue, both with the same m_painting.
 */
#include "shell/Xp_ProgressBar.h"

#include "platform/ui/MessageBox.h"
#include "shell/XpProgressPictures.h"

#include <QPainter>

using shell::xp::Drawing;
using shell::xp::Picture;

namespace {

void refuse(const QString &message)
{
    platform::ui::MessageBoxStyle style;
    style.icon = platform::ui::MessageIcon::Stop;
    platform::ui::showMessageBox(QStringLiteral("Error"), message, style);
}

// Leaves a property out at its default, so the defaults given here and in ReadProperties have to
// agree: a Max of 100 is not written and reads back as 100.
void writeProperty(QVariantMap &bag, const QString &name, int value, int defaultValue)
{
    if (value != defaultValue)
        bag.insert(name, value);
}

} // namespace

Xp_ProgressBar::Xp_ProgressBar(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Xp_ProgressBar"));
    // Qt then does not clear the background before paintEvent, so the surface has to cover the
    // whole widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
    ReadProperties({});
}

void Xp_ProgressBar::setValue(int value)
{
    if (value > m_max) {
        refuse(QStringLiteral("Value can NOT be higher than Maximum !"));
        return;
    }
    if (value < m_min) {
        refuse(QStringLiteral("Value can NOT be smaller than minimum !"));
        return;
    }
    // Stored before the call of bar(), which copies m_value. Both limits are allowed: in a range
    // of 0 to 100, 100 is painted, while 101 is refused and the old value stays.
    m_value = value;
    draw(shell::xp::paintValue(m_painting, bar(), m_style));
}

void Xp_ProgressBar::setStyle(int style)
{
    m_style = style;
}

void Xp_ProgressBar::setProgressLook(int look)
{
    m_look = look;
    // lookPictures indexes an array without a check. For a look outside 0 to 7, pc keeps the
    // pictures it had.
    if (look >= 0 && look < shell::xp::LookCount)
        pc = shell::xp::lookPictures(look);
}

void Xp_ProgressBar::setMin(int min)
{
    if (min > m_max) {
        refuse(QStringLiteral("Minimum can NOT be biger than maximum !"));
        return;
    }
    if (min < 0) {
        refuse(QStringLiteral("Minimum can NOT be smaller then 0 !"));
        return;
    }
    m_min = min;
}

void Xp_ProgressBar::setMax(int max)
{
    if (max < m_min) {
        refuse(QStringLiteral("Maximum can NOT be smaller than minimum !"));
        return;
    }
    m_max = max;
}

void Xp_ProgressBar::ReadProperties(const QVariantMap &bag)
{
    m_min = bag.value(QStringLiteral("Min"), 0).toInt();
    m_max = bag.value(QStringLiteral("Max"), 100).toInt();
    m_value = bag.value(QStringLiteral("Value"), 0).toInt();
    m_style = bag.value(QStringLiteral("Style"), 0).toInt();
    setProgressLook(bag.value(QStringLiteral("ProgressLook"), 0).toInt());
}

QVariantMap Xp_ProgressBar::WriteProperties() const
{
    QVariantMap bag;
    writeProperty(bag, QStringLiteral("Value"), m_value, 0);
    writeProperty(bag, QStringLiteral("Style"), m_style, 0);
    writeProperty(bag, QStringLiteral("ProgressLook"), m_look, 0);
    writeProperty(bag, QStringLiteral("Min"), m_min, 0);
    writeProperty(bag, QStringLiteral("Max"), m_max, 100);
    return bag;
}

shell::xp::Bar Xp_ProgressBar::bar() const
{
    return {size(), pc[0].size(), m_value, m_min, m_max};
}

void Xp_ProgressBar::draw(const QList<Drawing> &drawings)
{
    // Before the first resize the surface is null, and a painter cannot work on a null image.
    if (m_surface.isNull() || drawings.isEmpty())
        return;
    QPainter painter(&m_surface);
    for (const Drawing &drawing : drawings) {
        switch (drawing.picture) {
        case Picture::Clear:
            painter.fillRect(drawing.target, palette().window());
            break;
        case Picture::Frame:
            painter.drawImage(drawing.target, shell::xp::framePicture(), drawing.source);
            break;
        case Picture::Fill:
            painter.drawImage(drawing.target, pc[2]);
            break;
        case Picture::Middle:
            painter.drawImage(drawing.target, pc[1]);
            break;
        case Picture::Trail:
            painter.drawImage(drawing.target, pc[0]);
            break;
        case Picture::Blank:
            painter.drawImage(drawing.target, shell::xp::blankPicture());
            break;
        }
    }
    update();
}

void Xp_ProgressBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawImage(0, 0, m_surface);
}

void Xp_ProgressBar::resizeEvent(QResizeEvent *)
{
    // The pixels of a new QImage are undefined, so the bar is drawn afresh at once.
    m_surface = QImage(size(), QImage::Format_RGB32);
    draw(shell::xp::resetBar(m_painting, bar()));
}
