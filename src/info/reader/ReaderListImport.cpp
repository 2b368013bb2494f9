/*
 * Turns a text file of reader keys into a selection stored on the server. LoadReaderListFromFile
 * runs the format dialog and then the file dialog, has ReadReaderKeys read and check the keys, and
 * hands them to CallGetReaderData, which binds one condition per key and calls the server
 * procedure once. The owner window and the dialogs' answers travel through g_oReaderListOwner,
 * which has to be set beforehand. The same prefix goes to reading and to binding, so the length
 * checked is the length sent.
 */
#include "info/reader/ReaderListImport.h"

#include "core/LibError.h"
#include "core/LibMessage.h"
#include "core/LibOraParams.h"
#include "core/LibQuery.h"
#include "core/LibSession.h"
#include "info/reader/frmDataType.h"
#include "platform/text/KeyFile.h"
#include "platform/ui/WaitCursor.h"

#include <QRadioButton>

using namespace Qt::StringLiterals;

namespace {

const QString StrSql = u"STRSQL"_s;
const QString ArraySize = u"ARRAYSIZE"_s;
const QString Condition = u"CONDITION"_s;

void removeParameters()
{
    for (const QString &name : {StrSql, ArraySize, Condition})
        g_oraDatabase->removeParameter(name);
}

} // namespace

QString ReaderListBaseSql()
{
    // The join condition already opens the WHERE clause, which is why a key's condition can begin
    // with AND.
    return u" SELECT READER.cert_id "_s + u" FROM READER, READER_CERT "_s + u" WHERE READER.cert_id = READER_CERT.cert_id "_s;
}

QStringList ReadReaderKeys(const QString &path, const QString &separator, const QString &prefix, QString *error)
{
    // what the element leaves to a key without quotes; a quote takes two characters of it
    const qsizetype keyChars = ReaderConditionElementSize - ReaderKeyCondition(prefix, QString()).size();
    platform::text::KeyFileReader file(path, platform::text::FileCodePage::Gbk, separator,
                                       {keyChars, ReaderListKeys});
    QStringList keys;
    QString piece;
    while (file.next(piece)) {
        const QString key = piece.trimmed().toUpper();
        if (key.isEmpty())
            continue;
        // Doubled quotes and upper-casing can lengthen a key, so the finished element is measured
        // again. The certificate prefix, its brackets and two quote marks take 30 characters: a
        // key of 1770 just fits, and one quote inside it makes 1801, which is refused.
        if (ReaderKeyCondition(prefix, key).size() > ReaderConditionElementSize) {
            file.refuseLastPiece(keyChars);
            break;
        }
        keys << key;
    }
    *error = file.error();
    // An error drops the keys already read as well, so part of a file is never taken for the whole
    // list.
    return error->isEmpty() ? keys : QStringList();
}

QString ReaderKeyCondition(const QString &prefix, const QString &key)
{
    return u" AND ( "_s + prefix + LIB_Quote(key) + u" ) "_s;
}

qint16 CallGetReaderData(const QString &statement, const QStringList &keys, const QString &prefix)
{
    if (!g_oraDatabase)
        return -1;
    // A failed call returns without removing its parameters, so leftovers under these names are
    // cleared before binding anew.
    removeParameters();
    if (keys.isEmpty())
        return -1;
    platform::db::Parameter *condition = nullptr;
    bool ok = LIB_ORA_BindParam(StrSql, statement, platform::db::ParamInput) == 0
              && LIB_ORA_BindParam(ArraySize, int(keys.size()), platform::db::ParamInput) == 0
              && LIB_ORA_BindParamArray(condition, Condition, platform::db::ParamInput, platform::db::ServerVarchar2,
                                        int(keys.size()), ReaderConditionElementSize) == 0;
    // The binds stop at the first failure, which can leave condition null; testing ok first keeps
    // the loop from using it.
    for (qsizetype i = 0; ok && i < keys.size(); ++i)
        condition->setElement(int(i), ReaderKeyCondition(prefix, keys.at(i)));
    ok = ok && LIB_DB_Execute(u"Begin LT_COMMON.GetReaderData( :STRSQL, :ARRAYSIZE, :CONDITION); End;"_s) == 0;
    if (!ok) {
        LIB_ShowError();
        return -1;
    }
    removeParameters();
    return 0;
}

bool LoadReaderListFromFile()
{
    ReaderListOwner *owner = g_oReaderListOwner;
    if (!owner)
        return false;
    // Reset before the dialog runs, so that closing it without confirming reads as cancelled
    // below.
    owner->r_blnOpen = false;
    owner->r_strInput.clear();
    {
        frmDataType format(owner->listWindow);
        format.exec();
    }
    if (!owner->r_blnOpen)
        return false;

    // Emptied so that a name left from an earlier choice cannot pass for a new one when the dialog
    // is cancelled.
    owner->dlgOpen.FileName.clear();
    owner->dlgOpen.Filter = u"文本文件(*.txt)|*.txt"_s;
    owner->dlgOpen.ShowOpen(owner->listWindow);
    owner->r_blnOpen = false;
    if (owner->dlgOpen.FileName.isEmpty())
        return false;

    platform::ui::WaitCursor wait;
    // Card barcodes are the default: they also apply when the owner has supplied no button for
    // them.
    const bool byCard = !owner->optOut[1] || owner->optOut[1]->isChecked();
    const QString prefix = byCard ? READER_KEY_CARD : READER_KEY_CERT;
    QString error;
    const QStringList keys = ReadReaderKeys(owner->dlgOpen.FileName, owner->r_strInput, prefix, &error);
    if (!error.isEmpty()) {
        LIB_MsgBox(u"E无法读取文件 "_s + owner->dlgOpen.FileName + u"："_s + error);
        return false;
    }
    if (keys.isEmpty()) {
        LIB_MsgBox(u"W文件中没有读者的条码号或证件号。"_s);
        return false;
    }
    g_strSQL = ReaderListBaseSql();
    return CallGetReaderData(g_strSQL, keys, prefix) == 0;
}
