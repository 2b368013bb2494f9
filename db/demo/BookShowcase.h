#pragma once

// The showcase record of the book information window and its two call numbers.

#include <QString>

namespace db::demo {

inline const QString kShowcaseRecord = QStringLiteral("9999999901");
inline const QString kShowcaseCallNo1 = QStringLiteral("TP311.13/W18");
inline const QString kShowcaseCallNo2 = QStringLiteral("TP311.13/W18-2");

} // namespace db::demo
