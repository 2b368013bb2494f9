#pragma once

// Text and date helpers of the common module. Texts are QStrings; where a byte length
// matters it is the length in code page 936, in which a Chinese character takes two bytes.

#include <QString>
#include <QVariant>

class QWidget;

// Places a window in the middle of the screen; with topFlag not 0 at the top edge.
void LIB_CenterForm(QWidget *window, int topFlag);
// Closes and deletes the window and clears the caller's pointer; a window that refuses to
// close is kept.
void LIB_UnloadForm(QWidget *&window);

// Trims, collapses runs of blanks and removes blanks next to double-byte characters.
QString LIB_NormalizeSpaces(const QString &text);
// Replaces every occurrence of find from position start (1-based, 0 = 1) on; a replacement
// that contains find is not searched again. start is 0 on return.
QString LIB_Replace(const QString &text, const QString &find, const QString &replacement,
                    int &start);
// The part before the first delimiter; text keeps the rest after it (or becomes empty).
QString LIB_SplitFirst(QString &text, const QString &delimiter);
// What lies between open and the next close; text keeps what follows close. Without open:
// a null QVariant and text becomes empty. When close does not follow open, *ok is false
// (an invalid argument) and text is unchanged.
QVariant LIB_ExtractBetween(QString &text, const QString &open, const QString &close,
                            bool *ok = nullptr);
// Backspace, Enter, "." and the digits.
bool LIB_IsNumericKey(int keyCode);
// True when the text takes exactly two bytes in code page 936.
bool LIB_IsDoubleByte(const QString &text);
// Trims the text and returns its first word; text keeps the rest after that blank.
QString LIB_SplitWord(QString &text);
// The first amount written in a text, rounded to two decimals; 0 when there is none.
double LIB_ExtractAmount(const QString &text);
// A date or a date text in the system's form, written with the pattern ("yyyy-mm-dd").
QString LIB_FormatDate(const QVariant &value, const QString &pattern);
