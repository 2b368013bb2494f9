/*
 * Loads the search routes from the ini file into the global list, reading numbered keys until one
 * is empty or malformed. The routes are collected in a local list, and the globals are replaced
 * only at the end, whichever way the loop stopped.
 */
#include "marc/BMSearchRoutes.h"

#include "core/LibConfig.h"
#include "core/LibError.h"
#include "core/LibLog.h"
#include "platform/ProfileFile.h"
#include "platform/RuntimeError.h"

using namespace Qt::StringLiterals;

void BM_LoadSearchRoutes()
{
    const QString path = LIB_GetSysVar(17).toString() + u"BM_MarcIDX.ini"_s;
    const platform::ProfileFile file(path);
    QList<SearchRoute> routes;
    for (int i = 0;; ++i) {
        const QString value =
            file.value(u"使用检索途径"_s, QString::number(i + 1).rightJustified(3, u'0'));
        if (value.isEmpty())
            break;
        const qsizetype colon = value.indexOf(u':');
        if (colon < 0) {
            platform::setRuntimeError(platform::RuntimeErrorInvalidCall,
                                      u"Invalid procedure call or argument"_s);
            LIB_ShowError();
            LIB_WriteLogFile(u"BM_LoadSearchRoutes"_s, u"初始化编目数据参数出错，请请恢复cfg\\bm\\baseparam。"_s);
            LIB_WriteLogFile(u"BM_LoadSearchRoutes"_s, u"文件出错在"_s + path);
            break;
        }
        // For "题名:1:x" the name is "题名" and the code "1"; the second section call argument drops
        // ":x".
        routes.append({value.mid(colon + 1).section(u':', 0, 0), value.left(colon)});
    }
    g_arrSearchRoutes = std::move(routes);
    // The count must be set again whenever the list changes.
    g_nSearchRouteCount = qint16(g_arrSearchRoutes.size());
}
