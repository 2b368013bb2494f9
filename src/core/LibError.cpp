#include "core/LibError.h"
#include "core/LibLostConnection.h"

#include "core/LibLog.h"
#include "core/LibMessage.h"
#include "core/LibQuery.h"
#include "core/LibSession.h"
#include "platform/RuntimeError.h"
#include "platform/ui/Beep.h"

#include <QGuiApplication>

namespace {

struct NamedMessage
{
    const char *name;
    const char16_t *message;
};

// Searched in this order, so that a longer name wins over a name it contains.
const NamedMessage DuplicateKeys[] = {
    {"INDI_BARCODE_IDX", u"E条码号重复!"},
    {"PK_INDI_ACCT", u"E财产号重复!"},
    {"PK_CALL_NO_LST", u"E索书号重复!"},
    {"PK_ORDER", u"E订购号重复!"},
    {"PK_ASORD_CATA_DETL", u"E征订号重复!"},
    {"PK_ASORD_CATA", u"E征订目录重复!"},
    {"PK_INPUT_BATCH", u"E批次号重复!"},
    {"PK_CHECK_ACCT", u"E验收批次号重复!"},
    {"PK_READER_CERT", u"E读者条码号重复!"},
    {"PK_READER", u"E读者证件号重复!"},
    {"PK_LOCATION_FUND_DETL", u"E订户经费重复!"},
};

// Foreign keys are named "<child>_RE_<parent>": the word counts after the first "_RE".
const NamedMessage ReferencedRows[] = {
    {"ITEM", u"E该财产已经被相关记录引用!"},
    {"CALL", u"E该索书号已经被相关记录引用!"},
    {"MARC", u"E该MARC已经被相关记录引用!"},
    {"READER", u"E该读者已经被相关记录引用!"},
};

QString duplicateKeyMessage(const QString &upperDescription)
{
    for (const NamedMessage &entry : DuplicateKeys) {
        if (upperDescription.contains(QLatin1StringView(entry.name)))
            return QString::fromUtf16(entry.message);
    }
    return QStringLiteral("ECM010");
}

QString referencedRowMessage(const QString &upperDescription)
{
    const qsizetype re = upperDescription.indexOf(QLatin1StringView("_RE"));
    for (const NamedMessage &entry : ReferencedRows) {
        const qsizetype at = upperDescription.indexOf(QLatin1StringView(entry.name));
        if (at >= 0 && (re < 0 || at > re))
            return QString::fromUtf16(entry.message);
    }
    return QStringLiteral("ECM011");
}

// Repeats until a connection opens or the user cancels; the failed call is not repeated.
void offerReconnection()
{
    if (LIB_MsgBox(QStringLiteral("S网络非正常中断，重新连接数据库？")) != 1)
        return;
    for (;;) {
        g_nRetCode = qint16(LIB_DB_Connect());
        if (g_nRetCode >= 0) {
            LIB_MsgBox(QStringLiteral("I数据库连接成功！"));
            return;
        }
        if (LIB_MsgBox(QStringLiteral("S数据库连接失败，重新连接数据库？")) != 1)
            return;
    }
}

bool isLostConnection(qint32 number)
{
    return number == 28 || number == 1041 || number == 3113 || number == 3114;
}

void showServerError(qint32 number, const QString &description)
{
    if (isLostConnection(number)) {
        offerReconnection();
        return;
    }
    const QString upper = description.toUpper();
    switch (number) {
    case 1:
        LIB_MsgBox(duplicateKeyMessage(upper));
        break;
    case 54:
        LIB_MsgBox(QStringLiteral("E该记录已经被锁定!"));
        break;
    case 2292:
        LIB_MsgBox(referencedRowMessage(upper));
        break;
    default:
        LIB_MsgBox(QStringLiteral("ECM012"));
        break;
    }
}

void restoreDefaultCursor()
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return;
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

} // namespace

void LIB_SetError(qint32 errClass, qint32 number, const QString &description, const QString &proc)
{
    platform::ui::beep();
    g_lErrClass = errClass;
    g_lErrNumber = number;
    g_strErrDescription = description;
    g_strErrProc = proc;
}

bool LIB_ErrorLostConnection()
{
    return (g_lErrClass == ERR_CLASS_SELECT || g_lErrClass == ERR_CLASS_EXECUTE)
        && isLostConnection(g_lErrNumber);
}

int LIB_ShowError()
{
    restoreDefaultCursor();

    // Taken before anything is shown: a reconnection replaces the error state and runs its
    // own queries through g_strSQL, and the log must describe the failure reported here.
    const qint32 errClass = g_lErrClass;
    const qint32 number = g_lErrNumber;
    const QString description = g_strErrDescription;
    const QString proc = g_strErrProc;
    const QString sql = g_strSQL;
    const platform::RuntimeError runtime = platform::currentRuntimeError();

    // The log is written before the message shows: whoever reads it need not wait for OK.
    int result = 0;
    switch (errClass) {
    case 0: {
        // a run-time error of the caller; 5 and 6 log the stored description when there is one
        const QString stored = description.isEmpty() ? runtime.description : description;
        switch (runtime.number) {
        case platform::RuntimeErrorInvalidCall:
            LIB_WriteLogFile(proc, stored);
            LIB_MsgBox(QStringLiteral("ECM204"));
            break;
        case platform::RuntimeErrorOverflow:
            LIB_WriteLogFile(proc, stored);
            LIB_MsgBox(QStringLiteral("ECM205"));
            break;
        case platform::RuntimeErrorObjectUnloaded:
            result = -1;
            break;
        default:
            LIB_WriteLogFile(proc, runtime.description);
            LIB_MsgBox(QStringLiteral("ECM206"));
            break;
        }
        break;
    }
    case ERR_CLASS_CONNECT: {
        const QString message = QStringLiteral("与数据库连接失败，启动失败！");
        LIB_WriteLogFile(proc, description);
        LIB_WriteStartupFailure(message + QStringLiteral(" ") + description);
        LIB_MsgBox(message);
        break;
    }
    case ERR_CLASS_SELECT:
    case ERR_CLASS_EXECUTE:
        LIB_WriteLogFile(proc, description);
        LIB_WriteLogFile(QStringLiteral("SQL语法:"), sql);
        showServerError(number, description);
        break;
    default:
        LIB_WriteLogFile(proc, description);
        LIB_MsgBox(QStringLiteral("ECM002"));
        break;
    }

    // A failure of the log writes above is cleared with the rest and neither shown nor logged.
    platform::clearRuntimeError();
    g_lErrClass = 0;
    g_lErrNumber = number;
    g_strErrDescription.clear();
    g_strErrProc.clear();
    return result;
}
