#pragma once

// Waits for a widget's first painting: the page view goes on with its layout after its first
// drawing, which the benches do not time.

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace bench {

class FirstPaint final : public QObject
{
public:
    explicit FirstPaint(QWidget *widget) { widget->installEventFilter(this); }
    // Runs the events until the widget has been painted.
    void wait()
    {
        while (!m_painted)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Seen before the widget paints; wait() returns once it has.
        if (event->type() == QEvent::Paint)
            m_painted = true;
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_painted = false;
};

} // namespace bench
