/*
 * Shows a fixed text over a progress bar that two timers drive from one shared counter,
 * m_position. The faster timer shows the counter and moves it on, the slower one shows it without
 * changing it. Both handlers let pending events run before they read the counter, so a tick
 * handled in between has finished its own step by then.
 */
#include "shell/libWaitMsg.h"

#include "core/LibText.h"
#include "platform/ui/DoEvents.h"
#include "shell/WindowTwips.h"
#include "shell/Xp_ProgressBar.h"

#include <QLabel>

using shell::twipsRect;

libWaitMsg::libWaitMsg(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , lbls(new QLabel(QStringLiteral("Searching"), this))
    , Xp_ProgressBar1(new Xp_ProgressBar(this))
{
    setObjectName(QStringLiteral("libWaitMsg"));
    setWindowTitle(QStringLiteral(" "));
    resize(shell::twipsSize(this, 4575, 555));
    lbls->setObjectName(QStringLiteral("lbls"));
    lbls->setGeometry(twipsRect(this, 15, 30, 4560, 180));
    lbls->setAlignment(Qt::AlignCenter);
    QPalette red = lbls->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    lbls->setPalette(red);
    Xp_ProgressBar1->setGeometry(twipsRect(this, 0, 240, 4575, 330));
    Xp_ProgressBar1->ReadProperties({{QStringLiteral("Style"), 1}, {QStringLiteral("ProgressLook"), 1}});
    Timer1.setInterval(10);
    Timer2.setInterval(50);
    connect(&Timer1, &QTimer::timeout, this, &libWaitMsg::Timer1_Timer);
    connect(&Timer2, &QTimer::timeout, this, &libWaitMsg::Timer2_Timer);

    // load
    setEnabled(false);
    LIB_CenterForm(this, 0);
    lbls->setText(QStringLiteral("Searching..."));
    Xp_ProgressBar1->setMax(100);
    Timer1.start();
    Timer2.start();
}

void libWaitMsg::Timer1_Timer()
{
    platform::ui::doEvents();
    // The counter is already one past the value shown: showing 99 leaves 100, and the next tick
    // turns that into 0.
    if (m_position == 100)
        m_position = 0;
    Xp_ProgressBar1->setValue(m_position);
    ++m_position;
}

void libWaitMsg::Timer2_Timer()
{
    platform::ui::doEvents();
    Xp_ProgressBar1->setMax(100);
    // This is the value the next Timer1 tick would take, so the bar may stand one step ahead, at
    // 100 at the most, which is still within the maximum set above.
    Xp_ProgressBar1->setValue(m_position);
}

void libWaitMsg::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Only the widths follow the window; the heights and positions stay as the constructor set
    // them.
    lbls->resize(width(), lbls->height());
    Xp_ProgressBar1->resize(width(), Xp_ProgressBar1->height());
}
