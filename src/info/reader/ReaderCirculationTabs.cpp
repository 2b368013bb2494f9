#include "info/reader/ReaderTabs.h"

namespace info::reader {

void addCirculationTabLoaders(ReaderTabLoaders &) { }

} // namespace info::reader
