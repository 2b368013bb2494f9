/*
 * Builds two overlapping labels with the same text in two colours and lets a one-second timer hide
 * and show them together. The constructor does all the setup and starts the timer, but leaves
 * showing the window to its caller. The ticks arrive through the event loop, so the blinking
 * stands still while the caller works without letting events run.
 */
#include "shell/frmWaitMsg.h"

#include "core/LibText.h"
#include "platform/ui/DoEvents.h"
#include "shell/WindowTwips.h"

#include <QLabel>

using shell::twipsRect;

frmWaitMsg::frmWaitMsg(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmWaitMsg"));
    setWindowTitle(QStringLiteral(" "));
    resize(shell::twipsSize(this, 5790, 480));

    QFont font(QStringLiteral("黑体"), 18);
    font.setBold(true);
    font.setItalic(true);
    const QRect places[] = {twipsRect(this, 0, 0, 5715, 360), twipsRect(this, 15, 30, 5685, 360)};
    const QColor colours[] = {QColor(0x00, 0x00, 0xFF), QColor(0xC0, 0xC0, 0xFF)};
    // Children made later lie above earlier ones, so the shadow (1) comes first. It also fills its
    // background and would cover the blue text if it were made last.
    for (int i = 1; i >= 0; --i) {
        QLabel *label = new QLabel(QStringLiteral("strWaitMsg"), this);
        label->setObjectName(QStringLiteral("lblMsg(%1)").arg(i));
        label->setGeometry(places[i]);
        label->setAlignment(Qt::AlignCenter);
        label->setFont(font);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, colours[i]);
        label->setPalette(palette);
        label->setAutoFillBackground(i == 1);
        lblMsg[size_t(i)] = label;
    }
    connect(&tmrBlink, &QTimer::timeout, this, &frmWaitMsg::tmrBlink_Timer);

    // load
    setEnabled(false);
    LIB_CenterForm(this, 0);
    tmrBlink.start(1000);
    platform::ui::doEvents();
}

void frmWaitMsg::tmrBlink_Timer()
{
    // blnBlink holds the visibility that this tick sets, not the present one. It starts false, so
    // the first tick hides the labels and the second shows them again.
    for (QLabel *label : lblMsg)
        label->setVisible(blnBlink);
    blnBlink = !blnBlink;
}
