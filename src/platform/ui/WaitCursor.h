#pragma once

namespace platform::ui {

// The hourglass pointer while it lives, restored however the scope ends.
class WaitCursor final
{
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

} // namespace platform::ui
