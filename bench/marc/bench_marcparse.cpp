// Records per second of the MARC parse step against a bare pass that copies the same data
// part and finds the same field ends with memchr, on USMARC records from the test files and
// on CNMARC-shaped records with Chinese text in code page 936. Both ways run once to warm
// up, then --runs rounds alternate which goes first; the median and the range are printed.
//
//   bench_marcparse [--runs 7] [--passes 2000]

#include "marc/BMMarcParse.h"
#include "platform/text/CodePage.h"

#include "bench/BenchSupport.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Keeps the compiler from dropping work whose result is not used.
void keep(const void *p)
{
    // The asm body is empty, so it adds no instruction. The "memory" clobber makes the compiler
    // assume the bytes behind p are read here, so they must really have been written.
    asm volatile("" : : "g"(p) : "memory");
}

std::vector<QByteArray> usmarcRecords()
{
    QFile file(QStringLiteral(RAVSTAT_SOURCE_DIR "/tests/marc/data/pymarc/marc.dat"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing %s", qPrintable(file.fileName()));
    std::vector<QByteArray> records;
    // split drops the 0x1d that ends each record, so it is put back below; the blank piece after
    // the last record is skipped.
    for (const QByteArray &piece : file.readAll().split('\x1d')) {
        if (!piece.trimmed().isEmpty())
            records.push_back(piece + '\x1d');
    }
    return records;
}

// An ISO 2709 record of the given fields (tag, text) in code page 936.
QByteArray iso2709(const std::vector<std::pair<const char *, QString>> &fields)
{
    QByteArray directory;
    QByteArray data;
    for (const auto &[tag, text] : fields) {
        // Converted before it is measured, because the directory counts bytes, not characters, and
        // a Chinese character takes two in GBK. The field's terminator counts in its length.
        const QByteArray bytes = platform::text::toGbk(text) + '\x1e';
        // An entry is 12 characters: tag, four-digit length, five-digit start within the data. A
        // first field 001 of 9 bytes gives 001 0010 00000, and a 16-byte 005 after it gives 005
        // 0017 00010. data must grow only afterwards, since its size is this field's start.
        // rightJustified pads but does not cut, so a field over 9999 bytes would widen the entry.
        directory += tag + QByteArray::number(bytes.size()).rightJustified(4, '0')
            + QByteArray::number(data.size()).rightJustified(5, '0');
        data += bytes;
    }
    // The 24-byte leader, the directory and its terminator come before the data: 21 fields give 24
    // + 252 + 1 = 277, written as 00277.
    const qsizetype base = 24 + directory.size() + 1;
    const qsizetype length = base + data.size() + 1;
    // The leader's parts must add up to the 24 bytes counted in base: 5 + 7 + 5 + 7.
    return QByteArray::number(length).rightJustified(5, '0') + "nam0 22"
        + QByteArray::number(base).rightJustified(5, '0') + "   450 " + directory + '\x1e' + data
        + '\x1d';
}

std::vector<QByteArray> cnmarcRecords()
{
    std::vector<QByteArray> records;
    for (int i = 0; i < 20; ++i) {
        const QString n = QString::number(i);
        // Literals are split after \x1f because a hex escape would otherwise take in a following
        // digit or letter a to f. From i = 10 on, n has two digits, so the five fields that end in
        // or contain it grow by a byte and later starts move.
        records.push_back(iso2709({
            {"001", u"01200000"_s + n},
            {"005", u"20240315103000.0"_s},
            {"010", u"  \x1f" "a978-7-100-0"_s + n + u"\x1f" "dCNY38.00"_s},
            {"100", u"  \x1f" "a20240315d2023    em y0chiy50      ea"_s},
            {"101", u"0 \x1f" "achi"_s},
            {"102", u"  \x1f" "aCN\x1f" "b110000"_s},
            {"105", u"  \x1f" "aa   z   000yy"_s},
            {"106", u"  \x1f" "ar"_s},
            {"200", u"1 \x1f" "a图书馆统计工作概论\x1f" "9tu shu guan tong ji\x1f" "e理论与方法\x1f"
                    "f张明远主编\x1f" "g李华, 王芳编"_s + n},
            {"210", u"  \x1f" "a北京\x1f" "c商务印书馆\x1f" "d2023"_s},
            {"215", u"  \x1f" "a312页\x1f" "c图\x1f" "d26cm"_s},
            {"225", u"2 \x1f" "a图书馆学研究丛书\x1f" "v第"_s + n + u"辑"_s},
            {"300", u"  \x1f" "a本书系统介绍了图书馆统计的基本概念、指标体系与数据分析方法"_s},
            {"330", u"  \x1f" "a全书共分十二章，内容包括馆藏统计、流通统计、读者统计和采访统计等。"_s},
            {"606", u"0 \x1f" "a图书馆工作\x1f" "x统计"_s},
            {"606", u"0 \x1f" "a统计方法\x1f" "x应用"_s},
            {"690", u"  \x1f" "aG250.7\x1f" "v5"_s},
            {"701", u" 0\x1f" "a张明远\x1f" "9zhang ming yuan\x1f" "4主编"_s},
            {"702", u" 0\x1f" "a李华\x1f" "4编"_s},
            {"801", u" 0\x1f" "aCN\x1f" "b图书馆\x1f" "c20240315"_s},
            {"905", u"  \x1f" "aLIB\x1f" "dG250.7\x1f" "e"_s + n},
        }));
    }
    return records;
}

// The least a reader must do: copy the data part after the directory and note where each
// field ends, finding the terminators with memchr.
struct Bare
{
    QByteArray data;
    // Offsets of the 0x1e terminators, counted from the start of data.
    std::vector<qsizetype> ends;
};

// Takes the first 0x1e as the directory's end and reads neither leader nor entries. Without one it
// returns early and leaves bare as the previous record filled it.
void barePass(const QByteArray &record, Bare &bare)
{
    const char *bytes = record.constData();
    const auto *directoryEnd = static_cast<const char *>(std::memchr(bytes, '\x1e', size_t(record.size())));
    if (!directoryEnd)
        return;
    const qsizetype base = directoryEnd - bytes + 1;
    // This constructor makes a deep copy, which is the copying the baseline is meant to pay for.
    // The final 0x1d is included.
    bare.data = QByteArray(bytes + base, record.size() - base);
    // clear keeps the capacity, so a Bare reused over many records seldom allocates for its ends.
    bare.ends.clear();
    const char *p = bare.data.constData();
    const char *end = p + bare.data.size();
    // After the last field only 0x1d remains, memchr returns null and the loop stops.
    while (const auto *field = static_cast<const char *>(std::memchr(p, '\x1e', size_t(end - p)))) {
        bare.ends.push_back(field - bare.data.constData());
        p = field + 1;
    }
}

// The program's field ends, as the directory says, and its data part.
bool sameAsBare(const MarcRecord &parsed, const Bare &bare)
{
    std::vector<qsizetype> ends;
    // An entry's end is its terminator's offset: start 10 and length 17 give 26. An entry of
    // length 0 has no terminator and would yield start - 1, so it is left out.
    for (const MarcDirEntry &entry : parsed.directory)
        if (entry.length > 0)
            ends.push_back(entry.start + entry.length - 1);
    // Directory order need not be data order, while memchr finds the ends in ascending order.
    std::sort(ends.begin(), ends.end());
    return parsed.data == bare.data && ends == bare.ends;
}

const std::vector<QByteArray> &usmarc()
{
    // Built once, on the first call, which main makes before any timing, so reading the file stays
    // off the clock.
    static const std::vector<QByteArray> records = usmarcRecords();
    return records;
}

const std::vector<QByteArray> &cnmarc()
{
    static const std::vector<QByteArray> records = cnmarcRecords();
    return records;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption runsOption(u"runs"_s, u"timed rounds of both ways"_s, u"n"_s, u"7"_s);
    const QCommandLineOption passesOption(u"passes"_s, u"passes over the records in a round"_s, u"n"_s, u"2000"_s);
    parser.addOptions({runsOption, passesOption});
    parser.process(app);
    bool runsOk = false, passesOk = false;
    const int runs = parser.value(runsOption).toInt(&runsOk);
    const int passes = parser.value(passesOption).toInt(&passesOk);
    if (!runsOk || !passesOk || runs < 5 || passes < 1) {
        std::fprintf(stderr, "--runs must be at least 5 and --passes at least 1\n");
        return 2;
    }
    bool allEqual = true;
    for (const auto &[name, records] : {std::pair{"USMARC", &usmarc()}, std::pair{"CNMARC (GBK)", &cnmarc()}}) {
        // Both ways give the same data part and field ends.
        bool equal = true;
        for (const QByteArray &record : *records) {
            MarcRecord parsed;
            Bare bare;
            barePass(record, bare);
            // Parsing must succeed before the contents are compared; after one mismatch the set's
            // remaining records are no longer parsed here.
            equal = equal && BM_ParseMarcText(record, parsed) == MarcParseError::None && sameAsBare(parsed, bare);
        }
        allEqual = allEqual && equal;
        bench::Timing program, baseline;
        const bool ran = bench::timeBoth(
            runs,
            [&] {
                for (int pass = 0; pass < passes; ++pass) {
                    for (const QByteArray &record : *records) {
                        // A new MarcRecord for each record, so the parser's own allocations count
                        // in its time; the baseline keeps one Bare for the round.
                        MarcRecord parsed;
                        if (BM_ParseMarcText(record, parsed) != MarcParseError::None)
                            return false;
                        keep(parsed.data.constData());
                    }
                }
                return true;
            },
            [&] {
                Bare bare;
                for (int pass = 0; pass < passes; ++pass) {
                    for (const QByteArray &record : *records) {
                        barePass(record, bare);
                        keep(bare.ends.data());
                    }
                }
                return true;
            },
            program, baseline);
        // Records handled in one round: 2000 passes over the 20 CNMARC records make 40,000. At a
        // median of 200 ms that prints 200,000 per second. The slowest round gives the lowest
        // rate, so high comes first in the range.
        const double count = double(passes) * double(records->size());
        bench::out() << name << ": " << records->size() << " records, " << (equal ? "equal" : "DIFFERENT")
                     << ", median of " << runs << " (range), records per second: parse "
                     << qint64(count / program.median * 1000) << " (" << qint64(count / program.high * 1000) << "-"
                     << qint64(count / program.low * 1000) << "), memchr and copy "
                     << qint64(count / baseline.median * 1000) << " (" << qint64(count / baseline.high * 1000) << "-"
                     << qint64(count / baseline.low * 1000) << "), ratio "
                     << (ran && baseline.median > 0 ? program.median / baseline.median : 0) << " (goal at most 4)"
                     << Qt::endl;
    }
    // Only a difference in results fails the run; a ratio above the goal is just printed.
    return allEqual ? 0 : 1;
}
