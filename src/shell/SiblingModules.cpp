/*
 * Finds a sibling module by its menu key, then either raises its running window or starts its
 * program, and opens the online pages in the browser. The program's name comes from the settings,
 * with the table's entry as the default, and is resolved against the program folder g_arrPaths[0].
 * A started program is handed the current worker's number and password.
 */
#include "shell/SiblingModules.h"

#include "core/LibBaseData.h"
#include "core/LibConfig.h"
#include "core/LibLinks.h"
#include "core/LibMessage.h"
#include "core/LibWorker.h"
#include "shell/ModuleLaunch.h"
#include "shell/ModuleServer.h"
#include "shell/ModuleTitle.h"

#include <QDir>
#include <QUrl>
#include <QUrlQuery>

namespace shell {

namespace {

constexpr SiblingModule Modules[] = {
    {u"mnuJumpCF", u"采访", u"CF", u"ravcf"},
    {u"mnuJumpBM", u"编目", u"BM", u"ravbm"},
    {u"mnuJumpDC", u"典藏", u"DC", u"ravdc"},
    {u"mnuJumpLTJH", u"流通借还", u"LTJH", u"ravltjh"},
    {u"mnuJumpLTGL", u"流通管理", u"LTGL", u"ravltgl"},
    {u"mnuJumpLTYL", u"流通阅览", u"LTYL", u"ravltyl"},
    {u"mnuJumpLTWT", u"流通委托", u"LTWT", u"ravltwt"},
    {u"mnuJumpQK", u"连续出版物", u"QK", u"ravqk"},
    {u"mnuJumpSYS", u"系统管理", u"SYS", u"ravsys"},
    {u"mnuJumpTJ", u"统计", u"TJ", u"ravstat"},
};

constexpr int WebServiceParameter = 2;

QString makerSite()
{
    return platform::settings::getSetting(SETTING_MAKER_SITE).toString();
}

// The module's program as the settings name it.
QString programSetting(const SiblingModule &module)
{
    return platform::settings::getSetting(ModuleProgramSection.toString(), module.programSetting.toString(),
                                          module.defaultProgram.toString())
        .toString();
}

} // namespace

// The pointer leads into the static table, so it stays valid and is not to be deleted; keys must
// match in case too.
const SiblingModule *findSiblingModule(QStringView key)
{
    for (const SiblingModule &module : Modules) {
        if (module.key == key)
            return &module;
    }
    return nullptr;
}

QString siblingProgramPath(const SiblingModule &module)
{
    // With the folder /opt/lib, "ravcf" gives /opt/lib/ravcf; an absolute setting is returned
    // unchanged. An empty result means that there is nothing to start.
    const QString file = programSetting(module);
    if (QDir::isAbsolutePath(file))
        return file;
    // without the program folder there is no program to start
    if (g_arrPaths[0].isEmpty() || file.isEmpty())
        return QString();
    return QDir(g_arrPaths[0]).absoluteFilePath(file);
}

ModuleSwitch switchToModule(const SiblingModule &module)
{
    if (raiseRunningModule(familyWindowTitle(module.word)))
        return ModuleSwitch::Raised;
    const QString program = siblingProgramPath(module);
    // An empty path ends the test before startWithPassword is called.
    if (program.isEmpty()
        || !startWithPassword(program, {PasswordStdinOption.toString(), g_strWorkerNo},
                              g_strWorkerPassword, LaunchWait::No)) {
        // without a program folder only the program's name is known
        const QString sought = program.isEmpty() ? programSetting(module) : program;
        // The two-argument arg() fills both places in one pass, so a "%1" inside the program's
        // name stays as it is.
        LIB_MsgBox(QStringLiteral("E不能切换到“%1”模块：没有找到可以启动的程序 %2").arg(module.word, sought));
        return ModuleSwitch::NotStarted;
    }
    return ModuleSwitch::Started;
}

void openOnlineManual()
{
    // the password stays out of the address, which browsers keep in their history
    QUrl url(LIB_GetSysPara(WebServiceParameter).toString() + QStringLiteral("/manual/login.php"));
    QUrlQuery query;
    // Encoded beforehand because QUrlQuery leaves a "+" alone, which a form-decoding server reads
    // as a space: "A+1" goes out as "A%2B1".
    query.addQueryItem(QStringLiteral("wkr_id"), QString::fromLatin1(QUrl::toPercentEncoding(g_strWorkerNo)));
    url.setQuery(query);
    LIB_OpenWebPage(url);
}

void openMakerHomePage()
{
    LIB_OpenWebPage(QUrl(makerSite()));
}

void openMakerUpdatePage()
{
    LIB_OpenWebPage(QUrl(makerSite() + QStringLiteral("/update.php")));
}

} // namespace shell
