#pragma once

// A list of an information window that fills row by row and lets pending window events run
// before each row, so that the user can close the window meanwhile: the close stops the fill,
// and the window is deleted once the fill has unwound, never inside it.

#include <QtGlobal>

#include <functional>

class QWidget;

namespace info {

class InfoListFill
{
public:
    // Runs row(i) for i = 0 .. count - 1. false when the window was closed meanwhile: it is
    // then deleted once control is back in the event loop, and the caller must not touch it.
    bool run(QWidget &window, qint64 count, const std::function<void(qint64)> &row);
    // From the window's close event: a fill that runs is stopped and deletes the window.
    void closeRequested(QWidget &window);
    bool closing() const { return m_closing; }
    // A window set up afresh is no longer closing.
    void reset() { m_closing = false; }

private:
    bool m_closing = false;
    bool m_running = false;
};

} // namespace info
