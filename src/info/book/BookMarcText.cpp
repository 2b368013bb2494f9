/*
 * Turns a MARC record into display text. marcDisplayText() walks the directory, fetches each field
 * in step with it and cuts long ones with MarcLineBreakPos(). Delimiters are swapped last, one
 * character for one, so the cuts stay valid.
 */
#include "info/book/BookMarcText.h"

#include "core/LibText.h"
#include "marc/BMMarcField.h"
#include "marc/MarcRecord.h"

using namespace Qt::StringLiterals;

namespace info::book {

bool blnIsWideChar(QChar character)
{
    return character.unicode() > 255;
}

// Needs a non-empty text, since the end test starts at 1. Longer texts are cut at 1001 when all
// characters are narrow and at 501 when all are wide.
int MarcLineBreakPos(const QString &text)
{
    int width = 0;
    for (int j = 1;; ++j) {
        if (width + 1 > 1000)
            return j;
        if (j == text.size())
            return -1;
        width += blnIsWideChar(text.at(j - 1)) ? 2 : 1;
    }
}

QChar shownSubfieldDelimiter(int code)
{
    const QChar configured{char16_t(code)};
    return configured.category() == QChar::Other_Control ? QChar(u'$') : configured;
}

QString marcDisplayText(const MarcRecord &record, QChar delimiter)
{
    static const QString kLead(7, u' ');
    QString text;
    // Fields are fetched by a running position, so it has to be reset before each walk.
    BM_ResetFieldPos();
    for (int i = 0; i < record.field_count && i < record.directory.size(); ++i) {
        const QString tag = record.directory.at(i).tag.text();
        if (tag.trimmed().isEmpty())
            continue;
        const QString field = BM_GetNextField(record, tag);
        const bool control = tag < u"009"_s;
        // Both leads are seven characters, 3 + 4 or 3 + 1 + 2 + 1, matching kLead. Tag 009 already
        // counts as a data field.
        QString lead = control ? QString(tag + u"    "_s) : QString(tag + u' ' + field.left(2) + u' ');
        QString rest = control ? field : field.mid(2);
        for (;;) {
            const int cut = rest.isEmpty() ? -1 : MarcLineBreakPos(rest);
            if (cut < 0) {
                text += lead + rest + u"\r\n"_s;
                break;
            }
            text += lead + rest.left(cut) + u"\r\n"_s;
            rest = rest.mid(cut);
            lead = kLead;
        }
    }
    int start = 1;
    return LIB_Replace(text, QString(QChar(char16_t(MARC_SUBFIELD_DELIMITER))), QString(delimiter), start);
}

} // namespace info::book
