/*
 * Lays out a compound file around a single stream and writes it front to back. Sector numbers are
 * fixed first, in the order stream, directory, allocation table (FAT), then the sectors that list
 * further FAT sectors (DIFAT). The header, directory and tables are then built from those numbers,
 * and the final writes must keep the same order. Sector n starts at byte (n + 1) * 512, because
 * the header takes the first 512.
 */
#include "platform/excel/CompoundFile.h"

#include <QIODevice>
#include <QtEndian>

#include <vector>

namespace platform::excel {

namespace {

constexpr int kSectorSize = 512;
constexpr int kMiniStreamCutoff = 4096;
constexpr int kHeaderDifatEntries = 109;
constexpr int kIdsPerSector = kSectorSize / 4;
constexpr quint32 kDifSect = 0xFFFFFFFC;
constexpr quint32 kFatSect = 0xFFFFFFFD;
constexpr quint32 kEndOfChain = 0xFFFFFFFE;
constexpr quint32 kFreeSect = 0xFFFFFFFF;
constexpr quint32 kNoStream = 0xFFFFFFFF;

void put16(QByteArray &b, qsizetype at, quint16 v) { qToLittleEndian(v, b.data() + at); }
void put32(QByteArray &b, qsizetype at, quint32 v) { qToLittleEndian(v, b.data() + at); }

// Builds a 128-byte entry without siblings. A name is cut to 31 UTF-16 units, so that its
// terminating zero, already there from the fill, still fits. The stored length is in bytes and
// includes that zero: "Workbook" gives 18.
QByteArray directoryEntry(const QString &name, quint8 type, quint32 child, quint32 start, quint32 size)
{
    QByteArray e(128, '\0');
    const qsizetype chars = std::min<qsizetype>(name.size(), 31);
    for (qsizetype i = 0; i < chars; ++i)
        put16(e, i * 2, name[i].unicode());
    put16(e, 0x40, quint16((chars + 1) * 2));
    e[0x42] = char(type);
    e[0x43] = 1; // black
    put32(e, 0x44, kNoStream);
    put32(e, 0x48, kNoStream);
    put32(e, 0x4C, child);
    put32(e, 0x74, start);
    put32(e, 0x78, size);
    return e;
}

QByteArray unusedEntry()
{
    QByteArray e(128, '\0');
    put32(e, 0x44, kNoStream);
    put32(e, 0x48, kNoStream);
    put32(e, 0x4C, kNoStream);
    return e;
}

} // namespace

bool writeCompoundFile(QIODevice &out, const QString &streamName, QByteArray stream)
{
    if (stream.size() < kMiniStreamCutoff)
        stream.append(QByteArray(kMiniStreamCutoff - stream.size(), '\0'));
    const quint32 streamSize = quint32(stream.size());
    // Rounds up to whole sectors: 5000 bytes need 10, and 120 zero bytes fill the last. streamSize
    // stays 5000, so a reader can tell data from that filling.
    const quint32 streamSectors = (streamSize + kSectorSize - 1) / kSectorSize;
    stream.append(QByteArray(qsizetype(streamSectors) * kSectorSize - stream.size(), '\0'));

    // Stream sectors, one directory sector, then the allocation table and its extension.
    const quint32 dirSector = streamSectors;
    quint32 fatSectors = 1;
    quint32 difatSectors = 0;
    // The tables take up sectors that they must describe themselves, so the counts are repeated
    // until they agree. With 127 stream sectors the first total is 129, which needs 2 FAT sectors;
    // the total of 130 still needs 2, and the loop ends.
    for (;;) {
        const quint32 total = streamSectors + 1 + fatSectors + difatSectors;
        const quint32 needFat = (total + kIdsPerSector - 1) / kIdsPerSector;
        // The header lists 109 FAT sectors. Each DIFAT sector lists 127 more and keeps its last
        // slot for the link to the next one, so 110 FAT sectors need one DIFAT sector and 237 need
        // two.
        const quint32 needDifat = needFat > kHeaderDifatEntries
            ? (needFat - kHeaderDifatEntries + kIdsPerSector - 2) / (kIdsPerSector - 1)
            : 0;
        if (needFat == fatSectors && needDifat == difatSectors)
            break;
        fatSectors = needFat;
        difatSectors = needDifat;
    }
    const quint32 firstFat = dirSector + 1;
    const quint32 firstDifat = firstFat + fatSectors;

    std::vector<quint32> fat(std::size_t(fatSectors) * kIdsPerSector, kFreeSect);
    // The stream lies in consecutive sectors, so each entry names the next sector and the last one
    // ends the chain.
    for (quint32 s = 0; s < streamSectors; ++s)
        fat[s] = s + 1 < streamSectors ? s + 1 : kEndOfChain;
    fat[dirSector] = kEndOfChain;
    for (quint32 s = 0; s < fatSectors; ++s)
        fat[firstFat + s] = kFatSect;
    for (quint32 s = 0; s < difatSectors; ++s)
        fat[firstDifat + s] = kDifSect;

    QByteArray header(kSectorSize, '\0');
    static const unsigned char signature[] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    std::copy(std::begin(signature), std::end(signature), header.begin());
    put16(header, 0x18, 0x003E);
    put16(header, 0x1A, 0x0003);
    put16(header, 0x1C, 0xFFFE);
    put16(header, 0x1E, 9);
    put16(header, 0x20, 6);
    put32(header, 0x2C, fatSectors);
    put32(header, 0x30, dirSector);
    put32(header, 0x38, kMiniStreamCutoff);
    put32(header, 0x3C, kEndOfChain);
    put32(header, 0x44, difatSectors ? firstDifat : kEndOfChain);
    put32(header, 0x48, difatSectors);
    for (quint32 i = 0; i < kHeaderDifatEntries; ++i)
        put32(header, 0x4C + qsizetype(i) * 4, i < fatSectors ? firstFat + i : kFreeSect);

    // Four entries of 128 bytes fill the one directory sector. The root is entry 0 and names entry
    // 1, the stream, as its child; the stream starts at sector 0.
    QByteArray directory = directoryEntry(QStringLiteral("Root Entry"), 5, 1, kEndOfChain, 0);
    directory += directoryEntry(streamName, 2, kNoStream, 0, streamSize);
    directory += unusedEntry();
    directory += unusedEntry();

    QByteArray tables(qsizetype(fatSectors + difatSectors) * kSectorSize, '\0');
    for (std::size_t i = 0; i < fat.size(); ++i)
        put32(tables, qsizetype(i) * 4, fat[i]);
    // Goes on where the header's list stops; slots past the last FAT sector are marked free.
    quint32 nextFat = kHeaderDifatEntries;
    for (quint32 d = 0; d < difatSectors; ++d) {
        const qsizetype base = qsizetype(fatSectors + d) * kSectorSize;
        for (int i = 0; i < kIdsPerSector - 1; ++i, ++nextFat)
            put32(tables, base + i * 4, nextFat < fatSectors ? firstFat + nextFat : kFreeSect);
        put32(tables, base + (kIdsPerSector - 1) * 4, d + 1 < difatSectors ? firstDifat + d + 1 : kEndOfChain);
    }

    for (const QByteArray *part : {&header, &stream, &directory, &tables})
        if (out.write(*part) != part->size())
            return false;
    return true;
}

} // namespace platform::excel
