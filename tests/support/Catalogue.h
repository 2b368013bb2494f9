#pragma once

// The messages of the common services as the demo library words them, and the library's
// name as system parameter 1, loaded in memory as LIB_LoadBaseData would load them.

#include "core/LibBaseData.h"
#include "core/LibMessage.h"
#include "support/TextTable.h"

namespace ravstat::test {

inline const QString LibraryName = QStringLiteral("演示大学图书馆");

inline void loadCommonCatalogue()
{
    g_arrMsgTable = textTable(
        {QStringLiteral("MSG_ID"), QStringLiteral("MSG_CONTENT")},
        {{QStringLiteral("ECM504"), QStringLiteral("您没有使用该功能[%S]的权限！")},
         {QStringLiteral("ECM206"), QStringLiteral("程序运行出错，详细信息已写入日志文件。")},
         {QStringLiteral("ECM205"), QStringLiteral("数值溢出！")},
         {QStringLiteral("ECM204"), QStringLiteral("无效的过程调用或参数！")},
         {QStringLiteral("ECM012"), QStringLiteral("数据库操作失败，详细信息已写入日志文件。")},
         {QStringLiteral("ECM011"), QStringLiteral("该记录已被其他数据引用，不能删除！")},
         {QStringLiteral("ECM010"), QStringLiteral("数据重复，不能保存！")},
         {QStringLiteral("ECM002"), QStringLiteral("系统运行出错，请与系统管理员联系！")},
         {QStringLiteral("WCF011"), QStringLiteral("文件已存在，是否覆盖？")}});
    g_arrSysPara = textTable({QStringLiteral("SYS_PARA_CODE"), QStringLiteral("SYS_PARA_VALUE")},
                             {{QStringLiteral("1"), LibraryName}});
}

} // namespace ravstat::test
