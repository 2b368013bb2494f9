#pragma once

// A progress bar painted from small pictures: a framed trough filled from the left with
// tiles (style 0) or crossed by a moving block of three cells (any other style), in one of
// eight looks. It draws only when it is resized and when its value changes; the surface it
// has drawn stays until then.

#include "shell/XpProgressGeometry.h"

#include <QImage>
#include <QVariantMap>
#include <QWidget>

#include <array>

class Xp_ProgressBar final : public QWidget
{
    Q_OBJECT

public:
    explicit Xp_ProgressBar(QWidget *parent = nullptr);

    // A value above Max or below Min is refused with a message; the others are painted.
    int value() const { return m_value; }
    void setValue(int value);
    using QWidget::setStyle;
    int Style() const { return m_style; }
    void setStyle(int style);
    // Looks 0 to 7 take their pictures; any other look is kept without pictures of its own.
    int ProgressLook() const { return m_look; }
    void setProgressLook(int look);
    // Refused with a message above Max or below 0.
    int Min() const { return m_min; }
    void setMin(int min);
    // Refused with a message below Min.
    int Max() const { return m_max; }
    void setMax(int max);

    // The properties as the holding window stores them: "Value", "Style", "ProgressLook",
    // "Min" and "Max", each left out while it has its default. Reading takes them without
    // the checks and without painting; the look takes its pictures.
    void ReadProperties(const QVariantMap &bag);
    QVariantMap WriteProperties() const;

    // What has been drawn.
    const QImage &surface() const { return m_surface; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    shell::xp::Bar bar() const;
    void draw(const QList<shell::xp::Drawing> &drawings);

    int m_value = 0;
    int m_style = 0;
    int m_look = 0;
    int m_min = 0;
    int m_max = 100;
    std::array<QImage, 3> pc;
    shell::xp::Painting m_painting;
    QImage m_surface;
};
