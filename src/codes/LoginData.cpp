/*
 * Runs the loaders of the code modules in a fixed order at login and answers a failure with -1.
 * The first failure ends the sequence, so the loaders after it do not run.
 */
#include "codes/LoginData.h"

#include "codes/basCF_TJinit.h"
#include "codes/basCodeFunc.h"
#include "codes/basLT_TJinit.h"
#include "codes/basQK_TJinit.h"
#include "codes/basStatItems.h"
#include "core/LibError.h"
#include "core/LibMessage.h"
#include "marc/BMMarcIdxPara.h"

using namespace Qt::StringLiterals;

namespace {

int startFailed()
{
    LIB_MsgBox(u"系统初始化出错，启动失败！"_s);
    return -1;
}

} // namespace

int LoadFirstLoginData()
{
    if (InitBaseCode() < 0 || BM_InitMarcIdxPara() < 0)
        return startFailed();
    // InitOperLocation only leaves the error state set, so the error is shown here.
    if (InitOperLocation() < 0) {
        LIB_ShowError();
        return -1;
    }
    LoadReaderFieldCaptions();
    // LoadItemLists has already shown its own error.
    if (LoadItemLists() < 0)
        return -1;
    if (InitItemStatus() < 0 || InitQKPubl(u"-1"_s) < 0 || InitQKFreq() < 0 || InitCFCode() < 0)
        return startFailed();
    return 0;
}

int LoadReLoginData()
{
    if (InitWorkerPubl() == 0)
        return 0;
    g_arrWorkerPublTbl = QueryResult();
    LIB_ShowError();
    return -1;
}
