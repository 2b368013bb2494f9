#pragma once

// The loaders of the tabs that describe the reader rather than the reader's traffic: the
// rights of the reader's type, the whole registration record in one row, and the lending
// rules whose compositions name the reader's type and department.

#include "info/reader/ReaderTabs.h"

namespace info::reader {

void subShowBaseAuth(ReaderTabView &view);
// The personal columns and the password column are hidden at each load; the password is
// never read.
void subShowPartInfo(ReaderTabView &view);
// The compositions in the order of the rule-composition table whose reader types list the
// reader's type as a whole code (or are "*") and whose department is the reader's, empty or
// "*", each with the parameters of its rule.
void subShowRule(ReaderTabView &view);

} // namespace info::reader
