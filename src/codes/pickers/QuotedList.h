#pragma once

// The lists of quoted codes that the pickers hand back ('01','05', each code as LIB_Quote
// gives it, joined by ","), read back when a dialog opens with an earlier selection.

#include <QString>

namespace pickers {

// True when the code, quoted, is one whole item of the list: '01' is in '01','05' but not in
// '015', and a comma inside a quoted code does not split it.
bool quotedListContains(const QString &list, const QString &code);

} // namespace pickers
