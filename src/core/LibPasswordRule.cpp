/*
 * Reads the password rule from its system parameter, tests passwords against it and puts it into
 * words. LIB_CheckPasswordRule and LIB_PasswordRuleText fetch the rule anew at each call, so they
 * follow the parameter value of that moment. Both treat a rule with none set as no restriction.
 */
#include "core/LibPasswordRule.h"

#include "core/LibBaseData.h"
#include "core/LibLoginParams.h"

namespace {

constexpr int RuleParameter = 73;

// The position must lie inside the text; LIB_GetPasswordRule makes sure of it by requiring more
// than four characters first.
bool isSet(const QString &rule, qsizetype position)
{
    return rule.at(position) == u'1';
}

} // namespace

PasswordRule LIB_GetPasswordRule()
{
    PasswordRule rule;
    const QString text = LIB_GetSysPara(RuleParameter).toString();
    if (text.isEmpty() || text == u"00000")
        return rule;
    bool ok = false;
    // "011012" asks for letters and digits and a minimum of 12. With four characters or fewer ok
    // stays false, so the value is logged and counts as no rule.
    const qint16 minimum = text.size() > 4 ? text.mid(4).trimmed().toShort(&ok) : 0;
    if (!ok) {
        LIB_LogBadSysPara(RuleParameter, text);
        return rule;
    }
    // Cleared after the number has been read, so a half-readable rule does not take effect.
    rule.none = false;
    rule.mixedCase = isSet(text, 0);
    rule.letters = isSet(text, 1);
    rule.digits = isSet(text, 2);
    rule.symbols = isSet(text, 3);
    rule.minimumLength = minimum;
    rule.text = text;
    return rule;
}

bool LIB_CheckPasswordRule(const QString &password)
{
    const PasswordRule rule = LIB_GetPasswordRule();
    if (rule.none)
        return true;
    if (password.size() < rule.minimumLength)
        return false;
    bool upper = false;
    bool lower = false;
    bool digit = false;
    bool other = false;
    // plain code-point ranges: accented and full-width letters count as symbols
    for (QChar c : password) {
        const char16_t u = c.unicode();
        if (u >= u'A' && u <= u'Z')
            upper = true;
        else if (u >= u'a' && u <= u'z')
            lower = true;
        else if (u >= u'0' && u <= u'9')
            digit = true;
        else
            other = true;
    }
    // Mixed case needs both kinds of letter, while the letters rule below is met by either.
    if (rule.mixedCase && !(upper && lower))
        return false;
    if (rule.letters && !(upper || lower))
        return false;
    if (rule.digits && !digit)
        return false;
    if (rule.symbols && !other)
        return false;
    return true;
}

QString LIB_PasswordRuleText()
{
    const PasswordRule rule = LIB_GetPasswordRule();
    if (rule.none)
        return QString();
    QString text = QStringLiteral("长度不少于") + QString::number(rule.minimumLength) + u'位';
    // No kind of character is asked for, as in "00006", so the length stands alone.
    if (rule.text.startsWith(u"0000"))
        return text;
    text += QStringLiteral(",包含");
    if (rule.mixedCase)
        text += QStringLiteral("大小写");
    if (rule.letters)
        text += QStringLiteral("字母");
    // The separator is needed only after an earlier entry. "11106" gives "大小写字母、数字": the first two
    // parts run together as one phrase.
    const bool listed = rule.mixedCase || rule.letters;
    if (rule.digits)
        text += (listed ? QStringLiteral("、") : QString()) + QStringLiteral("数字");
    if (rule.symbols)
        text += (listed || rule.digits ? QStringLiteral("、") : QString()) + QStringLiteral("符号");
    return text;
}
