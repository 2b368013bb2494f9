#pragma once

// The password rule of the library (system parameter 73): positions 1 to 4 ask, with "1",
// for upper- and lower-case letters, letters, digits and symbols; from position 5 on stands
// the minimum length in characters. The empty value and "00000" mean no rule, and then
// passwords compare without regard to letter case.

#include <QString>

struct PasswordRule
{
    bool none = true;
    bool mixedCase = false;
    bool letters = false;
    bool digits = false;
    bool symbols = false;
    qint16 minimumLength = 0;
    QString text; // the parameter as stored
};

// The rule of parameter 73. A rule that has no whole number from its fifth character is
// written to the log file and counts as no rule.
PasswordRule LIB_GetPasswordRule();

// True when the password satisfies the rule, or there is no rule.
bool LIB_CheckPasswordRule(const QString &password);

// The rule in words ("长度不少于6位,包含字母、数字"); the empty text when there is no rule.
QString LIB_PasswordRuleText();
