// Writes the seeds of one fuzz target into a folder: the hostile files of the readers' tests,
// made by the tests' own makers where they have them, and a few sound files of each kind.
// scripts/fuzz adds the project's own files (the demo's descriptions, profiles and packages,
// the MARC records of tests/marc/data) beside them.
//   fuzz_seeds TARGET FOLDER

#include "FuzzApplication.h"
#include "FuzzInput.h"

#include "platform/access/AccessDatabase.h"
#include "platform/text/CodePage.h"
#include "platform/zip/ZipFixture.h"
#include "support/HostilePictures.h"
#include "support/HostileXml.h"

#include <QGuiApplication>

#include <cstdio>
#include <functional>
#include <map>

using ziptest::ZipItem;

namespace {

using Seeds = QList<std::pair<QString, QByteArray>>;

QByteArray utf8(const QString &text)
{
    return text.toUtf8();
}

// The target gives one input to the news, add-in, theme and release notes readers in turn, so each
// seed is aimed at one of them and the rest have to read or refuse it. Ids and values here answer
// to the target: frmLogin, lblTitle, cmdOk and fraBox are the object names in its ThemedWindows,
// and TESTSIGN0001 is the signature it passes to LoadUpdateFile. Change both sides together, or
// the theme entries find no window to act on.
Seeds descriptionSeeds()
{
    using namespace ravstat::test;
    // The factors of the large entity seed multiply to the size in its name: 4000 × 347,000 =
    // 1,388,000,000, about 1.4G. The utf16 seed passes its length, 2 bytes of mark and 4
    // characters of 2 bytes, because a plain literal would end at the first NUL.
    return {
        {u"nested-300"_qs, nestedXml(300, "x")},
        {u"nested-100000"_qs, nestedXml(100'000)},
        {u"attributes-20000"_qs, manyAttributesXml(20'000)},
        {u"entity-small"_qs, entityXml(40, 200)},
        {u"entity-1.4G"_qs, entityXml(4000, 347'000)},
        {u"theme-entries"_qs,
         utf8(u"<Theme id=\"t\" name=\"名\" icon=\"icon.png\" pic=\"../pic.png\"><Form id=\"frmLogin\"><Controls>"
              "<Control id=\"lblTitle\"><ApplyParam><Property><Name>Caption</Name><Type>String</Type><Value>标题</Value></Property>"
              "<Property><Name>FontSize</Name><Type>Integer</Type><Value>99999</Value></Property>"
              "<Property><Name>FontName</Name><Type>String</Type><Value>宋体</Value></Property></ApplyParam></Control>"
              "<Control id=\"cmdOk\" index=\"0\"><ApplyParam><Property><Name>BackColor</Name><Type>StrColor</Type>"
              "<Value>&amp;HFF8000</Value></Property><Method><Name>ZOrder</Name><Value>1</Value></Method></ApplyParam></Control>"
              "<Control id=\"fraBox\"><BeforeParam><Property><Name>Picture</Name><Type>Picture</Type><Value>p.png</Value>"
              "</Property></BeforeParam></Control></Controls><FormTheme><AfterParam><Method><Name>Refresh</Name></Method>"
              "</AfterParam></FormTheme></Form></Theme>"_qs)},
        {u"addin-runtime"_qs,
         utf8(u"<addin id=\"a\" name=\"插件\" version=\"1\" provider=\"p\"><Runtime><Import assembly=\"lib/a.so\" "
              "class=\"C\"/></Runtime><Initialize><Process shortcut=\"k.Run\" class=\"C\"/></Initialize>"
              "<Option ShortCut=\"k.Opt\" Class=\"C\"/><Extension path=\"/MainMenu/Tools\"><Item key=\"i\" "
              "caption=\"项\" command=\"k.Go\"/></Extension></addin>"_qs)},
        {u"news-link"_qs, utf8(u"<News><NewsID>N1</NewsID><Subject>链接</Subject><NewsType>L</NewsType>"
                               "<Content>https://example.org/a?b=1</Content></News>"_qs)},
        {u"notes"_qs, utf8(u"<?xml version=\"1.0\" encoding=\"UTF-8\"?><notes><properties><property name=\"数字签名\" "
                           "value=\"TESTSIGN0001\"/><property name=\"发布时间\" value=\"2026-01\"/></properties>"
                           "<item subject=\"S\" descript=\"D\" catalog=\"C\" date=\"2026-01-01\" level=\"L\"/></notes>"_qs)},
        {u"doctype"_qs, "<!DOCTYPE a SYSTEM \"/dev/zero\"><a/>"},
        {u"utf16"_qs, QByteArray("\xFF\xFE<\0a\0/\0>\0", 10)},
    };
}

QByteArray profileText(const QString &text)
{
    return platform::text::toGbk(text);
}

// The target writes the same bytes as all three profile files, so a seed with the sections of one
// reader also reaches the other two as a profile without what they look for.
Seeds profileSeeds()
{
    QByteArray manySections;
    for (int i = 0; i < 20'000; ++i)
        manySections += "[S" + QByteArray::number(i) + "]\r\nK=V\r\n";
    // Only the nul seed needs a length: its text holds NUL bytes, at which a QByteArray made from
    // a bare literal would stop, leaving just the first section line of the 28 bytes.
    return {
        {u"ravlen"_qs, profileText(u"[LIB-DATA]\r\nLIB_SERVER=ORACLE\r\n[oracle]\r\nDSN=sqlite:DAT/library.db\r\n"
                                   "UID=lib\r\nPWD=ABC123\r\nREPORT_UID=rep\r\nREPORT_PWD=Z9\r\n"
                                   "[UNION-CARD]\r\nURL=https://card.example.org/q\r\n"_qs)},
        {u"routes"_qs, profileText(u"[使用检索途径]\n001=02:题名:x\n002=03\n003=:\n"_qs)},
        {u"captions"_qs, profileText(u"[读者]\r\n000R=证号\r\n033R=末\r\n[读者证件]\r\n007R=证件\r\n"_qs)},
        {u"many-sections"_qs, manySections},
        {u"one-long-line"_qs, "[LIB-DATA]\nLIB_SERVER=" + QByteArray(1 << 20, 'x')},
        {u"brackets"_qs, QByteArray(1 << 20, '[')},
        {u"line-ends"_qs, QByteArray(1 << 20, '\n')},
        {u"bad-gbk"_qs, "[\x81]\r\n\xFF\xFE=\x80\x81\r\n"},
        {u"nul"_qs, QByteArray("[LIB-DATA]\0\r\nLIB_SERVER=\0x\r\n", 28)},
    };
}

// Archives are built as real files in the folder, because the zip helpers work on paths, and then
// read back into memory. The folder must therefore exist before this runs; main makes it first.
Seeds packageSeeds(const QString &folder)
{
    // Gives the bytes of an archive made under a temporary dot name, which is removed once read. A
    // failure gives the name with no bytes, so that main can report that seed and go on with the
    // others.
    const auto zip = [&folder](const QString &name, const QList<ZipItem> &items) -> std::pair<QString, QByteArray> {
        const QString path = folder + u"/.zip-"_qs + name;
        QFile file(path);
        if (!ziptest::writeZip(path, items) || !file.open(QIODevice::ReadOnly))
            return {name, {}};
        const QByteArray bytes = file.readAll();
        file.remove();
        return {name, bytes};
    };
    const QByteArray theme = "<Theme id=\"Blue\" name=\"n\" version=\"1\" icon=\"icon.jpg\"/>";
    const QByteArray jpeg = ravstat::test::withRepeatedLastScan(ravstat::test::progressiveGreyJpeg(QSize(64, 64)), 60);
    // The description comes first, followed by 10,000 entries with a name only: the load is in the
    // number of entries, not in their size.
    QList<ZipItem> many{{"vxui.ravlen.dc.a.1/theme.xml", theme}};
    for (int i = 0; i < 10'000; ++i)
        many.append({"vxui.ravlen.dc.a.1/" + QByteArray::number(i) + ".txt"});
    // The opposite load: 200 entries of 1 MiB of zeros each, which compress to very little but
    // unpack to 200 MiB.
    QList<ZipItem> zeros{{"vxui.ravlen.dc.z.1/theme.xml", theme}};
    for (int i = 0; i < 200; ++i)
        zeros.append({"vxui.ravlen.dc.z.1/" + QByteArray::number(i) + ".bin", {}, ZipItem::Kind::Zeros, 1u << 20});
    Seeds seeds = {
        zip(u"theme"_qs, {{"vxui.ravlen.dc.b.1/theme.xml", theme}, {"vxui.ravlen.dc.b.1/icon.jpg", jpeg}}),
        zip(u"addin"_qs, {{"A/addin.xml", "<addin id=\"A\" name=\"n\" provider=\"p\" icon=\"../x.png\"/>"}}),
        zip(u"two-themes"_qs, {{"vxui.ravlen.dc.b.1/theme.xml", theme}, {"vxui.ravlen.dc.c.1/THEME.XML", theme}}),
        zip(u"traversal"_qs, {{"Blue/theme.xml", theme}, {"Blue/../../evil.txt"}}),
        zip(u"absolute"_qs, {{"/tmp/theme.xml", theme}, {"\\evil.txt"}}),
        zip(u"drive"_qs, {{"C:/Blue/theme.xml", theme}}),
        zip(u"link"_qs, {{"Blue/theme.xml", theme}, {"Blue/link", "/etc/passwd", ZipItem::Kind::Link}}),
        zip(u"encrypted"_qs, {{"Blue/theme.xml", theme, ZipItem::Kind::Encrypted}}),
        zip(u"gbk-names"_qs, {{"\xC0\xB6/theme.xml", theme}}),
        zip(u"10000-entries"_qs, many),
        zip(u"200-MB-of-zeros"_qs, zeros),
        zip(u"64-MB-of-zeros"_qs, {{"Blue/theme.xml", theme}, {"Blue/zeros.bin", {}, ZipItem::Kind::Zeros, 64u << 20}}),
        {u"text"_qs, "This is no package.\r\n"},
    };
    // An archive whose stated size is untrue: the entry holds 4 MiB of zeros, and the patch below
    // makes its stored size read 1000. A reader that relies on the stated size alone would expect
    // far less than the entry unpacks to.
    const auto [name, lying] = zip(u"lying-size"_qs, {{"Blue/theme.xml", {}, ZipItem::Kind::Zeros, 4u << 20}});
    const QString path = folder + u"/.zip-lying"_qs;
    QFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(lying) == lying.size()) {
        // Closing flushes the buffered bytes to disk, which has to happen before the patch opens
        // the same path. The seed is added only when the patch succeeded, so an unpatched archive
        // never passes under this name.
        file.close();
        if (ziptest::patchStoredSize(path, 1000) && file.open(QIODevice::ReadOnly))
            seeds.append({name, file.readAll()});
        file.remove();
    }
    return seeds;
}

// Puts the head of a complete grid file before the given members. The head ends in a comma, so
// rest must hold at least one member and no outer braces. A file of another content, such as the
// format-only seed, has to be written out whole.
QByteArray gridFile(const QByteArray &rest)
{
    return R"({"format":"ravstat-grid","version":1,"content":"complete",)" + rest + "}";
}

// The target loads each input as a grid file and then reads it as the set-up's text, hence the
// last seed, which is GBK text with bars rather than JSON. In the wide seed the cell at c 99999 is
// the last of 100,000 columns, while only one column is described.
Seeds gridSeeds()
{
    return {
        {u"empty"_qs, gridFile(R"("rows":1,"cols":1,"columns":[{}],"rowList":[{}])")},
        {u"two-by-two"_qs,
         gridFile(R"("rows":2,"cols":2,"fixedRows":1,"columns":[{"width":900,"data":7},{"type":1,"comboList":"#0;否|#1;是"}],)"
                  R"("rowList":[{"height":300},{"data":true,"subtotal":{"level":1,"groupOn":0}}],)"
                  R"("cells":[{"r":0,"c":0,"text":"题名","style":{"bold":true,"back":"#ff0000"}},{"r":1,"c":1,"data":2.5}],)"
                  R"("look":{"backColor":"#102030","gridLineWidth":40})")},
        {u"format-only"_qs, R"({"format":"ravstat-grid","version":1,"content":"format","rows":3,"cols":2,"columns":[{},{}],"rowList":[{},{},{}]})"},
        {u"more-rows-than-any-table"_qs, gridFile(R"("rows":1000101,"cols":1,"columns":[{}],"rowList":[])")},
        {u"wide"_qs, gridFile(R"("rows":1,"cols":100000,"columns":[{}],"rowList":[{}],"cells":[{"r":0,"c":99999,"text":"x"}])")},
        {u"nested"_qs, gridFile(R"("rows":1,"cols":1,"columns":[{"data":)" + QByteArray(50'000, '[') + QByteArray(50'000, ']')
                                + R"(}],"rowList":[{}])")},
        {u"no-picture"_qs, gridFile(R"("rows":1,"cols":1,"columns":[{}],"rowList":[{}],"cells":[{"r":0,"c":0,"picture":"AAAA"}])")},
        {u"setup-text"_qs, platform::text::toGbk(QString(u"|题名|-1|1\r\n|责任者|0|2\r\n"_qs + QString(u'|').repeated(5000)))},
    };
}

// Builds a record with lengths and offsets that agree, so that the seeds get past the leader and
// directory. A three-character tag gives an entry of 12: tag, 4 digits of length with the field
// terminator, 5 digits of offset from the start of the data. In the usmarc seed "u1" becomes 001
// 0003 00000 and the 020 field, 15 bytes long, 020 0015 00003. Padding does not cut longer
// numbers, so a field must stay below 10,000 bytes and a record below 100,000.
QByteArray marcRecord(const QList<std::pair<QByteArray, QByteArray>> &fields)
{
    QByteArray directory;
    QByteArray data;
    for (const auto &[tag, text] : fields) {
        const QByteArray field = text + '\x1E';
        directory += tag + QByteArray::number(field.size()).rightJustified(4, '0')
            + QByteArray::number(data.size()).rightJustified(5, '0');
        data += field;
    }
    directory += '\x1E';
    // The leader is 24 bytes: 5 + 7 + 5 + 7. For the usmarc seed the directory is 4 × 12 + 1 = 49
    // bytes, so the data starts at 73; with 69 bytes of data and the record terminator the whole
    // length is 143.
    const int base = 24 + int(directory.size());
    const QByteArray record = directory + data + '\x1D';
    return QByteArray::number(24 + record.size()).rightJustified(5, '0') + "nam0 22" + QByteArray::number(base).rightJustified(5, '0')
        + "   450 " + record;
}

Seeds marcSeeds()
{
    QList<std::pair<QByteArray, QByteArray>> many;
    for (int i = 0; i < 700; ++i)
        many.append({"606", "  \x1F" "a" + QByteArray::number(i)});
    // The literals are split after \x1F because a hex escape takes in every hex digit that
    // follows: "\x1Fa" would be one escape, not a delimiter and the code a. In the longest seed
    // each field comes to 9995 bytes with its terminator, just within four digits.
    return {
        {u"cnmarc"_qs, marcRecord({{"001", "0000000001"},
                                   {"010", "  \x1F" "a978-7-02-000220-7\x1F" "dCNY20.00"},
                                   {"200", "1 \x1F" "a\xC8\xFD\xB9\xFA\xD1\xDD\xD2\xE5\x1F" "e\xD0\xA1\xCB\xB5\x1F" "f\xC2\xDE\xB9\xE1\xD6\xD0"},
                                   {"210", "  \x1F" "a\xB1\xB1\xBE\xA9\x1F" "c\xC8\xCB\xC3\xF1\x1F" "d1998"},
                                   {"461", " 0\x1F" "12001 \x1F" "a\xB4\xD4\xB1\xE0\x1F" "1001x"},
                                   {"701", " 0\x1F" "a\xC2\xDE\xB9\xE1\xD6\xD0\x1F" "4\xD6\xF8"}})},
        {u"usmarc"_qs, marcRecord({{"001", "u1"}, {"020", "  \x1F" "a0306406152"}, {"245", "10\x1F" "aTitle :\x1F" "bsub /\x1F" "cA."},
                                   {"260", "  \x1F" "aNew York :\x1F" "bPub,\x1F" "c1999."}})},
        {u"700-fields"_qs, marcRecord(many)},
        {u"empty-subfields"_qs, marcRecord({{"200", QByteArray(3000, '\x1F')}, {"4001", "\x1F" "1" + QByteArray(2000, '\x1F')}})},
        {u"longest"_qs, marcRecord({{"300", "  \x1F" "a" + QByteArray(9990, 'x')}, {"330", "  \x1F" "a" + QByteArray(9990, 'y')},
                                    {"330", "  \x1F" "a" + QByteArray(9990, 'z')}, {"330", "  \x1F" "a" + QByteArray(9990, 'w')}})},
    };
}

// Little-endian with its byte order mark: the low byte goes first, so 中 (U+4E2D) becomes 2D 4E.
// The loop runs over code units, so a surrogate pair is written as its two halves.
QByteArray utf16(const QString &text)
{
    QByteArray bytes("\xFF\xFE");
    for (const QChar c : text)
        bytes += char(c.unicode() & 0xFF) + QByteArray(1, char(c.unicode() >> 8));
    return bytes;
}

Seeds keyFileSeeds()
{
    QByteArray isbns;
    // The last digit stays 7 while the number before it counts up, so one in ten has the right
    // ISBN-13 check digit, as 978-7-02-100009-7 does, and the others do not.
    for (int i = 0; i < 2000; ++i)
        isbns += "978-7-02-" + QByteArray::number(100000 + i) + "-7\r\n";
    return {
        {u"barcodes"_qs, "k00000022\r\nk00000117\r\n\r\n k00000464 \n"},
        {u"separated"_qs, "a1;\r\nb2,c3||d4,,"},
        {u"utf16"_qs, utf16(u"b001\r\n中\r\n"_qs)},
        {u"utf8-mark"_qs, "\xEF\xBB\xBF\xE4\xB8\xAD\n"},
        {u"bad-gbk"_qs, "a\xFFz\n\x81"},
        {u"isbns"_qs, isbns},
        {u"long-line"_qs, QByteArray(4 << 20, 'a')},
        {u"line-ends"_qs, QByteArray(1 << 20, '\n')},
        {u"long-key"_qs, QByteArray(1790, '\'') + "\n"},
        {u"many-keys"_qs, QByteArray("k1\n").repeated(40'000)},
    };
}

// Made with the database class itself, since the target stops at any file that open refuses. The
// tables are called 表0, 表1 and so on, which keeps them clear of the 统计 table that the target adds.
Seeds accessSeeds(const QString &folder)
{
    const auto database = [&folder](const QString &name, int tables, int rows) -> std::pair<QString, QByteArray> {
        const QString path = folder + u"/.mdb-"_qs + name;
        platform::access::AccessDatabase db;
        if (db.createDatabase(path) && db.open(path)) {
            for (int t = 0; t < tables; ++t) {
                const QString table = u"表%1"_qs.arg(t);
                const QStringList fields = {u"题名"_qs, u"册数"_qs};
                db.createTable(table, fields);
                for (int r = 0; r < rows; ++r)
                    db.insertRow(table, fields, {u"书%1"_qs.arg(r), QString::number(r)});
            }
            db.close();
        }
        // Read only after the close above. When the database could not be created there is no file
        // to open, and the empty bytes make main report the seed.
        QFile file(path);
        const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        file.remove();
        return {name, bytes};
    };
    return {database(u"empty"_qs, 0, 0), database(u"one-table"_qs, 1, 3), database(u"three-tables"_qs, 3, 40)};
}

Seeds rewriteSeeds()
{
    return {
        {u"1"_qs, "select a || b -- note\n|| c from t where x = '' and rownum = 1 order by a desc"},
        {u"2"_qs, "SELECT COUNT(a.prop_no) || ',' || SUM(DECODE(a.flag,'1',1,0)) FROM x"},
        {u"3"_qs, "update t a set k = (select trim(v) from u where u.k = a.k and rownum=1) where sysdate > d"},
        {u"4"_qs, "select wmsys.wm_concat(a) from t /* c */ where (a = 1 or b = 2) and rownum = 1"},
        {u"5"_qs, "select (a || :b) || -c * 2 from t where y = :b union all select 'it''s' from dual"},
    };
}

// magic, kind (1 pixels, 2 refusal), width, height, reason bytes, all little-endian
Seeds pictureAnswerSeeds()
{
    const auto bytes = [](const char *text, qsizetype size) { return QByteArray(text, size); };
    // Each header is 20 bytes. The picture is 2 × 1, so 8 bytes of pixels follow, within even the
    // 399-byte budget of the target. The refusal states 0x12 = 18 bytes, six characters of 3 bytes
    // in UTF-8. The larger one claims 4096 × 4096 without any pixels, and the long reason claims
    // 0x0401 = 1025 bytes with a single one following.
    return {
        {u"picture"_qs, bytes("RPA1\x01\0\0\0\x02\0\0\0\x01\0\0\0\0\0\0\0\x10\x20\x30\xff\x40\x50\x60\x80", 28)},
        {u"refusal"_qs, QByteArray("RPA1\x02\0\0\0\0\0\0\0\0\0\0\0\x12\0\0\0", 20) + u"无法解码图片"_qs.toUtf8()},
        {u"larger-than-asked"_qs, bytes("RPA1\x01\0\0\0\0\x10\0\0\0\x10\0\0\0\0\0\0", 20)},
        {u"reason-too-long"_qs, bytes("RPA1\x02\0\0\0\0\0\0\0\0\0\0\0\x01\x04\0\0x", 21)},
        {u"reason-not-utf8"_qs, bytes("RPA1\x02\0\0\0\0\0\0\0\0\0\0\0\x02\0\0\0\xff\xfe", 22)},
        // a 35-byte GIF of one tall line, as a process that echoed a picture would answer
        {u"gif"_qs, bytes("GIF89a\x01\0\0\0\x80\0\0\0\0\0\xff\xff\xff,\0\0\0\0\x01\0\xff\xff\0\x02\x02\x44\x01\0;", 35)},
    };
}

} // namespace

int main(int argc, char **argv)
{
    fuzz::startApplication<QGuiApplication>(&argc, &argv); // the pictures inside packages
    // Checked after the application is made, because Qt takes its own options out of argc and
    // argv.
    if (argc != 3) {
        std::fputs("usage: fuzz_seeds TARGET FOLDER\n", stderr);
        return 2;
    }
    const QString target = QString::fromLocal8Bit(argv[1]);
    const QString folder = QString::fromLocal8Bit(argv[2]);
    // Keyed by target name; only the chosen maker runs. The two that build files on disk are bound
    // to the folder. A new target needs an entry here to get seeds from this program.
    const std::map<QString, std::function<Seeds()>> makers = {
        {u"fuzz_description"_qs, descriptionSeeds},
        {u"fuzz_profile"_qs, profileSeeds},
        {u"fuzz_package"_qs, [&folder] { return packageSeeds(folder); }},
        {u"fuzz_gridfile"_qs, gridSeeds},
        {u"fuzz_marc"_qs, marcSeeds},
        {u"fuzz_keyfile"_qs, keyFileSeeds},
        {u"fuzz_accessdb"_qs, [&folder] { return accessSeeds(folder); }},
        {u"fuzz_rewrite"_qs, rewriteSeeds},
        {u"fuzz_pictureanswer"_qs, pictureAnswerSeeds},
    };
    const auto maker = makers.find(target);
    // An unknown target is refused before the folder is made, and the folder exists before the
    // maker is called.
    if (maker == makers.end() || !QDir().mkpath(folder)) {
        std::fprintf(stderr, "fuzz_seeds: no seeds for %s\n", argv[1]);
        return 2;
    }
    for (const auto &[name, bytes] : maker->second()) {
        // A seed that could not be made is reported and passed over without changing the exit
        // code, whereas a failed write below ends the run with 1.
        if (bytes.isEmpty()) { // libzip without encryption, for one
            std::fprintf(stderr, "fuzz_seeds: the seed %s could not be made\n", qPrintable(name));
            continue;
        }
        QFile file(folder + u"/seed-"_qs + name);
        // Opening for writing truncates, so a second run replaces the seeds of the same names.
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
            std::fprintf(stderr, "fuzz_seeds: the seed %s was not written\n", qPrintable(name));
            return 1;
        }
    }
    return 0;
}
