/*
 * Prepares typed search text for comparison with the index and turns values into SQL literals.
 * BM_PrepareSearchTerm looks up whether the group uses stop words, cleans the term through
 * BM_NormalizeIdxTerm if so, and then limits its length. BM_SqlLiteral is a separate last step
 * that picks the literal form from the storage mode.
 */
#include "marc/BMSearchTerm.h"

#include "core/LibQuery.h"
#include "core/LibSession.h"
#include "core/LibText.h"
#include "marc/BMByteText.h"
#include "marc/BMMarcIdxPara.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

QString removeCharacters(QString text, const QString &characters)
{
    for (const QChar c : characters)
        text.remove(c);
    return text;
}

} // namespace

bool BM_IdxGrpUsesStopword(const QString &groupCode)
{
    const QList<MarcIdxPara> &rows = g_arrMarcIdxPara[0];
    for (qsizetype r = 0; r < g_nMarcIdxParaMax && r < rows.size(); ++r) {
        // The first row with the code decides; later rows of the same group are not looked at.
        if (rows.at(r).marc_idx_grp.text() == groupCode)
            return rows.at(r).stopword_flag == 1;
    }
    return false;
}

QString BM_NormalizeIdxTerm(const QString &term)
{
    QString t = term.trimmed();
    if (t.isEmpty())
        return QString();
    t = removeCharacters(t, g_arrStopwords[2]);
    t = removeCharacters(t, g_arrStopwords[3]).trimmed();

    const QString stopwords = u","_s + g_arrStopwords[0] + u","_s;
    QStringList kept;
    for (const QString &word : t.split(u' ', Qt::SkipEmptyParts)) {
        // The commas on both sides make this a whole-word test: with "THE" listed, "HE" is kept.
        if (!stopwords.contains(u","_s + word.toUpper() + u","_s))
            kept.append(word);
    }
    t = kept.join(u' ').trimmed();

    // These strings are removed wherever they occur, even inside a word, and after the word test
    // has run.
    for (const QString &item : g_arrStopwords[1].split(u',')) {
        const QString removed = item.trimmed();
        if (!removed.isEmpty())
            t.remove(removed, Qt::CaseSensitive);
    }
    return t;
}

QString BM_PrepareSearchTerm(const QString &text, const QString &groupCode)
{
    // Upper case comes first because the list 1 strings are removed case-sensitively.
    QString term = text.trimmed().toUpper();
    if (BM_IdxGrpUsesStopword(groupCode))
        term = BM_NormalizeIdxTerm(term);
    if (term.isEmpty())
        return QString();
    if (!groupCode.startsWith(u'9'))
        term = LIB_NormalizeSpaces(term);
    return term.left(BM_CharsInWidth(term, g_iIdxContMaxLen)).toUpper();
}

QString BM_ToUnistrEscape(const QString &text)
{
    QString escaped;
    // Each unit takes five characters, as "A" becomes "\0041".
    escaped.reserve(text.size() * 5);
    for (const QChar c : text)
        escaped += u'\\' + QString::number(c.unicode(), 16).toUpper().rightJustified(4, u'0');
    return escaped;
}

QString BM_SqlLiteral(const QString &value)
{
    if (g_bWideMarc)
        return u"unistr("_s + LIB_Quote(BM_ToUnistrEscape(value)) + u")"_s;
    return LIB_Quote(value);
}
