#pragma once
// The print document of the preview page: the title in the page header, the heading boxes
// as running text around the table, and the page numbers under the bottom margin.
#include "platform/print/Document.h"

#include <QList>

struct HeadingBox
{
    QString text;
    QFont font;
    QColor color = Qt::black;
    double top = 0; // twips on the design page
    double height = 0;
    bool hidden = false;
};

struct PreviewPage
{
    QList<HeadingBox> boxes; // 0 the title, 1 to 6 the design's, then the added ones
    std::shared_ptr<const platform::print::TableSource> table;
    double tableTop = 0; // twips on the design page
    double tableHeight = 0;
    QFont windowFont;
    platform::print::PageSettings pageSettings;
};

platform::print::Document RenderPreview(const PreviewPage &page);
