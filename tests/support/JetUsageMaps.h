#pragma once

// Reads the usage maps of a Jet 4 file on their own, from the page layout the format
// describes, to check what our writers record: the pages a table owns, the long-value pages
// each of its memo columns owns, and the database's map of free pages with the pages it covers.

#include <QByteArray>
#include <QtEndian>

#include <map>
#include <set>
#include <string>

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
    // The first table definition after the system catalogue's pages: the file's one user table.
    qint64 userTable() const
    {
        for (qint64 p = 3; p < count(); ++p) {
            if (type(p) == 0x02)
                return p;
        }
        return 0;
    }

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

    // The maps of the pages owned by each long-value column, by column number, from the list
    // that closes the definition (of a table without indexes) on tablePage and the pages it
    // names next; empty when the list is not where the definition's counts put it.
    std::map<int, UsageMap> columnPages(qint64 tablePage) const
    {
        std::map<int, UsageMap> maps;
        if (tablePage <= 0 || tablePage >= count())
            return maps;
        // std::string, since GCC's bounds warnings take a QByteArray that might be empty for one
        // that is.
        std::string def(m_bytes.constData() + tablePage * PageSize, PageSize);
        for (qint64 page = u32(tablePage, 4), seen = 1; page > 0 && page < count() && seen < count(); ++seen) {
            def.append(m_bytes.constData() + page * PageSize + 8, PageSize - 8);
            page = u32(page, 4);
        }
        const auto size = qsizetype(def.size());
        const auto u16At = [&def](qsizetype at) { return qFromLittleEndian<quint16>(def.data() + at); };
        if (u32(tablePage, 51) != 0)
            return maps;
        const int columns = u16At(45);
        qsizetype at = 63 + 25 * qsizetype(columns);
        for (int i = 0; i < columns && at + 2 <= size; ++i)
            at += 2 + u16At(at);
        while (at + 2 <= size && u16At(at) != 0xffff && at + 10 <= size) {
            maps[u16At(at)] = map(qFromLittleEndian<quint32>(def.data() + at + 2));
            at += 10;
        }
        return maps;
    }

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
