/*
 * Runs a toast through its life with three timers and a phase. The constructor places the window,
 * shows it masked to its bottom pixel row and starts Timer1, which widens the mask; Timer2 then
 * counts the seconds and asks for the close. closeEvent refuses that first request and starts the
 * fade, whose last tick calls close() again in the Faded phase, and only then is the close
 * accepted and the object deleted.
 */
#include "shell/frmPush.h"

#include "shell/WindowTwips.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QToolButton>

using shell::twipsRect;

namespace {

// The title bar is the toast's own, so that the reveal uncovers it with the rest.
constexpr int CaptionHeight = 18;

// A blue disc with a white "i": the 2 by 5 bar is its stem and the 2 by 2 square above it the dot,
// both centred on x = 8.
QIcon noticeIcon()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(0x1E, 0x5A, 0xB4));
    painter.setBrush(QColor(0x3C, 0x82, 0xDC));
    painter.drawEllipse(QRectF(1, 1, 14, 14));
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(7, 7, 2, 5));
    painter.drawRect(QRectF(7, 4, 2, 2));
    return QIcon(pixmap);
}

} // namespace

// On a 1920 by 1080 screen with a work area 1040 high, a toast of 257 by 75 goes to (1663, 965).
// The sums use x plus width because QRect::right() is one pixel less.
QPoint toastPosition(const QRect &screen, const QRect &workArea, const QSize &size)
{
    return {screen.x() + screen.width() - size.width(),
            workArea.y() + workArea.height() - size.height()};
}

frmPush::frmPush(QWidget *parent)
    // a tip window is never activated and stands above the others
    : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint
                          | Qt::WindowDoesNotAcceptFocus)
    , lblInfo(new QLabel(this))
{
    setObjectName(QStringLiteral("frmPush"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    // The toast has to be created with new, since Qt deletes it after the accepted close.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("提示信息"));
    setWindowIcon(noticeIcon());
    setFixedSize(shell::twipsSize(this, 3855, 1125));
    setAutoFillBackground(true);
    QPalette tip = palette();
    tip.setColor(QPalette::Window, tip.color(QPalette::ToolTipBase));
    setPalette(tip);

    auto *closeBox = new QToolButton(this);
    closeBox->setObjectName(QStringLiteral("closeBox"));
    closeBox->setText(QStringLiteral("×"));
    closeBox->setAutoRaise(true);
    closeBox->setFocusPolicy(Qt::NoFocus);
    closeBox->setGeometry(width() - CaptionHeight, 0, CaptionHeight, CaptionHeight);
    connect(closeBox, &QToolButton::clicked, this, &QWidget::close);

    QRect info = twipsRect(this, 75, 135, 3690, 900).translated(0, CaptionHeight);
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    // The text area is moved down by the title bar's height and can then reach past the window. At
    // 96 dpi it starts at y = 27 and is 60 high in a window of 75, so it is cut to 48.
    lblInfo->setGeometry(info.intersected(rect()));
    lblInfo->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lblInfo->setWordWrap(true);
    lblInfo->setFont(QFont(QStringLiteral("宋体"), 12));
    QPalette red = lblInfo->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    lblInfo->setPalette(red);

    Timer1.setInterval(10);
    connect(&Timer1, &QTimer::timeout, this, &frmPush::Timer1_Timer);
    connect(&Timer2, &QTimer::timeout, this, &frmPush::Timer2_Timer);
    connect(&tmrFade, &QTimer::timeout, this, &frmPush::tmrFade_Timer);

    // load
    QScreen *screen = QGuiApplication::primaryScreen();
    // Needs the final size, so it follows setFixedSize.
    move(toastPosition(screen->geometry(), screen->availableGeometry(), size()));
    m_bandLeft = 0;
    m_bandRight = width();
    m_movingEdge = height() - 1;
    // nothing shows before the first tick uncovers the bottom band
    setMask(QRegion(m_bandLeft, m_movingEdge, m_bandRight - m_bandLeft, height() - m_movingEdge));
    show();
    Timer1.start();
}

void frmPush::Timer1_Timer()
{
    // With a height of 75 the edge starts at 74 and goes 64, 54 and so on to 4; the eighth tick
    // gives -6 and ends the reveal.
    m_movingEdge -= m_revealStep;
    if (m_movingEdge <= 0) {
        Timer1.stop();
        clearMask();
        // The countdown starts only when the whole toast is visible, so the reveal does not
        // shorten the display time.
        Timer2.start(1000);
        return;
    }
    setMask(QRegion(m_bandLeft, m_movingEdge, m_bandRight - m_bandLeft, height() - m_movingEdge));
}

void frmPush::Timer2_Timer()
{
    ++m_secondsShown;
    // The tenth tick asks for the close; closeEvent then stops this timer, so the request is not
    // repeated.
    if (m_secondsShown >= m_lifetime)
        close();
}

void frmPush::closeEvent(QCloseEvent *event)
{
    if (m_phase == Phase::Faded) {
        event->accept();
        return;
    }
    event->ignore();
    // A further request during the fade is dropped; otherwise it would set the opacity back to
    // full and start the fade again.
    if (m_phase == Phase::Fading)
        return;
    m_phase = Phase::Fading;
    // The close box also works during the reveal. Timer1 stops then, and the toast fades with just
    // the part uncovered so far.
    Timer1.stop();
    Timer2.stop();
    m_alpha = 255;
    // The first step is taken at once, without waiting for the timer.
    tmrFade_Timer();
    tmrFade.start(m_fadeDelay);
}

// 255, 245, ... 15: 25 steps, then the window closes.
void frmPush::tmrFade_Timer()
{
    if (m_alpha < 10) {
        tmrFade.stop();
        // The phase has to change before close(), or closeEvent would refuse this request as well.
        m_phase = Phase::Faded;
        close();
        return;
    }
    setWindowOpacity(m_alpha / 255.0);
    m_alpha -= 10;
}

void frmPush::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect caption(0, 0, width(), CaptionHeight);
    painter.fillRect(caption, palette().highlight());
    windowIcon().paint(&painter, QRect(2, 1, 16, 16));
    painter.setPen(palette().color(QPalette::HighlightedText));
    // The title starts at 22, past the icon that ends at 18, and stops short of the close box on
    // the right.
    painter.drawText(caption.adjusted(22, 0, -CaptionHeight, 0), Qt::AlignVCenter | Qt::AlignLeft,
                     windowTitle());
    painter.setPen(palette().color(QPalette::Mid));
    // The outline is one pixel smaller each way because drawRect with a one-pixel pen would
    // otherwise draw its right and bottom lines outside the window.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
