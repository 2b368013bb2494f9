/*
 * Ties the names of the ranking windows to functions that build them; registering creates no
 * window yet. Loans, reservations and entrustments share one class, told apart by the Activity
 * given to it.
 */
#include "reports/rankings/RankingWindows.h"

#include "reports/rankings/ActivityRankingWindow.h"
#include "reports/rankings/frmRedrCountYL.h"
#include "reports/rankings/frmRedrCreditTop.h"
#include "shell/WindowRegistry.h"

using namespace Qt::StringLiterals;
using reports::rankings::Activity;
using reports::rankings::ActivityRankingWindow;

namespace {

// A window whose lists cannot be read stays open with what it has.
template <typename Window>
QWidget *loaded(Window *window)
{
    window->loadLists();
    return window;
}

} // namespace

void registerRankingWindows()
{
    using shell::WindowPlacement;
    const auto activity = [](Activity kind, const QString &name) {
        // Both values are captured by copy, as references to the helper's parameters would dangle
        // once it has returned.
        shell::registerWindow(name, WindowPlacement::MdiChild, [kind, name] {
            auto *window = new ActivityRankingWindow(kind);
            window->setObjectName(name);
            return loaded(window);
        });
    };
    activity(Activity::Loans, u"FrmRedrTop"_s);
    activity(Activity::Reservations, u"FrmRedrOrderTop"_s);
    activity(Activity::Entrustments, u"FrmRedrrelegateTop"_s);
    shell::registerWindow(u"frmRedrCreditTop"_s, WindowPlacement::MdiChild, [] { return loaded(new frmRedrCreditTop); });
    // Registered as an owned window instead of an MDI child, and built without a loadLists call.
    shell::registerWindow(u"frmRedrCountYL"_s, WindowPlacement::Owned, [] { return new frmRedrCountYL; });
}
