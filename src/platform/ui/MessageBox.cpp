#include "platform/ui/MessageBox.h"

#include "platform/ui/Beep.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace platform::ui {

namespace {

MessageBoxResponder &responder()
{
    static MessageBoxResponder current;
    return current;
}

QMessageBox::Icon qtIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Stop:
        return QMessageBox::Critical;
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Exclamation:
        return QMessageBox::Warning;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::None:
        return QMessageBox::NoIcon;
    }
    return QMessageBox::Critical;
}

} // namespace

int showMessageBox(const QString &title, const QString &text, const MessageBoxStyle &style)
{
    if (style.beep)
        beep();

    QMessageBox box(qtIcon(style.icon), title, text);
    box.setWindowModality(Qt::ApplicationModal);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    const bool yesNo = style.buttons == MessageButtons::YesNoCancel;
    QPushButton *ok = box.addButton(yesNo ? QMessageBox::Yes : QMessageBox::Ok);
    QPushButton *no = yesNo ? box.addButton(QMessageBox::No) : nullptr;
    QPushButton *cancel = nullptr;
    if (style.buttons != MessageButtons::Ok) {
        cancel = box.addButton(QMessageBox::Cancel);
        box.setEscapeButton(cancel);
        box.setDefaultButton(style.cancelIsDefault ? cancel : ok);
    } else {
        box.setEscapeButton(ok);
        box.setDefaultButton(ok);
    }

    if (responder()) {
        QTimer::singleShot(0, &box, [&box] {
            responder()(box);
            if (box.isVisible())
                box.close();
        });
    }
    box.exec();
    if (box.clickedButton() == ok || !cancel)
        return yesNo ? MessageYes : MessageOk;
    if (no && box.clickedButton() == no)
        return MessageNo;
    return MessageCancel;
}

void setMessageBoxResponder(MessageBoxResponder newResponder)
{
    responder() = std::move(newResponder);
}

} // namespace platform::ui
