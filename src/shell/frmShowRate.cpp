/*
 * Shows the progress of a long operation and refuses to close until its driver calls unload().
 * ShowRateBar maps a floating-point range onto the integer steps of QProgressBar, recalculating
 * after every change. The driver calls Form_Load once, writes to the public labels and bar as it
 * works, and listens for CancelOper; Cancel only sends that signal and neither stops the work nor
 * closes the window.
 */
#include "shell/frmShowRate.h"

#include "core/LibConfig.h"
#include "core/LibLog.h"
#include "core/LibText.h"
#include "platform/ui/DoEvents.h"
#include "shell/WindowTwips.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMovie>
#include <QPushButton>

using shell::twipsRect;

namespace {

// the bar's steps on the screen
constexpr int BarSteps = 1000;

// Appended to a folder path without a separator, so that path has to end in one.
const QString ClipFile = QStringLiteral("CF/FileMove.avi");

} // namespace

ShowRateBar::ShowRateBar(QWidget *parent)
    : QProgressBar(parent)
{
    setRange(0, BarSteps);
    setTextVisible(false);
    refresh();
}

void ShowRateBar::setMin(float min)
{
    m_min = min;
    refresh();
}

void ShowRateBar::setMax(float max)
{
    m_max = max;
    refresh();
}

// Hides QProgressBar::setValue(int), which is not virtual: a call through a QProgressBar pointer
// would bypass m_value and the scaling.
void ShowRateBar::setValue(float value)
{
    m_value = value;
    refresh();
}

void ShowRateBar::refresh()
{
    const double span = double(m_max) - double(m_min);
    // A range from 0 to 250 with the value 50 gives 0.2, step 200 of 1000. An empty or reversed
    // range, which can occur between setMin and setMax, gives 0 instead of a division by zero.
    const double share = span > 0 ? (double(m_value) - double(m_min)) / span : 0.0;
    // The bound keeps a value outside the range at an end of the bar. The class name is needed: a
    // plain setValue would call the override above, which calls refresh again without end.
    QProgressBar::setValue(qBound(0, qRound(share * BarSteps), BarSteps));
}

frmShowRate::frmShowRate(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowStaysOnTopHint)
    , lblCount(new QLabel(this))
    , lblRemain(new QLabel(this))
    , prgTime(new ShowRateBar(this))
    , anmMove(new QLabel(this))
    , Label2(new QLabel(QStringLiteral("还剩:"), this))
    , cmdCancel(new QPushButton(QStringLiteral("取消(&C)"), this))
{
    setObjectName(QStringLiteral("frmShowRate"));
    setWindowTitle(QStringLiteral("采访系统"));
    setFixedSize(shell::twipsSize(this, 5820, 2205));

    anmMove->setObjectName(QStringLiteral("anmMove"));
    anmMove->setGeometry(twipsRect(this, 315, 165, 5160, 765));
    anmMove->setAlignment(Qt::AlignCenter);
    lblCount->setObjectName(QStringLiteral("lblCount"));
    lblCount->setGeometry(twipsRect(this, 165, 1155, 2055, 240));
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(twipsRect(this, 165, 1440, 1050, 240));
    lblRemain->setObjectName(QStringLiteral("lblRemain"));
    lblRemain->setGeometry(twipsRect(this, 780, 1440, 1530, 240));
    prgTime->setObjectName(QStringLiteral("prgTime"));
    prgTime->setGeometry(twipsRect(this, 135, 1725, 4230, 315));
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setGeometry(twipsRect(this, 4575, 1725, 1080, 330));

    connect(cmdCancel, &QPushButton::clicked, this, &frmShowRate::CancelOper);
}

void frmShowRate::Form_Load()
{
    if (m_loaded)
        return;
    // Set before doEvents, which can run other handlers; a second call made from one of them
    // returns at once.
    m_loaded = true;
    LIB_CenterForm(this, 0);
    show();
    // Lets the window paint now, before the clip is opened and the caller's loop keeps the thread
    // busy.
    platform::ui::doEvents();

    const QString clipPath = LIB_GetSysVar(14).toString() + ClipFile;
    m_clip = new QMovie(clipPath, QByteArray(), this);
    if (!m_clip->isValid()) {
        LIB_WriteLogFile(QStringLiteral("frmShowRate.Form_Load"),
                         clipPath + QStringLiteral(": ") + m_clip->lastErrorString());
        delete m_clip;
        // Null marks the window as having no animation; unload tests for it before stopping the
        // clip.
        m_clip = nullptr;
        return;
    }
    anmMove->setMovie(m_clip);
    // the clip repeats without end
    connect(m_clip, &QMovie::finished, m_clip, &QMovie::start);
    m_clip->start();
}

void frmShowRate::unload()
{
    if (m_clip)
        m_clip->stop();
    // Has to precede close(), since closeEvent accepts only with this flag set. The object
    // outlives the close, as no WA_DeleteOnClose is set here, but m_loaded stays true, so showing
    // progress again takes a new window.
    m_unloading = true;
    close();
}

// Also refuses a close() from other code, such as the main window closing the other windows, until
// unload() has been called.
void frmShowRate::closeEvent(QCloseEvent *event)
{
    if (m_unloading)
        event->accept();
    else
        event->ignore();
}
