#pragma once

// The page of a print document: paper, orientation and the four margins in twips.

#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <QStringView>

namespace platform::print {

struct PageSettings
{
    QPageSize paper{QPageSize::A4};
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    double marginLeft = 1440.0;
    double marginRight = 1440.0;
    double marginTop = 1440.0;
    double marginBottom = 1440.0;

    // The paper's size in twips as it lies in the printer, orientation applied.
    double pageWidth() const;
    double pageHeight() const;
    // Width and height inside the margins.
    double bodyWidth() const;
    double bodyHeight() const;

    // Paper and orientation with the margins in points; the margins are not checked against
    // a printer's minimum.
    QPageLayout pageLayout() const;
    // The paper, orientation and margins of the layout, as a page set-up dialog left them.
    static PageSettings fromPageLayout(const QPageLayout &layout);

    friend bool operator==(const PageSettings &, const PageSettings &) = default;
};

// The page settings text of the user print layouts: six values joined by ";", in this order:
//   1. the orientation, a QPageLayout::Orientation (0 portrait, 1 landscape);
//   2. the paper, a QPageSize::PageSizeId in Qt 6's numbering (7 A4, 0 Letter, 8 A5, 6 A3,
//      ...); 31 (QPageSize::Custom) for a paper without a standard size, which is then not
//      restored;
//   3.-6. the left, right, top and bottom margins in twips, as decimal text ("680", "567.5").
QString pageSettingsText(const PageSettings &settings);

// Applies the values of the text in the order above and returns true when all six were
// applied. At the first value that is missing or unreadable (not a number, an unknown
// orientation or paper, a negative margin) it stops and returns false; the values before it
// stay applied. Values after the sixth are ignored.
bool applyPageSettingsText(PageSettings &settings, QStringView text);

} // namespace platform::print
