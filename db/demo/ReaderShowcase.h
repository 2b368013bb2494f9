#pragma once

// The showcase reader of the reader information window: one certificate with an older card
// reported lost and the valid card that replaced it.

#include <QString>

namespace db::demo {

inline const QString kShowcaseReader = QStringLiteral("R99999901");
inline const QString kShowcaseLostCard = QStringLiteral("K99999901");
inline const QString kShowcaseCard = QStringLiteral("K99999902");
inline const QString kShowcaseReaderName = QStringLiteral("林晓明");
inline const QString kShowcaseIdCard = QStringLiteral("110108199003071254");
// The union card the reader also holds (reader.code02 without its closing "-").
inline const QString kShowcaseUnionCard = QStringLiteral("TY99999901");

} // namespace db::demo
