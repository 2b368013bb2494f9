#pragma once
// The pinyin of a Chinese text, from the word list "word_lst" and the character readings of
// "pytable", with a process-wide cache of the words and characters already converted.
#include "core/QueryResult.h"

#include <QList>
#include <QString>
#include <optional>

struct PinyinCacheEntry
{
    QString word;
    QString pinyin;
};

// Grows only and is searched in the order of insertion.
inline QList<PinyinCacheEntry> g_arrPinyinCache;
inline qint32 g_lPinyinCacheCount = 0;

// The words of "word_lst" that begin with the character (zw, py), longest first; nothing
// when the select fails. Sets g_strSQL and g_nRetCode.
std::optional<QueryResult> BM_GetWordPinyin(const QString &character);
// The readings of the character in "pytable" (py, hz), most frequent first; nothing when
// the select fails. Sets g_strSQL and g_nRetCode.
std::optional<QueryResult> BM_GetCharPinyin(const QString &character);

// The pinyin of the text, syllables and runs of other characters separated by one blank.
// A Chinese character that neither table knows stays as it is. When a look-up fails the
// conversion stops and gives nothing, with the error state of the select set.
std::optional<QString> BM_ToPinyin(const QString &text);
// The first letters of the pinyin words, in lower case; nothing when BM_ToPinyin fails.
std::optional<QString> BM_ToPinyinInitials(const QString &text);
