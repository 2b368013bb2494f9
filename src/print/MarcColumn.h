#pragma once
// MARC columns of the preview: each data row shows one subfield of the record whose number
// is the row's key, read by the CNMARC spec or, for USMARC records, by the USMARC spec.
#include <QString>

namespace platform {
class OutlineGrid;
}

// Cell data of a setup-grid cell that holds a MARC specification ("CN;US.").
inline const QString kNewField = QStringLiteral("NewField");

struct MarcSpecs
{
    QString cn;
    QString us;
};

// From a preview column's source "$CN;US.": CN between "$" and the next ";" (empty without
// a "$"), US between the first ";" and the next ".".
MarcSpecs marcSpecsOfSource(const QString &source);
// From a setup-grid specification "CN;US.": CN before the first ";", US between it and the
// next ".".
MarcSpecs marcSpecsOfSetup(const QString &text);
// "CN;US." as the popup writes it.
QString marcSpecText(const MarcSpecs &specs);

// Writes the trimmed subfield of every data row's record into the column; a record that
// cannot be read, or a spec of the wrong length, gives an empty cell.
void fillMarcColumn(platform::OutlineGrid &grid, int col, const MarcSpecs &specs);
