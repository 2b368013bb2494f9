/*
 * Runs a row callback in a loop that also serves window events, and postpones the deletion of a
 * window closed in the middle of it.
 */
#include "info/InfoListFill.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWidget>

namespace info {

bool InfoListFill::run(QWidget &window, qint64 count, const std::function<void(qint64)> &row)
{
    const QPointer<QWidget> self(&window);
    m_running = true;
    for (qint64 i = 0; i < count; ++i) {
        QCoreApplication::processEvents();
        // Tested before m_closing, because the events may have destroyed the window and, with it,
        // this object if the window owns it.
        if (!self)
            return false;
        if (m_closing) {
            m_running = false;
            window.deleteLater();
            return false;
        }
        row(i);
    }
    m_running = false;
    return true;
}

void InfoListFill::closeRequested(QWidget &window)
{
    m_closing = true;
    // the fill deletes the window once it sees the flag
    if (m_running)
        window.setAttribute(Qt::WA_DeleteOnClose, false);
}

} // namespace info
