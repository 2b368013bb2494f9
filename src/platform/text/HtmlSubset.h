#pragma once

// A page of HTML from outside rebuilt as the small subset that Qt's rich-text view lays out in
// bounded time. The view computes its layout in fixed point that ends at 2^25 px, lays a table
// out per row and column of its grid and a word in time that grows as the square of its length,
// so the page is parsed into a tree and only what a page of text needs is written out again:
// paragraphs, headings, lists, tables, pictures, links, rules and the plain inline styles. Every
// length is clamped and their sum held down, spans are clamped to the table, inline elements are
// flattened past a small depth, a long unbroken run of characters is given break opportunities,
// a character keeps no more than a few accents and the page no more than a few fonts, and links
// and pictures keep only addresses that name a file or a web page. Scripts, styles, objects,
// frames and forms are dropped.
//
// The bounds are counted on the rebuilt tree, what the view will build: a page past one of them
// is refused with the reason.

#include <QSize>
#include <QString>

#include <functional>

namespace platform::text {

struct HtmlSubsetBounds
{
    // elements inside one another; the parser stops at 256, the page's html and body included
    int maxDepth;
    int maxTableDepth;
    int maxListItems;
    int maxPictures;
    // The layout work, in characters laid out once: a table counts cellWork for each cell of its
    // grid (rows by columns, spans included), every element, line break and line of
    // preformatted text elementWork, and what stands in a table nested in another counts twice
    // for each level below the first.
    qint64 cellWork;
    qint64 elementWork;
    qint64 maxWork;
};

namespace htmlsubset {
// any length, in pixels
inline constexpr int MaxLength = 2000;
// the lengths of the whole page added up; past it a length is dropped
inline constexpr qint64 MaxLengthSum = 1 << 20;
inline constexpr int MaxFontPixels = 48;
// fonts named on a page; past them a font is not named
inline constexpr int MaxFontFamilies = 16;
inline constexpr int MaxLineHeightPixels = 100;
inline constexpr int MaxLineHeightPercent = 300;
inline constexpr int MaxSpan = 20;
// inline elements inside one another; deeper ones are written as their content
inline constexpr int MaxInlineDepth = 4;
// blocks that indent (quotes, lists) inside one another; deeper ones are written as plain blocks
inline constexpr int MaxIndentDepth = 12;
// The view reads the text of a block again for each picture in it: a picture counts, besides,
// this share of the characters before it in its table cell, or since the last table, as work.
inline constexpr int PictureTextShare = 16;
// characters without a break opportunity before a zero-width space is put in
inline constexpr int MaxUnbrokenRun = 200;
// accents on one character; more are dropped
inline constexpr int MaxMarks = 16;
inline constexpr int MaxUrlLength = 2048;
} // namespace htmlsubset

struct HtmlSubset
{
    QString html;
    // the first bound that the page oversteps; empty when it is within them all
    QString refusal;
};

// The size of the picture that the address names, as the view will show it; invalid when it will
// show none, and the picture is left out. A picture's width without its height is scaled by it,
// as the view would scale it. Without it every picture is kept, and one given a side alone is
// shown as a square.
using PictureSizes = std::function<QSize(const QString &address)>;

HtmlSubset rebuildHtml(QStringView page, const HtmlSubsetBounds &bounds, const PictureSizes &pictureSizes = {});

} // namespace platform::text
