/*
 * Enters the circulation tabs' loaders in the table it is handed, each under its string key; no
 * query runs here, and a loader reaches the database only when it is called with a tab view.
 */
#include "info/reader/ReaderCirculationLoaders.h"

using namespace Qt::StringLiterals;

namespace info::reader {

void addCirculationTabLoaders(ReaderTabLoaders &loaders)
{
    loaders.add(u"LendInfo"_s, subShowRedrLendInfo);
    loaders.add(u"LendHistoryInfo"_s, subShowLendHistoryInfo);
    loaders.add(kLendHistoryBak, subShowLendHistoryBak);
    loaders.add(u"VoltInfo"_s, subShowVoltInfo);
    loaders.add(u"ExceedInfo"_s, subShowExceedInfo);
    loaders.add(u"LostInfo"_s, subShowLostInfo);
    loaders.add(u"PregInfo"_s, subShowPregInfo);
    loaders.add(u"PregArriInfo"_s, subShowPregArriInfo);
    loaders.add(u"ReleInfo"_s, subShowReleInfo);
    loaders.add(u"ReleArriInfo"_s, subShowReleArriInfo);
}

} // namespace info::reader
