/*
 * Converts text to pinyin from left to right, taking the longest known word at each position
 * before falling back to single characters. BM_ToPinyin asks the process-wide cache first, then
 * word_lst, then pytable, and stores what the tables give, so later calls depend on earlier ones.
 * A failed select ends the conversion, unlike an empty result, which only moves on to the next
 * source. BM_ToPinyinInitials works on the finished pinyin.
 */
#include "marc/BMPinyin.h"

#include "core/LibQuery.h"
#include "core/LibText.h"

using namespace Qt::StringLiterals;

namespace {

std::optional<QueryResult> select(const QString &sql)
{
    g_strSQL = sql;
    QueryResult result;
    g_nRetCode = qint16(LIB_DB_Select(g_strSQL, result));
    if (g_nRetCode == -1)
        return std::nullopt;
    return result;
}

void addToCache(const QString &word, const QString &pinyin)
{
    g_arrPinyinCache.append({word, pinyin});
    g_lPinyinCacheCount = qint32(g_arrPinyinCache.size());
}

// The first entry that fits wins, not the longest. The pointer refers into the cache list, so it
// must be used before addToCache appends again.
const PinyinCacheEntry *cachedPrefix(QStringView rest)
{
    for (const PinyinCacheEntry &entry : std::as_const(g_arrPinyinCache)) {
        // An empty word would match everywhere and consume nothing, so the loop in BM_ToPinyin
        // would never advance.
        if (!entry.word.isEmpty() && rest.startsWith(entry.word))
            return &entry;
    }
    return nullptr;
}

// Chinese characters go to the tables; the full-width wildcards would only match anything.
bool isConvertible(const QString &c)
{
    return LIB_IsDoubleByte(c) && c != u"＿"_s && c != u"％"_s;
}

} // namespace

std::optional<QueryResult> BM_GetWordPinyin(const QString &character)
{
    return select(u"SELECT zw,py FROM word_lst WHERE zw like "_s + LIB_Quote(QString(character + u'%'))
                  + u" ORDER BY LENGTH(zw) DESC"_s);
}

std::optional<QueryResult> BM_GetCharPinyin(const QString &character)
{
    return select(u"SELECT py,hz FROM pytable WHERE hz="_s + LIB_Quote(character)
                  + u" ORDER BY counts desc "_s);
}

std::optional<QString> BM_ToPinyin(const QString &text)
{
    QString out;
    QStringView rest(text);
    while (!rest.isEmpty()) {
        const QString c = rest.first(1).toString();
        if (!isConvertible(c)) {
            out += c;
            rest = rest.sliced(1);
            // A blank closes a run of other characters only at its end: in "AB中" it follows B, not
            // A.
            if (rest.isEmpty() || LIB_IsDoubleByte(rest.first(1).toString()))
                out += u' ';
            continue;
        }
        if (const PinyinCacheEntry *entry = cachedPrefix(rest)) {
            out += entry->pinyin + u' ';
            rest = rest.sliced(entry->word.size());
            continue;
        }
        const std::optional<QueryResult> words = BM_GetWordPinyin(c);
        if (!words)
            return std::nullopt;
        int wordRow = -1;
        // Rows come longest first, so the first match is the longest word. Records start at row 2,
        // hence r + 1.
        for (int r = 1; r <= words->recordCount(); ++r) {
            const QString word = words->text(0, r + 1);
            if (!word.isEmpty() && rest.startsWith(word)) {
                wordRow = r + 1;
                break;
            }
        }
        // One-character words are passed over here, leaving their reading to pytable.
        if (wordRow >= 0 && words->text(0, wordRow).size() >= 2) {
            const QString word = words->text(0, wordRow);
            const QString pinyin = words->text(1, wordRow);
            addToCache(word, pinyin);
            out += pinyin + u' ';
            rest = rest.sliced(word.size());
            continue;
        }
        const std::optional<QueryResult> readings = BM_GetCharPinyin(c);
        if (!readings)
            return std::nullopt;
        // An unknown character is not cached, so its next occurrence queries both tables again.
        if (readings->recordCount() == 0) {
            out += c;
        } else {
            // Row 2 is the first record, the reading with the highest count.
            const QString pinyin = readings->text(0, 2);
            addToCache(c, pinyin);
            out += pinyin + u' ';
        }
        rest = rest.sliced(1);
    }
    return LIB_NormalizeSpaces(out.trimmed());
}

std::optional<QString> BM_ToPinyinInitials(const QString &text)
{
    const std::optional<QString> pinyin = BM_ToPinyin(text);
    if (!pinyin)
        return std::nullopt;
    QString words = *pinyin;
    QString initials;
    // Ends only because LIB_SplitWord takes the returned word off words; "zhong guo" gives "zg".
    while (!words.trimmed().isEmpty())
        initials += LIB_SplitWord(words).left(1);
    return initials.trimmed().toLower();
}
