/*
 * Connects the program to a local updater and to the cloud platform's web page. For the updater, a
 * small ini file is written first, and the program is started only once that file is complete. For
 * the cloud, a visit address is put together from settings and system parameters, with a check
 * value computed over the same library name, and handed to the desktop.
 */
#include "core/LibLinks.h"

#include "core/LibBaseData.h"
#include "core/LibConfig.h"
#include "core/LibMessage.h"
#include "core/clsMD5Chi.h"
#include "platform/text/CodePage.h"
#include "platform/text/UrlEncoding.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QUrl>

namespace {

QString setting(const platform::settings::SettingKey &key)
{
    return platform::settings::getSetting(key).toString();
}

QString libraryNameForCloud()
{
    return LIB_GetSysPara(1).toString().remove(QStringLiteral("图书馆"));
}

bool writeHandOffFile()
{
    const bool sysManage = QFileInfo(QCoreApplication::applicationFilePath())
                               .completeBaseName()
                               .compare(setting(SETTING_SYSMANAGE_MODULE), Qt::CaseInsensitive)
        == 0;
    const QString text = QStringLiteral("[sys]\r\n") + QStringLiteral("url=") + LIB_GetSysPara(2).toString()
        + QStringLiteral("/cloud\r\n") + QStringLiteral("locVer=") + LIB_GetSysPara(99).toString()
        + QStringLiteral("\r\n") + (sysManage ? QStringLiteral("error=1\r\n") : QStringLiteral("error=0\r\n"));

    // The "Update" folder is the updater's: it is not created here.
    QSaveFile file(LIB_GetSysVar(14).toString() + QStringLiteral("Update/ver.ini"));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = platform::text::toGbk(text);
    // The size compared is that of the GBK bytes, not of the characters. QSaveFile replaces the
    // target only in commit, so after a short write an earlier ver.ini stays as it was.
    return file.write(bytes) == bytes.size() && file.commit();
}

} // namespace

qint16 LIB_StartUpdater()
{
    if (!writeHandOffFile())
        return 0;
    const QString programFolder = g_arrPaths[0];
    if (programFolder.isEmpty())
        return 0;
    const QString updater = QDir(programFolder).absoluteFilePath(setting(SETTING_UPDATER_PROGRAM));
    if (QFileInfo(updater).isExecutable())
        QProcess::startDetached(updater, {programFolder});
    return 0;
}

QString LIB_CloudLibraryName()
{
    return platform::text::urlEncodeUtf8(libraryNameForCloud());
}

// The digest takes the plain library name, while the address carries its percent-encoded form; a
// change in libraryNameForCloud therefore alters both.
QString LIB_CloudCheckValue()
{
    // The date 2024-05-01 enters the digest as 20240501.
    const QString date = LIB_GetSysVar(1).toString().remove(u'-');
    const QString digest = clsMD5Chi().Md5_String_Calc(setting(SETTING_CLOUD_CLIENT_CONSTANT)
                                                       + libraryNameForCloud() + date);
    // Positions count from 0: three digits are skipped and the fourth to the tenth are kept.
    return digest.mid(3, 7).toLower();
}

void LIB_OpenWebPage(const QUrl &url)
{
    if (!QDesktopServices::openUrl(url))
        LIB_MsgBox(QStringLiteral("E没有找到可以打开网页的浏览器，请在浏览器中打开这个地址：\n") + url.toString());
}

void LIB_OpenCloudPlatform()
{
    const QString address = setting(SETTING_CLOUD_BASE_ADDRESS)
        + QStringLiteral("/vxcloud/visit.action?name=") + LIB_CloudLibraryName() + QStringLiteral("&crc=")
        + LIB_CloudCheckValue();
    LIB_OpenWebPage(QUrl(address));
}
