/*
 * Looks readers up by the beginning of a typed key. LookUpReaders has readerFinderSql build the
 * statement from the entry of the key kind, runs it by way of the global g_strSQL and tells
 * failure, none, one and several apart. Failure and none found are reported here and give nullopt,
 * so a result that is returned holds at least one reader.
 */
#include "info/reader/ReaderFinders.h"

#include "core/LibError.h"
#include "core/LibMessage.h"
#include "core/LibQuery.h"
#include "platform/ui/WaitCursor.h"

#include <optional>

using namespace Qt::StringLiterals;

namespace {

struct Finder
{
    QString head;  // the statement up to the pattern
    QString tail;
    QString noneFound;
    bool upperCase = true;
};

const Finder &finder(ReaderKey key)
{
    // The entries stand in the order of ReaderKey, whose value is the index; a new key kind needs
    // its entry at the same place.
    static const Finder finders[] = {
        {u" SELECT distinct reader_cert.cert_id    FROM reader,reader_cert   WHERE reader.cert_id=reader_cert.cert_id "
         u"    AND reader_cert.redr_cert_id LIKE "_s,
         u" ORDER BY reader_cert.cert_id "_s, u"ELT205"_s},
        {u" SELECT reader.cert_id    FROM reader   WHERE reader.cert_id LIKE "_s, u" ORDER BY reader.cert_id "_s,
         u"ELT101"_s},
        {u" SELECT reader.cert_id    FROM reader   WHERE reader.id_card LIKE "_s, u" ORDER BY reader.cert_id "_s,
         u"ELT201"_s},
        {u" SELECT reader.cert_id    FROM reader   WHERE reader.name LIKE "_s, u" ORDER BY reader.cert_id "_s,
         u"ELT201"_s, false},
        {u" SELECT reader.cert_id    FROM reader   WHERE reader.code06 LIKE "_s, u" ORDER BY reader.cert_id "_s,
         u"ELT201"_s},
    };
    return finders[int(key)];
}

} // namespace

QString readerFinderSql(ReaderKey key, const QString &text)
{
    const Finder &f = finder(key);
    // A barcode typed as "ab1" becomes the pattern AB1%, while a name keeps its case; an empty key
    // leaves "%" alone, which matches every value that is not null.
    return f.head + LIB_Quote(QString((f.upperCase ? text.toUpper() : text) + u'%')) + f.tail;
}

std::optional<QueryResult> LookUpReaders(ReaderKey key, const QString &text)
{
    // Optional so that reset() can end the wait cursor before a message waits for the user.
    std::optional<platform::ui::WaitCursor> wait(std::in_place);
    g_strSQL = readerFinderSql(key, text);
    QueryResult result;
    if (LIB_DB_Select(g_strSQL, result) < 0) {
        wait.reset();
        LIB_ShowError();
        return std::nullopt;
    }
    const qint64 found = result.recordCount();
    if (found == 0) {
        wait.reset();
        LIB_MsgBox(finder(key).noneFound);
        return std::nullopt;
    }
    // The flag is only set here; finding a single reader leaves it as it was.
    if (found > 1)
        g_nAutoSearch = 1;
    return result;
}
