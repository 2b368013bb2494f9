/*
 * Stores a column's values in the tightest form that fits and reads them back by row. Appending a
 * value first settles the kind through become() or toVariants(), then writes the row's slot and
 * raises m_size last, since until then m_size is the number of the row being added. A column
 * starts as Nulls, turns into Texts or Numbers with its first such value, and falls back to
 * Variants when kinds mix or raw data arrives; no append leads back from there.
 */
#include "platform/db/ResultColumn.h"

#include <QString>

#include <algorithm>
#include <bit>

namespace platform::db {

void ResultColumn::setBit(QByteArray &bits, int row)
{
    // Row 10 is byte 1, bit 2. The array grows only as far as the byte needed, and bit() reads a
    // row past its end as not set.
    const qsizetype byte = row >> 3;
    if (byte >= bits.size())
        bits.resize(byte + 1, '\0');
    bits[byte] = char(quint8(bits.at(byte)) | (1u << (row & 7)));
}

QVariant ResultColumn::value(int row) const
{
    if (isNull(row))
        return QVariant();
    switch (m_kind) {
    case Kind::Texts: {
        const QByteArrayView bytes = utf8(row);
        return QString::fromUtf8(bytes.data(), bytes.size());
    }
    case Kind::Numbers:
        return isReal(row) ? QVariant(std::bit_cast<double>(m_slots.at(row)))
                           : QVariant(qint64(m_slots.at(row)));
    case Kind::Variants: return m_variants.at(row);
    case Kind::Nulls: break;
    }
    return QVariant();
}

QByteArrayView ResultColumn::utf8(int row) const
{
    if (m_kind != Kind::Texts)
        return {};
    // A value starts where the row before it ends: ab, NULL, c give the ends 2, 2, 3, so row 1 is
    // empty and row 2 is the byte at offset 2.
    const quint32 start = row > 0 ? m_ends.at(row - 1) : 0;
    return QByteArrayView(m_text.constData() + start, m_ends.at(row) - start);
}

double ResultColumn::number(int row) const
{
    if (m_kind != Kind::Numbers || isNull(row))
        return 0;
    return isReal(row) ? std::bit_cast<double>(m_slots.at(row)) : double(qint64(m_slots.at(row)));
}

void ResultColumn::become(Kind kind)
{
    if (m_kind == kind || m_kind == Kind::Variants)
        return;
    // Texts meet numbers here, or the other way round. The column turns into Variants instead of
    // the kind asked for, so callers must look at m_kind again after this call.
    if (m_kind != Kind::Nulls) {
        toVariants();
        return;
    }
    // The rows so far are all NULL.
    m_kind = kind;
    // Earlier NULL rows need a slot each to keep slots and row numbers in step: two NULLs before
    // the text ab give the ends 0, 0, 2.
    if (kind == Kind::Texts)
        m_ends = QList<quint32>(m_size, 0);
    else
        m_slots = QList<quint64>(m_size, 0);
}

namespace {

qint64 payloadBytes(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QString: return qint64(value.toString().capacity()) * 2;
    case QMetaType::QByteArray: return value.toByteArray().capacity();
    default: return 0;
    }
}

} // namespace

qint64 ResultColumn::memoryBytes() const
{
    return m_nulls.capacity() + m_text.capacity() + qint64(m_ends.capacity()) * qint64(sizeof(quint32))
         + qint64(m_slots.capacity()) * qint64(sizeof(quint64)) + m_reals.capacity()
         + qint64(m_variants.capacity()) * qint64(sizeof(QVariant)) + m_variantBytes;
}

void ResultColumn::toVariants()
{
    if (m_kind == Kind::Variants)
        return;
    QList<QVariant> values;
    values.reserve(m_size);
    for (int row = 0; row < m_size; ++row)
        values.append(value(row));
    // The null bits are set aside only after the loop, because value() still reads them there. The
    // reset then drops the old storage and clears the number flags.
    QByteArray nulls = std::move(m_nulls);
    *this = ResultColumn();
    m_nulls = std::move(nulls);
    m_kind = Kind::Variants;
    m_size = int(values.size());
    for (const QVariant &v : values)
        m_variantBytes += payloadBytes(v);
    m_variants = std::move(values);
}

void ResultColumn::appendNull()
{
    setBit(m_nulls, m_size);
    switch (m_kind) {
    case Kind::Texts: m_ends.append(quint32(m_text.size())); break;
    case Kind::Numbers: m_slots.append(0); break;
    case Kind::Variants: m_variants.append(QVariant()); break;
    case Kind::Nulls: break;
    }
    ++m_size;
}

void ResultColumn::appendInteger(qint64 value)
{
    become(Kind::Numbers);
    if (m_kind == Kind::Variants) {
        m_variants.append(value);
    } else {
        // A column of reals alone keeps no bits in m_reals. With 1.5, NULL and then 2, the bit of
        // row 0 is set now, and rows 1 and 2 stay clear.
        if (m_anyReal && !m_anyInteger) {
            // The rows so far are reals: from now on the bits tell them apart.
            for (int row = 0; row < m_size; ++row) {
                if (!isNull(row))
                    setBit(m_reals, row);
            }
        }
        m_anyInteger = true;
        m_slots.append(quint64(value));
    }
    ++m_size;
}

void ResultColumn::appendReal(double value)
{
    become(Kind::Numbers);
    if (m_kind == Kind::Variants) {
        m_variants.append(value);
    } else {
        if (m_anyInteger)
            setBit(m_reals, m_size);
        m_anyReal = true;
        m_slots.append(std::bit_cast<quint64>(value));
    }
    ++m_size;
}

void ResultColumn::appendText(const char *utf8, qsizetype size)
{
    become(Kind::Texts);
    if (m_kind == Kind::Variants) {
        m_variants.append(QString::fromUtf8(utf8, size));
        m_variantBytes += payloadBytes(m_variants.constLast());
    } else {
        // Grown ahead of append, which would copy the texts to a new block at each growth and
        // so hold the old and the new block at once; reserve grows the block in place.
        if (m_text.capacity() - m_text.size() < size)
            m_text.reserve(std::max(2 * m_text.capacity(), m_text.size() + size));
        m_text.append(utf8, size);
        m_ends.append(quint32(m_text.size()));
    }
    ++m_size;
}

void ResultColumn::appendVariant(const QVariant &value)
{
    // A NULL is only a bit and leaves the kind alone, so it does not push a compact column into
    // Variants.
    if (value.isNull()) {
        appendNull();
        return;
    }
    toVariants();
    m_variants.append(value);
    m_variantBytes += payloadBytes(value);
    ++m_size;
}

} // namespace platform::db
