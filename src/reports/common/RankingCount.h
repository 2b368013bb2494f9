#pragma once

// The size N of a ranking: one of the listed counts, or a number typed into the input box
// behind "[自定义]". Every ranking window takes its count by these rules.

#include <QString>

#include <optional>

class QComboBox;

namespace reports {

enum class CountEntry { Taken, NotNumeric, TooLarge };

struct TypedCount
{
    CountEntry entry = CountEntry::NotNumeric;
    qint32 count = 0; // Taken only
};

// A typed answer, trimmed here: a number, taken without its sign and rounded to the nearest
// whole number (halves to the even one); more than four characters or beyond 32767 is too
// large; an empty answer is no number.
TypedCount typedCount(const QString &answer);

// Asks for the count in the input box; a refused answer has shown "E条件输入不正确！" or
// "E条件输入过大！" and gives nullopt, as Cancel does (with the first message).
std::optional<qint32> askCount(const QString &prompt, const QString &title);

// "10", "20" ... "100" (each after the prefix) and "[自定义]", the first chosen.
void fillCountList(QComboBox &list, const QString &prefix = QString());

// Whether the entry at index is "[自定义]".
bool isCustomCount(const QComboBox &list, int index);

} // namespace reports
