/*
 * Turns the copied grid rows into the records that PasteRows takes, with the first cell as name
 * and the last as class code.
 */
#include "templates/TemplateClip.h"

QList<ClipRow> TemplateClip::clipRows() const
{
    QList<ClipRow> list;
    for (const QStringList &row : rows) {
        ClipRow clip{row.value(0), {}, row.value(row.size() - 1)};
        for (qsizetype c = 1; c + 1 < row.size(); ++c) {
            const QString &cell = row.at(c);
            // The cut is at the first bar: "02|A~C" gives scheme code "02" and ranges "A~C".
            const qsizetype bar = cell.indexOf(u'|');
            clip.cells.append({cell.left(bar), cell.mid(bar + 1)});
        }
        list.append(clip);
    }
    return list;
}

TemplateClip &TemplateClipboard()
{
    static TemplateClip clip;
    return clip;
}
