/*
 * Loads the message and system parameter tables into globals and answers questions about
 * parameters and worker rights from tables in memory. LIB_LoadBaseData() has to succeed before
 * LIB_GetSysPara() can find anything. Both right checks go through rightOf() and differ only in
 * the message.
 */
#include "core/LibBaseData.h"

#include "core/LibError.h"
#include "core/LibMessage.h"
#include "core/LibQuery.h"
#include "core/LibWorker.h"

namespace {

// NotLoaded is kept apart from Missing so that LIB_CheckRight() refuses without a message when
// there is no rights table.
enum class Right { Granted, Missing, NotLoaded };

// The worker "ROOT" holds every right.
Right rightOf(const QString &moduleCode)
{
    // Tested first, so ROOT passes even when no rights are loaded.
    if (g_strWorkerNo == QLatin1StringView("ROOT"))
        return Right::Granted;
    if (!g_arrUserRights.hasGrid())
        return Right::NotLoaded;
    for (int row = 2; row < g_arrUserRights.recordCount() + 2; ++row) {
        if (g_arrUserRights.text(0, row) == moduleCode)
            return Right::Granted;
    }
    return Right::Missing;
}

} // namespace

int LIB_LoadBaseData()
{
    g_strSQL = QStringLiteral("SELECT msg_id, msg_content FROM msg_mst ORDER BY msg_id DESC");
    // A failure here ends the load, and the parameters are not read.
    if (LIB_DB_Select(g_strSQL, g_arrMsgTable) != 0) {
        LIB_ShowError();
        return -1;
    }
    g_strSQL = QStringLiteral(
        "SELECT sys_para_code,sys_para_value FROM sys_comm_para ORDER BY sys_para_code");
    if (LIB_DB_Select(g_strSQL, g_arrSysPara) != 0) {
        LIB_ShowError();
        return -1;
    }
    return 0;
}

QVariant LIB_GetSysPara(int number)
{
    // An unloaded table gives an empty string, an unknown number an invalid QVariant, so a caller
    // can tell them apart with isValid().
    if (!g_arrSysPara.hasGrid() || g_arrSysPara.fieldCount() < 2)
        return QString();
    for (int row = 2; row < g_arrSysPara.recordCount() + 2; ++row) {
        // matched as a number, so that a stored "01" answers 1
        bool numeric = false;
        const double code = g_arrSysPara.text(0, row).trimmed().toDouble(&numeric);
        if (numeric && code == number)
            return g_arrSysPara.text(1, row);
    }
    return QVariant();
}

bool LIB_CheckRight(const QString &moduleCode, bool showMessage)
{
    const Right right = rightOf(moduleCode);
    if (right == Right::Missing && showMessage)
        LIB_MsgBox(QStringLiteral("ECM504") + moduleCode);
    return right == Right::Granted;
}

bool LIB_HasRight(const QString &moduleCode)
{
    return rightOf(moduleCode) == Right::Granted;
}
