#pragma once

// The driver of the progress window for the long row loops. A loop creates one, sets Max and
// Title, calls Show (and SetLockSource with its report window), then for each row yields to
// the event loop once (platform::ui::doEvents), stops when Interrupt is true, and otherwise
// does the row and calls ValueAdd(1). Releasing the driver closes the window and enables the
// locked window again.

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class frmShowRate;

class clsProgressBar final
{
public:
    clsProgressBar();
    ~clsProgressBar();
    clsProgressBar(const clsProgressBar &) = delete;
    clsProgressBar &operator=(const clsProgressBar &) = delete;

    // The bar's range and position, as single-precision numbers. A maximum of 0 is ignored.
    float Max();
    void setMax(double max);
    float Min();
    void setMin(double min);
    float value();
    void setValue(double value);
    // Advances the position by step, at most to the maximum, and shows the count and the
    // estimate of the time left.
    void ValueAdd(qint16 step);

    QString Title();
    void setTitle(const QString &title);
    bool CountVisible();
    void setCountVisible(bool visible);

    // Shows the window and starts the clock of the estimate.
    void Show();
    // True once Cancel has been pressed.
    bool Interrupt() const { return m_bInterrupt; }
    // Disables the window until the driver is released.
    void SetLockSource(QWidget *source);

    // Test seam: the clock of the estimate, in milliseconds; empty for a monotonic clock.
    using Clock = std::function<qint64()>;
    static void setClock(Clock clock);

    // The window, loaded at the first use of the driver (tests).
    frmShowRate &frmRate();

private:
    std::unique_ptr<frmShowRate> m_frmRate;
    bool m_bInterrupt = false;
    qint64 m_dtStart = 0;
    QPointer<QWidget> m_objLockSource;
};

// The estimate "hh:mm:ss" for a number of seconds; the hours go on past 24. Empty when it
// cannot be told (at position 0).
QString formatTimeLeft(double seconds);
