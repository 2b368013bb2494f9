// The union card of the showcase reader, so that the reader window offers its 通用证: the card
// number followed by one "-", as circulation writes it. Nothing random.

#include "db/demo/DemoContext.h"
#include "db/demo/ReaderShowcase.h"
#include "db/demo/RowWriter.h"

using namespace Qt::StringLiterals;

namespace db::demo {

bool writeReaderShowcaseUnionCard(DemoContext &context)
{
    return runStatement(context, u"reader"_s, u"update reader set code02 = :card where cert_id = :reader"_s,
                        {{u"card"_s, QString(kShowcaseUnionCard + u'-')}, {u"reader"_s, kShowcaseReader}});
}

} // namespace db::demo
