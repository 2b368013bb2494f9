#pragma once

// The local page of a web-page news item ("index.htm"), as the news centre's rich-text view is
// given it. The news folder is filled from outside the program, and the view freezes on lengths
// past its fixed point, on wide spans, long words and deeply nested tables, so the page is never
// handed over as it came: it is rebuilt as the subset of HTML that the view lays out in bounded
// time (platform/text/HtmlSubset.h), and the rebuilt page is held to bounds that a news page does
// not come near: a larger file, deeper nesting, more list items or pictures, or more layout work
// is refused.

#include "addins/XmlDocument.h"
#include "platform/text/HtmlSubset.h"

#include <QString>

#include <optional>

namespace newspagebounds {
inline constexpr qint64 MaxFileBytes = xmlbounds::MaxFileBytes;
inline constexpr int MaxDepth = xmlbounds::MaxDepth;
inline constexpr int MaxTableDepth = 8;
inline constexpr int MaxListItems = 2000;
inline constexpr int MaxPictures = 300;
// The layout work, in characters laid out once: a cell of a table's grid counts as CellWork
// characters, an element or a line of preformatted text as ElementWork, and what stands in a
// table nested in another counts twice for each level below the first.
inline constexpr qint64 CellWork = 100;
inline constexpr qint64 ElementWork = 30;
inline constexpr qint64 MaxWork = 300000;
inline constexpr platform::text::HtmlSubsetBounds Rebuilt{MaxDepth, MaxTableDepth, MaxListItems, MaxPictures,
                                                          CellWork, ElementWork, MaxWork};
} // namespace newspagebounds

// The page file of a web-page item in its folder.
QString newsPageFile(const QString &itemFolder);

// The page rebuilt as the view is to take it; the empty text when there is no page to read;
// nullopt when the page is beyond the bounds, named with the reason on standard error and in the
// day's log.
std::optional<QString> readNewsPage(const QString &pageFile);
