/*
 * Restricts what can be entered in a line edit: by a number or date mask, by a character count or
 * by a byte count in which a double-byte character counts two. LibTextGuard ties an edit to one of
 * these limits. For masks and character counts it filters key presses before the edit sees them;
 * for byte counts it lets the text change and then cuts it back. The key functions return the key
 * code to let it through and 0 to refuse it.
 */
#include "core/LibInput.h"

#include "core/LibText.h"
#include "platform/text/CodePage.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace {

constexpr int KEY_BACKSPACE = 8;

bool isDigit(QChar c)
{
    // Only the ASCII digits count, since leadingNumber computes values by subtracting '0'.
    return c >= u'0' && c <= u'9';
}

// The number that the leading digits of the text read as, 0 without any.
int leadingNumber(QStringView text)
{
    int value = 0;
    for (QChar c : text) {
        if (!isDigit(c))
            break;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

bool numberMaskAccepts(const QString &text, qsizetype caret, QChar key, const QString &mask)
{
    const bool digit = isDigit(key);
    const bool point = key == u'.';
    if (!digit && !point)
        return false;
    if (mask.isEmpty())
        return !(point && text.contains(u'.'));
    const qsizetype maskPoint = mask.indexOf(u'.');
    if (maskPoint < 0 && point)
        return false;
    const qsizetype intDigits = maskPoint < 0 ? mask.size() : maskPoint;
    const qsizetype decimals = maskPoint < 0 ? 0 : mask.size() - maskPoint - 1;

    const qsizetype textPoint = text.indexOf(u'.');
    if (textPoint < 0) {
        if (digit)
            return text.size() < intDigits;
        // A point typed into existing digits turns those to its right into decimals. With mask
        // "###.##" and text "123", a point after the "1" gives "1.23", but one before it would
        // leave three decimals and is refused.
        return caret <= intDigits && text.size() - caret <= decimals;
    }
    if (point)
        return false;
    const qsizetype t = textPoint + 1; // position of the point, from 1
    // Left of the point, t - 1 integer digits exist already; right of it, size - t decimals do.
    // With mask "###.##", "12.5" takes another digit on either side, "123.5" only after the point
    // and "12.34" only before it.
    if (caret < t ? t > intDigits : text.size() - t >= decimals)
        return false;
    return caret - t < decimals;
}

bool dateMaskAccepts(const QString &text, qsizetype caret, QChar key, const QString &mask,
                     bool monthOnly)
{
    if (caret < mask.size()) {
        const QChar m = mask.at(caret);
        if (m == u'#' && !isDigit(key))
            return false;
        if ((m == u'-' || m == u'.' || m == u':') && key != m)
            return false;
    }
    // Joins the character already at position before with the new key; callers pass the position
    // just left of the caret, so that character exists.
    const auto withKey = [&](qsizetype before) {
        const QChar digits[] = {text.at(before), key};
        return leadingNumber(QStringView(digits, 2));
    };
    switch (caret) {
    case 0:
        return key == u'1' || key == u'2';
    case 1:
        // With the first digit limited to 1 or 2, this admits years starting with 19 to 29.
        return withKey(0) >= 19;
    default:
        break;
    }
    if (monthOnly)
        return true;
    switch (caret) {
    case 5:
        return key == u'0' || key == u'1';
    case 6: {
        const int month = withKey(5);
        return month >= 1 && month <= 12;
    }
    case 8:
        return key >= u'0' && key <= u'3';
    case 9: {
        const int day = withKey(8);
        return day >= 1 && day <= 31;
    }
    default:
        return true;
    }
}

} // namespace

bool LIB_IsDoubleByteChar(const QString &character)
{
    return LIB_IsDoubleByte(character);
}

qint16 LIB_ByteLenPos(const QString &text, qint16 maxBytes)
{
    qsizetype bytes = 0;
    qsizetype fit = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        bytes += LIB_IsDoubleByteChar(QString(text.at(i))) ? 2 : 1;
        if (bytes >= maxBytes) {
            // A double-byte character that would straddle the limit is left out whole. If the
            // second of "a中" is double-byte, a limit of 2 gives 1 and a limit of 3 gives 2.
            fit = bytes == maxBytes ? i + 1 : i;
            break;
        }
    }
    // The limit was not reached: the result is one past the end, which callers can still pass to
    // left() to get the whole text.
    if (fit < 0)
        return qint16(text.size() + 1);
    while (fit > 0 && text.at(fit - 1) == u' ')
        --fit;
    return qint16(fit);
}

void LIB_TextCutBytes(QLineEdit *edit, qint16 maxBytes)
{
    const QString text = edit->text();
    if (platform::text::gbkLength(text) <= maxBytes)
        return;
    // setText emits textChanged, so a MaxBytes guard calls this function again from inside; the
    // length test above ends that nested call once the text fits.
    edit->setText(text.left(LIB_ByteLenPos(text, maxBytes)));
    edit->setCursorPosition(int(edit->text().size()));
}

void LIB_TextKeepCaret(QLineEdit *edit, qint16 maxBytes)
{
    edit->setCursorPosition(edit->cursorPosition());
    LIB_TextCutBytes(edit, maxBytes);
}

int LIB_TextLengthKey(QLineEdit *edit, int keyCode, qint16 maxLength)
{
    if (keyCode != KEY_BACKSPACE && edit->text().size() == maxLength)
        return 0;
    return keyCode;
}

int LIB_TextMaskKey(QLineEdit *edit, int keyCode, const QString &mask)
{
    if (keyCode == KEY_BACKSPACE)
        return keyCode;
    const QString text = edit->text();
    if (!mask.isEmpty() && text.size() == mask.size())
        return 0;
    const qsizetype caret = edit->cursorPosition();
    const QChar key = QChar(char16_t(keyCode));
    bool accepted = true;
    // A mask without '-' is a number mask, and an empty one allows digits and a single point at
    // any length. Of the masks with '-', only those of 10 or 7 characters are checked key by key.
    if (!mask.contains(u'-'))
        accepted = numberMaskAccepts(text, caret, key, mask);
    else if (mask.size() == 10 || mask.size() == 7)
        accepted = dateMaskAccepts(text, caret, key, mask, mask.size() == 7);
    return accepted ? keyCode : 0;
}

LibTextGuard *LibTextGuard::withMask(QLineEdit *edit, const QString &mask)
{
    return new LibTextGuard(edit, Kind::Mask, mask, 0);
}

LibTextGuard *LibTextGuard::withMaxLength(QLineEdit *edit, qint16 maxLength)
{
    return new LibTextGuard(edit, Kind::MaxLength, QString(), maxLength);
}

LibTextGuard *LibTextGuard::withMaxBytes(QLineEdit *edit, qint16 maxBytes)
{
    return new LibTextGuard(edit, Kind::MaxBytes, QString(), maxBytes);
}

// The edit is the guard's parent and deletes it, so callers of the with... functions need not keep
// the pointer.
LibTextGuard::LibTextGuard(QLineEdit *edit, Kind kind, const QString &mask, qint16 limit)
    : QObject(edit), m_edit(edit), m_kind(kind), m_mask(mask), m_limit(limit)
{
    if (m_kind == Kind::MaxBytes) {
        // Listening to textChanged also catches pasted text and text set by the program, which
        // raise no key press for each character.
        connect(edit, &QLineEdit::textChanged, this,
                [this] { LIB_TextKeepCaret(m_edit, m_limit); });
    } else {
        edit->installEventFilter(this);
    }
}

bool LibTextGuard::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_edit || event->type() != QEvent::KeyPress)
        return false;
    const auto *keyEvent = static_cast<QKeyEvent *>(event);
    int keyCode = KEY_BACKSPACE;
    if (keyEvent->key() != Qt::Key_Backspace) {
        // Only typed characters are filtered; Enter, Tab, Escape and the shortcuts pass.
        const QString text = keyEvent->text();
        if (text.isEmpty() || text.at(0).unicode() < 0x20)
            return false;
        keyCode = text.at(0).unicode();
    }
    const int passed = m_kind == Kind::Mask ? LIB_TextMaskKey(m_edit, keyCode, m_mask)
                                            : LIB_TextLengthKey(m_edit, keyCode, m_limit);
    // Returning true swallows the key, so the edit never receives it.
    return passed == 0;
}
