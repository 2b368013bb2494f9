#pragma once

// A small borderless window "Searching..." over a painted bar whose block runs without end;
// it takes no input and stays above the other windows until its opener closes it.

#include <QTimer>
#include <QWidget>

class QLabel;
class Xp_ProgressBar;

class libWaitMsg final : public QWidget
{
    Q_OBJECT

public:
    // Loads the window centred on the screen with both timers running; the opener shows it.
    explicit libWaitMsg(QWidget *parent = nullptr);

    // The ticks of the two timers: Timer1 (10 ms) moves the bar through 0 to 99, Timer2
    // (50 ms) shows the position again. Each lets the pending events run first.
    void Timer1_Timer();
    void Timer2_Timer();

    QLabel *lbls;
    Xp_ProgressBar *Xp_ProgressBar1;
    QTimer Timer1;
    QTimer Timer2;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    qint32 m_position = 0;
};
