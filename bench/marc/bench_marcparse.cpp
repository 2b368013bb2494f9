// Records per second of the MARC parse step against a bare pass over the same bytes that
// only finds the terminators, on USMARC records from the test files and on CNMARC-shaped
// records with Chinese text in code page 936.

#include "marc/BMMarcParse.h"
#include "platform/text/CodePage.h"

#include <QFile>

#include <benchmark/benchmark.h>

#include <vector>

using namespace Qt::StringLiterals;

namespace {

std::vector<QByteArray> usmarcRecords()
{
    QFile file(QStringLiteral(RAVSTAT_SOURCE_DIR "/tests/marc/data/pymarc/marc.dat"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing %s", qPrintable(file.fileName()));
    std::vector<QByteArray> records;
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
        const QByteArray bytes = platform::text::toGbk(text) + '\x1e';
        directory += tag + QByteArray::number(bytes.size()).rightJustified(4, '0')
            + QByteArray::number(data.size()).rightJustified(5, '0');
        data += bytes;
    }
    const qsizetype base = 24 + directory.size() + 1;
    const qsizetype length = base + data.size() + 1;
    return QByteArray::number(length).rightJustified(5, '0') + "nam0 22"
        + QByteArray::number(base).rightJustified(5, '0') + "   450 " + directory + '\x1e' + data
        + '\x1d';
}

std::vector<QByteArray> cnmarcRecords()
{
    std::vector<QByteArray> records;
    for (int i = 0; i < 20; ++i) {
        const QString n = QString::number(i);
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

// The least a reader must do: walk every byte and note where each field ends.
void barePass(benchmark::State &state, const std::vector<QByteArray> &records)
{
    std::vector<qsizetype> ends;
    ends.reserve(256);
    for (auto _ : state) {
        for (const QByteArray &record : records) {
            ends.clear();
            const char *bytes = record.constData();
            for (qsizetype i = 0; i < record.size(); ++i) {
                if (bytes[i] == '\x1e')
                    ends.push_back(i);
                else if (bytes[i] == '\x1d')
                    break;
            }
            benchmark::DoNotOptimize(ends.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * qint64(records.size()));
}

void parse(benchmark::State &state, const std::vector<QByteArray> &records)
{
    for (auto _ : state) {
        for (const QByteArray &record : records) {
            MarcRecord parsed;
            if (BM_ParseMarcText(record, parsed) != MarcParseError::None)
                state.SkipWithError("a record did not parse");
            benchmark::DoNotOptimize(parsed.data.constData());
        }
    }
    state.SetItemsProcessed(state.iterations() * qint64(records.size()));
}

const std::vector<QByteArray> &usmarc()
{
    static const std::vector<QByteArray> records = usmarcRecords();
    return records;
}

const std::vector<QByteArray> &cnmarc()
{
    static const std::vector<QByteArray> records = cnmarcRecords();
    return records;
}

void BM_BarePassUsmarc(benchmark::State &state) { barePass(state, usmarc()); }
void BM_ParseUsmarc(benchmark::State &state) { parse(state, usmarc()); }
void BM_BarePassCnmarc(benchmark::State &state) { barePass(state, cnmarc()); }
void BM_ParseCnmarc(benchmark::State &state) { parse(state, cnmarc()); }

} // namespace

BENCHMARK(BM_BarePassUsmarc);
BENCHMARK(BM_ParseUsmarc);
BENCHMARK(BM_BarePassCnmarc);
BENCHMARK(BM_ParseCnmarc);
BENCHMARK_MAIN();
