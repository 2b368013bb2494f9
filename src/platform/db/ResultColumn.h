#pragma once

// One column of a query result, with its values as the engine gave them, kept compact:
// texts as one UTF-8 buffer and the end of each value, numbers in eight bytes each, NULLs as
// bits. A result of a million rows then takes little more memory than its values. Copies
// share the storage.

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QVariant>

namespace platform::db {

class ResultColumn final
{
public:
    // What the values are: none but NULLs, texts, numbers (integers and reals), or a mix
    // that is kept as QVariants.
    enum class Kind { Nulls, Texts, Numbers, Variants };

    Kind kind() const { return m_kind; }
    int size() const { return m_size; }

    bool isNull(int row) const { return bit(m_nulls, row); }
    // Null for NULL, qint64 for integers, double for reals, QString for texts, QByteArray for
    // raw data.
    QVariant value(int row) const;
    // Kind Texts: the UTF-8 bytes of the value (empty for NULL).
    QByteArrayView utf8(int row) const;
    // Kind Numbers: the value as a double (0 for NULL).
    double number(int row) const;
    // The memory the values take, room reserved for more included.
    qint64 memoryBytes() const;

    void appendNull();
    void appendInteger(qint64 value);
    void appendReal(double value);
    void appendText(const char *utf8, qsizetype size);
    void appendVariant(const QVariant &value); // raw data, or anything else

private:
    static bool bit(const QByteArray &bits, int row)
    {
        const qsizetype byte = row >> 3;
        return byte < bits.size() && (quint8(bits.at(byte)) >> (row & 7)) & 1;
    }
    static void setBit(QByteArray &bits, int row);
    bool isReal(int row) const { return m_anyReal && (!m_anyInteger || bit(m_reals, row)); }
    // The column's kind becomes `kind` for the value that is about to be appended.
    void become(Kind kind);
    void toVariants();

    Kind m_kind = Kind::Nulls;
    int m_size = 0;
    QByteArray m_nulls;       // bit per row, set for NULL; short when the last rows are not NULL
    QByteArray m_text;        // Texts: the values one after the other
    QList<quint32> m_ends;    // Texts: where each row's value ends in m_text
    QList<quint64> m_slots;   // Numbers: integers, or the bits of reals
    QByteArray m_reals;       // Numbers holding both: bit per row, set for a real
    bool m_anyInteger = false;
    bool m_anyReal = false;
    QList<QVariant> m_variants; // Variants
    qint64 m_variantBytes = 0;  // Variants: what their texts and raw data take
};

} // namespace platform::db
