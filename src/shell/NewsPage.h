#pragma once

// The local page of a web-page news item ("index.htm"), as the news centre's rich-text view is
// given it. The news folder is filled from outside the program, and the view's layout takes
// twice as long for each level that tables nest (twenty levels in 700 bytes: fifteen seconds),
// the square of the nesting of other elements and of the items of a list, so a page is held to
// bounds that a news page does not come near, read off the text without building the view's
// document: a larger file, deeper nesting, more list items or pictures, or more layout work is
// refused.

#include "addins/XmlDocument.h"

#include <QString>

#include <optional>

namespace newspagebounds {
inline constexpr qint64 MaxFileBytes = xmlbounds::MaxFileBytes;
inline constexpr int MaxDepth = xmlbounds::MaxDepth;
inline constexpr int MaxTableDepth = 8;
inline constexpr int MaxListItems = 2000;
inline constexpr int MaxPictures = 300;
// The layout work, in characters laid out once: a table cell counts as CellWork characters,
// and what stands in a table nested in another counts twice for each level below the first.
inline constexpr qint64 CellWork = 100;
inline constexpr qint64 MaxWork = 300000;
} // namespace newspagebounds

// The page file of a web-page item in its folder.
QString newsPageFile(const QString &itemFolder);

// The page's text as the view is to take it; the empty text when there is no page to read; nullopt
// when the page is beyond the bounds, named with the reason on standard error and in the day's log.
std::optional<QString> readNewsPage(const QString &pageFile);
