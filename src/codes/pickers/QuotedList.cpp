/*
 * Compares each item of the list, trimmed of outer blanks, with the quoted code; an empty list
 * contains nothing.
 */
#include "codes/pickers/QuotedList.h"

#include "core/LibQuery.h"

namespace pickers {

bool quotedListContains(const QString &list, const QString &code)
{
    const QString quoted = LIB_Quote(code);
    qsizetype start = 0;
    while (start < list.size()) {
        // an item runs to the next comma outside quotes
        qsizetype end = start;
        bool inQuotes = false;
        while (end < list.size() && (inQuotes || list.at(end) != u',')) {
            // Two quotes in a row flip the state twice, so the scan is still inside the item after
            // them.
            if (list.at(end) == u'\'')
                inQuotes = !inQuotes;
            ++end;
        }
        if (QStringView(list).sliced(start, end - start).trimmed() == quoted)
            return true;
        start = end + 1;
    }
    return false;
}

} // namespace pickers
