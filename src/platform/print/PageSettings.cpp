/*
 * Derives page and body sizes in twips from paper, orientation and margins, and carries these
 * settings to and from QPageLayout and a text of six values. Sizes are computed anew on each call,
 * so they follow changes to the public fields. The layout works in points, hence the conversions
 * on both ways.
 */
#include "platform/print/PageSettings.h"

#include "platform/Twips.h"

#include <QList>
#include <QMarginsF>
#include <QSizeF>

namespace platform::print {

namespace {

QSizeF paperTwips(const PageSettings &settings)
{
    // From the size the paper is defined in: the rounded point size of QPageSize would put
    // A4 6 twips off.
    QSizeF size = settings.paper.definitionSize();
    // Letter, defined as 8.5 by 11 inches, gives 12240 by 15840 twips. Units without a case of
    // their own go through millimetres: A4's 210 mm are about 11905.5 twips.
    switch (settings.paper.definitionUnits()) {
    case QPageSize::Inch:
        size *= kTwipsPerInch;
        break;
    case QPageSize::Point:
        size *= kTwipsPerPoint;
        break;
    default:
        size = settings.paper.size(QPageSize::Millimeter) * (kTwipsPerInch / 25.4);
        break;
    }
    // The definition size takes no account of orientation, so landscape swaps width and height
    // here.
    if (settings.orientation == QPageLayout::Landscape)
        size.transpose();
    return size;
}

QString decimalText(double value)
{
    return QString::number(value, 'g', 15);
}

} // namespace

double PageSettings::pageWidth() const
{
    return paperTwips(*this).width();
}

double PageSettings::pageHeight() const
{
    return paperTwips(*this).height();
}

double PageSettings::bodyWidth() const
{
    // Not clamped: margins wider than the paper give a negative width. A4 upright with the default
    // margins leaves about 9025.5 twips.
    return pageWidth() - marginLeft - marginRight;
}

double PageSettings::bodyHeight() const
{
    return pageHeight() - marginTop - marginBottom;
}

QPageLayout PageSettings::pageLayout() const
{
    const QMarginsF margins(twipsToPoints(marginLeft), twipsToPoints(marginTop),
                            twipsToPoints(marginRight), twipsToPoints(marginBottom));
    return QPageLayout(paper, orientation, margins, QPageLayout::Point);
}

PageSettings PageSettings::fromPageLayout(const QPageLayout &layout)
{
    PageSettings settings;
    settings.paper = layout.pageSize();
    settings.orientation = layout.orientation();
    const QMarginsF margins = layout.margins(QPageLayout::Point);
    settings.marginLeft = pointsToTwips(margins.left());
    settings.marginRight = pointsToTwips(margins.right());
    settings.marginTop = pointsToTwips(margins.top());
    settings.marginBottom = pointsToTwips(margins.bottom());
    return settings;
}

QString pageSettingsText(const PageSettings &settings)
{
    // The order must match the indexes that applyPageSettingsText reads.
    const QStringList values = {
        QString::number(int(settings.orientation)),
        QString::number(int(settings.paper.id())),
        decimalText(settings.marginLeft),
        decimalText(settings.marginRight),
        decimalText(settings.marginTop),
        decimalText(settings.marginBottom),
    };
    return values.join(u';');
}

bool applyPageSettingsText(PageSettings &settings, QStringView text)
{
    const QList<QStringView> values = text.split(u';');
    auto wholeNumber = [&](qsizetype index, int &out) {
        bool ok = false;
        // For a missing value ok stays false, so a short text fails like an unreadable one.
        out = index < values.size() ? values[index].trimmed().toInt(&ok) : 0;
        return ok;
    };
    auto margin = [&](qsizetype index, double &out) {
        bool ok = false;
        const double value = index < values.size() ? values[index].trimmed().toDouble(&ok) : 0;
        if (!ok || !(value >= 0))
            return false;
        out = value;
        return true;
    };

    int orientation = 0;
    if (!wholeNumber(0, orientation)
        || (orientation != QPageLayout::Portrait && orientation != QPageLayout::Landscape))
        return false;
    settings.orientation = QPageLayout::Orientation(orientation);

    int paper = 0;
    // The range is checked before the number is cast to a paper id.
    if (!wholeNumber(1, paper) || paper < 0 || paper > QPageSize::LastPageSize)
        return false;
    // Custom names no size, so the present paper stays and reading goes on with the margins.
    if (paper != QPageSize::Custom)
        settings.paper = QPageSize(QPageSize::PageSizeId(paper));

    // && runs from left to right and stops at the first failure, which decides the margins already
    // replaced: a bad third value changes none, a bad fifth leaves the new left and right ones.
    return margin(2, settings.marginLeft) && margin(3, settings.marginRight)
           && margin(4, settings.marginTop) && margin(5, settings.marginBottom);
}

} // namespace platform::print
