/*
 * Turns a message code or literal into the text and style of a message box. LIB_MsgBox takes the
 * style from the first letter and the wording from the loaded catalogue, and passes the text to
 * the living LIB_MessageEcho, if there is one, before it shows the box. The echo and the box share
 * the file-level pointer activeEcho.
 */
#include "core/LibMessage.h"

#include "core/LibBaseData.h"
#include "core/LibLog.h"
#include "platform/ui/MessageBox.h"

using platform::ui::MessageBoxStyle;
using platform::ui::MessageButtons;
using platform::ui::MessageIcon;

namespace {

constexpr qsizetype CodeLength = 6;

struct Kind
{
    char16_t letter;
    MessageBoxStyle style;
};

// icon, buttons, Cancel as default, beep
const Kind Kinds[] = {
    {u'E', {MessageIcon::Stop, MessageButtons::Ok, false, true}},
    {u'I', {MessageIcon::Information, MessageButtons::Ok, false, false}},
    {u'W', {MessageIcon::Exclamation, MessageButtons::OkCancel, true, true}},
    {u'Q', {MessageIcon::Question, MessageButtons::OkCancel, true, true}},
    {u'S', {MessageIcon::Question, MessageButtons::OkCancel, false, true}},
};

// Not owned: the constructor of the echo sets it and the destructor clears it, so it is null while
// no echo lives.
const LIB_MessageEcho *activeEcho = nullptr;

const Kind *kindOf(const QString &text)
{
    if (text.isEmpty())
        return nullptr;
    for (const Kind &kind : Kinds) {
        if (text.at(0) == QChar(kind.letter))
            return &kind;
    }
    return nullptr;
}

void replaceFirst(QString &content, QLatin1StringView marker, const QString &replacement)
{
    const qsizetype at = content.indexOf(marker, 0, Qt::CaseInsensitive);
    if (at >= 0)
        content.replace(at, marker.size(), replacement);
}

} // namespace

QString LIB_GetMessage(const QString &text)
{
    // Before the catalogue is loaded, messages must still come out, so the text goes back
    // unchanged.
    if (!g_arrMsgTable.hasGrid() || g_arrMsgTable.fieldCount() < 2)
        return text;
    const QString code = text.left(CodeLength);
    // Records of the result layout start at row 2.
    for (int row = 2; row < g_arrMsgTable.recordCount() + 2; ++row) {
        if (g_arrMsgTable.text(0, row) != code)
            continue;
        QString content = g_arrMsgTable.text(1, row);
        const QLatin1StringView argumentMarker("%S");
        // the argument of a text shorter than a code does not exist
        if (text.size() < CodeLength && content.contains(argumentMarker, Qt::CaseInsensitive))
            return text;
        // For a text of just six characters mid() is empty, and the marker simply disappears.
        replaceFirst(content, argumentMarker, text.mid(CodeLength));
        replaceFirst(content, QLatin1StringView("\\N"), QStringLiteral("\n"));
        return content;
    }
    return text;
}

QString LIB_MsgBoxTitle()
{
    return LIB_GetSysPara(1).toString();
}

int LIB_MsgBox(const QString &text)
{
    const QString title = LIB_MsgBoxTitle();
    const Kind *kind = kindOf(text);
    QString message = text;
    if (kind) {
        message = LIB_GetMessage(text);
        // Unchanged text means that the catalogue had nothing for it, so it is a literal and loses
        // its kind letter: "EDisk full" shows "Disk full".
        if (message == text)
            message = text.mid(1);
    }
    if (activeEcho)
        activeEcho->write(message);
    // no kind letter: the text as passed, in a silent error box
    return platform::ui::showMessageBox(title, message, kind ? kind->style : MessageBoxStyle{});
}

LIB_MessageEcho::LIB_MessageEcho(const QString &heading)
    : m_heading(heading)
{
    // The destructor sets the pointer to null instead of restoring an earlier echo, so a second
    // living echo would silence the first.
    Q_ASSERT(!activeEcho);
    activeEcho = this;
}

LIB_MessageEcho::~LIB_MessageEcho()
{
    activeEcho = nullptr;
}

void LIB_MessageEcho::write(const QString &message) const
{
    const QString line = m_heading + message;
    // The line breaks become blanks in a copy, which keeps this output on one line; the log file
    // below gets the text with its breaks.
    LIB_WriteStartupFailure(QString(line).replace(u'\n', u' '));
    LIB_WriteLogFile(QStringLiteral("LIB_MsgBox"), line);
}
