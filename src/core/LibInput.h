#pragma once

// Key filters and length guards for line edits. Key codes are the codes of typed
// characters (8 = backspace); a filter returns the key to let it pass or 0 to swallow it.
// Byte lengths count code page 936 bytes: a double-byte character 2, any other 1.

#include <QObject>
#include <QString>

class QLineEdit;

// True when the text of one character is not empty and takes two bytes.
bool LIB_IsDoubleByteChar(const QString &character);
// The number of leading characters of text that fit maxBytes, without the blanks that end
// them; the text's length + 1 when the whole text takes fewer than maxBytes.
qint16 LIB_ByteLenPos(const QString &text, qint16 maxBytes);
// Cuts the text to LIB_ByteLenPos characters when it takes more than maxBytes and puts the
// caret at its end.
void LIB_TextCutBytes(QLineEdit *edit, qint16 maxBytes);
// For text changes: drops the selection, keeps the caret, then LIB_TextCutBytes.
void LIB_TextKeepCaret(QLineEdit *edit, qint16 maxBytes);
// Swallows every key but backspace while the text has exactly maxLength characters.
int LIB_TextLengthKey(QLineEdit *edit, int keyCode, qint16 maxLength);
// Number, date ("####-##-##") and month ("####-##") masks, judged at the caret.
int LIB_TextMaskKey(QLineEdit *edit, int keyCode, const QString &mask);

// Installs the filters on a line edit: typed characters go through a mask or a character
// limit, and every change of the text through a byte limit. The guard belongs to the edit.
class LibTextGuard final : public QObject
{
    Q_OBJECT

public:
    static LibTextGuard *withMask(QLineEdit *edit, const QString &mask);
    static LibTextGuard *withMaxLength(QLineEdit *edit, qint16 maxLength);
    static LibTextGuard *withMaxBytes(QLineEdit *edit, qint16 maxBytes);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class Kind { Mask, MaxLength, MaxBytes };
    LibTextGuard(QLineEdit *edit, Kind kind, const QString &mask, qint16 limit);

    QLineEdit *m_edit;
    Kind m_kind;
    QString m_mask;
    qint16 m_limit;
};
