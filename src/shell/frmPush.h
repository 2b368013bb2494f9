#pragma once

// A notice toast: a small window at the bottom right of the screen, above the taskbar, on
// top of the other windows without taking the focus. It rises into view from its bottom
// edge, shows its red text for ten seconds and fades out whenever it closes.

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QTimer>
#include <QWidget>

class QLabel;

class frmPush final : public QWidget
{
    Q_OBJECT

public:
    // Loads and shows the toast; the caller puts the notice into lblInfo. The window deletes
    // itself once it has closed.
    explicit frmPush(QWidget *parent = nullptr);

    // A tick of the reveal (10 ms), of the countdown (1 s) and of the fade (10 ms).
    void Timer1_Timer();
    void Timer2_Timer();
    void tmrFade_Timer();

    QLabel *lblInfo;
    QTimer Timer1;
    QTimer Timer2;
    QTimer tmrFade;

    // The upper edge of the visible band, in pixels.
    int movingEdge() const { return m_movingEdge; }
    int secondsShown() const { return m_secondsShown; }

protected:
    // A close request, whatever its cause, starts the fade, once; the window closes when
    // the fade has ended.
    void closeEvent(QCloseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    enum class Phase { Showing, Fading, Faded };

    qint16 m_revealStep = 10;
    qint16 m_fadeDelay = 10;
    qint16 m_lifetime = 10;
    qint16 m_secondsShown = 0;
    int m_bandLeft = 0;
    int m_bandRight = 0;
    int m_movingEdge = 0;
    int m_alpha = 255;
    Phase m_phase = Phase::Showing;
};

// The toast's place: its right edge on the screen's right edge, its bottom on the bottom of
// the work area (the screen without the taskbar).
QPoint toastPosition(const QRect &screen, const QRect &workArea, const QSize &size);
