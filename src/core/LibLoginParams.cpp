/*
 * Reads system parameters in the forms the login needs, turning unusable numbers into 0.
 */
#include "core/LibLoginParams.h"

#include "core/LibBaseData.h"
#include "core/LibLog.h"

#include <QSet>

#include <limits>

qint16 LIB_GetSysParaShort(int code)
{
    const QString text = LIB_GetSysPara(code).toString().trimmed();
    if (text.isEmpty())
        return 0;
    bool ok = false;
    const int value = text.toInt(&ok);
    // toInt accepts 40000, but a qint16 ends at 32767; without the range test the cast would
    // change the value.
    if (!ok || value < std::numeric_limits<qint16>::min() || value > std::numeric_limits<qint16>::max()) {
        LIB_LogBadSysPara(code, text);
        return 0;
    }
    return qint16(value);
}

void LIB_LogBadSysPara(int code, const QString &value)
{
    // Kept for the life of the process: the same code and value are logged once, a different bad
    // value again.
    static QSet<QString> logged;
    const QString entry = QString::number(code) + u'=' + value;
    if (logged.contains(entry))
        return;
    logged.insert(entry);
    // A log file that cannot be written is no reason to refuse a login.
    LIB_WriteLogFile(QStringLiteral("LIB_GetSysPara"),
                     QStringLiteral("系统参数") + QString::number(code) + QStringLiteral("的值无效，按未设置处理：")
                         + value);
}

bool LIB_PasswordsAsDigest()
{
    return LIB_GetSysPara(74).toString() == u"1";
}
