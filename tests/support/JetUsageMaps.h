#pragma once

// Reads the usage maps of a Jet 4 file on their own, from the page layout the format
// describes, to check what our writers record: the pages a table owns, and the database's
// map of free pages with the pages it covers.

#include <QByteArray>
#include <QtEndian>

#include <set>

namespace ravstat::test {

struct UsageMap
{
    bool valid = false;
    std::set<qint64> named;   // pages whose bit is set
    std::set<qint64> covered; // pages the map has a bit for, set or clear
};

class JetPages
{
public:
    static constexpr qint64 PageSize = 4096;

    explicit JetPages(const QByteArray &bytes) : m_bytes(bytes) {}

    qint64 count() const { return m_bytes.size() / PageSize; }
    quint8 type(qint64 page) const { return quint8(m_bytes[page * PageSize]); }
    quint32 u32(qint64 page, int at) const { return qFromLittleEndian<quint32>(m_bytes.constData() + page * PageSize + at); }
    quint16 u16(qint64 page, int at) const { return qFromLittleEndian<quint16>(m_bytes.constData() + page * PageSize + at); }

    // The map stored in row (pointer & 0xff) of page (pointer >> 8).
    UsageMap map(quint32 pointer) const
    {
        UsageMap out;
        const qint64 page = pointer >> 8;
        const int row = int(pointer & 0xff);
        if (page <= 0 || page >= count() || type(page) != 0x01 || row >= u16(page, 12))
            return out;
        const int start = u16(page, 14 + 2 * row) & 0x1fff;
        const int end = row == 0 ? int(PageSize) : u16(page, 14 + 2 * (row - 1)) & 0x1fff;
        const char *map = m_bytes.constData() + page * PageSize + start;
        if (map[0] == 0) {
            const qint64 first = qFromLittleEndian<quint32>(map + 1);
            bits(map + 5, end - start - 5, first, out);
        } else if (map[0] == 1) {
            const qint64 perPage = (PageSize - 4) * 8;
            for (int i = 0; 1 + 4 * (i + 1) <= end - start; ++i) {
                const qint64 bitmap = qFromLittleEndian<quint32>(map + 1 + 4 * i);
                if (bitmap == 0)
                    continue;
                if (bitmap >= count() || type(bitmap) != 0x05)
                    return out;
                bits(m_bytes.constData() + bitmap * PageSize + 4, int(PageSize - 4), i * perPage, out);
            }
        } else {
            return out;
        }
        out.valid = true;
        return out;
    }

    // The map of the pages owned by the table whose definition starts on tablePage.
    UsageMap ownedPages(qint64 tablePage) const { return map(u32(tablePage, 55)); }
    UsageMap globalMap() const { return map(1u << 8); }

private:
    static void bits(const char *bytes, int length, qint64 first, UsageMap &out)
    {
        for (int i = 0; i < length * 8; ++i) {
            out.covered.insert(first + i);
            if (quint8(bytes[i / 8]) & (1u << (i % 8)))
                out.named.insert(first + i);
        }
    }

    const QByteArray &m_bytes;
};

} // namespace ravstat::test
