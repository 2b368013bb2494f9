/*
 * Fetches a worker's stored password and flags, compares an entered password with the stored value
 * and produces the value to store for a new one. Comparing and storing share digestOf, so both
 * treat letter case alike under the same rule.
 */
#include "core/LibCredentials.h"

#include "core/LibError.h"
#include "core/LibLoginParams.h"
#include "core/LibMessage.h"
#include "core/LibPasswordRule.h"
#include "core/LibQuery.h"
#include "core/clsMD5Chi.h"

#include <stdexcept>

namespace {

// 32 upper-case hexadecimal digits, as Md5_String_Calc writes them.
bool isDigestText(const QString &text)
{
    if (text.size() != 32)
        return false;
    for (QChar c : text) {
        if (!((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F')))
            return false;
    }
    return true;
}

// Without a rule the login and the change both upper-case the password before digesting it.
QString digestOf(const QString &password, const PasswordRule &rule)
{
    return clsMD5Chi().Md5_String_Calc(rule.none ? password.toUpper() : password);
}

} // namespace

WorkerLookup LIB_ReadWorkerRecord(const QString &workerNo, WorkerRecord &record)
{
    QueryResult rows;
    // The statement goes through g_strSQL because LIB_ShowError logs that text when the select
    // fails.
    g_strSQL = QStringLiteral(" SELECT password, wkr_flag,code2 FROM LIB_WORKER WHERE wkr_no = ")
        + LIB_Quote(workerNo);
    if (LIB_DB_Select(g_strSQL, rows) != 0) {
        LIB_ShowError();
        return WorkerLookup::Failed;
    }
    if (rows.recordCount() < 1) {
        LIB_MsgBox(QStringLiteral("ECM500"));
        return WorkerLookup::Unknown;
    }
    if (rows.text(1, 2) == u"0") {
        LIB_MsgBox(QStringLiteral("ECM501"));
        return WorkerLookup::Disabled;
    }
    // The first index follows the order of the select list, so the two must change together.
    record = {rows.text(0, 2), rows.text(1, 2), rows.text(2, 2)};
    return WorkerLookup::Found;
}

bool LIB_PasswordMatches(const QString &password, const QString &stored, LoginSource source)
{
    const PasswordRule rule = LIB_GetPasswordRule();
    const bool plain = rule.none ? password.toUpper() == stored.toUpper() : password == stored;
    if (!LIB_PasswordsAsDigest())
        return plain;
    // With digests on, a typed text equal to a stored digest does not pass here; it goes on to be
    // digested itself. A stored "ABC1" is no digest text, so typing "abc1" still opens it when
    // there is no rule.
    if (plain && (source == LoginSource::CommandLine || !isDigestText(stored)))
        return true;
    try {
        return digestOf(password, rule) == stored;
    } catch (const std::overflow_error &) {
        return false; // too long to digest: no stored digest can match it
    }
}

QString LIB_StoredPasswordValue(const QString &password)
{
    if (!LIB_PasswordsAsDigest())
        return password;
    return digestOf(password, LIB_GetPasswordRule());
}
