#pragma once

// MARC items of many records for the benches' baselines: the texts of all of them read in one
// statement and each record parsed once.

#include "marc/BMMarcItem.h"
#include "marc/BMMarcParse.h"
#include "platform/text/CodePage.h"

#include "bench/support/ReportBench.h"

#include <QHash>
#include <QList>
#include <QStringList>

#include <optional>

namespace bench {

// The items given of each record whose number the select `numbers` (one column) gives, by
// record number; a record whose text does not parse has empty items. Nothing after a failed
// statement.
inline std::optional<QHash<QString, QStringList>> marcItems(const QString &numbers, const QList<qint16> &items)
{
    QueryResult texts;
    if (!select(u"select d.marc_rec_no, k.marc_type, d.marc01, d.marc02, d.marc03 from marc_data d join marc k"
                u" on k.marc_rec_no = d.marc_rec_no where d.marc_rec_no in ("
                + numbers + u") order by d.marc_rec_no, d.data_serial",
                texts))
        return std::nullopt;
    QHash<QString, QString> text, type;
    for (int r = 2; r < texts.recordCount() + 2; ++r) {
        text[texts.text(0, r)] += texts.text(2, r) + texts.text(3, r) + texts.text(4, r);
        type[texts.text(0, r)] = texts.text(1, r);
    }
    QHash<QString, QStringList> itemsOf;
    for (auto it = text.cbegin(); it != text.cend(); ++it) {
        MarcRecord record;
        record.marc_rec_no = it.key();
        QStringList values(items.size());
        if (BM_ParseMarcText(platform::text::toGbk(*it), record) == MarcParseError::None) {
            record.marc_type = type.value(it.key());
            for (qsizetype k = 0; k < items.size(); ++k)
                values[k] = BM_GetMarcItem(record, items.at(k));
        }
        itemsOf.insert(it.key(), values);
    }
    return itemsOf;
}

} // namespace bench
