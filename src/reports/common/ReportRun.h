#pragma once

// What every run holds while it counts: the busy pointer, restored however the run ends, and
// the database transaction of the run, rolled back unless the run commits it.

namespace reports {

class RunTransaction final
{
public:
    RunTransaction();
    ~RunTransaction();
    RunTransaction(const RunTransaction &) = delete;
    RunTransaction &operator=(const RunTransaction &) = delete;
    void commit();

private:
    bool m_open = true;
};

} // namespace reports
