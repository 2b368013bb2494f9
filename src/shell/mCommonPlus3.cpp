/*
 * Finds the upgrade program, lets the user pick one when the file is missing, and starts it with
 * the worker's number and the module's version. The stored setting wins over the default in the
 * program folder. The password is handed to the launcher apart from the argument list, and the
 * call returns after the program has ended.
 */
#include "shell/mCommonPlus3.h"

#include "addins/mUtility.h"
#include "core/LibConfig.h"
#include "core/LibWorker.h"
#include "platform/ui/MessageBox.h"
#include "shell/ModuleLaunch.h"
#include "shell/ModuleTitle.h"

#include <QFileInfo>

namespace {

QString upgradeProgram()
{
    const QString stored = platform::settings::getSetting(SETTING_UPGRADE_PROGRAM).toString();
    // The two parts are joined as they stand, so g_arrPaths[0] has to end with a path separator.
    return stored.isEmpty() ? g_arrPaths[0] + DefaultUpgradeProgram : stored;
}

} // namespace

void RunUpgrader(const QString &moduleCode, QWidget *owner)
{
    QString program = upgradeProgram();
    if (!QFileInfo::exists(program)) {
        platform::ui::MessageBoxStyle style;
        style.icon = platform::ui::MessageIcon::Question;
        style.buttons = platform::ui::MessageButtons::YesNoCancel;
        const int answer = platform::ui::showMessageBox(
            QStringLiteral("提示"),
            QStringLiteral("没有找到默认的智能升级程序，是否选择新的升级程序文件？"), style);
        if (answer == platform::ui::MessageYes) {
            const QString chosen = ShowOpenFileDialog(owner, QStringLiteral("选择升级执行程序"),
                                                      QStringLiteral("执行程序(*.exe)|*.exe"),
                                                      g_arrPaths[0]);
            // A cancelled file dialog ends the call with the setting unchanged and nothing
            // started.
            if (chosen.isEmpty())
                return;
            platform::settings::saveSetting(SETTING_UPGRADE_PROGRAM, chosen);
            program = chosen;
        }
    }
    // For module "tj", version 3.2 and revision 15 this gives "editions=tj:3.2.0015". Four is the
    // least width of the revision: 12345 would stay whole.
    const QString editions = QStringLiteral("editions=") + moduleCode + u':'
        + QString::number(shell::programMajorVersion()) + u'.'
        + QString::number(shell::programMinorVersion()) + u'.'
        + QStringLiteral("%1").arg(shell::programRevision(), 4, 10, QLatin1Char('0'));
    // its result is not looked at
    shell::startWithPassword(program, {shell::PasswordStdinOption.toString(), g_strWorkerNo, editions},
                             g_strWorkerPassword, shell::LaunchWait::UntilFinished);
}
