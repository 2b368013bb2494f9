#pragma once

// Pages are measured and painted in twips, so that a page looks the same on the screen, in
// a PDF and on paper and the measuring pass agrees with the painting.

#include <QFont>
#include <QList>
#include <QString>

#include <utility>

class QPainter;
class QTextLayout;

namespace platform::print {

// The font with its size given in twips as pixels, so that measuring it gives twips and it
// paints at its size on a painter scaled to twips. Hinting is off: it would tie the
// advances to one resolution.
QFont twipsFont(const QFont &font);

// Scales the painter from its device's pixels to twips.
void scaleToTwips(QPainter &painter);

// The text with its line breaks (CR LF, LF, CR) as the line separators of QTextLayout.
QString withLineSeparators(QString text);

// Parts [from, to) of a text that no wrapped line ends inside where a line holds them from
// their start; the line ends before them instead.
using UnbrokenParts = QList<std::pair<int, int>>;

// Lays the layout's text out in lines of the given width, one under the other from 0, and
// returns their height. Without wrap, only line breaks end lines.
double layoutLines(QTextLayout &layout, double width, bool wrap, Qt::Alignment alignment,
                   const UnbrokenParts &unbroken = {});

} // namespace platform::print
