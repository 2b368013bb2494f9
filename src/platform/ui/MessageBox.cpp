#include "platform/ui/MessageBox.h"

#include "platform/ui/Beep.h"
#include "platform/ui/MessageBoxTitle.h"

#include <QApplication>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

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

// A window manager cuts a title that is wider than the box's title bar leaves room for, beside
// the bar's icon and buttons; a short message would otherwise give a box that narrow.
void keepTitleWhole(QMessageBox &box, const QString &title)
{
    auto *grid = qobject_cast<QGridLayout *>(box.layout());
    if (!grid)
        return;
    const QFontMetrics metrics(box.font());
    grid->addItem(new QSpacerItem(titleWidthNeeded(metrics, title), 0, QSizePolicy::Fixed, QSizePolicy::Minimum),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

// The box belongs to the window the user works in, as a message box of the system has that
// window for its owner: it shows centred over it and stays in front of it. The window is not
// made the box's parent, which would delete the box with a window that closes while it asks.
void ownByActiveWindow(QMessageBox &box)
{
    const QWidget *active = QApplication::activeWindow();
    if (!active || !active->windowHandle())
        return;
    box.winId();
    box.windowHandle()->setTransientParent(active->windowHandle());
}

} // namespace

int titleWidthNeeded(const QFontMetrics &metrics, const QString &title)
{
    // the bar's own font is often larger than the box's; its icon and three buttons
    return metrics.horizontalAdvance(title) * 5 / 4 + 8 * metrics.height();
}

int showMessageBox(const QString &title, const QString &text, const MessageBoxStyle &style)
{
    if (style.beep)
        beep();

    QMessageBox box(qtIcon(style.icon), title, text);
    box.setWindowModality(Qt::ApplicationModal);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    keepTitleWhole(box, title);
    ownByActiveWindow(box);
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
