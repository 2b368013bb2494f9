/*
 * Holds a query result as one typed column per field and builds the grid's cells from it on
 * demand. The constructor sizes the grid; setField and one of the column setters then fill each
 * field. Reads turn a row into a record index and switch on the column's kind, while rows 0, 1 and
 * the spare row have lists of their own. A write first turns an engine column into a plain list
 * and, when the value's type does not fit, into QVariants.
 */
#include "core/QueryResult.h"

// Negative counts become 0. The lists are sized from m_fieldCount, which works because the header
// declares it before them; the extra element is the spare field.
QueryResult::QueryResult(int recordCount, int fieldCount)
    : m_hasGrid(true),
      m_recordCount(qMax(0, recordCount)),
      m_fieldCount(qMax(0, fieldCount)),
      m_names(m_fieldCount + 1),
      m_types(m_fieldCount + 1),
      m_columns(m_fieldCount + 1),
      m_spareRow(m_fieldCount + 1)
{
}

QVariant QueryResult::cell(int field, int row) const
{
    // A default-constructed result still reports rowCount() 3 and accepts field 0, so without the
    // m_hasGrid test cell(0, 0) would index an empty list.
    if (!m_hasGrid || field < 0 || field > m_fieldCount || row < 0 || row >= rowCount())
        return QVariant();
    if (row == 0)
        return m_names.at(field);
    if (row == 1)
        return m_types.at(field);
    // With 3 records, rows 2 to 4 hold them and row 5 is the spare; row 4 reads record index 2.
    if (row == m_recordCount + 2)
        return m_spareRow.at(field);
    return recordValue(m_columns.at(field), row - 2);
}

namespace {

// A text of the engine's column, right-trimmed.
QString engineText(const platform::db::ResultColumn &column, int record)
{
    // Trimming the bytes before decoding is exact, since in UTF-8 the byte of a space never occurs
    // inside a longer character.
    QByteArrayView bytes = column.utf8(record);
    while (!bytes.isEmpty() && bytes.back() == ' ')
        bytes.chop(1);
    return QString::fromUtf8(bytes);
}

} // namespace

QVariant QueryResult::recordValue(const Column &column, int record) const
{
    switch (column.kind) {
    case Column::Empty:
        return QVariant();
    case Column::Texts:
        return column.texts.at(record);
    case Column::Numbers:
        return column.numbers[size_t(record)];
    case Column::Variants:
        return column.variants.at(record);
    case Column::EngineTexts:
        return engineText(column.engine, record);
    case Column::EngineNumbers:
        return column.engine.number(record);
    }
    return QVariant();
}

// Records are read straight from their columns; the other rows, and cells that hold
// anything else, through their QVariant.
QString QueryResult::text(int field, int row) const
{
    if (m_hasGrid && field >= 0 && field <= m_fieldCount && row >= 2 && row <= m_recordCount + 1) {
        const Column *column = &m_columns.at(field);
        const int record = row - 2;
        switch (column->kind) {
        case Column::Empty:
            return QString();
        case Column::Texts:
            return column->texts.at(record);
        case Column::EngineTexts:
            return engineText(column->engine, record);
        case Column::Numbers:
            // Fifteen significant digits hide binary rounding: 0.1 + 0.2 reads as 0.3.
            return QString::number(column->numbers[size_t(record)], 'g', 15);
        case Column::EngineNumbers:
            return QString::number(column->engine.number(record), 'g', 15);
        case Column::Variants:
            break;
        }
    }
    const QVariant value = cell(field, row);
    if (value.typeId() == QMetaType::Double) {
        const double d = value.toDouble();
        return QString::number(d, 'g', 15);
    }
    return value.toString();
}

double QueryResult::number(int field, int row) const
{
    if (m_hasGrid && field >= 0 && field <= m_fieldCount && row >= 2 && row <= m_recordCount + 1) {
        const Column *column = &m_columns.at(field);
        const int record = row - 2;
        if (column->kind == Column::Numbers)
            return column->numbers[size_t(record)];
        if (column->kind == Column::EngineNumbers)
            return column->engine.number(record);
        if (column->kind == Column::Empty)
            return 0;
    }
    const QVariant value = cell(field, row);
    if (value.typeId() == QMetaType::Double)
        return value.toDouble();
    // Type numbers set by setField come this way too: the int 7 is read through "7" as 7.0. Text
    // that is no number gives 0.
    return value.toString().trimmed().toDouble();
}

void QueryResult::makeVariant(Column &column) const
{
    if (column.kind == Column::Variants)
        return;
    // The cells are read before the column is reset, because recordValue reads from the very
    // storage the reset drops. An Empty column becomes a list of invalid QVariants.
    QList<QVariant> variants(m_recordCount);
    for (int r = 0; r < m_recordCount; ++r)
        variants[r] = recordValue(column, r);
    column = Column();
    column.kind = Column::Variants;
    column.variants = std::move(variants);
}

bool QueryResult::setCell(int field, int row, const QVariant &value)
{
    if (!m_hasGrid || field < 0 || field > m_fieldCount || row < 0 || row >= rowCount())
        return false;
    if (row == 0) {
        m_names[field] = value;
    } else if (row == 1) {
        m_types[field] = value;
    } else if (row == m_recordCount + 2) {
        m_spareRow[field] = value;
    } else {
        Column &column = m_columns[field];
        // After this, a value of the column's own type is stored in place. Any other, such as an
        // int written to a Numbers column, turns the whole column into QVariants, as does the
        // first write to an Empty column.
        makeEditable(column);
        const int record = row - 2;
        if (column.kind == Column::Texts && value.typeId() == QMetaType::QString)
            column.texts[record] = value.toString();
        else if (column.kind == Column::Numbers && value.typeId() == QMetaType::Double)
            column.numbers[size_t(record)] = value.toDouble();
        else {
            makeVariant(column);
            column.variants[record] = value;
        }
    }
    return true;
}

// An engine column becomes a list of its cells before one of them changes.
void QueryResult::makeEditable(Column &column) const
{
    if (column.kind == Column::EngineTexts) {
        QList<QString> texts;
        texts.reserve(m_recordCount);
        // Going through recordValue keeps the texts right-trimmed, as reads gave them before.
        for (int r = 0; r < m_recordCount; ++r)
            texts.append(recordValue(column, r).toString());
        column = Column();
        column.kind = Column::Texts;
        column.texts = std::move(texts);
    } else if (column.kind == Column::EngineNumbers) {
        std::vector<double> numbers;
        numbers.reserve(size_t(m_recordCount));
        for (int r = 0; r < m_recordCount; ++r)
            numbers.push_back(column.engine.number(r));
        column = Column();
        column.kind = Column::Numbers;
        column.numbers = std::move(numbers);
    }
}

void QueryResult::setField(int field, const QString &name, int type)
{
    m_names[field] = name;
    m_types[field] = type;
}

// values must hold at least recordCount texts, since reads index it by record without comparing
// sizes.
void QueryResult::setTextColumn(int field, QList<QString> values)
{
    Column &column = m_columns[field];
    column = Column();
    column.kind = Column::Texts;
    column.texts = std::move(values);
}

void QueryResult::setNumberColumn(int field, std::vector<double> values)
{
    Column &column = m_columns[field];
    column = Column();
    column.kind = Column::Numbers;
    column.numbers = std::move(values);
}

void QueryResult::setTextColumn(int field, const platform::db::ResultColumn &values)
{
    Column &column = m_columns[field];
    column = Column();
    column.kind = Column::EngineTexts;
    column.engine = values;
}

void QueryResult::setNumberColumn(int field, const platform::db::ResultColumn &values)
{
    Column &column = m_columns[field];
    column = Column();
    column.kind = Column::EngineNumbers;
    column.engine = values;
}
