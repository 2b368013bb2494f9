#include "info/reader/ReaderTabs.h"

namespace info::reader {

void addAccountTabLoaders(ReaderTabLoaders &) { }

} // namespace info::reader
