/*
 * Drives the progress window: it passes the range and position on to the window's bar and works
 * out the texts for the count and the time left. Access to the bar, labels and title goes through
 * frmRate(), which calls Form_Load first. Show records the start time and ValueAdd measures from
 * it, so Show has to come before the first row. Cancel in the window sets a flag, which the
 * calling loop has to test itself.
 */
#include "shell/clsProgressBar.h"

#include "shell/frmShowRate.h"

#include <QElapsedTimer>
#include <QLabel>

#include <cmath>

namespace {

// One clock shared by all drivers; an empty function stands for the monotonic timer in now().
clsProgressBar::Clock &estimateClock()
{
    static clsProgressBar::Clock current;
    return current;
}

// A run that passes midnight keeps counting forwards.
qint64 now()
{
    // The timer starts at the first call, so a single reading means nothing by itself; the code
    // uses the difference of two.
    if (estimateClock())
        return estimateClock()();
    static QElapsedTimer monotonic;
    if (!monotonic.isValid())
        monotonic.start();
    return monotonic.elapsed();
}

// Seven significant digits hide the rounding of single precision: 0.1 stays "0.1" instead of
// showing the stray digits of its double value, and 200 shows without decimals.
QString shortest(float number)
{
    return QString::number(double(number), 'g', 7);
}

} // namespace

clsProgressBar::clsProgressBar()
    : m_frmRate(std::make_unique<frmShowRate>())
{
    // The lambda holds this, which stays valid because the driver cannot be copied and destroys
    // the window in its destructor.
    QObject::connect(m_frmRate.get(), &frmShowRate::CancelOper, m_frmRate.get(),
                     [this] { m_bInterrupt = true; });
}

clsProgressBar::~clsProgressBar()
{
    m_frmRate->unload();
    m_frmRate.reset();
    // The pointer is null if the locked window was deleted in the meantime.
    if (m_objLockSource)
        m_objLockSource->setEnabled(true);
}

frmShowRate &clsProgressBar::frmRate()
{
    m_frmRate->Form_Load();
    return *m_frmRate;
}

float clsProgressBar::Max()
{
    return frmRate().prgTime->Max();
}

void clsProgressBar::setMax(double max)
{
    if (max != 0)
        frmRate().prgTime->setMax(float(max));
}

float clsProgressBar::Min()
{
    return frmRate().prgTime->Min();
}

void clsProgressBar::setMin(double min)
{
    frmRate().prgTime->setMin(float(min));
}

float clsProgressBar::value()
{
    return frmRate().prgTime->value();
}

void clsProgressBar::setValue(double value)
{
    frmRate().prgTime->setValue(float(value));
}

void clsProgressBar::ValueAdd(qint16 step)
{
    ShowRateBar &bar = *frmRate().prgTime;
    const float position = bar.value() + float(step);
    bar.setValue(position >= bar.Max() ? bar.Max() : position);

    const qint64 elapsedSeconds = (now() - m_dtStart) / 1000;
    const double max = bar.Max();
    const double at = bar.value();
    // Assumes that the remaining rows take as long as those done: at 50 of 200 after 10 seconds,
    // 10 * 150 / 50 gives 30, shown as "00:00:30". Position 0 would divide by zero, so NAN stands
    // for "unknown" and gives an empty text.
    const double left = at != 0 ? std::nearbyint(double(elapsedSeconds) * (max - at) / at) : NAN;
    frmRate().lblRemain->setText(formatTimeLeft(left));
    frmRate().lblCount->setText(QStringLiteral("总计 ") + shortest(bar.Max()) + QStringLiteral("条")
                                + QStringLiteral(", 现 ") + shortest(bar.value())
                                + QStringLiteral("条"));
}

QString clsProgressBar::Title()
{
    return frmRate().windowTitle();
}

void clsProgressBar::setTitle(const QString &title)
{
    frmRate().setWindowTitle(title);
}

bool clsProgressBar::CountVisible()
{
    // isHidden tells the label's own setting; isVisible would also be false while the window
    // itself is not shown.
    return !frmRate().lblCount->isHidden();
}

void clsProgressBar::setCountVisible(bool visible)
{
    frmRate().lblCount->setVisible(visible);
}

void clsProgressBar::Show()
{
    frmRate().show();
    // Taken after the window is shown, so that opening it does not count towards the estimate.
    m_dtStart = now();
}

void clsProgressBar::SetLockSource(QWidget *source)
{
    m_objLockSource = source;
    if (source)
        source->setEnabled(false);
}

void clsProgressBar::setClock(Clock newClock)
{
    estimateClock() = std::move(newClock);
}

QString formatTimeLeft(double seconds)
{
    // Tested before the conversion below, as turning NAN into an integer is undefined. 3725
    // seconds give 1, 62 % 60 = 2 and 5, so "01:02:05".
    if (!std::isfinite(seconds))
        return QString();
    // a position set beyond the maximum leaves nothing to do
    const qint64 total = qMax<qint64>(0, qint64(seconds));
    const QChar zero(u'0');
    return QStringLiteral("%1:%2:%3")
        .arg(total / 3600, 2, 10, zero)
        .arg(total / 60 % 60, 2, 10, zero)
        .arg(total % 60, 2, 10, zero);
}
