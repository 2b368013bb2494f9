#pragma once

// A borderless window with a large message that blinks once a second: shown for a second,
// hidden for the next. It takes no input and stays until its opener closes it.

#include <QTimer>
#include <QWidget>

#include <array>

class QLabel;

class frmWaitMsg final : public QWidget
{
    Q_OBJECT

public:
    // Loads the window centred on the screen with the blinking started; the opener puts the
    // message into both labels and shows it.
    explicit frmWaitMsg(QWidget *parent = nullptr);

    // A tick of tmrBlink.
    void tmrBlink_Timer();

    // 0: the message in blue; 1: its light-blue shadow behind it.
    std::array<QLabel *, 2> lblMsg{};
    QTimer tmrBlink;

private:
    bool blnBlink = false;
};
